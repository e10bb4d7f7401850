// On a touch screen the form, scaled whole, leaves its controls far smaller
// than a finger. There the page is laid out for touch instead: a bar of the
// stages and the data's controls, each at least a finger wide, and the
// figures below it (portrait) or beside it (landscape), each the full width
// of its column. The controls are the same elements, moved into the bar and
// back, so that every handler stays as it is.
import { controls } from './form.js';

const form = document.getElementById('form');
const coarse = window.matchMedia('(pointer: coarse)');
let formOrder = null; // the form's children in the layout table's order

export const forTouch = () => coarse.matches;

function group(className, members) {
  const element = document.createElement('div');
  element.className = className;
  element.append(...members);
  return element;
}

function arrangeForTouch() {
  formOrder = [...form.children];
  const c = controls;
  const options = [...form.querySelectorAll('.option:not(.skip-missing)')];
  const bar = group('touch-bar', [
    group('touch-row', [c.Label2, c.Command1]),
    group('touch-row', [c.Command2, ...options, c.Combo1]),
    group('touch-row', [c.Command3, c.Command4]),
    group('touch-row', [c.chooser, c.paste, c.Command6, c.skipMissing.parentElement, c.workbookName]),
  ]);
  const figures = group('touch-figures', [
    c.Label1,
    group('touch-figure', [c.Picture2Menu, c.Picture2]),
    group('touch-figure', [c.Picture3Menu, c.Picture3]),
  ]);
  form.replaceChildren(bar, figures);
  form.classList.add('touch');
  document.documentElement.classList.add('touch');
}

function arrangeAsForm() {
  form.replaceChildren(...formOrder);
  formOrder = null;
  form.classList.remove('touch');
  document.documentElement.classList.remove('touch');
}

// The arrangement the pointer asks for; true when it is the one for touch.
export function arrange() {
  if (forTouch() && !formOrder) arrangeForTouch();
  if (!forTouch() && formOrder) arrangeAsForm();
  return forTouch();
}

export function onPointerChange(run) {
  coarse.addEventListener('change', run);
}
