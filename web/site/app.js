// The page: the form built from the engine's layout table, and each control
// handing its event to the engine, which answers with what to show. The
// page computes nothing of the data itself.
'use strict';

(() => {
  const BUNDLED = 'データC2.xlsx';

  const form = document.getElementById('form');
  const tooltip = document.getElementById('tooltip');
  const menu = document.getElementById('menu');
  const fileInput = document.getElementById('file');
  const controls = {};
  let engine = null;
  let layout = null; // the engine's layout table, its places and constants (hk_layout)
  let view = null;
  let chosen = null; // { name, bytes } of a workbook the user chose or dropped
  let loaded = null; // { name, bytes } of the workbook ① read last, read again by 欠測を除いて読む
  let bundled = null; // the bundled workbook's bytes, fetched at start

  const pixels = (twips) => `${twips / layout.twipsPerPixel}px`;
  const fontPixels = (points) => `${Math.round(points * 20) / layout.twipsPerPixel}px`;

  // An entry that fails answers an empty text; hk_failure then says why,
  // in the desktop's words, and what the page was doing stops there.
  function call(name, types = [], args = []) {
    const text = engine.ccall(name, 'string', types, args);
    const failure = text === '' ? engine.ccall('hk_failure', 'string') : '';
    if (failure) {
      showMessage(document.title, failure);
      throw new Error(failure);
    }
    return text;
  }
  const callJson = (name, types, args) => JSON.parse(call(name, types, args));

  function place(element, where) {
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
      element.setAttribute('role', 'img');
      element.setAttribute('aria-label', control.name === 'Picture2' ? '四分位数の表' : '箱ひげ図');
    }
    element.id = control.name.replace(/[()]/g, '');
    place(element, control);
    element.style.fontSize = fontPixels(control.fontSize > 0 ? control.fontSize : layout.defaultFontSize);
    form.append(element);
    controls[control.name] = element;
  }

  function buildForm() {
    form.style.width = pixels(layout.width);
    form.style.height = pixels(layout.height);
    let option = 0;
    for (const control of layout.controls) build(control, control.kind === 'option' ? option++ : 0);
    controls.Label2.style.background = layout.bannerBack;
    controls.Label2.style.color = layout.bannerText;
    controls.Command2.title = `読み込むブック: ${BUNDLED}`;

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
    form.append(chooser, name, combo, skip);
    controls.chooser = chooser;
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
      button.setAttribute('aria-haspopup', 'menu');
      const top = layout.controls.find((c) => c.name === picture).top;
      const { left, size } = layout.figureMenu;
      place(button, { left, top, width: size, height: size });
      form.append(button);
      controls[`${picture}Menu`] = button;
    }
    showWorkbookName();
  }

  // Scaled as a whole to fit the window, keeping proportions, centred.
  function fit() {
    const width = layout.width / layout.twipsPerPixel;
    const height = layout.height / layout.twipsPerPixel;
    const scale = Math.min(window.innerWidth / width, window.innerHeight / height);
    const left = (window.innerWidth - width * scale) / 2;
    const top = (window.innerHeight - height * scale) / 2;
    form.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    // Below one device pixel a line drawn with crisp edges may vanish; there
    // the figures are smoothed instead.
    form.classList.toggle('smoothed', scale * (window.devicePixelRatio || 1) < 1);
  }

  // An SVG document as markup inside the page, without its XML declaration.
  const inlineSvg = (svg) => svg.replace(/^<\?xml[^>]*>\s*/, '');

  function showPicture(name, picture) {
    const surface = controls[name];
    if (surface.dataset.svg !== picture.svg) {
      surface.innerHTML = inlineSvg(picture.svg);
      surface.dataset.svg = picture.svg;
    }
    surface.classList.toggle('hidden', !picture.visible);
    controls[`${name}Menu`].classList.toggle('hidden', !picture.visible);
  }

  // The window as the engine's model has it now.
  function show(next) {
    view = next;
    const label = controls.Label1;
    label.textContent = view.label1.shown;
    label.style.fontSize = fontPixels(view.label1.fontSize);
    label.title = view.label1.cut ? view.label1.caption : '';
    label.style.background = view.label1.back;
    controls.Command3.disabled = !view.command3;
    controls.Command4.disabled = !view.command4;
    const options = form.querySelectorAll('input[name="Option1"]');
    options.forEach((input, i) => { input.checked = i === view.option; });
    controls.skipMissing.checked = view.skipMissing;
    showSheetChoice();
    showPicture('Picture2', view.Picture2);
    showPicture('Picture3', view.Picture3);
    hideTooltip();
  }

  // The sheet list of a workbook's bytes; a workbook that cannot be read
  // leaves it empty, and ① then says why.
  function listSheets(bytes, name) {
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

  // The list shows the sheet ① reads, or its placeholder when it has none
  // of that name.
  function showSheetChoice() {
    const combo = controls.Combo1;
    if (!view) return;
    const listed = [...combo.options].some((option) => option.value === view.sheet && !option.disabled);
    combo.value = listed ? view.sheet : '';
  }

  // Where absences were read as 0 or cut a series short, the notice offers
  // to read the data again leaving them out.
  function answer(next) {
    show(next);
    if (next.error) {
      showMessage(MESSAGES.title.load, next.error);
    } else if (next.notice) {
      const reread = next.offerSkipMissing ? { text: layout.rereadSkippingMissing, run: () => skipMissing(true) } : null;
      showMessage(MESSAGES.title.load, next.notice, reread);
    }
  }

  // 欠測を除いて読む: the data on show read again with it at once, from the
  // workbook ① read (a paste the engine keeps).
  function skipMissing(on) {
    const source = loaded || { name: '', bytes: new Uint8Array(0) };
    answer(withBytes([source.bytes], ([at]) => callJson('hk_set_skip_missing',
      ['number', 'number', 'number', 'string'], [on ? 1 : 0, at, source.bytes.length, source.name])));
  }

  // Every message of the page itself, in one place; what the engine says
  // about a workbook comes with its answer. Each names what went wrong and
  // what to do.
  const MESSAGES = {
    title: { load: 'データの読み込み', picture: '図の保存', copy: 'コピー', print: '印刷', close: '終了' },
    unreadableFile: (name) => ['load', `ファイル「${name}」を読めませんでした。ほかのアプリで開いたままになっていないか確かめて、もう一度選んでください。`],
    bundledMissing: () => ['load', `同梱のブック「${BUNDLED}」を読み込めませんでした。ページを読み込み直してください。`],
    pngFailed: () => ['picture', '図を PNG 画像にできませんでした。ページを読み込み直してもう一度試すか、「SVG として保存」をお使いください。'],
    copyUnsupported: () => ['copy', 'このブラウザでは図をコピーできません。「画像として保存（PNG）」をお使いください。'],
    copyFailed: () => ['copy', '図をコピーできませんでした。もう一度試すか、「画像として保存（PNG）」をお使いください。'],
    copyTextUnsupported: () => ['copy', 'このブラウザでは一覧をコピーできません。「CSV で保存」をお使いください。'],
    copyTextFailed: () => ['copy', '一覧をコピーできませんでした。もう一度試すか、「CSV で保存」をお使いください。'],
    nothingToPrint: () => ['print', '印刷する図がありません。②か③で図を表示してから印刷してください。'],
    close: () => ['close', 'ブラウザのタブやウィンドウを閉じると終わります。'],
  };

  function tell(name, ...args) {
    const [title, text] = MESSAGES[name](...args);
    showMessage(MESSAGES.title[title], text);
  }

  // action, when given, is a button besides OK: { text, run }.
  let messageAction = null;
  function showMessage(title, text, action = null) {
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

  function showWorkbookName() {
    const name = chosen ? chosen.name : BUNDLED;
    controls.workbookName.textContent = `読み込むブック：${name}`;
    controls.workbookName.title = name;
    controls.Command2.title = `読み込むブック: ${name}`;
  }

  // The workbook ① reads from now on, its sheets in the list.
  function choose(name, bytes) {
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
  async function load() {
    let source = chosen;
    if (!source) {
      try {
        source = { name: BUNDLED, bytes: await bundled };
      } catch {
        tell('bundledMissing');
        return;
      }
    }
    const next = withBytes([source.bytes], ([at]) =>
      callJson('hk_load', ['number', 'number', 'string'], [at, source.bytes.length, source.name]));
    if (!next.error) loaded = source;
    answer(next);
  }

  // Runs use with the addresses of copies of arrays of bytes in the
  // engine's memory, freed after: a workbook or a clipboard may be far too
  // large for the stack that ccall puts strings on.
  function withBytes(arrays, use) {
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

  // 貼り付け (Ctrl+V): a block of cells copied from a spreadsheet or a web
  // page becomes the data, read by the engine from its HTML and its text.
  function paste(html, plain) {
    const encoder = new TextEncoder();
    const bytes = [encoder.encode(html), encoder.encode(plain)];
    answer(withBytes(bytes, ([htmlAt, plainAt]) => callJson('hk_paste', ['number', 'number', 'number', 'number'],
      [htmlAt, bytes[0].length, plainAt, bytes[1].length])));
  }

  const surfaceNumber = (picture) => (picture === 'Picture2' ? 2 : 3);

  // The tooltip of the column under a point of the window (a tap or click).
  function columnTooltip(picture, clientX, clientY) {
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
  function stepColumn(picture, step) {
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

  function hideTooltip() { tooltip.hidden = true; }

  function download(blob, name) {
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
  const exportSvg = (which) => call('hk_export_svg', ['number'], [which]);
  const fileStem = (picture) => (picture === 'Picture2' ? '四分位数' : '箱ひげ図');

  // The figure drawn from its SVG onto a canvas, at twice its size as the
  // desktop saves it.
  const pngOf = (picture) => pngFromSvg(exportSvg(surfaceNumber(picture)));

  function pngFromSvg(svg) {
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

  function savePng(picture) {
    pngOf(picture).then((blob) => download(blob, `${fileStem(picture)}.png`),
      () => tell('pngFailed'));
  }

  function saveSvg(picture) {
    download(new Blob([exportSvg(surfaceNumber(picture))], { type: 'image/svg+xml' }), `${fileStem(picture)}.svg`);
  }

  function copyPng(picture) {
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

  function printFigures() {
    if (!view.Picture2.visible && !view.Picture3.visible) {
      tell('nothingToPrint');
      return;
    }
    window.print();
  }

  // Both figures, composed as the desktop prints them, for the print sheet.
  function preparePrint() {
    document.getElementById('print').innerHTML = inlineSvg(exportSvg(0));
  }

  // The teaching views, as the desktop's view windows show them: one
  // dialog, its controls made from the view's settings (layout.views), its
  // figure drawn by the engine again at each change.
  let teaching = null; // { view, answer } of the open dialog

  // A control per setting of the view, in its order, each handing its
  // changes to the engine as typed.
  function buildChoices(view) {
    const choose = (choice, value) => showView(callJson('hk_view_choose', ['string', 'string', 'string'],
      [view.id, choice.id, String(value)]));
    const controls = view.choices.map((choice) => {
      const label = document.createElement('label');
      let input;
      if (choice.kind === 'switch') {
        input = document.createElement('input');
        input.type = 'checkbox';
        input.addEventListener('change', () => choose(choice, input.checked ? 1 : 0));
        label.append(input, choice.caption);
      } else {
        input = document.createElement(choice.kind === 'series' ? 'select' : 'input');
        if (choice.kind === 'entry') {
          input.type = 'text';
          input.className = 'entry';
          input.inputMode = 'decimal';
          input.size = 8;
        }
        input.addEventListener('change', () => choose(choice, input.value));
        label.append(`${choice.caption} `, input);
      }
      input.id = `view-${choice.id}`;
      return label;
    });
    document.getElementById('view-choices').replaceChildren(...controls);
  }

  // The dialog's buttons that the engine's model gives the view, before 閉じる.
  function buildViewButtons(view) {
    const run = { png: saveViewPng, svg: saveViewSvg, tsv: copyViewTsv, csv: saveViewCsv };
    const buttons = view.buttons.map((item) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'button';
      button.id = `view-${item.command}`;
      button.textContent = item.caption;
      button.addEventListener('click', run[item.command]);
      return button;
    });
    const close = document.getElementById('view-close');
    close.parentElement.replaceChildren(...buttons, close);
  }

  // What the engine drew: the figure, its note, and each control as it shows it.
  function showView(next) {
    teaching.answer = next;
    const figure = document.getElementById('view-figure');
    figure.innerHTML = inlineSvg(next.svg);
    figure.setAttribute('aria-label', teaching.view.title);
    figure.classList.toggle('whole', !teaching.view.fillsWidth);
    if (document.getElementById('view').open) smoothViewIfSmall();
    document.getElementById('view-note').textContent = next.note;
    for (const choice of next.choices) {
      const input = document.getElementById(`view-${choice.id}`);
      if (choice.kind === 'switch') {
        input.checked = choice.on;
      } else if (choice.kind === 'entry') {
        input.value = choice.typed;
        input.placeholder = choice.placeholder;
      } else {
        input.replaceChildren(...choice.items.map((s) => new Option(s.name, String(s.k), false, s.k === choice.series)));
      }
    }
  }

  // Below one device pixel to a pixel of the figure, lines drawn with crisp
  // edges may vanish; there the figure is smoothed, as the form's are.
  function smoothViewIfSmall() {
    const figure = document.getElementById('view-figure');
    const svg = figure.querySelector('svg');
    const scale = svg ? svg.getBoundingClientRect().width / Number(svg.getAttribute('width')) : 1;
    figure.classList.toggle('smoothed', scale * (window.devicePixelRatio || 1) < 1);
  }

  // The view of the data on show; column is the series column it was asked
  // for over (-1 for none).
  function openView(view, column) {
    teaching = { view, answer: null };
    document.getElementById('view-title').textContent = view.title;
    buildChoices(view);
    document.getElementById('view-digits-label').hidden = !view.digits;
    buildViewButtons(view);
    showView(callJson('hk_view', ['string', 'number'], [view.id, column]));
    const dialog = document.getElementById('view');
    if (!dialog.open) dialog.showModal();
    smoothViewIfSmall();
    document.getElementById('view-close').focus();
  }

  function saveViewPng() {
    pngFromSvg(teaching.answer.saved).then((blob) => download(blob, `${teaching.view.title}.png`),
      () => tell('pngFailed'));
  }

  function copyViewTsv() {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      tell('copyTextUnsupported');
      return;
    }
    navigator.clipboard.writeText(teaching.answer.tsv).catch(() => tell('copyTextFailed'));
  }

  function saveViewCsv() {
    download(new Blob([teaching.answer.csv], { type: 'text/csv' }), `${teaching.view.title}.csv`);
  }

  function saveViewSvg() {
    download(new Blob([teaching.answer.saved], { type: 'image/svg+xml' }), `${teaching.view.title}.svg`);
  }

  // 「表示する桁」 of the statistics list, the quartiles' view and the
  // tooltips, kept by the engine for the run.
  function setDigits(decimals) {
    show(callJson('hk_set_digits', ['number'], [decimals]));
    document.getElementById('view-digits').value = String(view.digits);
    if (teaching && document.getElementById('view').open) {
      showView(callJson('hk_view', ['string', 'number'], [teaching.view.id, -1]));
    }
  }

  function setPlotSwitch(id, on) {
    show(callJson('hk_set_plot_switch', ['string', 'number'], [id, on ? 1 : 0]));
  }

  // The figure's menu as the engine's model has it: its items in their
  // order, checked as they are; a submenu shows as a heading and its items.
  function openMenu(picture, x, y) {
    hideTooltip();
    menu.replaceChildren();
    const column = controls[picture].dataset.column;
    const run = {
      png: () => savePng(picture),
      svg: () => saveSvg(picture),
      copy: () => copyPng(picture),
      print: printFigures,
      view: (item) => openView(layout.views.find((v) => v.id === item.argument), column === undefined ? -1 : Number(column)),
      digits: (item) => setDigits(Number(item.argument)),
      switch: (item) => setPlotSwitch(item.argument, !item.checked),
    };
    const roles = { action: 'menuitem', check: 'menuitemcheckbox', radio: 'menuitemradio' };
    const add = (item) => {
      if (item.kind === 'separator') {
        menu.append(document.createElement('hr'));
      } else if (item.kind === 'submenu') {
        menu.append(document.createElement('hr'));
        const heading = document.createElement('div');
        heading.className = 'menu-heading';
        heading.textContent = item.caption;
        menu.append(heading);
        item.items.forEach(add);
      } else {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = item.caption;
        button.setAttribute('role', roles[item.kind]);
        if (item.kind !== 'action') button.setAttribute('aria-checked', String(item.checked));
        button.addEventListener('click', () => { closeMenu(); run[item.command](item); });
        menu.append(button);
      }
    };
    callJson('hk_menu', ['number'], [surfaceNumber(picture)]).items.forEach(add);
    menu.hidden = false;
    menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth - 4))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight - 4))}px`;
    menu.dataset.picture = picture;
    menu.querySelector('button').focus();
  }

  function closeMenu() {
    if (menu.hidden) return;
    const picture = menu.dataset.picture;
    menu.hidden = true;
    if (picture) controls[picture].focus();
  }

  function connect() {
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
    // A click on the option already chosen takes the window back to its
    // first state too.
    form.querySelectorAll('input[name="Option1"]').forEach((input) => {
      input.addEventListener('click', () => show(callJson('hk_option_click', ['number'], [Number(input.value)])));
    });
    controls.chooser.addEventListener('click', () => fileInput.click());
    controls.Combo1.addEventListener('change', () =>
      show(callJson('hk_choose_sheet', ['string'], [controls.Combo1.value])));
    fileInput.addEventListener('change', () => { useWorkbook(fileInput.files[0]); fileInput.value = ''; });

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

    document.addEventListener('pointerdown', (event) => {
      if (!menu.hidden && !menu.contains(event.target)) closeMenu();
      if (!event.target.closest || !event.target.closest('.surface')) hideTooltip();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      closeMenu();
      hideTooltip();
    });
    menu.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      event.preventDefault();
      const items = [...menu.querySelectorAll('button')];
      const at = items.indexOf(document.activeElement);
      items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    });

    document.getElementById('message-ok').addEventListener('click', () => document.getElementById('message').close());
    document.getElementById('message-action').addEventListener('click', () => {
      document.getElementById('message').close();
      const action = messageAction;
      messageAction = null;
      if (action) action.run();
    });
    controls.skipMissing.addEventListener('change', () => skipMissing(controls.skipMissing.checked));
    document.getElementById('hint-close').addEventListener('click', () => document.getElementById('hint').close());
    document.getElementById('view-digits').addEventListener('change', (event) => setDigits(Number(event.target.value)));
    document.getElementById('view-close').addEventListener('click', () => document.getElementById('view').close());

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

    window.addEventListener('resize', fit);
    window.addEventListener('beforeprint', preparePrint);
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

  async function start() {
    bundled = fetch(BUNDLED).then((response) => {
      if (!response.ok) throw new Error(String(response.status));
      return response.arrayBuffer();
    }).then((buffer) => new Uint8Array(buffer));
    bundled.catch(() => {});
    engine = await window.HakohigeEngine();
    layout = callJson('hk_layout');
    engine.measureText = textMeasure(layout.fonts);
    document.title = layout.caption;
    document.getElementById('view-digits-caption').textContent = layout.digitsMenu;
    document.getElementById('view-digits').replaceChildren(
      ...layout.digits.map((choice) => new Option(choice.caption, String(choice.decimals))));
    buildForm();
    connect();
    show(callJson('hk_form_load'));
    fit();
    bundled.then((bytes) => { if (!chosen) listSheets(bytes, BUNDLED); }).catch(() => {});
    document.body.classList.add('ready');
    performance.mark('hakohige-ready'); // for the benchmark: the form shows from the next frame on
    controls.Command2.focus();
  }

  // Once the form is on screen and the page idle, the stages run on each
  // sheet of the bundled workbook in the engine's scratch form, so that the
  // user's first ① finds the engine's code compiled.
  function warmUp() {
    return new Promise((resolve) => {
      const idle = window.requestIdleCallback || ((run) => setTimeout(run, 50));
      requestAnimationFrame(() => idle(() => {
        bundled.then((bytes) => withBytes([bytes], ([at]) =>
          engine.ccall('hk_warm_up', null, ['number', 'number'], [at, bytes.length]))).catch(() => {}).finally(() => resolve(true));
      }, { timeout: 500 }));
    });
  }

  // Offline once loaded, where the browser allows a service worker (a page
  // served from this machine or over HTTPS).
  function keepForOffline() {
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
    teachingView: () => teaching && teaching.answer,
  };
})();
