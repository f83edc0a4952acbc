// SPDX-License-Identifier: GPL-3.0-or-later
// The case tables (tests/cases, both ways) through the extension's own
// commands: the bundle of the .vsix (QUILLVANE_EXTENSION, its folder) runs
// under node on an in-memory `vscode` (fake_vscode.mjs), so that every case
// goes the commands' whole way (the selection or the current line, the
// document's line ends, the final line end, the settings, the engine through
// the package, the messages) in seconds. code-server runs a handful of the
// same paths for real (editor.test.mjs); hundreds of cases there would take
// many minutes on two cores and test the workbench, not the extension.
//
// A case runs in a document holding its input as the editor would: the
// bytes as UTF-8 text, in LF and CR LF documents when it has no line end,
// in its own line ends otherwise. The expected text is the case's exact
// bytes in the document's line ends. A case the editor cannot hold as it is
// is named with the reason and skipped.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fakeVscode } from './fake_vscode.mjs';

const require = createRequire(import.meta.url);
const { loadCases, loadReverseCases } = require('../../../web/tests/support.js');

assert.ok(process.env.QUILLVANE_EXTENSION, 'QUILLVANE_EXTENSION names no folder: run editors/vscode/tests/run.sh');
const editor = fakeVscode(path.resolve(process.env.QUILLVANE_EXTENSION));

const lineEnds = (bytes, eol) => Buffer.from(bytes.toString('latin1').replace(/\r\n|\r|\n/g, eol), 'latin1');

// The documents `bytes` opens as (its line ends), or why the editor cannot
// hold it as it is.
function documentsOf(bytes) {
  const text = bytes.toString('utf8');
  if (!Buffer.from(text, 'utf8').equals(bytes)) return { skip: 'bytes that are not UTF-8 text' };
  if (bytes.includes(0)) return { skip: 'a NUL byte: the editor opens the file as binary' };
  if (text.startsWith('\ufeff')) return { skip: 'a leading BOM, which the editor takes as the encoding\'s mark' };
  if (/(\r\n|\r|\n)$/.test(text)) {
    return { skip: 'a final line end, which the commands keep after their result instead of converting it' };
  }
  const ends = new Set(text.match(/\r\n|\r|\n/g) ?? []);
  if (ends.size === 0) return { text, eols: ['\n', '\r\n'] };
  if (ends.size > 1 || ends.has('\r')) return { skip: 'mixed or CR line ends: a document holds one kind' };
  return { text, eols: [...ends] };
}

// The settings for a case's option set (the window's controls as the
// extension's settings), and the string name typed when it is asked for.
function settingsOf(o) {
  return {
    settings: {
      useDefaultName: o.useDefaultName, stringName: o.stringName,
      preserveLineBreaks: o.preserveLineBreaks, charsPerLine: o.charsPerLine,
      stripWhitespace: o.stripWhitespace, addDelimiters: o.addDelimiters,
    },
    typed: o.stringName,
  };
}

const commandOf = { write: 'quillvane.convertToResponseWrite', string: 'quillvane.convertToAspString' };

test('the conversion cases through the commands give the native bytes', async (t) => {
  for (const c of loadCases()) {
    const { text, eols, skip } = documentsOf(c.input);
    await t.test(c.name, { skip }, async () => {
      for (const run of c.runs) {
        for (const eol of eols) {
          const label = `with: ${run.words}, ${eol === '\n' ? 'LF' : 'CR LF'}`;
          // One line: the current line, nothing selected.
          const document = editor.open(text, eol, { selectAll: text.includes(eol), ...settingsOf(run.options) });
          await editor.run(commandOf[run.options.method]);
          const { errors, asked } = editor.shown;
          assert.equal(asked, run.options.useDefaultName || run.options.stringName !== '' ? 0 : 1, `${label}: asked`);
          if (run.output) {
            assert.deepEqual(errors, [], label);
            assert.deepEqual(Buffer.from(document.text, 'utf8'), lineEnds(run.output, eol), label);
          } else {
            assert.deepEqual(errors, [[run.status]], label);
            assert.equal(document.text, text, label);
          }
        }
      }
    });
  }
});

// Why the command cannot run a case of the way back as it is, if it cannot.
function reverseSkip(c) {
  if (c.variable !== null) return 'a variable named: the command gives what the code writes';
  if (c.readsFiles) return 'a page read from a file: the command reads no include';
  return documentsOf(c.source).skip;
}

test('the cases of the way back through the command give the native bytes and refusals', async (t) => {
  for (const c of loadReverseCases()) {
    const skip = reverseSkip(c);
    await t.test(c.name, { skip }, async () => {
      const { text, eols } = documentsOf(c.source);
      for (const eol of eols) {
        const label = eol === '\n' ? 'LF' : 'CR LF';
        const document = editor.open(text, eol, { selectAll: text.includes(eol) });
        await editor.run('quillvane.turnAspIntoHtml');
        const { errors, diagnostics } = editor.shown;
        if (c.writes?.includes(0)) {
          assert.deepEqual(errors, [['Error - The code writes a NUL byte']], label);
          assert.equal(document.text, text, label);
        } else if (c.writes) {
          assert.deepEqual(errors, [], label);
          assert.deepEqual(Buffer.from(document.text, 'utf8'), lineEnds(c.writes, eol), label);
        } else {
          assert.deepEqual(errors, [[`Error - line ${c.line}, column ${c.column}: ${c.message}`]], label);
          assert.equal(document.text, text, label);
          assert.equal(diagnostics.length, 1, label);
          const { line, character } = diagnostics[0].range.start;
          assert.deepEqual([line + 1, character + 1], [c.line, c.column], label);
          assert.equal(diagnostics[0].message, c.message, label);
        }
      }
    });
  }
});
