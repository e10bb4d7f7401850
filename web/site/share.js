// このデータを共有: the link that carries the data on show in its fragment
// (#d=…), which a browser never sends to a server, and its QR code; and a
// page opened with such a link (or its fragment changed to one) opens its
// data, as a paste does.
import { callJson, withBytes } from './engine.js';
import { download, pngFromSvg } from './figures.js';
import { answer } from './files.js';
import { LINK_COPIED, LINK_COPY_INSECURE, tell } from './messages.js';

const dialog = document.getElementById('share-dialog');
const field = document.getElementById('share-link');
const note = document.getElementById('share-note');

// This page's address, as a student's device opens it.
const pageAddress = () => window.location.href.split('#')[0];

const carriesData = (fragment) => /(^#|&)d=/.test(fragment);

let saved = ''; // the code as saved, under the data's title
let codeNote = ''; // why there is no code, which a copy's note keeps
const say = (text) => { note.textContent = codeNote + text; };

export function openShare() {
  const shared = callJson('hk_share', ['string'], [pageAddress()]);
  if (!shared.link) {
    tell('nothingToShare');
    return;
  }
  document.getElementById('share-code').innerHTML = shared.svg;
  saved = shared.saved || '';
  document.getElementById('share-png').hidden = !saved;
  codeNote = shared.note;
  note.textContent = codeNote;
  field.value = shared.link;
  dialog.showModal();
  document.getElementById('share-copy').focus();
}

function copyLink() {
  field.select();
  const copied = navigator.clipboard && window.isSecureContext
    ? navigator.clipboard.writeText(field.value) : Promise.reject(new Error('no clipboard'));
  copied.then(() => say(LINK_COPIED), () => {
    // Without https the browser allows no copy from a page; the field is
    // selected for the user's own.
    if (!window.isSecureContext) {
      say(LINK_COPY_INSECURE);
    } else {
      tell('copyLinkFailed');
    }
  });
}

// The data of the link in the page's address, if it carries any.
export function openLinkInAddress() {
  if (!carriesData(window.location.hash)) return;
  const bytes = new TextEncoder().encode(window.location.href);
  const next = withBytes([bytes], ([at]) => callJson('hk_open_link', ['number', 'number'], [at, bytes.length]));
  if (dialog.open) dialog.close();
  answer(next);
}

export function connectShare() {
  document.getElementById('share-copy').addEventListener('click', copyLink);
  document.getElementById('share-close').addEventListener('click', () => dialog.close());
  document.getElementById('share-png').addEventListener('click', () => {
    pngFromSvg(saved).then((blob) => download(blob, 'QRコード.png'), () => tell('pngFailed'));
  });
  window.addEventListener('hashchange', openLinkInAddress);
}
