// Whatever an entry of the engine meets ends in the desktop's message, never
// in an exception through the page: here the engine runs out of memory in
// the middle of ①, ② and ③, as a far too large workbook would make it.
// Environment: HAKOHIGE_WEB_SITE (the built site).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';

const site = process.env.HAKOHIGE_WEB_SITE;
assert.ok(site, 'HAKOHIGE_WEB_SITE must name the built site');
const m = await createRequire(import.meta.url)(path.resolve(site, 'hakohige.js'))();
const call = (name, types = [], args = []) => m.ccall(name, 'string', types, args);
const outOfMemory =
  'メモリが足りないため、続けられませんでした。ほかのアプリケーションを閉じてから、もう一度試してください。';

// Every byte the engine's memory can still grow to, taken; given back by the
// function returned.
function takeAllMemory() {
  const taken = [];
  for (let size = 2 ** 30; size >= 8; size /= 2) {
    for (let at = m._malloc(size); at !== 0; at = m._malloc(size)) taken.push(at);
  }
  return () => taken.forEach((at) => m._free(at));
}

// name answers nothing when the engine has no memory left, and hk_failure
// then says why, once.
function failsForWantOfMemory(name, types = [], args = []) {
  const giveBack = takeAllMemory();
  const answer = call(name, types, args);
  giveBack();
  assert.equal(answer, '', name);
  assert.equal(call('hk_failure'), outOfMemory, name);
  assert.equal(call('hk_failure'), '', name);
}

test('an entry that runs out of memory answers nothing, says why once, and the engine goes on', () => {
  const bytes = readFileSync(path.join(site, 'データC2.xlsx'));
  const at = m._malloc(bytes.length);
  m.HEAPU8.set(bytes, at);
  const load = ['hk_load', ['number', 'number', 'string'], [at, bytes.length, 'データC2.xlsx']];
  call('hk_form_load');
  assert.equal(JSON.parse(call(...load)).error, '');
  call('hk_summary');
  const plotted = call('hk_plot');

  // Nothing of a load that failed is taken in.
  failsForWantOfMemory(...load);
  assert.equal(call('hk_plot'), plotted);

  failsForWantOfMemory('hk_plot');
  failsForWantOfMemory('hk_export_svg', ['number'], [0]);
  failsForWantOfMemory('hk_view', ['number', 'number', 'number', 'number', 'number', 'string', 'string', 'number'],
    [1, 0, 0, 0, 0, '', '', -1]);
  assert.equal(call('hk_plot'), plotted);
  assert.ok(call('hk_export_svg', ['number'], [0]).startsWith('<?xml'));
  m._free(at);
});
