// SPDX-License-Identifier: GPL-3.0-or-later
// The package as a user gets it: its tarball installed into a scratch folder
// (QUILLVANE_PACKAGE_SCRATCH, made by check_package.sh) and imported there
// by its name. Every case of tests/cases forward gives the native engine's
// bytes; the size questions, the way back's refusals and its includes.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const require = createRequire(import.meta.url);
const { loadCases } = require('../../tests/support.js');

const scratch = process.env.QUILLVANE_PACKAGE_SCRATCH;
assert.ok(scratch, 'QUILLVANE_PACKAGE_SCRATCH names no folder: run check_package.sh');
const quillvane = await import(pathToFileURL(path.join(scratch, 'entry.mjs')).href);

// The case files' options in the package's terms.
function optionsOf(run) {
  const o = run.options;
  return {
    method: o.method,
    stringName: o.useDefaultName === false ? o.stringName : undefined,
    preserveLineBreaks: o.preserveLineBreaks,
    charsPerLine: o.charsPerLine,
    stripWhitespace: o.stripWhitespace,
    addDelimiters: o.addDelimiters,
    answers: [true, true],
  };
}

test('the case tables forward give the native bytes', async (t) => {
  const cases = loadCases();
  assert.ok(cases.length > 0, 'no case found in tests/cases');
  for (const c of cases) {
    await t.test(c.name, async () => {
      for (const run of c.runs) {
        const r = await quillvane.convert(new Uint8Array(c.input), optionsOf(run));
        const label = `with: ${run.words}`;
        if (run.output) {
          assert.equal(r.outcome, 'done', label);
          assert.deepEqual(Buffer.from(r.code), run.output, label);
          // What the code writes is the markup again.
          const back = await quillvane.reverse(r.code);
          assert.equal(back.ok, true, `${label}: ${back.refusal?.message}`);
        } else {
          assert.equal(r.ok, false, label);
          assert.equal(r.status, run.status, label);
          assert.equal(r.code.length, 0, label);
        }
      }
    });
  }
});

test('text in, text out; bytes in, bytes out, untouched', async () => {
  const text = await quillvane.convert('<p>é</p>', { method: 'write' });
  assert.equal(text.code, '<% \r\nResponse.Write("<p>é</p>") \r\n%>');
  const bytes = await quillvane.convert(Uint8Array.of(0x3c, 0x62, 0x3e, 0xff, 0x0d, 0x0a, 0x78), { method: 'write' });
  assert.ok(bytes.code instanceof Uint8Array);
  const back = await quillvane.reverse(bytes.code);
  assert.deepEqual(back.markup, Uint8Array.of(0x3c, 0x62, 0x3e, 0xff, 0x0d, 0x0a, 0x78));
  await assert.rejects(quillvane.convert(42), TypeError);
});

test('the size questions: asked through the callback, answered in advance, or No', async () => {
  const table = [[15000, 100000], [30000, 250000]];  // 135,000 and 270,000 bytes
  for (const [lines, limit] of table) {
    const big = '<p>x</p>\n'.repeat(lines);
    const asked = [];
    const yes = await quillvane.convert(big, { answer: async (q) => { asked.push(q); return true; } });
    assert.equal(yes.outcome, 'done');
    assert.deepEqual(asked.map((q) => q.limit), [limit]);
    assert.match(asked[0].text, new RegExp(limit.toLocaleString('en-US')));
    assert.equal(asked[0].caption, 'Confirmation');
    assert.deepEqual(yes.questions, asked);

    const given = await quillvane.convert(big, { answers: [true], answer: () => assert.fail('asked again') });
    assert.equal(given.outcome, 'done');
    const no = await quillvane.convert(big, { answer: () => false });
    assert.equal(no.outcome, 'declined');
    assert.equal(no.code, '');
    const unasked = await quillvane.convert(big);
    assert.equal(unasked.outcome, 'declined');
    assert.equal(unasked.questions.length, 1);
  }

  const tooBig = await quillvane.convert('x'.repeat(500001), { answer: () => true });
  assert.equal(tooBig.outcome, 'tooBig');
  assert.equal(tooBig.refusal.limit, 500000);
  assert.match(tooBig.refusal.text, /500,000/);
});

test('the guards refuse with the window\'s status', async () => {
  const table = [
    [{ stringName: '1x' }, 'badName'],
    [{ stringName: '' }, 'badName'],
    [{ preserveLineBreaks: false, charsPerLine: 0 }, 'badWidth'],
  ];
  for (const [options, outcome] of table) {
    const r = await quillvane.convert('<p>', options);
    assert.equal(r.outcome, outcome, JSON.stringify(options));
    assert.ok(r.status.length > 0);
  }
  assert.equal((await quillvane.convert('')).outcome, 'noInput');
  const engine = await quillvane.load();
  assert.equal(engine.isStringName('strPage'), true);
  assert.equal(engine.isStringName('Dim'), false);
  assert.equal(engine.isCharsPerLine(1000), true);
  assert.equal(engine.isCharsPerLine(1001), false);
});

test('the way back: a refusal with its line and column; the variable named', async () => {
  const refused = await quillvane.reverse('Response.Write "a"\r\nResponse.Write (\r\n');
  assert.equal(refused.ok, false);
  assert.equal(refused.markup, null);
  assert.equal(refused.refusal.file, '');
  assert.equal(refused.refusal.line, 2);
  assert.ok(refused.refusal.column > 1);
  assert.ok(refused.refusal.message.length > 0);
  const picked = await quillvane.reverse('a = "one"\nb = "two"\nResponse.Write a', { variableName: 'B' });
  assert.deepEqual(picked, { ok: true, markup: 'two', refusal: null });
});

test('includes: refused by name without a reader, read through the caller\'s', async () => {
  const page = '<!--#include file="head.inc"--><p><%= title %></p>';
  const none = await quillvane.reverse(page);
  assert.equal(none.ok, false);
  assert.match(none.refusal.message, /head\.inc/);

  const files = {
    'head.inc': '<% title = "T" %><!--#include file="deeper.inc"-->',
    'deeper.inc': '<h1>',
    'loop.inc': '<!--#include file="loop.inc"-->',
    'bad.inc': 'x\n<% Response.Write ( %>',
  };
  const requests = [];
  const reader = async (request) => {
    requests.push(request);
    if (!(request.path in files)) return { error: `${request.path}: no such file` };
    return { name: request.path, bytes: files[request.path] };
  };
  const read = await quillvane.reverse(page, { includes: reader, name: 'page.asp' });
  assert.deepEqual(read, { ok: true, markup: '<h1><p>T</p>', refusal: null });
  assert.deepEqual(requests, [
    { including: 'page.asp', virtual: false, path: 'head.inc' },
    { including: 'head.inc', virtual: false, path: 'deeper.inc' },
  ]);

  const table = [
    ['<!--#include virtual="/gone.inc"-->', '', /gone\.inc: no such file/],
    ['<!--#include file="loop.inc"-->', 'loop.inc', /loop\.inc/],
    ['<!--#include file="bad.inc"-->', 'bad.inc', /./],
    ['<!--#include file="../up.inc"-->', '', /\.\./],
  ];
  for (const [source, file, message] of table) {
    const r = await quillvane.reverse(source, { includes: reader, name: 'page.asp' });
    assert.equal(r.ok, false, source);
    assert.equal(r.refusal.file, file, source);
    assert.match(r.refusal.message, message, source);
  }
  const thrown = await quillvane.reverse(page, { includes: () => { throw new Error('disk on fire'); } });
  assert.match(thrown.refusal.message, /disk on fire/);
});
