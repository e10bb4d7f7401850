// The page: the form built from the engine's layout table, and each control
// handing its event to the engine, which answers with what to show. The
// page computes nothing of the data itself.
import { callJson, engine, layout, readFirstView, startEngine, withBytes } from './engine.js';
import { exportSvg, preparePrint } from './figures.js';
import { bundled, choose, connectFiles, fetchBundled, listBundledSheets, load, showWorkbookName } from './files.js';
import { buildForm, controls, fit, optionInputs, show, shownHeight, shownListeners, shownWidth, view } from './form.js';
import { closeMenu, connectMenu, openMenu } from './menu.js';
import { INSECURE_NOTE, connectMessages, tell } from './messages.js';
import { connectPresentation, follow as followPresentation, toggle as togglePresentation } from './presentation.js';
import { warmUpCopies } from './readable.js';
import { columnPoint, columnTooltip, hideTooltip, stepColumn } from './tooltip.js';
import { onPointerChange } from './touch.js';
import { connectShare, openLinkInAddress } from './share.js';
import { connectViews, teachingAnswer } from './views.js';

// The stages, the options and the figures' own events: a tap or click
// shows a column's numbers, the right button or the keyboard the menu.
function connectForm() {
  controls.Command1.addEventListener('click', () => {
    window.close();
    tell('close');
  });
  controls.Command2.addEventListener('click', load);
  controls.Command3.addEventListener('click', () => show(callJson('hk_summary')));
  controls.Command4.addEventListener('click', () => show(callJson('hk_plot')));
  controls.Command6.addEventListener('click', () => {
    document.getElementById('hint').showModal();
    document.getElementById('hint-download').focus();
  });
  document.getElementById('hint-close').addEventListener('click', () => document.getElementById('hint').close());
  // A click on the option already chosen takes the window back to its
  // first state too.
  optionInputs().forEach((input) => {
    input.addEventListener('click', () => show(callJson('hk_option_click', ['number'], [Number(input.value)])));
  });

  for (const picture of ['Picture2', 'Picture3']) {
    const surface = controls[picture];
    surface.addEventListener('click', (event) => columnTooltip(picture, event.clientX, event.clientY));
    surface.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      openMenu(picture, event.clientX, event.clientY);
    });
    surface.addEventListener('blur', () => { delete surface.dataset.column; hideTooltip(); });
    surface.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        event.preventDefault();
        stepColumn(picture, event.key === 'ArrowRight' ? 1 : -1);
        return;
      }
      if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10') || event.key === 'Enter') {
        event.preventDefault();
        const box = surface.getBoundingClientRect();
        openMenu(picture, box.left + 8, box.top + 8);
      }
    });
    controls[`${picture}Menu`].addEventListener('click', (event) => {
      event.stopPropagation();
      const box = event.currentTarget.getBoundingClientRect();
      openMenu(picture, box.left - 160, box.bottom + 2);
    });
  }

  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    closeMenu();
    hideTooltip();
  });
  window.addEventListener('resize', () => fit());
  onPointerChange(() => fit());
  window.addEventListener('beforeprint', preparePrint);
}

// The form shows from the first frame on as the engine opens it, from what
// the build wrote into the page; it takes no input until the engine has
// started and its controls are connected (hakohige.ready).
async function start() {
  // The window's size before the form is in the page, which lays out
  // nothing yet.
  const width = shownWidth();
  const height = shownHeight();
  const first = readFirstView();
  document.title = layout.caption;
  buildForm();
  const form = document.getElementById('form');
  form.inert = true;
  showWorkbookName();
  show(first);
  fit(width, height);
  document.body.classList.add('shown');
  performance.mark('hakohige-shown'); // for the benchmark: the form paints in the next frame
  connectMessages();
  try {
    await startEngine();
  } catch (error) {
    // The form stays as it shows, taking no input: say why.
    tell('engineFailed');
    throw error;
  }
  // A fetch() before the first frame held it back by some 8 ms at 4×; the
  // workbook is first needed once the form takes input.
  fetchBundled();
  connectForm();
  connectFiles();
  connectMenu();
  connectViews();
  connectPresentation();
  shownListeners.push(followPresentation);
  show(callJson('hk_form_load'));
  // That answer drew both pictures; from then on the engine writes a
  // figure only when it changes.
  engine.ccall('hk_answer_changed_pictures', null);
  fit();
  // The bundled workbook's sheets are read after the first frame with the
  // form: the engine's first read of a workbook would hold that frame back.
  requestAnimationFrame(() => setTimeout(listBundledSheets));
  connectShare();
  openLinkInAddress();
  form.inert = false;
  performance.mark('hakohige-ready'); // the form takes input from now on
  controls.Command2.focus();
}

// Once the form is on screen and the page idle, the stages run on each
// sheet of the bundled workbook in the engine's scratch form, so that the
// user's first ① finds the engine's code compiled; then the copies for a
// screen reader are built off the page, for the first ② and ③.
function warmUp() {
  return new Promise((resolve) => {
    const idle = window.requestIdleCallback || ((run) => setTimeout(run, 50));
    requestAnimationFrame(() => idle(() => {
      bundled.then((bytes) => withBytes([bytes], ([at]) =>
        engine.ccall('hk_warm_up', null, ['number', 'number'], [at, bytes.length]))).catch(() => {}).finally(() => {
        warmUpCopies();
        resolve(true);
      });
    }, { timeout: 500 }));
  });
}

// Offline once loaded, where the browser allows a service worker (a page
// served from this machine or over HTTPS); elsewhere the page says so.
function keepForOffline() {
  if (!window.isSecureContext) {
    const note = document.getElementById('connection-note');
    note.textContent = INSECURE_NOTE;
    note.hidden = false;
    return Promise.resolve(false);
  }
  if (!('serviceWorker' in navigator)) return Promise.resolve(false);
  return navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
    .then(() => true, () => false);
}

// The page's own test and benchmark drive it through the same handlers.
const ready = start().then(() => true);
const warm = ready.then(warmUp);
window.hakohige = {
  ready,
  warm,
  offline: warm.then(keepForOffline),
  useWorkbookBytes: choose,
  view: () => view,
  exportSvg,
  teachingView: teachingAnswer,
  columnMiddle: (surface, k) => columnPoint(`Picture${surface}`, k),
  presentation: togglePresentation,
};
