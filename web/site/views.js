// The teaching views, as the desktop's view windows show them: one
// dialog, its controls made from the view's settings (layout.views), its
// figure drawn by the engine again at each change.
import { call, callJson, layout } from './engine.js';
import { download, pngFromSvg } from './figures.js';
import { inlineSvg, show, view as shown } from './form.js';
import { tell } from './messages.js';
import { describe } from './readable.js';

let teaching = null; // { view, answer } of the open dialog

export const teachingAnswer = () => teaching && teaching.answer;

// A control per setting of the view, in its order, each handing its
// changes to the engine as typed.
function buildChoices(view) {
  const choose = (choice, value) => showView(callJson('hk_view_choose', ['string', 'string', 'string'],
    [view.id, choice.id, String(value)]));
  const controls = view.choices.map((choice) => {
    const label = document.createElement('label');
    let input;
    if (choice.kind === 'switch') {
      input = document.createElement('input');
      input.type = 'checkbox';
      input.addEventListener('change', () => choose(choice, input.checked ? 1 : 0));
      label.append(input, choice.caption);
    } else {
      input = document.createElement(choice.kind === 'series' ? 'select' : 'input');
      if (choice.kind === 'entry') {
        input.type = 'text';
        input.className = 'entry';
        input.inputMode = 'decimal';
        input.size = 8;
      }
      input.addEventListener('change', () => choose(choice, input.value));
      label.append(`${choice.caption} `, input);
    }
    input.id = `view-${choice.id}`;
    return label;
  });
  document.getElementById('view-choices').replaceChildren(...controls);
}

// The dialog's buttons that the engine's model gives the view, before 閉じる.
function buildViewButtons(view) {
  const run = { png: saveViewPng, svg: saveViewSvg, tsv: copyViewTsv, csv: saveViewCsv };
  const buttons = view.buttons.map((item) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.id = `view-${item.command}`;
    button.textContent = item.caption;
    button.addEventListener('click', run[item.command]);
    return button;
  });
  const close = document.getElementById('view-close');
  close.parentElement.replaceChildren(...buttons, close);
}

// What the engine drew: the figure, its note, and each control as it shows it.
function showView(next) {
  teaching.answer = next;
  const figure = document.getElementById('view-figure');
  figure.innerHTML = inlineSvg(next.svg);
  figure.setAttribute('aria-label', teaching.view.title);
  // The list as a table; the horizontal plot's five numbers as the form's
  // plot has them; other views by the texts they show.
  const list = next.tsv || '';
  const plot = !list && teaching.view.id === 'horizontal' && shown.Picture2.visible ? call('hk_table_text') : '';
  describe(figure, list ? 'table' : plot ? 'five' : 'texts', list || plot, teaching.view.title);
  figure.classList.toggle('whole', !teaching.view.fillsWidth);
  if (document.getElementById('view').open) smoothViewIfSmall();
  document.getElementById('view-note').textContent = next.note;
  for (const choice of next.choices) {
    const input = document.getElementById(`view-${choice.id}`);
    if (choice.kind === 'switch') {
      input.checked = choice.on;
    } else if (choice.kind === 'entry') {
      input.value = choice.typed;
      input.placeholder = choice.placeholder;
    } else {
      input.replaceChildren(...choice.items.map((s) => new Option(s.name, String(s.k), false, s.k === choice.series)));
    }
  }
}

// Below one device pixel to a pixel of the figure, lines drawn with crisp
// edges may vanish; there the figure is smoothed, as the form's are.
function smoothViewIfSmall() {
  const figure = document.getElementById('view-figure');
  const svg = figure.querySelector('svg');
  const scale = svg ? svg.getBoundingClientRect().width / Number(svg.getAttribute('width')) : 1;
  figure.classList.toggle('smoothed', scale * (window.devicePixelRatio || 1) < 1);
}

// The view of the data on show; column is the series column it was asked
// for over (-1 for none).
export function openView(view, column) {
  teaching = { view, answer: null };
  document.getElementById('view-title').textContent = view.title;
  buildChoices(view);
  document.getElementById('view-digits-label').hidden = !view.digits;
  buildViewButtons(view);
  showView(callJson('hk_view', ['string', 'number'], [view.id, column]));
  const dialog = document.getElementById('view');
  if (!dialog.open) dialog.showModal();
  smoothViewIfSmall();
  document.getElementById('view-close').focus();
}

function saveViewPng() {
  pngFromSvg(teaching.answer.saved).then((blob) => download(blob, `${teaching.view.title}.png`),
    () => tell('pngFailed'));
}

function copyViewTsv() {
  if (!window.isSecureContext) {
    tell('copyInsecure', 'CSV で保存');
    return;
  }
  if (!navigator.clipboard || !navigator.clipboard.writeText) {
    tell('copyTextUnsupported');
    return;
  }
  navigator.clipboard.writeText(teaching.answer.tsv).catch(() => tell('copyTextFailed'));
}

function saveViewCsv() {
  download(new Blob([teaching.answer.csv], { type: 'text/csv' }), `${teaching.view.title}.csv`);
}

function saveViewSvg() {
  download(new Blob([teaching.answer.saved], { type: 'image/svg+xml' }), `${teaching.view.title}.svg`);
}

// 「表示する桁」 of the statistics list, the quartiles' view and the
// tooltips, kept by the engine for the run.
export function setDigits(decimals) {
  show(callJson('hk_set_digits', ['number'], [decimals]));
  document.getElementById('view-digits').value = String(shown.digits);
  if (teaching && document.getElementById('view').open) {
    showView(callJson('hk_view', ['string', 'number'], [teaching.view.id, -1]));
  }
}

// The dialog's 「表示する桁」 list from the engine's choices.
export function connectViews() {
  document.getElementById('view-digits-caption').textContent = layout.digitsMenu;
  const digits = document.getElementById('view-digits');
  digits.replaceChildren(...layout.digits.map((choice) => new Option(choice.caption, String(choice.decimals))));
  digits.addEventListener('change', (event) => setDigits(Number(event.target.value)));
  document.getElementById('view-close').addEventListener('click', () => document.getElementById('view').close());
}
