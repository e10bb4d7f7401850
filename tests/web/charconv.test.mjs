// The engine's stand-ins for the double conversions that Debian's
// emscripten lacks, against JavaScript's own: Number() reads correctly
// rounded, and toExponential() writes the shortest digits that read back.
// The desktop's library does both exactly so; the import depends on them
// (a number cell passes through its 15-digit writing).
// Environment: HAKOHIGE_WEB_ENGINE (the engine's build folder).
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';

const folder = process.env.HAKOHIGE_WEB_ENGINE;
assert.ok(folder, 'HAKOHIGE_WEB_ENGINE must name the engine build folder');
const check = await createRequire(import.meta.url)(path.resolve(folder, 'hakohige_charconv_check.js'))();
const read = (text) => check.ccall('check_read', 'string', ['string'], [text]);
const shortest = (value, scientific = true) =>
  check.ccall('check_shortest', 'string', ['number', 'number'], [value, scientific ? 1 : 0]);

function bits(value) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

// A seeded generator, so that a failure comes back on the next run.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Decimals as a sheet holds them: up to 20 digits, a point anywhere, now
// and then an exponent; and the edges of the exact path (2^53, 10^22).
function decimals() {
  const next = random(18);
  const out = ['0', '-0', '0.0', '1', '0.1', '0.3', '-2.5', '63.5', '1e22', '1e23', '9e22', '1e-22', '1e-23',
    '9007199254740992', '9007199254740993', '9007199254740995', '18014398509481985', '123456789012345678901',
    '0.000000000000000000000000001', '4.9e-324', '2.2250738585072014e-308', '1.7976931348623157e308',
    '0.1e1', '00012.50', '.5', '5.', '1E5', '1e+5', '1e-5', '123.456e-2', '99999999999999999999e-10'];
  for (let i = 0; i < 20000; ++i) {
    const length = 1 + Math.floor(next() * 20);
    let digits = '';
    for (let d = 0; d < length; ++d) digits += String(Math.floor(next() * 10));
    const point = Math.floor(next() * (length + 1));
    let text = point === length ? digits : `${digits.slice(0, point)}.${digits.slice(point)}`;
    if (text.startsWith('.')) text = `0${text}`;
    if (next() < 0.3) text += `e${Math.floor(next() * 60) - 30}`;
    out.push(next() < 0.2 ? `-${text}` : text);
  }
  return out;
}

test('decimals read as the nearest double', () => {
  for (const text of decimals()) {
    assert.equal(read(text), `ok ${bits(Number(text))} ${text.length}`, text);
  }
  assert.equal(read('1e400'), 'range 5');
  assert.equal(read('12abc'), `ok ${bits(12)} 2`);
  assert.equal(read('abc'), 'invalid 0');
});

// The digits and exponent of a scientific writing, as numbers.
function parts(text) {
  const [mantissa, exponent] = text.split(/e/i);
  return { digits: mantissa.replace(/[-.]/g, ''), exponent: Number(exponent) };
}

test('doubles are written with the fewest digits that read back', () => {
  const next = random(1018);
  const values = [0.1, 0.3, 0.1 + 0.2, 1 / 3, 2 / 3, 63.5, 1e22, 5e-324, Number.MAX_VALUE, 123456789012345,
    1234567890123456, 12345678901234567, 9007199254740993, 59.77142857142857];
  for (let i = 0; i < 20000; ++i) {
    const view = new DataView(new ArrayBuffer(8));
    view.setUint32(0, Math.floor(next() * 4294967296));
    view.setUint32(4, Math.floor(next() * 4294967296));
    const value = view.getFloat64(0);
    if (Number.isFinite(value)) values.push(value);
    values.push(Number((next() * 1000).toFixed(Math.floor(next() * 12))));
  }
  for (const value of values) {
    const ours = shortest(value);
    const theirs = parts(value.toExponential());
    assert.equal(Number(ours), value, `${ours} reads back as ${value}`);
    const mine = parts(ours);
    assert.equal(mine.exponent, theirs.exponent, `${ours} ${value}`);
    // Up to 15 digits exactly the shortest; beyond, 16 or 17 that read back.
    if (theirs.digits.length <= 15) assert.equal(mine.digits, theirs.digits, `${ours} ${value}`);
    else assert.ok(mine.digits.length >= theirs.digits.length && mine.digits.length <= 17, `${ours} ${value}`);
  }
});

// The plain writing, as GCC's library gives it (the JSON of the engine).
test('the plain writing picks the shorter of fixed and scientific', () => {
  const cases = [[0, '0'], [-0, '-0'], [1, '1'], [63.5, '63.5'], [-2.5, '-2.5'], [100, '100'], [1000000, '1e+06'],
    [1234567, '1234567'], [1e15, '1e+15'], [1e21, '1e+21'], [123456789012345680000, '123456789012345683968'],
    [0.1, '0.1'], [0.0001, '1e-04'], [1e-5, '1e-05'], [1.5e-7, '1.5e-07'], [59.77142857142857, '59.77142857142857'],
    [1 / 3, '0.3333333333333333'], [5e-324, '5e-324'], [Number.MAX_VALUE, '1.7976931348623157e+308'],
    [20265, '20265'], [1.2345e-6, '1.2345e-06'], [120000, '120000'], [1200000, '1200000']];
  for (const [value, expected] of cases) assert.equal(shortest(value, false), expected, String(value));
});
