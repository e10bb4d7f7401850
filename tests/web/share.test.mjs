// このデータを共有 in the engine: a link carries the data as it was read,
// 欠測を除いて読む included, into a fresh form; a broken one changes nothing.
// Environment: HAKOHIGE_WEB_SITE, HAKOHIGE_CASES (as engine.test.mjs).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { loadEngine } from './engine.mjs';

const site = process.env.HAKOHIGE_WEB_SITE;
const cases = process.env.HAKOHIGE_CASES;
assert.ok(site && cases, 'HAKOHIGE_WEB_SITE and HAKOHIGE_CASES must name the built site and the case fixtures');
const engine = await loadEngine(site);
const page = 'https://school.example/hakohige/index.html';
const counts = (answer) => answer.summary.map((s) => [s.name, s.count, s.median]);

test('a link of data read past missing values opens read so, the check box with it', () => {
  engine.formLoad();
  engine.skipMissing(true);
  const bytes = readFileSync(path.join(cases, 'gradebook.xlsx'));
  engine.option(1);  // データ１
  assert.equal(engine.load(bytes, 'gradebook.xlsx').error, '');
  const sent = counts(engine.summary());
  const shared = engine.share(page);
  assert.ok(shared.link.startsWith(`${page}#d=1.`), shared.link);
  assert.ok(shared.version > 0 && shared.svg.includes('<svg'), shared.version);
  assert.equal(shared.note, '');

  engine.formLoad();
  const opened = engine.openLink(shared.link);
  assert.equal(opened.error, '');
  assert.equal(opened.state, 'Loaded');
  assert.equal(opened.skipMissing, true);
  assert.deepEqual(counts(engine.summary()), sent);
  // Read again without it, the blanks the link keeps end the series as a sheet's do.
  assert.equal(engine.skipMissing(false).state, 'Loaded');
  assert.notDeepEqual(counts(engine.summary()), sent);
});

test('a broken link says what is wrong and the data on show stays', () => {
  engine.formLoad();
  engine.paste('', 'A\n1\n2\n');
  engine.summary();
  const answer = engine.openLink(`${page}#d=1.TVG7SgRBEIxrf2T`);
  assert.equal(answer.error, '共有リンクのデータを読めません（リンクが途中で切れているか、書き換えられています）。'
    + 'リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。');
  assert.equal(answer.state, 'Summarised');
  assert.deepEqual(counts(answer), [['A', 2, 1.5]]);
  assert.deepEqual(engine.share('').link.split('#')[0], '');
});
