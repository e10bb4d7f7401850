// 発表用の表示: the data title, ①②③ and the figures filling the viewport
// for a class, laid out by the engine for the viewport's size; its buttons
// press the form's, so every stage runs as it does there. F5 or the
// figures' menu opens it; Esc, F5 or 戻る leave; 1, 2 and 3 press ①②③.
import { call, callJson } from './engine.js';
import { controls, inlineSvg, redraw } from './form.js';
import { openMenu } from './menu.js';
import { describe } from './readable.js';

const screen = document.createElement('div');
screen.id = 'presentation';
screen.hidden = true;
let shown = null; // the engine's last answer
const parts = {};

const px = (v) => `${v}px`;
function place(element, where) {
  element.style.left = px(where.left);
  element.style.top = px(where.top);
  element.style.width = px(where.width);
  element.style.height = px(where.height);
}

function build() {
  parts.title = document.createElement('div');
  parts.title.className = 'presentation-title';
  parts.stages = ['Command2', 'Command3', 'Command4'].map((name) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button';
    button.textContent = controls[name].textContent;
    button.addEventListener('click', () => controls[name].click());
    return button;
  });
  parts.leave = document.createElement('button');
  parts.leave.type = 'button';
  parts.leave.className = 'button';
  parts.leave.addEventListener('click', leave);
  parts.figures = ['Picture2', 'Picture3'].map((picture) => {
    const surface = document.createElement('div');
    surface.className = 'surface';
    surface.tabIndex = 0;
    surface.setAttribute('role', 'img');
    surface.setAttribute('aria-label', picture === 'Picture2' ? '四分位数の表' : '箱ひげ図');
    surface.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      menuAt(picture, surface, event.clientX, event.clientY);
    });
    return surface;
  });
  screen.append(parts.title, ...parts.stages, parts.leave, ...parts.figures);
  document.body.append(screen);
}

// The form's menu of that figure, for the series under the point in the
// presentation's columns.
function menuAt(picture, surface, x, y) {
  const svg = surface.querySelector('svg');
  const { grid } = shown;
  const box = (svg || surface).getBoundingClientRect();
  const twips = (x - box.left) * 15;
  const place = Math.floor((twips - grid.firstLeft) / grid.width);
  const column = place >= 0 && place < grid.columns.length ? grid.columns[place] : undefined;
  if (column === undefined) delete controls[picture].dataset.column;
  else controls[picture].dataset.column = String(column);
  openMenu(picture, x, y);
}

// A figure with its numbers as text for a screen reader, as the form's.
function showFigure(surface, picture, kind, tableText) {
  place(surface, picture.place);
  const readable = picture.visible ? tableText : '';
  if (redraw(surface, picture.svg, readable)) {
    surface.innerHTML = inlineSvg(picture.svg);
    describe(surface, kind, readable, surface.getAttribute('aria-label'));
  }
  surface.classList.toggle('hidden', !picture.visible);
}

// Laid out and drawn anew for the viewport, after any change of the form.
export function follow() {
  if (screen.hidden) return;
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  shown = callJson('hk_presentation', ['number', 'number'], [width, height]);
  const { title } = shown;
  place(parts.title, title.place);
  parts.title.textContent = title.shown;
  parts.title.title = title.cut ? title.caption : '';
  parts.title.style.fontSize = px(title.fontPixels);
  parts.title.classList.toggle('hidden', title.caption === '');
  parts.stages.forEach((button, i) => {
    place(button, shown.stages[i]);
    button.style.fontSize = px(shown.barFontPixels);
  });
  parts.stages[1].disabled = !shown.command3;
  parts.stages[2].disabled = !shown.command4;
  place(parts.leave, shown.leave);
  parts.leave.style.fontSize = px(shown.barFontPixels);
  parts.leave.textContent = shown.leaveCaption;
  const tableText = shown.table.visible ? call('hk_table_text') : '';
  showFigure(parts.figures[0], shown.table, 'table', tableText);
  showFigure(parts.figures[1], shown.plot, 'five', tableText);
}

export const presenting = () => !screen.hidden;

export function enter() {
  if (!parts.title) build();
  screen.hidden = false;
  document.body.classList.add('presenting');
  // Full screen where the browser grants it; the layout fits the viewport either way.
  const root = document.documentElement;
  if (root.requestFullscreen && !document.fullscreenElement) root.requestFullscreen().catch(() => {});
  follow();
  parts.stages[0].focus();
}

export function leave() {
  if (screen.hidden) return;
  screen.hidden = true;
  document.body.classList.remove('presenting');
  if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
  controls.Command2.focus();
}

export const toggle = () => (presenting() ? leave() : enter());

export function connectPresentation() {
  document.addEventListener('keydown', (event) => {
    if (event.key === 'F5' && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault(); // not the browser's reload
      toggle();
      return;
    }
    if (!presenting() || event.ctrlKey || event.altKey || event.metaKey) return;
    if (document.querySelector('dialog[open]') || !document.getElementById('menu').hidden) return;
    if (event.key === 'Escape') {
      leave();
    } else if (event.key >= '1' && event.key <= '3') {
      const button = parts.stages[Number(event.key) - 1];
      if (!button.disabled) button.click();
    }
  });
  window.addEventListener('resize', follow);
  // Leaving the browser's full screen by its own Esc leaves the presentation too.
  document.addEventListener('fullscreenchange', () => { if (!document.fullscreenElement) follow(); });
}
