// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly build on the case files of tests/cases: every case
// forward and every case of the way back the binding can say, byte for byte
// (or the refusal's place and words); the case files read as strictly as
// the native reader reads them; bytes beyond ASCII both ways; and the
// binding's size questions and refusal.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { root, loadEngine, loadCases, loadReverseCases, parseCase, parseReverseCase, unescapeLine } =
  require('./support.js');

const cases = loadCases();

test('the case tables forward, byte for byte', async (t) => {
  const engine = await loadEngine();
  assert.ok(cases.length > 0, 'no case found in tests/cases');
  for (const c of cases) {
    await t.test(c.name, () => {
      for (const run of c.runs) {
        const r = engine.convert(c.input, run.options, [true, true]);
        const label = `with: ${run.words}`;
        if (run.output) {
          assert.equal(r.status, 'Done. Click Copy Code to copy the code to the clipboard', label);
          assert.deepEqual(Buffer.from(r.code), run.output, label);
        } else {
          assert.notEqual(r.outcome, 0, label);
          assert.equal(r.status, run.status, label);
          assert.equal(r.code.length, 0, label);
        }
      }
    });
  }
});

test('every malformed case file is refused as the native reader refuses it', () => {
  const lines = fs.readFileSync(path.join(root, 'tests/cases/malformed_files.txt'), 'latin1').split('\n');
  let checked = 0;
  for (let i = 0; i < lines.length; ++i) {
    const m = /^(forward|reverse): (.*)$/.exec(lines[i]);
    if (!m) continue;
    const text = unescapeLine(m[2]).toString('latin1');
    const expected = unescapeLine(lines[i + 1].replace(/^error: /, '')).toString('latin1');
    const parse = m[1] === 'forward' ? parseCase : parseReverseCase;
    assert.throws(() => parse(text, 't'), (e) => e.message === expected, `${m[1]}: ${JSON.stringify(text)}`);
    ++checked;
  }
  assert.ok(checked > 0, 'no malformed file found');
});

// The binding gives the way back the source alone: cases that name a
// variable or read files are the native drivers' alone.
test('the way back\'s case files, byte for byte', async (t) => {
  const engine = await loadEngine();
  const reverseCases = loadReverseCases();
  const here = reverseCases.filter((c) => !c.readsFiles && c.variable === null);
  assert.ok(here.length > 0, 'no case found in tests/cases/reverse');
  for (const c of here) {
    await t.test(c.name, () => {
      const r = engine.reverse(c.source);
      if (c.writes) {
        assert.ok(r.ok, `${r.line}:${r.column}: ${r.message}`);
        assert.deepEqual(Buffer.from(r.bytes), c.writes);
      } else {
        assert.equal(r.ok, false, `wrote ${JSON.stringify(Buffer.from(r.bytes).toString('latin1'))}`);
        assert.deepEqual([r.file, r.line, r.column, r.message], [c.file, c.line, c.column, c.message]);
        assert.equal(r.bytes.length, 0);
      }
    });
  }
});

test('bytes that are not UTF-8, a lone CR and CR LF pass through the binding both ways', async () => {
  const engine = await loadEngine();
  const input = Buffer.from('<p>\xff\xfe \t</p>\r\n\r<b>\xc3\xa9</b>  ', 'latin1');
  const r = engine.convert(input, { method: 'write' });
  assert.equal(r.outcome, 0);
  assert.deepEqual(Buffer.from(r.code), Buffer.from(
    '<% \r\nResponse.Write("<p>\xff\xfe \t</p>" & vbcrlf) \r\nResponse.Write("<b>\xc3\xa9</b>") \r\n%>', 'latin1'));
  const back = engine.reverse(r.code);
  assert.ok(back.ok, back.message);
  assert.deepEqual(Buffer.from(back.bytes), Buffer.from('<p>\xff\xfe \t</p>\r\n<b>\xc3\xa9</b>', 'latin1'));
});

test('the way back at full size: long chains read to exact bytes, deep nesting refused in words', async () => {
  const engine = await loadEngine();
  const continued = '<% If 1 Then y = 1 %><%\r\nResponse.Write "a" & _\r\n' +
    '"b" & _\r\n'.repeat(50000) + '"c"\r\n%>';
  const r1 = engine.reverse(Buffer.from(continued, 'latin1'));
  assert.ok(r1.ok, r1.message);
  assert.equal(Buffer.from(r1.bytes).toString('latin1'), 'a' + 'b'.repeat(50000) + 'c');

  const r2 = engine.reverse(Buffer.from('Response.Write 1' + ' + 1'.repeat(99999), 'latin1'));
  assert.ok(r2.ok, r2.message);
  assert.equal(Buffer.from(r2.bytes).toString('latin1'), '100000');

  // About the sample page's size: both size questions answered yes.
  const page = engine.convert(Buffer.from(('<p>' + 'x'.repeat(60) + '</p>\r\n').repeat(7000), 'latin1'),
    { method: 'string' }, [true, true]);
  assert.equal(page.outcome, 0);
  const alone = engine.reverse(page.code);
  const afterIf = engine.reverse(Buffer.concat([Buffer.from('<% If 1 Then y = 1 %>'), Buffer.from(page.code)]));
  assert.ok(alone.ok && afterIf.ok, afterIf.message);
  assert.deepEqual(Buffer.from(afterIf.bytes), Buffer.from(alone.bytes));

  const deep = engine.reverse(Buffer.from('Response.Write ' + '('.repeat(100000) + '1' + ')'.repeat(100000)));
  assert.deepEqual([deep.ok, deep.line, deep.column, deep.message],
    [false, 1, 116, 'parentheses nested more than 100 deep']);
});

test('size questions: asked one at a time, each answer decides', async (t) => {
  const engine = await loadEngine();
  const table = [
    // size, answers, outcome, the question left waiting (its limit) or null
    { size: 100000, answers: [], outcome: 0, waiting: null },
    { size: 100001, answers: [], outcome: 4, waiting: 100000 },
    { size: 100001, answers: [true], outcome: 0, waiting: null },
    { size: 100001, answers: [false], outcome: 4, waiting: null },
    { size: 250001, answers: [], outcome: 4, waiting: 250000 },
    { size: 250001, answers: [true], outcome: 0, waiting: null },
    { size: 250001, answers: [false], outcome: 4, waiting: null },
    { size: 500001, answers: [true, true], outcome: 5, waiting: null },
  ];
  for (const row of table) {
    await t.test(`${row.size} bytes, answers ${JSON.stringify(row.answers)}`, () => {
      const r = engine.convert('a'.repeat(row.size), {}, row.answers);
      assert.equal(r.outcome, row.outcome);
      assert.equal(r.question ? r.question.limit : null, row.waiting);
      if (r.question) {
        assert.match(r.question.text, /^The HTML code contains more than [0-9,]+ characters\.\n/);
        assert.ok(r.question.caption.length > 0);
      }
      if (row.outcome === 5) {
        assert.equal(r.refusal.limit, 500000);
        assert.match(r.refusal.text, /^The HTML code contains more than 500,000 characters\n/);
      } else {
        assert.equal(r.refusal, null);
      }
      assert.equal(r.code.length > 0, row.outcome === 0);
    });
  }
});

test('guards stop with the window\'s status texts', async (t) => {
  const engine = await loadEngine();
  const table = [
    { html: '', options: {}, status: 'Error - You must first paste some HTML code' },
    { html: '<p>', options: { useDefaultName: false, stringName: 'Dim' },
      status: 'Error - Invalid or empty ASP string name' },
    { html: '<p>', options: { useDefaultName: false, stringName: '' },
      status: 'Error - Invalid or empty ASP string name' },
    { html: '<p>', options: { preserveLineBreaks: false, charsPerLine: 0 },
      status: 'Number of chars has to be between 1 and 1000' },
    { html: '<p>', options: { preserveLineBreaks: false, charsPerLine: 1001 },
      status: 'Number of chars has to be between 1 and 1000' },
  ];
  for (const row of table) {
    await t.test(JSON.stringify(row.options), () => {
      const r = engine.convert(row.html, row.options);
      assert.equal(r.status, row.status);
      assert.equal(r.code.length, 0);
    });
  }
});
