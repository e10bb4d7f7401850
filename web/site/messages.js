// Every message of the page itself, in one place; what the engine says
// about a workbook comes with its answer. Each names what went wrong and
// what to do.
const MESSAGES = {
  title: { load: 'データの読み込み', picture: '図の保存', copy: 'コピー', print: '印刷', close: '終了', share: 'このデータを共有', start: 'ページの準備' },
  unreadableFile: (name) => ['load', `ファイル「${name}」を読めませんでした。ほかのアプリで開いたままになっていないか確かめて、もう一度選んでください。`],
  bundledMissing: (name) => ['load', `同梱のブック「${name}」を読み込めませんでした。ページを読み込み直してください。`],
  pngFailed: () => ['picture', '図を PNG 画像にできませんでした。ページを読み込み直してもう一度試すか、「SVG として保存」をお使いください。'],
  copyUnsupported: () => ['copy', 'このブラウザでは図をコピーできません。「画像として保存（PNG）」をお使いください。'],
  copyFailed: () => ['copy', '図をコピーできませんでした。もう一度試すか、「画像として保存（PNG）」をお使いください。'],
  copyTextUnsupported: () => ['copy', 'このブラウザでは一覧をコピーできません。「CSV で保存」をお使いください。'],
  // Served by plain http from another computer (a school server's LAN
  // address) the page is no secure context: browsers then allow neither
  // a service worker nor the clipboard, whatever the browser.
  copyInsecure: (instead) => ['copy', `この接続は https ではないため、ブラウザーがクリップボードへのコピーを許しません。「${instead}」をお使いください。コピーするには、学校のサーバーで https を使うか、このページをこのコンピューターで開いてください。`],
  copyTextFailed: () => ['copy', '一覧をコピーできませんでした。もう一度試すか、「CSV で保存」をお使いください。'],
  copyLinkFailed: () => ['share', 'リンクをコピーできませんでした。リンクの欄を選んで、長押しするか Ctrl+C でコピーしてください。'],
  nothingToShare: () => ['share', '共有するデータがありません。①でデータを読み込んでから共有してください。'],
  nothingToPrint: () => ['print', '印刷する図がありません。②か③で図を表示してから印刷してください。'],
  engineFailed: () => ['start', 'このページのプログラムを読み込めませんでした。ページを読み込み直してください。直らないときは、ブラウザを新しい版にしてから開いてください。'],
  close: () => ['close', 'ブラウザのタブやウィンドウを閉じると終わります。'],
};

export const loadTitle = MESSAGES.title.load;

// What a page served without https lacks, and what to do; shown under the
// form for as long as it is so.
export const INSECURE_NOTE = 'この接続は https ではないため、オフラインで使う機能とクリップボードへのコピーは使えません（図や一覧の保存は使えます）。'
  + '使うには、学校のサーバーで https を使うか、このページをこのコンピューターで開いてください。';

// What the share dialog's note says after its 「リンクをコピー」.
export const LINK_COPIED = 'リンクをコピーしました。';
export const LINK_COPY_INSECURE = 'この接続は https ではないため、ブラウザーがボタンでのコピーを許しません。'
  + '選んだリンクを長押しするか Ctrl+C でコピーしてください。';

export function tell(name, ...args) {
  const [title, text] = MESSAGES[name](...args);
  showMessage(MESSAGES.title[title], text);
}

// action, when given, is a button besides OK: { text, run }.
let messageAction = null;
export function showMessage(title, text, action = null) {
  document.getElementById('message-title').textContent = title;
  document.getElementById('message-text').textContent = text;
  const button = document.getElementById('message-action');
  messageAction = action;
  button.hidden = !action;
  button.textContent = action ? action.text : '';
  const dialog = document.getElementById('message');
  if (!dialog.open) dialog.showModal();
  document.getElementById('message-ok').focus();
}

export function connectMessages() {
  document.getElementById('message-ok').addEventListener('click', () => document.getElementById('message').close());
  document.getElementById('message-action').addEventListener('click', () => {
    document.getElementById('message').close();
    const action = messageAction;
    messageAction = null;
    if (action) action.run();
  });
}
