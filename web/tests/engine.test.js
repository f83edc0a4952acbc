// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly build against the native engine: every case of
// tests/cases forward, byte for byte; the way back on every code the cases
// give (and on each cut short, which the way back refuses) compared with the
// native engine's way back; and the binding's size questions and refusal.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { test } = require('node:test');
const { loadEngine, loadCases, referenceProgram } = require('./support.js');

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

// Runs the native engine's way back on each source.
function nativeReverse(sources) {
  if (!fs.existsSync(referenceProgram)) {
    throw new Error(`${referenceProgram} is missing: cmake -S web/tests/native -B build-web-native ` +
                    '&& cmake --build build-web-native');
  }
  const input = Buffer.concat(sources.flatMap((s) => [Buffer.from(`${s.length}\n`), s]));
  const out = execFileSync(referenceProgram, { input, maxBuffer: 256 * 1024 * 1024 });
  const results = [];
  let at = 0;
  while (at < out.length) {
    const eol = out.indexOf(10, at);
    const words = out.subarray(at, eol).toString('latin1').split(' ');
    const size = Number(words[words.length - 1]);
    const body = out.subarray(eol + 1, eol + 1 + size);
    at = eol + 1 + size;
    results.push(words[0] === 'ok'
      ? { ok: true, bytes: body }
      : { ok: false, line: Number(words[1]), column: Number(words[2]), message: body.toString('utf8') });
  }
  return results;
}

// Pages whose numbers are written out, read and formatted: the WebAssembly
// build's C library does that where the native one uses std::to_chars.
const numberPages = [
  '<% x = 1.5 : Response.Write x / 3 & " " & 1E+20 * 3 & " " & -0.25 & " " & 2 ^ 0.5 & " " & 1 / 3 %>',
  '<%= FormatNumber(1234567.891, 2) & " " & FormatPercent(0.256) & " " & (CDbl("3.25e2") + 1) %>',
  '<%= CDbl("12.5") * 1E-5 & " " & 123456789012345678 & " " & FormatNumber(-0.125, 1) %>',
  '<%= CDbl("1E400") %>',
];

test('the way back on every code of the cases, and on pages of numbers, equals the native engine\'s', async () => {
  const engine = await loadEngine();
  const sources = [];
  const seen = new Set();
  const add = (bytes) => {
    const key = bytes.toString('latin1');
    if (!seen.has(key)) { seen.add(key); sources.push(bytes); }
  };
  for (const c of cases) {
    for (const run of c.runs) {
      if (!run.output) continue;
      add(run.output);
      // Cut before its last line: the code's end is missing, which the way
      // back refuses with a line and a column.
      const cut = run.output.lastIndexOf('\r\n');
      if (cut > 0) add(run.output.subarray(0, cut));
    }
  }
  for (const page of numberPages) add(Buffer.from(page, 'latin1'));
  const native = nativeReverse(sources);
  assert.equal(native.length, sources.length);
  let refused = 0;
  sources.forEach((source, i) => {
    const r = engine.reverse(source);
    const label = `source ${JSON.stringify(source.toString('latin1'))}`;
    assert.equal(r.ok, native[i].ok, label);
    if (r.ok) {
      assert.deepEqual(Buffer.from(r.bytes), native[i].bytes, label);
    } else {
      ++refused;
      assert.deepEqual([r.line, r.column, r.message],
        [native[i].line, native[i].column, native[i].message], label);
    }
  });
  assert.ok(refused > 0, 'no source was refused: the refusals went untested');
});

test('bytes that are not UTF-8 and CR LF pass through the binding untouched', async () => {
  const engine = await loadEngine();
  const input = Buffer.from('<p>\xff\xfe \t</p>\r\n\r<b>\xc3\xa9</b>  ', 'latin1');
  const r = engine.convert(input, { method: 'write' });
  assert.equal(r.outcome, 0);
  const code = Buffer.from(r.code);
  assert.ok(code.includes(Buffer.from('\xff\xfe', 'latin1')), 'a byte of 128 and above was changed');
  const back = engine.reverse(r.code);
  assert.ok(back.ok, back.message);
  assert.ok(Buffer.from(back.bytes).includes(Buffer.from('<p>\xff\xfe \t</p>\r\n', 'latin1')));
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
