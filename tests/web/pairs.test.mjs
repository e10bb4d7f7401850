// The table of pairs with known answers (tests/cases/pairs.tsv, which the
// command line's check computes with exact fractions) through the engine:
// each pair pasted, read with 欠測を除いて読む, transformed where the case
// says, and its statistics taken from the scatter view's table as the page
// copies it, to the 15 significant digits it shows.
// Environment: HAKOHIGE_WEB_SITE (the built site).
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadEngine, readTable } from './engine.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.HAKOHIGE_WEB_SITE;
assert.ok(site, 'HAKOHIGE_WEB_SITE must name the built site');
const engine = await loadEngine(site);

// A number as the table shows it, to 15 significant digits; null for none.
const shown = (expected) => (expected === 'null' ? null : Number(Number(expected).toPrecision(15)));
const read = (cells) => cells.map((cell) => (cell === '' ? null : Number(cell)));

test('pairs as the command line computes them', () => {
  const rows = readTable(path.join(root, 'tests', 'cases', 'pairs.tsv'));
  assert.ok(rows.length > 10);
  engine.skipMissing(true);
  for (const [name, xs, ys, transform, n, meanX, meanY, varX, varY, sdX, sdY, covariance, r] of rows) {
    const x = xs.split(' '), y = ys.split(' ');
    const lines = ['x\ty'];
    for (let i = 0; i < Math.max(x.length, y.length); i += 1) {
      const cell = (cells) => (i < cells.length && cells[i] !== '.' ? cells[i] : '');
      lines.push(`${cell(x)}\t${cell(y)}`);
    }
    assert.equal(engine.paste('', `${lines.join('\n')}\n`).error, '', name);
    engine.view('scatter');
    for (const axis of ['x', 'y']) {
      const [k, ab = ','] = transform === '-' ? [] : transform.split(':');
      const [a, b] = k === (axis === 'x' ? '1' : '2') ? ab.split(',') : ['', ''];
      engine.choose('scatter', `${axis}-a`, a);
      engine.choose('scatter', `${axis}-b`, b);
    }
    const table = Object.fromEntries(engine.view('scatter').tsv.replace(/\n$/, '').split('\n').map((line) => {
      const [key, ...cells] = line.split('\t');
      return [key, cells];
    }));
    assert.deepEqual(table['組の数 n'], [n, n], name);
    assert.deepEqual(read(table['平均値']), [shown(meanX), shown(meanY)], name);
    assert.deepEqual(read(table['分散']), [shown(varX), shown(varY)], name);
    assert.deepEqual(read(table['標準偏差']), [shown(sdX), shown(sdY)], name);
    assert.equal(read(table['共分散 sxy'])[0], shown(covariance), name);
    assert.equal(read(table['相関係数 r'])[0], shown(r), name);
  }
  engine.skipMissing(false);
});
