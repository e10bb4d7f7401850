// The engine compiled for the browser gives what the desktop gives: the
// shared case tables (tests/cases, read by the desktop's test too), the
// window's states, the tooltip and the figures' switches.
// Environment: HAKOHIGE_WEB_SITE (the built site), HAKOHIGE_CASES (the
// folder of the case fixtures).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadEngine, readTable } from './engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.HAKOHIGE_WEB_SITE;
const cases = process.env.HAKOHIGE_CASES;
assert.ok(site && cases, 'HAKOHIGE_WEB_SITE and HAKOHIGE_CASES must name the built site and the case fixtures');

const engine = await loadEngine(site);
const layout = engine.layout();
const sheets = layout.controls.filter((c) => c.kind === 'option').map((c) => c.caption);

const bytesOf = (workbook) =>
  readFileSync(workbook === 'データC2.xlsx' ? path.join(site, workbook) : path.join(cases, workbook));

// The five numbers of a series of the summary, in the shape of the command
// line's JSON, each to the 15 significant digits the table prints.
const fiveOf = (series) => [series.min, series.q1, series.median, series.q3, series.max]
  .map((v) => (v === null ? null : Number(v.toPrecision(15))));

function loaded(workbook, sheet) {
  engine.formLoad();
  engine.option(sheets.indexOf(sheet));
  return engine.load(bytesOf(workbook), workbook);
}

test('summaries as the desktop computes them', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'summaries.tsv'));
  assert.ok(rows.length > 10);
  for (const [workbook, sheet, series, name, count, ...five] of rows) {
    const where = `${workbook} ${sheet} ${name}`;
    assert.equal(loaded(workbook, sheet).error, '', where);
    const row = engine.summary().summary.find((s) => s.k === Number(series));
    assert.ok(row, where);
    assert.equal(row.name, name, where);
    assert.equal(String(row.count), count, where);
    assert.deepEqual(fiveOf(row), five[0] === '-' ? [null, null, null, null, null] : five.map(Number), where);
  }
});

// The case table of typed classes, which the window's and the command
// line's tests read too.
test('class entries read as every edition reads them', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'class_entries.tsv'));
  assert.ok(rows.length > 10);
  loaded('データC2.xlsx', 'データ１');
  const read = (cell) => (cell === 'default' || cell === '-' ? null : Number(cell));
  for (const [width, start, , widthRead, startRead, note] of rows) {
    const where = `${width} / ${start}`;
    const shown = engine.horizontal({ histogram: true, width, start });
    const entry = (id) => shown.choices.find((c) => c.id === id);
    assert.deepEqual([entry('class-width').number, entry('class-start').number], [read(widthRead), read(startRead)], where);
    assert.equal(shown.note, note === '-' ? '' : note, where);
  }
});

test('failed loads say what the desktop says and change nothing', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'errors.tsv'));
  assert.ok(rows.length > 3);
  for (const [workbook, sheet, message] of rows) {
    assert.equal(loaded(workbook, sheet).error, message, workbook);
  }
  // After ①②③ a failed load leaves the window and its figures as they were.
  const title = loaded('データC2.xlsx', 'データ１').label1.caption;
  engine.summary();
  const before = engine.plot();
  const after = engine.load(bytesOf('壊れた.xlsx'), '壊れた.xlsx');
  assert.notEqual(after.error, '');
  assert.deepEqual({ ...after, error: '' }, { ...before, error: '' });
});

test('a load tells what it read otherwise than it looks, as the desktop does', () => {
  const view = loaded('fullwidth-sjis.csv', 'サンプル');
  assert.equal(view.error, '');
  assert.ok(view.notice.startsWith('データを読み込みました。次の点を確かめて、必要ならデータを直してください。\n\n・'));
  assert.ok(view.notice.includes('・欠席あり：文字のセル 1 個（欠席 1）を 0 として読みました'), view.notice);
  assert.equal(view.offerSkipMissing, true);
  assert.equal(engine.summary().notice, '', 'once, after the load');
  assert.equal(loaded('データC2.xlsx', 'データ１').notice, '');
});

// The grade book in every format and pasted, with and without
// 欠測を除いて読む: the desktop's counts, five numbers and notes.
function readGradeBook(source, skip) {
  engine.formLoad();
  engine.option(sheets.indexOf('データ１'));
  engine.skipMissing(skip);
  const bytes = bytesOf(source);
  if (source.endsWith('.html')) return engine.paste(bytes.toString('utf8'), '');
  if (source.endsWith('.txt')) return engine.paste('', bytes.toString('utf8'));
  return engine.load(bytes, source);
}

test('the grade book counts alike in every format, as on the desktop', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'gradebook.tsv'));
  assert.equal(rows.length, 8);
  for (const [sources, skip, series, name, count, ...five] of rows) {
    for (const source of sources.split(',')) {
      const where = `${source} skip ${skip} ${name}`;
      const view = readGradeBook(source, skip === '1');
      assert.equal(view.error, '', where);
      assert.equal(view.skipMissing, skip === '1', where);
      const row = engine.summary().summary.find((s) => s.k === Number(series));
      assert.equal(row.name, name, where);
      assert.equal(String(row.count), count, where);
      assert.deepEqual(fiveOf(row), five[0] === '-' ? [null, null, null, null, null] : five.map(Number), where);
    }
  }
  for (const [sources, skip, notes] of readTable(path.join(root, 'tests', 'cases', 'gradebook_notes.tsv'))) {
    for (const source of sources.split(',')) {
      const view = readGradeBook(source, skip === '1');
      const lines = view.notice.split('\n').slice(2).map((line) => line.replace(/^・/, ''));
      assert.deepEqual(lines, notes.split('｜'), `${source} skip ${skip}`);
      assert.equal(view.offerSkipMissing, skip === '0', source);
    }
  }
});

test('欠測を除いて読む reads the data on show again, as new data', () => {
  const bytes = bytesOf('gradebook.ods');
  readGradeBook('gradebook.ods', false);
  engine.summary();
  assert.equal(engine.plot().state, 'Plotted');
  const again = engine.skipMissing(true, bytes, 'gradebook.ods');
  assert.equal(again.state, 'Loaded');
  assert.equal(again.offerSkipMissing, false);
  assert.ok(again.notice.includes('・国語：文字のセル 3 個（欠席 2、公欠 1）を除いて読みました'), again.notice);
  assert.equal(engine.summary().summary.find((s) => s.k === 1).count, 4);
  // A paste is read again from what was pasted; nothing on show only sets it.
  engine.paste('', '国語\n70\n欠席\n');
  assert.equal(engine.skipMissing(false).state, 'Loaded');
  assert.equal(engine.summary().summary[0].count, 2);
  const fresh = engine.option(0);
  assert.equal(engine.skipMissing(true).state, 'Fresh');
  assert.equal(fresh.skipMissing, false);
});

test('the window states follow the buttons', () => {
  const fresh = engine.formLoad();
  assert.equal(fresh.state, 'Fresh');
  assert.deepEqual([fresh.command3, fresh.command4, fresh.Picture2.visible], [false, false, false]);
  assert.equal(fresh.label1.back, layout.green);
  const view = loaded('データC2.xlsx', 'データ３');
  assert.equal(view.state, 'Loaded');
  assert.equal(view.label1.back, '#ffffff');
  assert.match(view.label1.caption, /架空のデータ/);
  assert.equal(engine.summary().state, 'Summarised');
  assert.equal(engine.plot().state, 'Plotted');
  const chosen = engine.option(3);
  assert.deepEqual([chosen.state, chosen.sheet, chosen.label1.caption], ['Fresh', 'データ３', '']);
});

test('the layout is the form, and the tooltip and switches work on the plot', () => {
  assert.equal(layout.caption, '１７．データの分析　　　by Quorlin');
  assert.deepEqual(layout.controls.map((c) => c.name).slice(0, 3), ['Command2', 'Label1', 'Command1']);
  assert.equal(layout.controls.length, 15);
  const title = loaded('データC2.xlsx', 'データ１').label1.caption;
  engine.summary();
  const plain = engine.plot().Picture3.svg;
  // The first column starts 1800 twips in; past the last there is nothing.
  assert.match(engine.tooltip(3, 2000), /^1組\n個数：35\n平均値：59\.7714\n/);
  assert.equal(engine.tooltip(3, 100), '');
  const marked = engine.extras(true, true);
  assert.deepEqual(marked.extras, { outliers: true, mean: true });
  assert.ok(marked.Picture3.svg.includes('<circle'), 'an outlier circle');
  assert.notEqual(marked.Picture3.svg, plain);
  assert.equal(engine.extras(false, false).Picture3.svg, plain);
  // Saved, the figures carry the data's title line, and the document its sheet.
  const saved = engine.exportSvg(0);
  assert.ok(saved.startsWith('<?xml'));
  assert.ok(saved.includes(`<title>${title}（データ１）</title>`));
  assert.ok(saved.includes(`>${title}</text>`), 'the title line');
});

test('the digits chosen round the list, the quartiles and the tooltip for the run', () => {
  assert.equal(layout.digitsMenu, '表示する桁');
  assert.deepEqual(layout.digits.map((d) => d.decimals), [0, 1, 2, 3, 4]);
  loaded('データC2.xlsx', 'データ１');
  engine.summary();
  const table = engine.plot().Picture2.svg;
  assert.equal(engine.digits(2).digits, 2);
  assert.match(engine.tooltip(3, 2000), /^1組\n個数：35\n平均値：59\.77\n/);
  const row = engine.view('statistics').tsv.split('\n')[1].split('\t');
  assert.ok(row.slice(2, 13).every((cell) => /^-?\d+\.\d\d$/.test(cell)), row.join(' '));
  assert.ok(engine.view('statistics').svg.includes('小数第２位まで（四捨五入）'));
  assert.equal(engine.summary().Picture2.svg, table, 'the summary table keeps its numbers');
  // Kept when another sheet is read; as computed again when chosen so.
  engine.option(sheets.indexOf('データ２'));
  engine.load(bytesOf('データC2.xlsx'), 'データC2.xlsx');
  engine.summary();
  assert.equal(engine.summary().digits, 2);
  assert.ok(!engine.view('statistics').tsv.split('\n')[1].split('\t').slice(2, 13).some((cell) => /^-?\d+$/.test(cell)));
  engine.digits(0);
  assert.ok(!engine.view('statistics').svg.includes('四捨五入'));
});

// The menus and the page's placing come from the engine's model: the
// figure menu in the window's order, less what only the window has.
// The documented stream from the seed, as the desktop and the command line
// give it (tests/app/cli_test.cpp holds the same counts); no data needed.
test('the coin test gives the same table for the same seed', () => {
  for (const [choice, value] of [['trials', '20'], ['observed', '15'], ['seed', '7'], ['both', '1']]) {
    engine.choose('coin', choice, value);
  }
  const shown = engine.view('coin');
  assert.equal(shown.note, '');
  const counts = shown.tsv.trim().split('\n').slice(1).map((line) => Number(line.split('\t')[1]));
  assert.deepEqual(counts, [0, 0, 0, 0, 7, 14, 37, 79, 115, 155, 170, 167, 121, 79, 31, 19, 5, 1, 0, 0, 0]);
  assert.ok(shown.svg.includes('仮定は正しくなかったと判断してよい'));
  engine.choose('coin', 'p', '3/2');
  assert.equal(engine.view('coin').note, '表が出る確率「3/2」は使えません。0 から 1 までの数か分数（0.5 や 1/2）を入れてください。');
});

// The scatter's k of y = kx, as the window and the command line read it.
test('the slope of y = kx reads as every edition reads it', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'slope_entries.tsv'));
  assert.ok(rows.length > 5);
  loaded('データC2.xlsx', 'データ１');
  engine.view('scatter');
  engine.choose('scatter', 'slope-line', 1);
  engine.choose('scatter', 'counts', 1);
  for (const [typed, , read, note] of rows) {
    const shown = engine.choose('scatter', 'slope', typed);
    assert.equal(shown.note, note === '-' ? '' : note, typed);
    if (read === '-') continue;
    assert.equal(shown.choices.find((c) => c.id === 'slope').number, Number(read), typed);
    assert.ok(shown.svg.includes(`>${read === '1' ? 'y = x' : `y = ${read}x`} で分けた点の数<`), typed);
  }
  engine.choose('scatter', 'slope-line', 0);
  engine.choose('scatter', 'counts', 0);
});

test('the page takes its menus and its placing from the engine', () => {
  const captions = (items) => items.map((i) => (i.kind === 'separator' ? '-' : i.caption)).join('|');
  const figure = '画像として保存（PNG）|SVG として保存|コピー|印刷…|-|このデータを共有…|-|統計量の一覧…|横向きの箱ひげ図…|ヒストグラムだけ…|四分位数の求め方…|度数分布表…|四分位数の求め方の違い…|散布図と相関係数…|相関係数の求め方…|相関係数の一覧…|仮説検定（コイン投げ）…|表示する桁';
  assert.equal(captions(engine.menu(2)), `${figure}|-|発表用の表示`);
  assert.equal(captions(engine.menu(3)), `${figure}|-|外れ値を表示|平均値を表示|目盛りを整える|-|発表用の表示`);
  loaded('データC2.xlsx', 'データ１');
  engine.summary();
  engine.plot();
  engine.extras(true, false);
  const switches = engine.menu(3).filter((i) => i.command === 'switch');
  assert.deepEqual(switches.map((i) => [i.argument, i.checked]), [['outliers', true], ['mean', false], ['round-axis', false]]);
  engine.extras(false, false);
  const digits = engine.menu(2).find((i) => i.kind === 'submenu');
  assert.deepEqual(digits.items.map((i) => i.checked), [true, false, false, false, false]);
  assert.deepEqual(layout.views.map((v) => [v.id, v.buttons.map((b) => b.command)]),
    [['statistics', ['png', 'svg', 'tsv', 'csv']], ['horizontal', ['png', 'svg']], ['histograms', ['png', 'svg']],
      ['quartiles', ['png', 'svg']],
      ['frequency', ['png', 'svg', 'tsv', 'csv']], ['methods', ['png', 'svg']],
      ['scatter', ['png', 'svg', 'tsv', 'csv']], ['correlation', ['png', 'svg']], ['correlations', ['png', 'svg', 'tsv', 'csv']],
      ['coin', ['png', 'svg', 'tsv', 'csv']]]);
  assert.equal(layout.twipsPerPixel, 15);
  assert.equal(layout.framePixels, 2);
  assert.deepEqual(layout.figureMenu, { left: 19860, size: 360 });
});

// The page fits the sheet choices' captions itself, to show them fitted
// before the engine has started; and it shows the form from what the build
// wrote into it.
test('the page fits the captions as the engine does, and holds its first view', async () => {
  const source = readFileSync(path.join(root, 'web', 'site', 'captions.js'), 'utf8');
  const { fitOptionCaptions } = await import(`data:text/javascript,${encodeURIComponent(source)}`);
  // Widths unlike any font's, full-width characters wider than the rest,
  // so that every way of fitting comes up over the zooms.
  const measure = (text, em) => [...text].reduce((width, c) => width + em * (c.codePointAt(0) > 0xff ? 0.9 : 0.45), 0);
  const ways = new Set();
  for (let zoom = 0.05; zoom < 3; zoom += 0.0137) {
    const expected = engine.optionCaptions(zoom, 18 * zoom, measure);
    const fitted = fitOptionCaptions(layout, measure, zoom, 18 * zoom);
    assert.deepEqual(fitted.map((c) => [c.text, c.fontPixels, c.top, c.height]),
      expected.map((c) => [c.text, c.fontPixels, c.top, c.height]), `zoom ${zoom}`);
    fitted.forEach((c, i) => {
      assert.ok(Math.abs(c.left - expected[i].left) < 1e-6 && Math.abs(c.width - expected[i].width) < 1e-6, `zoom ${zoom}`);
    });
    const options = layout.controls.filter((c) => c.kind === 'option');
    ways.add(`${expected[1].text === sheets[1]} ${expected[1].width === options[1].width}`);
  }
  assert.deepEqual([...ways].sort(), ['false false', 'false true', 'true false', 'true true']);

  const page = readFileSync(path.join(site, 'index.html'), 'utf8');
  const first = JSON.parse(page.match(/<script type="application\/json" id="first-view">([^<]*)<\/script>/)[1]);
  assert.deepEqual(first, { layout, view: engine.formLoad() });
});

// 発表用の表示: the engine lays it out for the viewport it is given, one
// column per series present, the figures as the form shows them.
test('the presentation is laid out for the viewport, one column a series', () => {
  loaded('データC2.xlsx', 'データ１');
  assert.equal(engine.presentation(1024, 768).table.visible, false);
  engine.summary();
  engine.plot();
  const shown = engine.presentation(1024, 768);
  assert.deepEqual(shown.grid.columns, [0, 1, 2, 3]);
  assert.ok(shown.table.visible && shown.plot.visible);
  assert.ok(shown.fontPixels * 0.68 >= 0.03 * 768);
  assert.ok(shown.plot.place.top + shown.plot.place.height <= 768);
  assert.match(shown.table.svg, />88</);
  assert.equal(shown.command4, true);
  assert.ok(engine.presentation(1920, 1080).fontPixels > shown.fontPixels);
});

// As the page asks: each answer leaves out a picture unchanged since the
// last one, and the page keeps what it drew. Replayed against an engine that
// writes every picture, the page's pictures stay those of every answer.
test('an answer leaves out the pictures that have not changed', async () => {
  const page = await loadEngine(site);
  const drawn = {};
  const steps = [
    ['form', (e) => e.formLoad()],
    ['option', (e) => e.option(sheets.indexOf('データ１'))],
    ['①', (e) => e.load(bytesOf('データC2.xlsx'), 'データC2.xlsx')],
    ['②', (e) => e.summary()],
    ['③', (e) => e.plot()],
    ['③ again', (e) => e.plot()],
    ['outliers', (e) => e.plotSwitch('outliers', true)],
    ['outliers again', (e) => e.plotSwitch('outliers', true)],
    ['digits', (e) => e.digits(2)],
    ['② again', (e) => e.summary()],
    ['other sheet', (e) => e.option(sheets.indexOf('データ２'))],
    ['① other', (e) => e.load(bytesOf('データC2.xlsx'), 'データC2.xlsx')],
    ['② other', (e) => e.summary()],
    ['failed ①', (e) => e.load(bytesOf('壊れた.xlsx'), '壊れた.xlsx')],
  ];
  const written = {};
  for (const [name, step] of steps) {
    const expected = step(engine);
    const answer = step(page);
    if (name === 'form') page.answerChangedPictures();
    written[name] = [];
    for (const picture of ['Picture2', 'Picture3']) {
      if (answer[picture].svg !== undefined) {
        drawn[picture] = answer[picture].svg;
        written[name].push(picture);
      }
      assert.equal(drawn[picture], expected[picture].svg, `${name}: ${picture}`);
      assert.equal(answer[picture].visible, expected[picture].visible, `${name}: ${picture}`);
    }
  }
  assert.deepEqual(written['②'], ['Picture2']);
  assert.deepEqual(written['③'], ['Picture3']);
  assert.deepEqual(written['③ again'], []);
  assert.deepEqual(written.outliers, ['Picture3']);
  assert.deepEqual(written['outliers again'], []);
  assert.deepEqual(written.digits, []);
});
