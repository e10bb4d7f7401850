// Where the data comes from: the bundled workbook, one the user chose or
// dropped, its sheet list, and a block of cells pasted.
import { callJson, layout, withBytes } from './engine.js';
import { controls, show, showSheetChoice } from './form.js';
import { loadTitle, showMessage, tell } from './messages.js';

export const BUNDLED = 'データC2.xlsx';
let chosen = null; // { name, bytes } of a workbook the user chose or dropped
let loaded = null; // { name, bytes } of the workbook ① read last, read again by 欠測を除いて読む
export let bundled = null; // the bundled workbook's bytes, fetched at start

export function fetchBundled() {
  bundled = fetch(BUNDLED).then((response) => {
    if (!response.ok) throw new Error(String(response.status));
    return response.arrayBuffer();
  }).then((buffer) => new Uint8Array(buffer));
  bundled.catch(() => {});
}

// The sheet list of a workbook's bytes; a workbook that cannot be read
// leaves it empty, and ① then says why.
export function listSheets(bytes, name) {
  const listed = withBytes([bytes], ([at]) =>
    callJson('hk_sheets', ['number', 'number', 'string'], [at, bytes.length, name]));
  const combo = controls.Combo1;
  const placeholder = new Option('シートを選ぶ', '', true, false);
  placeholder.disabled = true;
  placeholder.hidden = true;
  combo.replaceChildren(placeholder, ...listed.sheets.map((sheet) => new Option(sheet, sheet)));
  combo.disabled = listed.sheets.length === 0;
  showSheetChoice();
}

// The bundled workbook's sheets in the list, unless one was chosen first.
export function listBundledSheets() {
  bundled.then((bytes) => { if (!chosen) listSheets(bytes, BUNDLED); }).catch(() => {});
}

// Where absences were read as 0 or cut a series short, the notice offers
// to read the data again leaving them out.
export function answer(next) {
  show(next);
  if (next.error) {
    showMessage(loadTitle, next.error);
  } else if (next.notice) {
    const reread = next.offerSkipMissing ? { text: layout.rereadSkippingMissing, run: () => skipMissing(true) } : null;
    showMessage(loadTitle, next.notice, reread);
  }
}

// 欠測を除いて読む: the data on show read again with it at once, from the
// workbook ① read (a paste the engine keeps).
function skipMissing(on) {
  const source = loaded || { name: '', bytes: new Uint8Array(0) };
  answer(withBytes([source.bytes], ([at]) => callJson('hk_set_skip_missing',
    ['number', 'number', 'number', 'string'], [on ? 1 : 0, at, source.bytes.length, source.name])));
}

export function showWorkbookName() {
  const name = chosen ? chosen.name : BUNDLED;
  controls.workbookName.textContent = `読み込むブック：${name}`;
  controls.workbookName.title = name;
  controls.Command2.title = `読み込むブック: ${name}`;
}

// The workbook ① reads from now on, its sheets in the list.
export function choose(name, bytes) {
  chosen = { name, bytes };
  showWorkbookName();
  listSheets(bytes, name);
}

function useWorkbook(file) {
  if (!file) return;
  file.arrayBuffer().then((buffer) => choose(file.name, new Uint8Array(buffer)),
    () => tell('unreadableFile', file.name));
}

// ① reads the workbook the user chose, or the bundled one.
export async function load() {
  let source = chosen;
  if (!source) {
    try {
      source = { name: BUNDLED, bytes: await bundled };
    } catch {
      tell('bundledMissing', BUNDLED);
      return;
    }
  }
  const next = withBytes([source.bytes], ([at]) =>
    callJson('hk_load', ['number', 'number', 'string'], [at, source.bytes.length, source.name]));
  if (!next.error) loaded = source;
  answer(next);
}

// 貼り付け (Ctrl+V): a block of cells copied from a spreadsheet or a web
// page becomes the data, read by the engine from its HTML and its text.
export function paste(html, plain) {
  const encoder = new TextEncoder();
  const bytes = [encoder.encode(html), encoder.encode(plain)];
  answer(withBytes(bytes, ([htmlAt, plainAt]) => callJson('hk_paste', ['number', 'number', 'number', 'number'],
    [htmlAt, bytes[0].length, plainAt, bytes[1].length])));
}

// 貼り付け…: a field to paste into, where a tablet without a keyboard has
// no Ctrl+V. What is pasted there is read at once as Ctrl+V reads it, with
// the HTML of a copied table; text typed or pasted otherwise is read as
// text by 読み込む.
function connectPasteField() {
  const dialog = document.getElementById('paste-dialog');
  const field = document.getElementById('paste-field');
  controls.paste.addEventListener('click', () => {
    field.value = '';
    dialog.showModal();
    field.focus();
  });
  field.addEventListener('paste', (event) => {
    if (!event.clipboardData) return;
    event.preventDefault();
    dialog.close();
    paste(event.clipboardData.getData('text/html'), event.clipboardData.getData('text/plain'));
  });
  document.getElementById('paste-read').addEventListener('click', () => {
    dialog.close();
    paste('', field.value);
  });
  document.getElementById('paste-close').addEventListener('click', () => dialog.close());
}

export function connectFiles() {
  connectPasteField();
  const fileInput = document.getElementById('file');
  controls.chooser.addEventListener('click', () => fileInput.click());
  controls.Combo1.addEventListener('change', () =>
    show(callJson('hk_choose_sheet', ['string'], [controls.Combo1.value])));
  fileInput.addEventListener('change', () => { useWorkbook(fileInput.files[0]); fileInput.value = ''; });
  controls.skipMissing.addEventListener('change', () => skipMissing(controls.skipMissing.checked));

  // Ctrl+V anywhere outside a dialog pastes a copied block as the data.
  document.addEventListener('paste', (event) => {
    if (document.querySelector('dialog[open]') || !event.clipboardData) return;
    event.preventDefault();
    paste(event.clipboardData.getData('text/html'), event.clipboardData.getData('text/plain'));
  });

  // A workbook dropped anywhere on the page is the one ① reads.
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    useWorkbook(event.dataTransfer.files[0]);
  });
}
