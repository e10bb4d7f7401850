// Each figure's numbers as text for a screen reader, from what the engine
// gives for copying: the table of ② as a table, the box plot's five
// numbers a line per series, a teaching view's list as a table or else
// the texts its figure shows. Kept out of sight; the drawing itself is
// hidden from a screen reader, which reads these instead.

// Rows of cells of tab-separated text, as a copy of the table has it.
const rowsOf = (tsv) => tsv.split(/\r?\n/).filter((line) => line !== '').map((line) => line.split('\t'));

function table(rows, caption) {
  const element = document.createElement('table');
  element.createCaption().textContent = caption;
  rows.forEach((cells, r) => {
    const row = element.insertRow();
    cells.forEach((text, c) => {
      const cell = document.createElement(r === 0 || c === 0 ? 'th' : 'td');
      if (r === 0 && c > 0) cell.scope = 'col';
      if (c === 0 && r > 0) cell.scope = 'row';
      cell.textContent = text;
      row.append(cell);
    });
  });
  return element;
}

// 1班：最大値 47、第３四分位数 43、… — a line per series of the table's
// columns, its row captions naming the numbers.
function fiveNumbers(rows, caption) {
  const list = document.createElement('ul');
  list.setAttribute('aria-label', caption);
  const [head, ...lines] = rows;
  head.slice(1).forEach((name, k) => {
    if (name === '' || lines.every((line) => (line[k + 1] ?? '') === '')) return;
    const item = document.createElement('li');
    item.textContent = `${name}：${lines.map((line) => `${line[0]} ${line[k + 1] ?? ''}`).join('、')}`;
    list.append(item);
  });
  return list;
}

function texts(svg, caption) {
  const paragraph = document.createElement('p');
  paragraph.textContent = `${caption}：${[...svg.querySelectorAll('text')].map((t) => t.textContent.trim())
    .filter((t) => t !== '').join(' ')}`;
  return paragraph;
}

// The text of a figure in holder, replacing what it had: 'table' or
// 'five' from the table's text, or the figure's own texts without one.
export function describe(holder, kind, tsv, caption) {
  const svg = holder.querySelector('svg');
  if (svg) svg.setAttribute('aria-hidden', 'true');
  let text = null;
  if (tsv) text = kind === 'five' ? fiveNumbers(rowsOf(tsv), caption) : table(rowsOf(tsv), caption);
  else if (svg && kind === 'texts') text = texts(svg, caption);
  holder.querySelector(':scope > .readable')?.remove();
  if (!text) return;
  // In a box of its own: a table would not keep to a hidden one's size.
  const box = document.createElement('div');
  box.className = 'readable';
  box.append(text);
  holder.append(box);
}

// Copies of a full table and its list built a few times off the page, as
// the idle page runs the engine's stages: the user's first ② and ③ then
// find this code compiled.
export function warmUpCopies() {
  const head = ['(点)', ...Array.from({ length: 12 }, (_, k) => `${k + 1}班`)];
  const numbers = ['最大値', '第３四分位数', '第２四分位数', '第１四分位数', '最小値']
    .map((caption, r) => [caption, ...Array.from({ length: 12 }, (_, k) => String(90 - r * 15 + k / 4))]);
  const rows = [head, ...numbers];
  for (let round = 0; round < 4; round++) {
    table(rows, '四分位数の表');
    fiveNumbers(rows, '箱ひげ図');
  }
}
