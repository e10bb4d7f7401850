// The sheet choices' captions at a zoom, fitted by the engine's rule
// (fit_option_captions) from its layout table and the page's text measure:
// the form shows them fitted from its first frame, before the engine has
// started. tests/web/engine.test.mjs holds this to the engine's own answer.

const COLUMNS = 3; // Option1(0) to (2) above (3) to (5)
const TWIPS_PER_POINT = 20;

// The columns a gap apart from the room's left, each as wide as the widest
// caption it holds needs, and at least `least`: all alike where they fit
// so, else each its own. False where even that passes the room.
function placeInColumns(room, captions, needs, least, pastTheRoom = false) {
  const widths = new Array(COLUMNS).fill(least);
  needs.forEach((need, i) => { widths[i % COLUMNS] = Math.max(widths[i % COLUMNS], need); });
  const widest = Math.max(...widths);
  const free = room.right - room.left - (COLUMNS - 1) * room.gap;
  if (COLUMNS * widest <= free) widths.fill(widest);
  if (!pastTheRoom && widths.reduce((sum, width) => sum + width, 0) > free) return false;
  captions.forEach((caption, i) => {
    const column = i % COLUMNS;
    let left = room.left;
    for (let c = 0; c < column; ++c) left += widths[c] + room.gap;
    caption.left = left;
    caption.width = widths[column];
  });
  return true;
}

// measure(text, em) is the width of text at a font of em pixels, as the
// engine asks the page for it; zoom is screen pixels per form pixel.
export function fitOptionCaptions(layout, measure, zoom, indicatorPixels) {
  const room = layout.optionFit;
  const perPixel = layout.twipsPerPixel;
  const options = layout.controls.filter((control) => control.kind === 'option');
  const points = options[0].fontSize > 0 ? options[0].fontSize : layout.defaultFontSize;
  const font = Math.max((points * TWIPS_PER_POINT) / perPixel * zoom, room.legiblePixels);
  const em = Math.max(1, Math.round(font * 0.75 * TWIPS_PER_POINT));
  const needed = (text) => (measure(text, em) / perPixel + indicatorPixels) * perPixel / zoom;
  const captions = options.map(({ caption, left, top, width, height }) =>
    ({ text: caption, fontPixels: font, left, top, width, height }));
  let needs = captions.map((caption) => needed(caption.text));
  const formWidth = options[0].width;
  if (needs.every((need, i) => need <= captions[i].width)) return captions;
  if (placeInColumns(room, captions, needs, formWidth)) return captions;
  captions.forEach((caption, i) => { caption.text = room.short[i]; });
  needs = captions.map((caption) => needed(caption.text));
  // Short captions keep the form's width where they can, else take only
  // what they need; at the very smallest zoom even past the room, as
  // overlapping the table's frame is better than a cut caption.
  if (!placeInColumns(room, captions, needs, formWidth) && !placeInColumns(room, captions, needs, 0)) {
    placeInColumns(room, captions, needs, 0, true);
  }
  return captions;
}
