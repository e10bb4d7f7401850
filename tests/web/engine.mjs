// The browser engine in Node: loads hakohige.js from a built site folder
// and wraps its C functions.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

export async function loadEngine(site) {
  const require = createRequire(import.meta.url);
  const factory = require(path.resolve(site, 'hakohige.js'));
  const m = await factory();
  const json = (name, types = [], args = []) => JSON.parse(m.ccall(name, 'string', types, args));
  return {
    layout: () => json('hk_layout'),
    formLoad: () => json('hk_form_load'),
    option: (index) => json('hk_option_click', ['number'], [index]),
    load(bytes, name) {
      const at = m._malloc(Math.max(1, bytes.length));
      m.HEAPU8.set(bytes, at);
      try {
        return json('hk_load', ['number', 'number', 'string'], [at, bytes.length, name]);
      } finally {
        m._free(at);
      }
    },
    // Copies of arrays of bytes in the engine's memory, freed after use.
    withBytes(arrays, use) {
      const at = arrays.map((bytes) => {
        const where = m._malloc(Math.max(1, bytes.length));
        m.HEAPU8.set(bytes, where);
        return where;
      });
      try {
        return use(at);
      } finally {
        at.forEach((where) => m._free(where));
      }
    },
    paste(html, plain) {
      const bytes = [Buffer.from(html, 'utf8'), Buffer.from(plain, 'utf8')];
      return this.withBytes(bytes, ([h, p]) =>
        json('hk_paste', ['number', 'number', 'number', 'number'], [h, bytes[0].length, p, bytes[1].length]));
    },
    skipMissing(on, bytes = new Uint8Array(0), name = '') {
      return this.withBytes([bytes], ([at]) =>
        json('hk_set_skip_missing', ['number', 'number', 'number', 'string'], [on ? 1 : 0, at, bytes.length, name]));
    },
    // このデータを共有 for the page at pageUrl, and a link opened.
    share: (pageUrl) => json('hk_share', ['string'], [pageUrl]),
    openLink(link) {
      const bytes = Buffer.from(link, 'utf8');
      return this.withBytes([bytes], ([at]) => json('hk_open_link', ['number', 'number'], [at, bytes.length]));
    },
    summary: () => json('hk_summary'),
    plot: () => json('hk_plot'),
    plotSwitch: (id, on) => json('hk_set_plot_switch', ['string', 'number'], [id, on ? 1 : 0]),
    extras(outliers, mean) {
      this.plotSwitch('outliers', outliers);
      return this.plotSwitch('mean', mean);
    },
    menu: (picture) => json('hk_menu', ['number'], [picture]).items,
    // The sheet choices' captions at a zoom, measured by measure(text, em).
    optionCaptions(zoom, indicatorPixels, measure) {
      m.measureText = measure;
      try {
        return json('hk_option_captions', ['number', 'number'], [zoom, indicatorPixels]);
      } finally {
        delete m.measureText;
      }
    },
    presentation: (width, height) => json('hk_presentation', ['number', 'number'], [width, height]),
    tooltip: (picture, xTwips) => m.ccall('hk_tooltip', 'string', ['number', 'number'], [picture, xTwips]),
    exportSvg: (which) => m.ccall('hk_export_svg', 'string', ['number'], [which]),
    digits: (decimals) => json('hk_set_digits', ['number'], [decimals]),
    // From now on an answer leaves out the SVG of a picture unchanged since.
    answerChangedPictures: () => m.ccall('hk_answer_changed_pictures', null),
    // A teaching view by its id, asked for over a series column (-1 for none).
    view: (id, column = -1) => json('hk_view', ['string', 'number'], [id, column]),
    choose: (id, choice, value) => json('hk_view_choose', ['string', 'string', 'string'], [id, choice, String(value)]),
    // The horizontal view with its switches and classes set as given.
    horizontal({ histogram = false, dots = false, outliers = false, mean = false, width = '', start = '' }) {
      for (const [choice, on] of [['histogram', histogram], ['dots', dots], ['outliers', outliers], ['mean', mean]]) {
        this.choose('horizontal', choice, on ? 1 : 0);
      }
      this.choose('horizontal', 'class-width', width);
      return this.choose('horizontal', 'class-start', start);
    },
  };
}

// Lines of a case table, comments left out, split at tabs.
export function readTable(file) {
  return readFileSync(file, 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
}
