// A figure's menu as the engine's model has it: its items in their order,
// checked as they are; a submenu shows as a heading and its items.
import { callJson, layout } from './engine.js';
import { copyPng, printFigures, savePng, saveSvg } from './figures.js';
import { controls, show, shownHeight, shownWidth, surfaceNumber } from './form.js';
import { toggle as togglePresentation } from './presentation.js';
import { hideTooltip } from './tooltip.js';
import { openShare } from './share.js';
import { openView, setDigits } from './views.js';

const menu = document.getElementById('menu');

function setPlotSwitch(id, on) {
  show(callJson('hk_set_plot_switch', ['string', 'number'], [id, on ? 1 : 0]));
}

export function openMenu(picture, x, y) {
  hideTooltip();
  menu.replaceChildren();
  const column = controls[picture].dataset.column;
  const run = {
    png: () => savePng(picture),
    svg: () => saveSvg(picture),
    copy: () => copyPng(picture),
    print: printFigures,
    view: (item) => openView(layout.views.find((v) => v.id === item.argument), column === undefined ? -1 : Number(column)),
    digits: (item) => setDigits(Number(item.argument)),
    switch: (item) => setPlotSwitch(item.argument, !item.checked),
    presentation: togglePresentation,
    share: openShare,
  };
  const roles = { action: 'menuitem', check: 'menuitemcheckbox', radio: 'menuitemradio' };
  const add = (item) => {
    if (item.kind === 'separator') {
      menu.append(document.createElement('hr'));
    } else if (item.kind === 'submenu') {
      menu.append(document.createElement('hr'));
      const heading = document.createElement('div');
      heading.className = 'menu-heading';
      heading.textContent = item.caption;
      menu.append(heading);
      item.items.forEach(add);
    } else {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = item.caption;
      button.setAttribute('role', roles[item.kind]);
      if (item.kind !== 'action') button.setAttribute('aria-checked', String(item.checked));
      button.addEventListener('click', () => { closeMenu(); run[item.command](item); });
      menu.append(button);
    }
  };
  callJson('hk_menu', ['number'], [surfaceNumber(picture)]).items.forEach(add);
  menu.hidden = false;
  menu.style.left = `${Math.max(0, Math.min(x, shownWidth() - menu.offsetWidth - 4))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, shownHeight() - menu.offsetHeight - 4))}px`;
  menu.dataset.picture = picture;
  menu.querySelector('button').focus();
}

export function closeMenu() {
  if (menu.hidden) return;
  const picture = menu.dataset.picture;
  menu.hidden = true;
  if (picture) controls[picture].focus();
}

export function connectMenu() {
  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target)) closeMenu();
    if (!event.target.closest || !event.target.closest('.surface')) hideTooltip();
  });
  menu.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    const items = [...menu.querySelectorAll('button')];
    const at = items.indexOf(document.activeElement);
    items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
  });
}
