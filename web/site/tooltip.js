// The numbers of a figure's column, shown where it was tapped or clicked,
// or stepped through with the arrow keys.
import { call, engine, layout } from './engine.js';
import { controls, surfaceNumber } from './form.js';

const tooltip = document.getElementById('tooltip');

export function hideTooltip() { tooltip.hidden = true; }

// The tooltip of the column under a point of the window (a tap or click).
export function columnTooltip(picture, clientX, clientY) {
  const surface = controls[picture];
  const box = surface.getBoundingClientRect();
  const scale = box.width / surface.offsetWidth;
  const x = ((clientX - box.left) / scale - layout.framePixels) * layout.twipsPerPixel;
  const text = call('hk_tooltip', ['number', 'number'], [surfaceNumber(picture), x]);
  if (!text) {
    hideTooltip();
    return false;
  }
  tooltip.textContent = text;
  tooltip.hidden = false;
  const left = Math.min(clientX + 12, window.innerWidth - tooltip.offsetWidth - 4);
  const top = Math.min(clientY + 16, window.innerHeight - tooltip.offsetHeight - 4);
  tooltip.style.left = `${Math.max(0, left)}px`;
  tooltip.style.top = `${Math.max(0, top)}px`;
  return true;
}

// The arrow keys on a figure step through the columns that have numbers.
export function stepColumn(picture, step) {
  const surface = controls[picture];
  const box = surface.getBoundingClientRect();
  const scale = box.width / surface.offsetWidth;
  const slots = layout.seriesSlots;
  let k = Number(surface.dataset.column ?? (step > 0 ? -1 : slots));
  for (let tries = 0; tries < slots; ++tries) {
    k = (k + step + slots) % slots;
    const x = engine.ccall('hk_column_middle', 'number', ['number', 'number'], [surfaceNumber(picture), k]);
    const clientX = box.left + (layout.framePixels + x / layout.twipsPerPixel) * scale;
    if (columnTooltip(picture, clientX, box.top + box.height / 2)) {
      surface.dataset.column = String(k);
      return;
    }
  }
}
