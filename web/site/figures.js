// The form's figures saved, copied and printed as the desktop does it.
import { call } from './engine.js';
import { inlineSvg, surfaceNumber, view } from './form.js';
import { tell } from './messages.js';

export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The figures as the desktop exports them: 0 both, 2 or 3 one.
export const exportSvg = (which) => call('hk_export_svg', ['number'], [which]);
const fileStem = (picture) => (picture === 'Picture2' ? '四分位数' : '箱ひげ図');

// The figure drawn from its SVG onto a canvas, at twice its size as the
// desktop saves it.
const pngOf = (picture) => pngFromSvg(exportSvg(surfaceNumber(picture)));

export function pngFromSvg(svg) {
  const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth * 2;
      canvas.height = image.naturalHeight * 2;
      const context = canvas.getContext('2d');
      context.scale(2, 2);
      context.drawImage(image, 0, 0);
      URL.revokeObjectURL(url);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('png'))), 'image/png');
    };
    image.onerror = () => reject(new Error('svg'));
    image.src = url;
  });
}

export function savePng(picture) {
  pngOf(picture).then((blob) => download(blob, `${fileStem(picture)}.png`),
    () => tell('pngFailed'));
}

export function saveSvg(picture) {
  download(new Blob([exportSvg(surfaceNumber(picture))], { type: 'image/svg+xml' }), `${fileStem(picture)}.svg`);
}

export function copyPng(picture) {
  if (!window.isSecureContext) {
    tell('copyInsecure', '画像として保存（PNG）');
    return;
  }
  if (!navigator.clipboard || typeof ClipboardItem === 'undefined') {
    tell('copyUnsupported');
    return;
  }
  // With the table as text, as the desktop copies it: a worksheet or a
  // word processor takes the one it can paste.
  const items = { 'image/png': pngOf(picture) };
  const table = call('hk_table_text');
  if (table) items['text/plain'] = new Blob([table], { type: 'text/plain' });
  navigator.clipboard.write([new ClipboardItem(items)]).catch(() => tell('copyFailed'));
}

export function printFigures() {
  if (!view.Picture2.visible && !view.Picture3.visible) {
    tell('nothingToPrint');
    return;
  }
  window.print();
}

// Both figures, composed as the desktop prints them, for the print sheet.
export function preparePrint() {
  document.getElementById('print').innerHTML = inlineSvg(exportSvg(0));
}
