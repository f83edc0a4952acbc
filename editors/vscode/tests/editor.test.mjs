// SPDX-License-Identifier: GPL-3.0-or-later
// The extension in real code-server in headless chromium, offline: keys as a
// user presses them, and each file read back from disk byte for byte. The
// bytes expected are the package's (whose tests hold them to the native
// engine's on the case tables), in the document's line ends.
//   QUILLVANE_VSIX           the .vsix to install
//   QUILLVANE_EDITOR_TOOLS   where tests/install.sh put node 24 and code-server
//   QUILLVANE_PACKAGE        the quillvane package the .vsix was built from (a folder)
//   QUILLVANE_EXTENSION_KIND 'web' runs the extension in the browser's extension host
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { startCodeServer } from './code_server.mjs';
import { openWorkbench } from './workbench.mjs';

const need = (name) => {
  assert.ok(process.env[name], `${name} is not set: run editors/vscode/tests/run.sh`);
  return path.resolve(process.env[name]);
};
const vsix = need('QUILLVANE_VSIX');
const tools = need('QUILLVANE_EDITOR_TOOLS');
const engine = await import(pathToFileURL(path.join(need('QUILLVANE_PACKAGE'), 'dist/node.js')).href);
const kind = process.env.QUILLVANE_EXTENSION_KIND || 'node';

const BOUND = 180000;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quillvane-vscode-'));
const workspace = path.join(scratch, 'workspace');
let server;
let workbench;

const markup = ['<html>', '<body>', '<p class="a">Hello & "you" <%= x %></p>', '<ul>',
  '  <li>one</li>', '</ul>', '</body>', '</html>', ''];
const handWritten = ['<html>', '<%', 'Dim s', 's = "<b>" & "bold" & "</b>"', 'Response.Write s & vbCrLf',
  'Response.Write "<i>it\'s</i>"', '%>', '</html>', ''];
const refused = ['<p>before</p>', '<%', 'Response.Write "ok"', 'Response.Write ("a" &', '%>', ''];
const files = {
  'lf-write.html': markup.join('\n'), 'lf-string.html': markup.join('\n'),
  'crlf-write.html': markup.join('\r\n'), 'crlf-string.html': markup.join('\r\n'),
  'hand.asp': handWritten.join('\r\n'), 'refused.asp': refused.join('\n'),
  'big.html': '<p>x</p>\n'.repeat(15000),
  'named.txt': '<b>one</b>\n<i>two</i>\n',
  'too-big.html': '<p>x</p>\n'.repeat(55556),  // 500,004 bytes
  'bad-name.ini': '<b>x</b>\n',
  'bad-width.xml': '<b>x</b>\n',
};

// A few cases of the tables in the window's default options, one file each
// method (cases.test.mjs runs them all on the extension's bundle), their
// inputs in LF and CR LF and with a tab, quotes and trailing spaces.
const { loadCases } = createRequire(import.meta.url)('../../../web/tests/support.js');
const tableCases = ['kept_lines/escapes', 'kept_lines/lone_lf', 'kept_lines/indenting_tab', 'kept_lines/trailing_spaces'];
const tableRuns = loadCases()
  .filter((c) => tableCases.includes(c.name))
  .flatMap((c) => c.runs.filter((run) => ['string', 'write'].includes(run.words))
    .map((run) => ({ file: `${c.name.replace('/', '-')}-${run.words}.html`, input: c.input, run })));
for (const { file, input } of tableRuns) files[file] = input.toString('latin1');

const lineEnds = (text, eol) => text.replace(/\r\n|\r|\n/g, eol);
const read = (name) => fs.readFileSync(path.join(workspace, name), 'latin1');

// Waits until the command's edit is in the document (its tab shows it
// unsaved), saves, and waits until the file on disk is no longer `before`.
async function savedChange(name, before) {
  await workbench.page.waitForFunction(() => document.querySelector('.part.editor .tab.active')?.classList.contains('dirty'));
  await workbench.save();
  await workbench.page.waitForFunction(() => !document.querySelector('.part.editor .tab.active')?.classList.contains('dirty'));
  const start = Date.now();
  while (read(name) === before) {
    if (Date.now() - start > BOUND) throw new Error(`${name} was not saved`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return read(name);
}

before(async () => {
  fs.mkdirSync(workspace);
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(workspace, name), text, 'latin1');
  const settings = {
    'workbench.startupEditor': 'none',
    'workbench.tips.enabled': false,
    'workbench.secondarySideBar.defaultVisibility': 'hidden',
    'chat.disableAIFeatures': true,
    'files.insertFinalNewline': false,
    'files.trimTrailingWhitespace': false,
    'editor.formatOnSave': false,
    'files.autoSave': 'off',
    'extensions.autoCheckUpdates': false,
    'extensions.autoUpdate': false,
    'telemetry.telemetryLevel': 'off',
    'update.mode': 'none',
    // Plain text documents name the string themselves (the name is asked for).
    '[plaintext]': { 'quillvane.useDefaultName': false },
    // Settings the engine refuses, as a user may type them in settings.json.
    '[ini]': { 'quillvane.useDefaultName': false, 'quillvane.stringName': '1x' },
    '[xml]': { 'quillvane.preserveLineBreaks': false, 'quillvane.charsPerLine': 0 },
  };
  if (kind === 'web') settings['remote.extensionKind'] = { 'quillvane.quillvane': ['web'] };
  server = await startCodeServer({ tools, vsix, scratch, workspace, settings });
  workbench = await openWorkbench(`${server.url}?folder=${encodeURIComponent(workspace)}`);
});

after(async () => {
  await workbench?.close();
  await server?.stop();
  if (!process.env.QUILLVANE_KEEP_SCRATCH) fs.rmSync(scratch, { recursive: true, force: true });
});

const conversions = [
  ['lf-write.html', '\n', 'Quillvane: Convert to Response.Write', 'write'],
  ['lf-string.html', '\n', 'Quillvane: Convert to ASP String', 'string'],
  ['crlf-write.html', '\r\n', 'Quillvane: Convert to Response.Write', 'write'],
  ['crlf-string.html', '\r\n', 'Quillvane: Convert to ASP String', 'string'],
];

test(`a selection converted in each method, in LF and CR LF documents, and back (${kind} host)`, async (t) => {
  for (const [name, eol, title, method] of conversions) {
    await t.test(name, async () => {
      const original = read(name);
      const lines = original.split(eol);
      // Lines 3 to 6 with the line end of the last.
      const selected = lines.slice(2, 6).join(eol);
      const code = lineEnds((await engine.convert(selected, { method })).code, eol);
      const converted = [...lines.slice(0, 2), code, ...lines.slice(6)].join(eol);

      await workbench.openFile(name);
      await workbench.selectLines(3, 6);
      await workbench.runCommand(title);
      assert.equal(await savedChange(name, original), converted);

      // The way back on the code just written: what it writes (for the
      // string method, with the blank the code's first line begins with).
      const markupBack = lineEnds((await engine.reverse(code)).markup, eol);
      assert.equal(markupBack.trimStart(), selected);
      await workbench.selectLines(3, 3 + code.split(eol).length - 1);
      await workbench.runCommand('Quillvane: Turn ASP into HTML');
      assert.equal(await savedChange(name, converted), [...lines.slice(0, 2), markupBack, ...lines.slice(6)].join(eol));
    });
  }
});

test('cases of the tables give their exact bytes, in the file\'s line ends', async (t) => {
  for (const name of tableCases) assert.ok(tableRuns.some((r) => r.file.startsWith(name.replace('/', '-'))), name);
  for (const { file, input, run } of tableRuns) {
    await t.test(file, async () => {
      const eol = input.includes('\r\n') ? '\r\n' : '\n';
      const original = read(file);
      await workbench.openFile(file);
      await workbench.press('Control+A');
      await workbench.runCommand(run.words === 'write' ? 'Quillvane: Convert to Response.Write' : 'Quillvane: Convert to ASP String');
      assert.equal(await savedChange(file, original), lineEnds(run.output.toString('latin1'), eol));
    });
  }
});

test('the way back on hand-written code, in place of the current selection', async () => {
  const original = read('hand.asp');
  await workbench.openFile('hand.asp');
  await workbench.selectLines(2, 7);
  await workbench.runCommand('Quillvane: Turn ASP into HTML');
  assert.equal(await savedChange('hand.asp', original),
    ['<html>', '<b>bold</b>', '<i>it\'s</i>', '</html>', ''].join('\r\n'));
});

test('a refusal of the way back changes nothing and marks its place, until the next success', async () => {
  const original = read('refused.asp');
  const body = refused.slice(1, 5).join('\n');
  const { refusal } = await engine.reverse(body);
  assert.ok(refusal, 'the fixture should be refused');
  const line = refusal.line + 1;  // the selection starts on line 2, at its start

  await workbench.openFile('refused.asp');
  await workbench.selectLines(2, 5);
  await workbench.runCommand('Quillvane: Turn ASP into HTML');
  const shown = await workbench.notification(refusal.message);
  assert.equal(shown, `Error - line ${line}, column ${refusal.column}: ${refusal.message}`);
  await workbench.page.waitForFunction(() => document.querySelector('.part.editor .monaco-editor .squiggly-error'));
  // The diagnostic is where the message says: F8 goes to it.
  await workbench.press('F8');
  await workbench.waitForCursor(line, refusal.column);
  await workbench.press('Escape');
  assert.equal(await workbench.activeTabDirty(), false);
  assert.equal(read('refused.asp'), original);

  // The current line, nothing selected: converted, and the mark is gone.
  await workbench.goToLine(1);
  await workbench.runCommand('Quillvane: Convert to Response.Write');
  const code = (await engine.convert('<p>before</p>', { method: 'write' })).code;
  assert.equal(await savedChange('refused.asp', original), lineEnds(code, '\n') + original.slice('<p>before</p>'.length));
  await workbench.page.waitForFunction(() => !document.querySelector('.part.editor .monaco-editor .squiggly-error'));
});

test('the string name is asked for once when the setting holds none', async () => {
  const original = read('named.txt');
  const first = (await engine.convert('<b>one</b>', { stringName: 'strPage' })).code;
  const second = (await engine.convert('<i>two</i>', { stringName: 'strPage' })).code;
  await workbench.openFile('named.txt');
  await workbench.goToLine(1);
  await workbench.runCommandAnswering('Quillvane: Convert to ASP String', 'Quillvane: string name', 'strPage');
  const once = await savedChange('named.txt', original);
  assert.equal(once, `${lineEnds(first, '\n')}\n<i>two</i>\n`);
  // Asked no more: the next conversion takes the name kept in the settings.
  await workbench.goToLine(once.split('\n').length - 1);
  await workbench.runCommand('Quillvane: Convert to ASP String');
  assert.equal(await savedChange('named.txt', once), `${lineEnds(first, '\n')}\n${lineEnds(second, '\n')}\n`);
});

test('a size question answered No changes nothing', async () => {
  const original = read('big.html');
  await workbench.openFile('big.html');
  await workbench.press('Control+A');
  await workbench.runCommand('Quillvane: Convert to ASP String');
  const { questions } = await engine.convert(original, { answers: [true] });
  assert.equal(questions.length, 1);
  const text = await workbench.dialog();
  const words = (t) => t.replace(/\s+/g, '');  // the dialog lays the lines out on its own
  assert.ok(words(text).includes(words(questions[0].text)), text);
  await workbench.answerDialog('No');
  assert.equal(await workbench.activeTabDirty(), false);
  assert.equal(read('big.html'), original);
});

// What the engine refuses before converting, each as an error message with
// the window's words, the document left as it was.
const refusals = [
  ['too-big.html', async (text) => (await engine.convert(text, { answer: () => true })).refusal.text],
  ['bad-name.ini', async (text) => (await engine.convert(text, { stringName: '1x' })).status],
  ['bad-width.xml', async (text) => (await engine.convert(text, { preserveLineBreaks: false, charsPerLine: 0 })).status],
];

test('the engine\'s refusals as error messages, the document unchanged', async (t) => {
  const words = (text) => text.replace(/\s+/g, ' ').trim();  // a notification lays out its lines on its own
  for (const [name, expected] of refusals) {
    await t.test(name, async () => {
      const original = read(name);
      const message = await expected(original.replace(/\n$/, ''));
      assert.ok(message.length > 0);
      await workbench.openFile(name);
      await workbench.press('Control+A');
      await workbench.runCommand('Quillvane: Convert to ASP String');
      const shown = await workbench.notification(message.split('\n')[0]);
      assert.equal(words(shown), words(message));
      assert.equal(await workbench.activeTabDirty(), false);
      assert.equal(read(name), original);
      await workbench.clearNotifications();
    });
  }
});

test(`the extension ran in the ${kind} extension host`, async () => {
  const fetched = await workbench.workersThatFetched(encodeURIComponent('quillvane.quillvane-') );
  assert.equal(fetched > 0, kind === 'web');
});
