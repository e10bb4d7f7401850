// The engine compiled to WebAssembly (hakohige.js): the calls into it, and
// its layout table, its places and constants (hk_layout), which the build
// wrote into the page with the form's first view (hk_form_load), so that
// the form shows before the engine has started.
import { showMessage } from './messages.js';

export let engine = null;
export let layout = null;
export let measureText = null;

// An answer's text up to its NUL, found by the typed array itself: the
// module's own reading looks for the end a byte at a time in JavaScript.
const utf8 = new TextDecoder();
function answerText(at) {
  return at ? utf8.decode(engine.HEAPU8.subarray(at, engine.HEAPU8.indexOf(0, at))) : '';
}

// An entry that fails answers an empty text; hk_failure then says why,
// in the desktop's words, and what the page was doing stops there.
export function call(name, types = [], args = []) {
  const text = answerText(engine.ccall(name, 'number', types, args));
  const failure = text === '' ? engine.ccall('hk_failure', 'string') : '';
  if (failure) {
    showMessage(document.title, failure);
    throw new Error(failure);
  }
  return text;
}
export const callJson = (name, types, args) => JSON.parse(call(name, types, args));

// Runs use with the addresses of copies of arrays of bytes in the
// engine's memory, freed after: a workbook or a clipboard may be far too
// large for the stack that ccall puts strings on.
export function withBytes(arrays, use) {
  const addresses = arrays.map((bytes) => {
    const at = engine._malloc(Math.max(1, bytes.length));
    engine.HEAPU8.set(bytes, at);
    return at;
  });
  try {
    return use(addresses);
  } finally {
    addresses.forEach((at) => engine._free(at));
  }
}

// The engine fits each text of a figure to its cell by its width in the
// fonts the figure shows in, measured here: at a size of the em in twips,
// so that the width comes in twips, as the desktop measures.
function textMeasure(fonts) {
  const quoted = fonts.split(',').map((name) => name.trim())
    .map((name) => (name === 'sans-serif' ? name : `"${name}"`)).join(', ');
  const context = document.createElement('canvas').getContext('2d');
  let size = 0;
  return (text, em) => {
    if (em !== size) {
      context.font = `${em}px ${quoted}`;
      size = em;
    }
    return context.measureText(text).width;
  };
}

// The form's first view, as the engine opens it.
export function readFirstView() {
  const first = JSON.parse(document.getElementById('first-view').textContent);
  layout = first.layout;
  measureText = textMeasure(layout.fonts);
  return first.view;
}

// The engine's loader, asked for only once the form is in the page: read
// and run before the page's own script, it held the first frame back.
function loadEngineScript() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'hakohige.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('hakohige.js'));
    document.head.append(script);
  });
}

export async function startEngine() {
  await loadEngineScript();
  engine = await window.HakohigeEngine();
  engine.measureText = measureText;
}
