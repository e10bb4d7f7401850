// The numbers of a figure's column, shown where it was tapped or clicked,
// or stepped through with the arrow keys.
import { call, engine, layout } from './engine.js';
import { controls, shownHeight, shownWidth, surfaceBox, surfaceNumber } from './form.js';

const tooltip = document.getElementById('tooltip');

export function hideTooltip() { tooltip.hidden = true; }

// The tooltip of the column under a point of the window (a tap or click).
export function columnTooltip(picture, clientX, clientY) {
  const { box, scale } = surfaceBox(controls[picture]);
  const x = ((clientX - box.left) / scale - layout.framePixels) * layout.twipsPerPixel;
  const text = call('hk_tooltip', ['number', 'number'], [surfaceNumber(picture), x]);
  if (!text) {
    hideTooltip();
    return false;
  }
  tooltip.textContent = text;
  tooltip.hidden = false;
  const left = Math.min(clientX + 12, shownWidth() - tooltip.offsetWidth - 4);
  const top = Math.min(clientY + 16, shownHeight() - tooltip.offsetHeight - 4);
  tooltip.style.left = `${Math.max(0, left)}px`;
  tooltip.style.top = `${Math.max(0, top)}px`;
  return true;
}

// The middle of column k of a figure, in the window's coordinates.
export function columnPoint(picture, k) {
  const { box, scale } = surfaceBox(controls[picture]);
  const x = engine.ccall('hk_column_middle', 'number', ['number', 'number'], [surfaceNumber(picture), k]);
  return [box.left + (layout.framePixels + x / layout.twipsPerPixel) * scale, box.top + box.height / 2];
}

// The arrow keys on a figure step through the columns that have numbers.
export function stepColumn(picture, step) {
  const surface = controls[picture];
  const slots = layout.seriesSlots;
  let k = Number(surface.dataset.column ?? (step > 0 ? -1 : slots));
  for (let tries = 0; tries < slots; ++tries) {
    k = (k + step + slots) % slots;
    if (columnTooltip(picture, ...columnPoint(picture, k))) {
      surface.dataset.column = String(k);
      return;
    }
  }
}
