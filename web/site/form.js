// The form built from the engine's layout table, scaled to the window, and
// shown as the engine's model has it after each event.
import { fitOptionCaptions } from './captions.js';
import { call, layout, measureText } from './engine.js';
import { describe } from './readable.js';
import { hideTooltip } from './tooltip.js';
import { arrange } from './touch.js';

const form = document.getElementById('form');
export const controls = {};
export let view = null; // the window as the engine's model has it now

export const pixels = (twips) => `${twips / layout.twipsPerPixel}px`;
export const fontPixels = (points) => `${Math.round(points * 20) / layout.twipsPerPixel}px`;
export const surfaceNumber = (picture) => (picture === 'Picture2' ? 2 : 3);

export function place(element, where) {
  element.style.left = pixels(where.left);
  element.style.top = pixels(where.top);
  element.style.width = pixels(where.width);
  element.style.height = pixels(where.height);
}

// One control of the layout table, in tab order.
function build(control, index) {
  let element;
  if (control.kind === 'button') {
    element = document.createElement('button');
    element.type = 'button';
    element.className = 'button';
    element.textContent = control.caption;
  } else if (control.kind === 'label') {
    element = document.createElement('div');
    element.className = 'label';
    element.textContent = control.caption;
  } else if (control.kind === 'option') {
    element = document.createElement('label');
    element.className = 'option';
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'Option1';
    input.value = String(index);
    element.append(input, control.caption);
  } else {
    element = document.createElement('div');
    element.className = 'surface hidden';
    element.tabIndex = 0;
    element.setAttribute('role', 'figure');
    element.setAttribute('aria-label', control.name === 'Picture2' ? '四分位数の表' : '箱ひげ図');
  }
  element.id = control.name.replace(/[()]/g, '');
  place(element, control);
  element.style.fontSize = fontPixels(control.fontSize > 0 ? control.fontSize : layout.defaultFontSize);
  form.append(element);
  controls[control.name] = element;
}

export function buildForm() {
  form.style.width = pixels(layout.width);
  form.style.height = pixels(layout.height);
  let option = 0;
  for (const control of layout.controls) build(control, control.kind === 'option' ? option++ : 0);
  document.documentElement.style.setProperty('--disabled-caption', layout.disabledCaption);
  document.documentElement.style.setProperty('--disabled-face', layout.disabledFace);
  controls.Label2.style.background = layout.bannerBack;
  controls.Label2.style.color = layout.bannerText;

  const chooser = document.createElement('button');
  chooser.type = 'button';
  chooser.className = 'button';
  chooser.id = 'choose-workbook';
  chooser.textContent = 'ブックを選ぶ…';
  chooser.style.fontSize = fontPixels(layout.defaultFontSize);
  place(chooser, layout.chooser);
  const name = document.createElement('div');
  name.className = 'workbook-name';
  name.id = 'workbook-name';
  place(name, layout.workbookName);
  // The sheet list: every worksheet of the workbook ① reads, as on the desktop.
  const combo = document.createElement('select');
  combo.id = 'Combo1';
  combo.className = 'combo';
  combo.title = 'ブックのシートから、読み込むシートを選びます';
  combo.setAttribute('aria-label', '読み込むシート');
  combo.disabled = true;
  combo.style.fontSize = fontPixels(layout.defaultFontSize);
  place(combo, layout.combo1);
  // 欠測を除いて読む: absences as 「欠席」 or a blank cell left out.
  const skip = document.createElement('label');
  skip.className = 'option skip-missing';
  skip.title = '「欠席」などの文字と、値の間の空白のセルを除いて読みます';
  const skipInput = document.createElement('input');
  skipInput.type = 'checkbox';
  skipInput.id = 'skip-missing';
  skip.append(skipInput, layout.skipMissing);
  skip.style.fontSize = fontPixels(layout.defaultFontSize);
  place(skip, layout.skipMissingPlace);
  // 貼り付け: a field to paste into, for a tablet without a keyboard.
  const paste = document.createElement('button');
  paste.type = 'button';
  paste.className = 'button';
  paste.id = 'paste';
  paste.textContent = '貼り付け…';
  paste.title = '表計算ソフトやウェブページでコピーした表を貼り付けて、データにします';
  paste.style.fontSize = fontPixels(layout.defaultFontSize);
  place(paste, layout.pastePlace);
  form.append(chooser, name, combo, skip, paste);
  controls.chooser = chooser;
  controls.paste = paste;
  controls.workbookName = name;
  controls.Combo1 = combo;
  controls.skipMissing = skipInput;

  for (const picture of ['Picture2', 'Picture3']) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'button figure-menu hidden';
    button.id = `${picture}-menu`;
    button.textContent = '≡';
    button.title = '図のメニュー';
    button.setAttribute('aria-label', '図のメニュー');
    button.setAttribute('aria-haspopup', 'menu');
    const top = layout.controls.find((c) => c.name === picture).top;
    const { left, size } = layout.figureMenu;
    place(button, { left, top, width: size, height: size });
    form.append(button);
    controls[`${picture}Menu`] = button;
  }
}

export const optionInputs = () => form.querySelectorAll('input[name="Option1"]');

// Scaled as a whole to fit the window, keeping proportions, centred; on a
// touch screen laid out for touch instead. The window is the viewport at
// the page's own zoom: on a phone the browser would widen its layout
// viewport to the unscaled form and report that as the window.
export function fit(width = shownWidth(), height = shownHeight()) {
  if (arrange()) {
    form.style.transform = '';
    fitOptions(0);
    const column = form.querySelector('.touch-figures').clientWidth;
    const scale = column / (layout.controls.find((c) => c.name === 'Picture3').width / layout.twipsPerPixel);
    form.classList.toggle('smoothed', scale * (window.devicePixelRatio || 1) < 1);
    return;
  }
  const formWidth = layout.width / layout.twipsPerPixel;
  const formHeight = layout.height / layout.twipsPerPixel;
  const scale = Math.min(width / formWidth, height / formHeight);
  const left = (width - formWidth * scale) / 2;
  const top = (height - formHeight * scale) / 2;
  form.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  fitOptions(scale);
  // Below one device pixel a line drawn with crisp edges may vanish; there
  // the figures are smoothed instead.
  form.classList.toggle('smoothed', scale * (window.devicePixelRatio || 1) < 1);
}

// The radio circle and the gaps either side of a caption, in the form's
// pixels (style.css: 12 pixels and a margin of 1, a gap of 2, 2 at the end).
const OPTION_INDICATOR_PIXELS = 18;

// The sheet choices' captions as the engine fits them at this zoom: whole
// at a legible size in wider buttons, or shortened (with the whole name as
// the tooltip); scale 0, the touch layout, shows them as the form has them.
function fitOptions(scale) {
  const labels = [...form.querySelectorAll('.option:not(.skip-missing)')];
  const options = layout.controls.filter((c) => c.kind === 'option');
  const fitted = scale > 0 ? fitOptionCaptions(layout, measureText, scale, OPTION_INDICATOR_PIXELS * scale) : null;
  labels.forEach((label, i) => {
    const caption = label.lastChild;
    if (!fitted) {
      caption.textContent = options[i].caption;
      label.title = '';
      return;
    }
    const option = fitted[i];
    caption.textContent = option.text;
    label.title = option.text === options[i].caption ? '' : options[i].caption;
    label.style.fontSize = `${option.fontPixels / scale}px`;
    place(label, option);
  });
}

// A figure's box on screen and its scale from the figure's own pixels, as
// the form's scale or the touch layout's column shows it.
export function surfaceBox(surface) {
  const svg = surface.querySelector('svg');
  if (!svg) return { box: surface.getBoundingClientRect(), scale: 1 };
  const box = svg.getBoundingClientRect();
  return { box, scale: box.width / svg.width.baseVal.value };
}

// The size of the window the page is shown in, at the page's own zoom.
export const shownWidth = () => document.documentElement.clientWidth;
export const shownHeight = () => document.documentElement.clientHeight;

// An SVG document as markup inside the page, without its XML declaration.
export const inlineSvg = (svg) => svg.replace(/^<\?xml[^>]*>\s*/, '');

// What each surface was last drawn from: its SVG and the text its
// numbers are read from, which a hidden surface does not show.
const drawn = new WeakMap();

// Whether the surface must be drawn anew to show svg and readable; they
// count as drawn from then on.
export function redraw(surface, svg, readable) {
  const last = drawn.get(surface);
  if (last && last.svg === svg && last.readable === readable) return false;
  drawn.set(surface, { svg, readable });
  return true;
}

function showPicture(name, picture, tableText) {
  const surface = controls[name];
  const readable = picture.visible ? tableText : '';
  // An answer leaves out the SVG of a picture unchanged since the last one;
  // the view keeps it all the same.
  picture.svg ??= drawn.get(surface).svg;
  if (redraw(surface, picture.svg, readable)) {
    surface.innerHTML = inlineSvg(picture.svg);
    describe(surface, name === 'Picture2' ? 'table' : 'five', readable, surface.getAttribute('aria-label'));
  }
  surface.classList.toggle('hidden', !picture.visible);
  controls[`${name}Menu`].classList.toggle('hidden', !picture.visible);
}

// The window as the engine's model has it now.
export function show(next) {
  view = next;
  const label = controls.Label1;
  label.textContent = view.label1.shown;
  label.style.fontSize = fontPixels(view.label1.fontSize);
  label.title = view.label1.cut ? view.label1.caption : '';
  label.style.background = view.label1.back;
  controls.Command3.disabled = !view.command3;
  controls.Command4.disabled = !view.command4;
  optionInputs().forEach((input, i) => { input.checked = i === view.option; });
  controls.skipMissing.checked = view.skipMissing;
  showSheetChoice();
  const tableText = view.Picture2.visible ? call('hk_table_text') : '';
  showPicture('Picture2', view.Picture2, tableText);
  showPicture('Picture3', view.Picture3, tableText);
  hideTooltip();
  shownListeners.forEach((listener) => listener());
}

// What follows the form after each change (the presentation).
export const shownListeners = [];

// The list shows the sheet ① reads, or its placeholder when it has none
// of that name.
export function showSheetChoice() {
  const combo = controls.Combo1;
  if (!view) return;
  const listed = [...combo.options].some((option) => option.value === view.sheet && !option.disabled);
  // Choosing the option already chosen still costs the list a selection.
  const chosen = listed ? view.sheet : '';
  if (combo.value !== chosen) combo.value = chosen;
}
