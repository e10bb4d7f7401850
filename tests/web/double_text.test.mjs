// core/double_text as the engine compiles it, against the desktop's C++
// library (the case table tests/cases/make_double_texts.cpp writes) and
// against JavaScript's own conversions: Number() reads correctly rounded,
// and toExponential() writes the shortest digits that read back. The
// import depends on them (a number cell passes through its 15-digit
// writing), and so do the JSON and the figures' texts.
// Environment: HAKOHIGE_WEB_ENGINE (the engine's build folder), HAKOHIGE_CASES
// (the folder of the case tables).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';

const folder = process.env.HAKOHIGE_WEB_ENGINE;
const cases = process.env.HAKOHIGE_CASES;
assert.ok(folder && cases, 'HAKOHIGE_WEB_ENGINE and HAKOHIGE_CASES must name the engine build folder and the case tables');
const check = await createRequire(import.meta.url)(path.resolve(folder, 'hakohige_double_text_check.js'))();
const read = (text) => check.ccall('check_read', 'string', ['string'], [text]);
// precision -1: shortest, -2: shortest scientific.
const write = (value, precision) => check.ccall('check_write', 'string', ['number', 'number'], [value, precision]);

function fromBits(hex) {
  const view = new DataView(new ArrayBuffer(8));
  view.setBigUint64(0, BigInt(`0x${hex}`));
  return view.getFloat64(0);
}

function bits(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

const table = readFileSync(path.join(cases, 'double_texts.tsv'), 'utf8').split('\n').filter((line) => line)
  .map((line) => line.split('\t'));
const writes = table.filter(([kind]) => kind === 'write');
const reads = table.filter(([kind]) => kind === 'read');

test('doubles are written as the desktop writes them', () => {
  assert.ok(writes.length > 1000);
  for (const [, hex, plain, scientific, fourteen, sixteen] of writes) {
    const value = fromBits(hex);
    assert.equal(write(value, -1), plain, hex);
    assert.equal(write(value, -2), scientific, hex);
    assert.equal(write(value, 14), fourteen, hex);
    assert.equal(write(value, 16), sixteen, hex);
  }
});

test('decimals are read as the desktop reads them', () => {
  assert.ok(reads.length > 1000);
  for (const [, text, expected] of reads) assert.equal(read(text), expected, JSON.stringify(text));
});

// JavaScript on the same cases: the table itself is right, not only alike.
test('the readings are the nearest doubles, the writings the fewest digits that read back', () => {
  for (const [, text, expected] of reads) {
    if (expected.startsWith('ok')) assert.equal(expected, `ok ${bits(Number(text))}`, text);
  }
  const digits = (text) => text.split('e')[0].replace(/[-.]/g, '');
  for (const [, hex, plain, scientific] of writes) {
    const value = fromBits(hex);
    assert.ok(Object.is(Number(plain), value) && Object.is(Number(scientific), value), hex);
    assert.equal(digits(scientific), digits(value.toExponential()), hex);
  }
});
