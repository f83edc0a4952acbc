// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's chromium, headless, driven by puppeteer-core: the
// window's commands, options, interlocks, questions and texts; the bytes it
// hands the engine and hands on; the way back; hostile input; the requests
// it makes; both themes under axe-core; and the layout on a phone and at
// 200% zoom. Expected code is the WebAssembly engine's under node, which
// engine.test.js holds to the native engine.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const puppeteer = require('puppeteer-core');
const { built, buildDir, loadEngine, serveFolder } = require('./support.js');

const chromium = process.env.QUILLVANE_CHROMIUM || '/usr/bin/chromium';
const pageUrl = pathToFileURL(built('quillvane.html')).href;
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const DONE = 'Done. Click Copy Code to copy the code to the clipboard';
const PROMPT = 'Paste HTML Code and select from the options above';

let browser;
let engine;
let downloads;
let cdp;

before(async () => {
  engine = await loadEngine();
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quillvane-web-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  // The page's clipboard, for COPY CODE to write and the way back to read.
  cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.grantPermissions', {
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
  });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// A fresh page, ready to convert; every request it makes is recorded.
async function openPage(options = {}) {
  const page = await browser.newPage();
  if (options.viewport) await page.setViewport(options.viewport);
  if (options.offline) await page.setOfflineMode(true);
  if (options.dark) await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

const byName = (role, name) => `::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`;
const status = (page) => page.$eval('#status', (e) => e.textContent);
const codeBytes = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.quillvanePage.codeBytes())));
const preview = (page) => page.evaluate(() => window.quillvanePage.previewText());
const setBox = (page, text) => page.evaluate((t) => window.quillvanePage.setHtml(t), text);
const click = async (page, role, name) => (await page.waitForSelector(byName(role, name))).click();
const expected = (html, options) => Buffer.from(engine.convert(html, options, [true, true]).code);
const dialogState = (page) => page.$eval('#message', (d) => ({
  open: d.open, caption: d.querySelector('h2').textContent, text: d.querySelector('p').textContent,
}));
async function answer(page, name) {
  await page.waitForSelector('#message[open]');
  await click(page, 'button', name);
  await page.waitForSelector('#message:not([open])');
}
async function waitForStatus(page, not) {
  await page.waitForFunction((old) => document.getElementById('status').textContent !== old, {}, not);
}
async function setClipboard(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
}
// Bounds only a real hang reaches.
function bounded(promise, what, ms = 180000) {
  let timer;
  const bound = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: nothing after ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, bound]).finally(() => clearTimeout(timer));
}
// Presses Save as .asp and waits for the browser to finish writing the
// file: returns the status and the file's path and bytes.
async function saveAndWait(page) {
  let started;
  const done = new Promise((resolve, reject) => {
    const progress = (event) => {
      if (!started || event.guid !== started.guid) return;
      if (event.state === 'completed' || event.state === 'canceled') {
        cdp.off('Browser.downloadProgress', progress);
        cdp.off('Browser.downloadWillBegin', begin);
        if (event.state === 'completed') resolve(event);
        else reject(new Error(`the download of ${started.suggestedFilename} was canceled`));
      }
    };
    const begin = (event) => { started = event; };
    cdp.on('Browser.downloadWillBegin', begin);
    cdp.on('Browser.downloadProgress', progress);
  });
  await click(page, 'button', 'Save as .asp');
  await bounded(done, 'the download');
  const file = path.join(downloads, started.suggestedFilename);
  return { status: await status(page), name: started.suggestedFilename, bytes: fs.readFileSync(file) };
}

describe('the page in chromium', () => {
  test('loads from file:// offline with no request but itself, and names every control', async () => {
    const page = await openPage({ offline: true });
    assert.equal(await status(page), PROMPT);
    assert.deepEqual(page.requests, [pageUrl]);
    assert.deepEqual(page.errors, []);
    const csp = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(csp, /default-src 'none'/);
    assert.match(csp, /script-src 'sha256-[^']+' 'wasm-unsafe-eval'/);
    assert.doesNotMatch(csp, /unsafe-inline|connect-src|https?:/);
    const names = [
      ['button', 'CONVERT'], ['button', 'CLEAR'], ['button', 'COPY CODE'],
      ['button', 'Paste ASP Code as HTML'], ['button', 'Open file'], ['button', 'Save as .asp'],
      ['radio', 'ASP String'], ['radio', 'Response Write()'],
      ['checkbox', 'Use Default ASP String Name'], ['checkbox', 'Preserve Line Breaks'],
      ['checkbox', 'Strip tabs and spaces between tags'], ['checkbox', 'Add <% %>'],
      ['textbox', 'HTML Code'], ['textbox', 'ASP string name'], ['textbox', 'chars per line'],
      ['textbox', 'Preview of ASP Code'], ['status', ''],
      ['button', 'Help'], ['combobox', 'Code page'],
    ];
    for (const [role, name] of names) {
      const selector = name ? byName(role, name) : `::-p-aria([role="${role}"])`;
      assert.ok(await page.$(selector), `no ${role} named "${name}"`);
    }
    await page.close();
  });

  test('each control has the window\'s tip', async () => {
    const page = await openPage();
    const tips = [
      ['button', 'CONVERT', 'Convert code to ASP'],
      ['button', 'CLEAR', 'Clear code'],
      ['button', 'COPY CODE', 'Copy the ASP code to the clipboard'],
      ['textbox', 'ASP string name', 'Name of the ASP string'],
      ['checkbox', 'Use Default ASP String Name', 'Customize the ASP string'],
      ['checkbox', 'Preserve Line Breaks', 'Perserve HTML Line breaks'],
      ['checkbox', 'Strip tabs and spaces between tags', 'Remove extra spaces and tabs between tags'],
      ['textbox', 'chars per line', 'Lines will be longer than this number (line breaks at closing tags)'],
      ['radio', 'ASP String', 'Assign the HTML code to an ASP string'],
      ['radio', 'Response Write()', 'Response.Write() the HTML code'],
      ['checkbox', 'Add <% %>', 'Include ASP delimiters'],
    ];
    for (const [role, name, tip] of tips) {
      const control = await page.$(byName(role, name));
      assert.equal(await control.evaluate((e) => e.title), tip, name);
    }
    await page.close();
  });

  test('typed text goes to the engine with CR LF line ends; Enter in the box is a new line', async () => {
    const page = await openPage();
    await page.click('#html-code');
    await page.keyboard.type('<p>"a"</p>');
    await page.keyboard.press('Enter');
    await page.keyboard.type('<b>b</b>  ');
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    assert.deepEqual(await codeBytes(page), expected('<p>"a"</p>\r\n<b>b</b>  ', {}));
    // The preview shows the code; its value, as any text box's, has LF line ends.
    assert.equal(await preview(page), expected('<p>"a"</p>\r\n<b>b</b>  ', {}).toString('utf8').replace(/\r\n/g, '\n'));
    await page.close();
  });

  test('each option set converts as the engine does', async (t) => {
    const page = await openPage();
    const html = '<table>\n\t<tr>  <td>"x" %> é</td>\n</tr>\n</table>';
    const bytes = html.replace(/\n/g, '\r\n');
    const table = [
      { label: 'defaults', setup: [], options: {} },
      { label: 'Response Write()', setup: [['radio', 'Response Write()']], options: { method: 'write' } },
      { label: 'custom name', setup: [['checkbox', 'Use Default ASP String Name'], ['name', 'sPage']],
        options: { useDefaultName: false, stringName: 'sPage' } },
      { label: 'no delimiters', setup: [['checkbox', 'Add <% %>']], options: { addDelimiters: false } },
      { label: 'width 12', setup: [['checkbox', 'Preserve Line Breaks'], ['width', '12']],
        options: { preserveLineBreaks: false, charsPerLine: 12 } },
      { label: 'width 12, strip', setup: [['checkbox', 'Preserve Line Breaks'], ['width', '12'],
        ['checkbox', 'Strip tabs and spaces between tags']],
        options: { preserveLineBreaks: false, charsPerLine: 12, stripWhitespace: true } },
      { label: 'write, width 30, no delimiters', setup: [['radio', 'Response Write()'],
        ['checkbox', 'Preserve Line Breaks'], ['width', '30'], ['checkbox', 'Add <% %>']],
        options: { method: 'write', preserveLineBreaks: false, charsPerLine: 30, addDelimiters: false } },
    ];
    for (const row of table) {
      await t.test(row.label, async () => {
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        await setBox(page, html);
        for (const [kind, value] of row.setup) {
          if (kind === 'name' || kind === 'width') {
            const box = kind === 'name' ? '#string-name' : '#chars-per-line';
            await page.click(box, { clickCount: 3 });
            await page.keyboard.type(value);
          } else {
            await click(page, kind, value);
          }
        }
        await click(page, 'button', 'CONVERT');
        await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
        assert.deepEqual(await codeBytes(page), expected(bytes, row.options));
      });
    }
    await page.close();
  });

  test('the interlocks enable and disable as the window\'s', async () => {
    const page = await openPage();
    const state = () => page.evaluate(() => Object.fromEntries(
      ['use-default-name', 'string-name', 'chars-per-line', 'strip-whitespace'].map((id) => {
        const e = document.getElementById(id);
        return [id, `${e.disabled ? 'off' : 'on'}${e.type === 'checkbox' ? (e.checked ? '+' : '-') : ':' + e.value}`];
      })));
    assert.deepEqual(await state(), { 'use-default-name': 'on+', 'string-name': 'off:', 'chars-per-line': 'off:75', 'strip-whitespace': 'off-' });
    await click(page, 'checkbox', 'Preserve Line Breaks');
    await click(page, 'checkbox', 'Strip tabs and spaces between tags');
    assert.deepEqual(await state(), { 'use-default-name': 'on+', 'string-name': 'off:', 'chars-per-line': 'on:75', 'strip-whitespace': 'on+' });
    await click(page, 'checkbox', 'Preserve Line Breaks');  // kept again: strip cleared
    await click(page, 'checkbox', 'Preserve Line Breaks');
    assert.deepEqual(await state(), { 'use-default-name': 'on+', 'string-name': 'off:', 'chars-per-line': 'on:75', 'strip-whitespace': 'on-' });
    await click(page, 'checkbox', 'Use Default ASP String Name');
    await page.type('#string-name', 'sName');
    await setBox(page, '<p>');
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction(() => window.quillvanePage.previewText() !== '');
    await click(page, 'radio', 'Response Write()');
    assert.deepEqual(await state(), { 'use-default-name': 'off-', 'string-name': 'off:sName', 'chars-per-line': 'on:75', 'strip-whitespace': 'on-' });
    assert.equal(await preview(page), '', 'a method click empties the preview');
    assert.equal(await status(page), DONE, 'an interlock leaves the status line');
    await click(page, 'radio', 'ASP String');
    assert.deepEqual(await state(), { 'use-default-name': 'on-', 'string-name': 'on:sName', 'chars-per-line': 'on:75', 'strip-whitespace': 'on-' });
    await page.close();
  });

  test('guards and CLEAR show the window\'s status texts', async () => {
    const page = await openPage();
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
    assert.equal(await status(page), 'Error - You must first paste some HTML code');
    await click(page, 'button', 'COPY CODE');
    assert.equal(await status(page), 'Nothing to copy');
    await setBox(page, '<p>');
    await click(page, 'checkbox', 'Use Default ASP String Name');
    await page.type('#string-name', 'Dim');
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('name'));
    assert.equal(await status(page), 'Error - Invalid or empty ASP string name');
    await click(page, 'button', 'CLEAR');
    assert.equal(await status(page), PROMPT);
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '');
    assert.equal(await page.$eval('#string-name', (e) => e.value), 'Dim', 'CLEAR keeps the options');
    await page.close();
  });

  test('a chars-per-line box that is not a number is refused and refilled', async () => {
    const page = await openPage();
    await setBox(page, '<p>');
    await click(page, 'checkbox', 'Preserve Line Breaks');
    await page.click('#chars-per-line', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await click(page, 'button', 'CONVERT');
    await page.waitForSelector('#message[open]');
    assert.equal((await dialogState(page)).text, 'Please enter an integer.');
    await answer(page, 'OK');
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    assert.equal(await page.$eval('#chars-per-line', (e) => e.value), '75');
    await page.close();
  });

  test('a click with the chars-per-line box emptied: the message, the box refilled, the click undone', async (t) => {
    const page = await openPage();
    const checked = (id) => page.$eval(`#${id}`, (e) => e.checked);
    const disabled = (id) => page.$eval(`#${id}`, (e) => e.disabled);
    const emptyWidthBox = async () => {
      await page.click('#chars-per-line', { clickCount: 3 });
      await page.keyboard.press('Backspace');
    };
    const refused = async (control) => {
      await click(page, ...control);
      await page.waitForSelector('#message[open]');
      assert.equal((await dialogState(page)).text, 'Please enter an integer.');
      await answer(page, 'OK');
      assert.equal(await page.$eval('#chars-per-line', (e) => e.value), '75');
    };
    await click(page, 'checkbox', 'Preserve Line Breaks');
    await t.test('Preserve Line Breaks stays unchecked, the width controls enabled', async () => {
      await emptyWidthBox();
      await refused(['checkbox', 'Preserve Line Breaks']);
      assert.equal(await checked('preserve-breaks'), false);
      assert.equal(await disabled('chars-per-line'), false);
      assert.equal(await disabled('strip-whitespace'), false);
    });
    await t.test('Response Write(): the preview emptied, the name controls off, the method back', async () => {
      await setBox(page, '<p>');
      await click(page, 'button', 'CONVERT');
      await page.waitForFunction(() => window.quillvanePage.previewText() !== '');
      await emptyWidthBox();
      await refused(['radio', 'Response Write()']);
      assert.equal(await checked('method-string'), true);
      assert.equal(await checked('method-write'), false);
      assert.equal(await disabled('use-default-name'), true);
      assert.equal(await preview(page), '');
    });
    await t.test('CLEAR still clears', async () => {
      await emptyWidthBox();
      await refused(['button', 'CLEAR']);
      assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '');
      assert.equal(await status(page), PROMPT);
    });
    await page.close();
  });

  test('the size questions, answered both ways, and the refusal', async (t) => {
    const page = await openPage();
    const table = [
      { size: 100001, limit: '100,000', answer: 'No', done: false },
      { size: 100001, limit: '100,000', answer: 'Yes', done: true },
      { size: 250001, limit: '250,000', answer: 'No', done: false },
      { size: 250001, limit: '250,000', answer: 'Yes', done: true },
    ];
    for (const row of table) {
      await t.test(`${row.size} bytes, ${row.answer}`, async () => {
        await click(page, 'button', 'CLEAR');
        await setBox(page, 'a'.repeat(row.size));
        await click(page, 'button', 'CONVERT');
        await page.waitForSelector('#message[open]');
        const box = await dialogState(page);
        assert.equal(box.text.split('\n')[0], `The HTML code contains more than ${row.limit} characters.`);
        assert.ok(await page.$(byName('alertdialog', box.caption)), 'the question is an alert dialog named by its caption');
        await answer(page, row.answer);
        await waitForStatus(page, PROMPT);
        assert.equal(await status(page), row.done ? DONE : '');
        assert.equal((await codeBytes(page)).length > 0, row.done);
      });
    }
    await t.test('over 500,000 bytes: refused', async () => {
      await setBox(page, 'a'.repeat(500001));
      await click(page, 'button', 'CONVERT');
      await page.waitForSelector('#message[open]');
      const box = await dialogState(page);
      assert.equal(box.text, 'The HTML code contains more than 500,000 characters\n' +
        'this program cannot process input of this size.\nPlease process your code in smaller chunks.');
      assert.equal(await page.$(byName('button', 'Yes')), null, 'the refusal asks nothing');
      await answer(page, 'OK');
      await page.waitForFunction(() => document.getElementById('status').textContent === '');
      assert.equal(await preview(page), '');
    });
    await page.close();
  });

  test('Open file converts the file\'s own bytes; Save as .asp gives the code\'s bytes', async () => {
    const page = await openPage();
    const bytes = Buffer.from('<p>\xff "x"</p>\n<br>\r<i>\r\n</i>\t \n', 'latin1');
    const file = path.join(downloads, 'page one.htm');
    fs.writeFileSync(file, bytes);
    const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, 'button', 'Open file')]);
    await chooser.accept([file]);
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    const want = expected(bytes, {});
    assert.deepEqual(await codeBytes(page), want);
    const saved = await saveAndWait(page);
    assert.equal(saved.name, 'page one.asp');
    assert.deepEqual(saved.bytes, want);
    assert.ok(page.requests.every((url) => url === pageUrl || url.startsWith('blob:')), page.requests.join(' '));
    await page.close();
  });

  test('a file larger than the box is refused by the engine and the box keeps its text', async () => {
    const page = await openPage();
    const file = path.join(downloads, 'huge.html');
    fs.writeFileSync(file, Buffer.alloc(2000001, 'a'));
    await setBox(page, 'kept');
    const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, 'button', 'Open file')]);
    await chooser.accept([file]);
    await page.waitForSelector('#message[open]');
    assert.match((await dialogState(page)).text, /^The HTML code contains more than 500,000 characters\n/);
    await answer(page, 'OK');
    await page.waitForFunction(() => document.getElementById('status').textContent === '');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), 'kept');
    assert.equal(await preview(page), '');
    await page.close();
  });

  test('a file dropped on the HTML box is opened', async () => {
    const page = await openPage();
    await page.$eval('#html-code', (box) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array([60, 98, 62, 10, 120, 13])], 'dropped.html'));
      box.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    assert.deepEqual(await codeBytes(page), expected(Buffer.from('<b>\nx\r'), {}));
    await page.close();
  });

  test('COPY CODE puts the code with its CR LF and trailing spaces on the clipboard', async () => {
    const page = await openPage();
    await setBox(page, '<p>a</p>  \n<p>b</p>');
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    await click(page, 'button', 'COPY CODE');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('copied'));
    assert.equal(await status(page), 'The ASP code has been copied onto the clipboard');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, expected('<p>a</p>  \r\n<p>b</p>', {}).toString('utf8'));
    assert.ok(copied.includes('\r\n'));
    // With no file opened, Save as .asp names the file quillvane.asp.
    const saved = await saveAndWait(page);
    assert.equal(saved.status, 'The ASP code has been saved as quillvane.asp');
    assert.equal(saved.name, 'quillvane.asp');
    assert.deepEqual(saved.bytes, expected('<p>a</p>  \r\n<p>b</p>', {}));
    await page.close();
  });

  test('the way back: the button and Ctrl+Shift+V paste the HTML the code writes, or say where it stops', async (t) => {
    const page = await openPage();
    const code = expected('<h1>"Title"</h1>\r\n<p>x</p>', { method: 'write' }).toString('utf8');
    await t.test('the button', async () => {
      await setClipboard(page, code);
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction(() => document.getElementById('status').textContent.includes('pasted'));
      assert.equal(await status(page), 'The HTML written by the ASP code has been pasted');
      assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '<h1>"Title"</h1>\n<p>x</p>');
    });
    await t.test('Ctrl+Shift+V in the box, in place of the selection', async () => {
      await setBox(page, '[here]');
      await page.evaluate(() => window.quillvanePage.selectHtml(1, 5));
      await setClipboard(page, '<% Response.Write("<i>&</i>") %>');
      await page.focus('#html-code');
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('KeyV');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
      await page.waitForFunction(() => window.quillvanePage.htmlText() !== '[here]');
      assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '[<i>&</i>]');
    });
    await t.test('a refusal names its line and column and leaves the box', async () => {
      const bad = '<%\r\nx = 1\r\nResponse.Write(x &)\r\n%>';
      const want = engine.reverse(bad);
      assert.equal(want.ok, false);
      await setBox(page, 'kept');
      await setClipboard(page, bad);
      const said = `Error - line ${want.line}, column ${want.column}: ${want.message}`;
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, said);
      assert.ok(want.line > 1 && want.column > 1, 'the refusal is not at the start');
      assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), 'kept');
    });
    await t.test('an include is refused by name', async () => {
      const source = '<!--#include file="head.asp"-->\r\n<p>x</p>';
      const want = engine.reverse(source);
      await setClipboard(page, source);
      const said = `Error - line ${want.line}, column ${want.column}: ${want.message}`;
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, said);
      assert.match(want.message, /head\.asp/);
    });
    await t.test('code that writes only blank text: the status names the string variable that answered', async () => {
      // The ASP String method's code writes nothing: the markup is the final
      // value of its variable, as the engine says.
      const source = expected('<p>x</p>', {}).toString('utf8');
      const want = engine.reverse(source);
      const said = want.answeredBy
        ? 'The HTML written by the ASP code has been pasted: the code writes nothing but blank text, ' +
          `so this is the final value of its string variable ${want.answeredBy}`
        : 'The HTML written by the ASP code has been pasted';
      await setClipboard(page, source);
      await setBox(page, '');
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, said);
    });
    await t.test('an empty clipboard', async () => {
      await setClipboard(page, '');
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction(() => document.getElementById('status').textContent.includes('no ASP code'));
      assert.equal(await status(page), 'Error - The clipboard holds no ASP code to paste');
    });
    await page.close();
  });

  test('hostile input is text: shown and converted, never run, nothing fetched', async () => {
    const page = await openPage();
    const hostile = '</textarea><script>window.pwned = 1</script>' +
      '<img src="http://127.0.0.1:9/x.png" onerror="window.pwned = 2">' +
      '<iframe src="javascript:parent.pwned = 3"></iframe>';
    await setBox(page, hostile);
    await click(page, 'button', 'CONVERT');
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    const code = expected(hostile, {});
    assert.deepEqual(await codeBytes(page), code);
    await setClipboard(page, code.toString('utf8'));
    await click(page, 'button', 'CLEAR');
    await click(page, 'button', 'Paste ASP Code as HTML');
    await page.waitForFunction(() => document.getElementById('status').textContent.includes('pasted'));
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), ` ${hostile}`);
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.equal(await page.$$eval('script', (s) => s.length), 1, 'no script element was added');
    assert.equal(await page.$$eval('img, iframe', (s) => s.length), 0);
    assert.deepEqual(page.requests, [pageUrl]);
    await page.close();
  });

  test('keyboard: Tab order as the window\'s, the mnemonics as access keys', async () => {
    const page = await openPage();
    // Tab puts a tab in the HTML box; Esc, then Tab, moves on.
    await page.focus('#html-code');
    await page.keyboard.press('Escape');
    const order = [];
    for (let i = 0; i < 14; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['method-string', 'convert', 'clear', 'copy-code', 'paste-asp', 'open-file',
      'save-asp', 'help-button', 'use-default-name', 'preserve-breaks', 'code-page', 'line-numbers', 'asp-code',
      'add-delimiters']);
    // Enter on an option presses CONVERT, the default button.
    await page.focus('#preserve-breaks');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
    assert.equal(await status(page), 'Error - You must first paste some HTML code');
    const keys = await page.$$eval('[accesskey]', (list) => Object.fromEntries(list.map((e) => [e.id, e.accessKey])));
    assert.deepEqual(keys, {
      'method-string': 'a', 'method-write': 'r', convert: 'n', clear: 'l', 'copy-code': 'c',
      'open-file': 'o', 'save-asp': 's', 'use-default-name': 'u', 'preserve-breaks': 'b', 'line-numbers': 'm',
      'strip-whitespace': 't', 'add-delimiters': 'd',
    });
    await page.close();
  });

  test('the folder form, served, converts and loads nothing but its own files', async () => {
    const host = await serveFolder(path.join(buildDir, 'quillvane-web'));
    const page = await browser.newPage();
    try {
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      await page.goto(host.url);
      await page.waitForSelector('html[data-ready="true"]');
      await setBox(page, '<p>"x"</p>\n<p>y</p>');
      await click(page, 'button', 'CONVERT');
      await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
      assert.deepEqual(await codeBytes(page), expected('<p>"x"</p>\r\n<p>y</p>', {}));
      assert.deepEqual(requests.map((url) => url.slice(host.url.length)).sort(),
        ['', 'page.css', 'quillvane.js', 'quillvane.wasm']);
    } finally {
      await page.close();
      await host.close();
    }
  });

  for (const dark of [false, true]) {
    test(`${dark ? 'dark' : 'light'} theme: no axe-core violation`, async () => {
      const page = await openPage({ dark });
      // Every colour the boxes give, with the line numbers shown.
      await setBox(page, '<!-- note -->\n<p class="x" id=\'y\'>x &amp; y</p>\n<% Response.Write(1) %>');
      await page.click('#line-numbers');
      await click(page, 'button', 'CONVERT');
      await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      assert.equal(background, dark ? 'rgb(30, 30, 30)' : 'rgb(243, 243, 243)');
      await page.evaluate(axeSource);
      const result = await page.evaluate(() => window.axe.run(document));
      const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
      assert.deepEqual(found, []);
      await page.close();
    });
  }

  // A phone's screen, and a 1280-pixel window at 200% zoom (640 CSS pixels).
  for (const viewport of [{ width: 375, height: 667 }, { width: 640, height: 400 }]) {
    test(`reflows at ${viewport.width} px wide: nothing cut off`, async () => {
      const page = await openPage({ viewport });
      const wide = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(wide <= viewport.width, `the page is ${wide} px wide`);
      const outside = await page.$$eval('button, input:not([type=file]), textarea, label, #status', (list, w) =>
        list.filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > w + 0.5; })
          .map((e) => e.id || e.textContent), viewport.width);
      assert.deepEqual(outside, []);
      await page.close();
    });
  }
});

// The page for a site saved in a legacy code page, and the rough edges of
// its commands.
describe('the page in chromium: code pages, NUL, undo, the clipboard, help', () => {
  const win1252 = (text) => Buffer.from(text, 'latin1');
  const boxBytes = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.quillvanePage.boxBytes())));
  const note = (page) => page.$eval('#code-page-note', (e) => e.textContent);
  // The browser's own table (node's windows-1252 is Latin-1).
  const decodeIn = (page, bytes, label) => page.evaluate((b, l) => new TextDecoder(l).decode(new Uint8Array(b)), Array.from(bytes), label);
  const waitFor = (page, text) => page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, text);
  async function openFile(page, name, bytes) {
    const file = path.join(downloads, name);
    fs.writeFileSync(file, bytes);
    const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, 'button', 'Open file')]);
    await chooser.accept([file]);
  }
  async function keys(page, ...chord) {
    for (const key of chord) await page.keyboard.down(key);
    for (const key of chord.reverse()) await page.keyboard.up(key);
  }

  test('a Windows-1252 file: read as such and said so; converted, copied, saved and turned back to its own bytes', async () => {
    const page = await openPage();
    // Response.Write code gives back the markup as it stands.
    await click(page, 'radio', 'Response Write()');
    const bytes = win1252('<p class="x">caf\xe9 \x80 \x81 \x9d</p>\r\n<i>\xff</i>');
    await openFile(page, 'legacy.htm', bytes);
    await waitFor(page, DONE);
    assert.equal(await note(page), 'legacy.htm is not UTF-8: read as Windows-1252');
    assert.equal(await page.$eval('#code-page', (e) => e.value), 'windows-1252');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), (await decodeIn(page, bytes, 'windows-1252')).replace(/\r\n?/g, '\n'));
    const want = expected(bytes, { method: 'write' });
    assert.deepEqual(await codeBytes(page), want);
    const wantText = await decodeIn(page, want, 'windows-1252');
    assert.equal(await preview(page), wantText.replace(/\r\n/g, '\n'));
    await click(page, 'button', 'COPY CODE');
    await waitFor(page, 'The ASP code has been copied onto the clipboard');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, wantText);
    assert.ok(!copied.includes('\uFFFD'));
    const saved = await saveAndWait(page);
    assert.deepEqual(saved.bytes, want);
    // The code copied, turned back: the file's own bytes, line ends and all.
    await click(page, 'button', 'CLEAR');
    await click(page, 'button', 'Paste ASP Code as HTML');
    await waitFor(page, 'The HTML written by the ASP code has been pasted');
    assert.deepEqual(await boxBytes(page), bytes);
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    assert.deepEqual(await codeBytes(page), want);
    await page.close();
  });

  test('an edit of a Windows-1252 file keeps its bytes in Windows-1252; the sizes count those bytes', async (t) => {
    const page = await openPage();
    await openFile(page, 'edit.htm', win1252('<p>caf\xe9</p>'));
    await waitFor(page, DONE);
    await page.focus('#html-code');
    await page.keyboard.press('End');
    await page.keyboard.type('!');
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    assert.deepEqual(await codeBytes(page), expected(win1252('<p>caf\xe9</p>!'), {}));
    for (const [label, asks] of [['windows-1252', false], ['utf-8', true]]) {
      await t.test(`60,000 × é in ${label}: ${asks ? 'the 100,000 question' : 'no question'}`, async () => {
        await page.select('#code-page', label);
        await setBox(page, 'é'.repeat(60000));
        await click(page, 'button', 'CONVERT');
        if (asks) await answer(page, 'Yes');
        await waitFor(page, DONE);
        const bytes = label === 'utf-8' ? Buffer.from('é'.repeat(60000)) : win1252('\xe9'.repeat(60000));
        assert.deepEqual(await codeBytes(page), expected(bytes, {}));
      });
    }
    await page.close();
  });

  test('a character the code page cannot hold is refused with its place, never replaced', async (t) => {
    const page = await openPage();
    const table = [
      { page: 'windows-1252', text: '<p>\n  x Ω</p>', said: '"Ω" (U+03A9) at line 2, column 5, which Windows-1252' },
      { page: 'windows-1251', text: '€ ok 😀', said: '"😀" (U+1F600) at line 1, column 6, which Windows-1251' },
      { page: 'windows-1253', text: 'a\u0085', said: 'U+0085 at line 1, column 2, which Windows-1253' },
    ];
    for (const row of table) {
      await t.test(`${row.page}: ${row.said}`, async () => {
        await page.select('#code-page', row.page);
        await setBox(page, row.text);
        await click(page, 'button', 'CONVERT');
        await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
        assert.equal(await status(page), `Error - The HTML box holds ${row.said} cannot hold: choose another code page or remove it`);
        assert.deepEqual(await codeBytes(page), Buffer.alloc(0));
      });
    }
    await t.test('on the clipboard, for the way back', async () => {
      await page.select('#code-page', 'windows-1252');
      await setClipboard(page, '<% Response.Write("Ω") %>');
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
      assert.equal(await status(page), 'Error - The clipboard holds "Ω" (U+03A9) at line 1, column 20, ' +
        'which Windows-1252 cannot hold: choose another code page or remove it');
    });
    await page.close();
  });

  test('NUL: input holding one is refused as quillvane-cli refuses it; code that writes one is not pasted', async () => {
    const page = await openPage();
    await openFile(page, 'nul.htm', Buffer.from('<p>abc\0</p>'));
    await waitFor(page, 'Error - The input holds a NUL byte at offset 6');
    assert.deepEqual(await codeBytes(page), Buffer.alloc(0));
    await setBox(page, 'kept');
    await setClipboard(page, '<% Response.Write("a" & Chr(0)) %>');
    await click(page, 'button', 'Paste ASP Code as HTML');
    await waitFor(page, 'Error - The code writes a NUL byte');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), 'kept');
    await page.close();
  });

  test('Paste ASP Code as HTML and CLEAR are undone and redone, and the typing before them stays undoable', async () => {
    const page = await openPage();
    const box = () => page.evaluate(() => window.quillvanePage.htmlText());
    await page.click('#html-code');
    await page.keyboard.type('<p>a</p>');
    await setClipboard(page, '<% Response.Write("<b>") %>');
    await click(page, 'button', 'Paste ASP Code as HTML');
    await waitFor(page, 'The HTML written by the ASP code has been pasted');
    assert.equal(await box(), '<p>a</p><b>');
    await click(page, 'button', 'CLEAR');
    assert.equal(await box(), '');
    await page.focus('#html-code');
    await keys(page, 'Control', 'KeyZ');
    assert.equal(await box(), '<p>a</p><b>');
    await keys(page, 'Control', 'KeyZ');
    assert.equal(await box(), '<p>a</p>');
    await keys(page, 'Control', 'KeyZ');
    assert.notEqual(await box(), '<p>a</p>', 'the typing is undone too');
    // Redone: the typing (one step or a few), the paste, then CLEAR.
    for (let i = 0; i < 20 && (await box()) !== '<p>a</p><b>'; ++i) await keys(page, 'Control', 'Shift', 'KeyZ');
    assert.equal(await box(), '<p>a</p><b>');
    await keys(page, 'Control', 'Shift', 'KeyZ');
    assert.equal(await box(), '');
    // An opened file cleared and brought back converts from its own bytes again.
    const bytes = win1252('<p>\xe9</p>\n<br>\r');
    await openFile(page, 'undo.htm', bytes);
    await waitFor(page, DONE);
    await click(page, 'button', 'CLEAR');
    await page.focus('#html-code');
    await keys(page, 'Control', 'KeyZ');
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    assert.deepEqual(await codeBytes(page), expected(bytes, {}));
    await page.close();
  });

  test('a clipboard the browser does not let the page read: said so, with what to do', async () => {
    // A context of its own: no clipboard permission granted.
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready="true"]');
      await click(page, 'button', 'Paste ASP Code as HTML');
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
      assert.equal(await status(page), 'Error - The browser did not let the page read the clipboard (no permission, ' +
        'or its paste prompt was dismissed): press Ctrl+Shift+V in the HTML box instead, which needs no permission');
    } finally {
      await context.close();
    }
  });

  test('the folder form opened from disk says to open the single file or serve the folder', async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(buildDir, 'quillvane-web', 'index.html')).href);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
    assert.equal(await status(page), 'Error - This folder form only works from a web server: open quillvane.html, ' +
      'the single-file page, from disk, or serve this folder');
    await page.close();
  });

  test('"Saved as" names the file the browser wrote', async (t) => {
    const page = await openPage();
    const table = [
      ['<img src=x>.htm', '_img src=x_.asp'],
      ['a:b|c?.html', 'a_b_c_.asp'],
      ['report.final.htm', 'report.final.asp'],
    ];
    for (const [opened, written] of table) {
      await t.test(opened, async () => {
        await openFile(page, opened.replace(/[/]/g, '_'), Buffer.from('<p>x</p>'));
        await waitFor(page, DONE);
        const saved = await saveAndWait(page);
        assert.equal(saved.name, written);
        assert.equal(saved.status, `The ASP code has been saved as ${written}`);
      });
    }
    await page.close();
  });

  test('on a phone, CONVERT brings the preview into view', async () => {
    const page = await openPage({ viewport: { width: 375, height: 812 } });
    await setBox(page, '<p>x</p>');
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    const where = await page.$eval('#asp-code', (e) => {
      const r = e.getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: window.innerHeight };
    });
    assert.ok(where.top >= 0 && where.bottom <= where.height + 1, JSON.stringify(where));
    await page.close();
  });

  test('F1 and Help show the help page inside the page; a line says nothing leaves the machine', async () => {
    const page = await openPage();
    assert.match(await page.$eval('.privacy', (e) => e.textContent), /nothing you type, open or convert leaves it/);
    for (const open of [() => page.keyboard.press('F1'), () => click(page, 'button', 'Help')]) {
      await page.focus('#html-code');
      await open();
      await page.waitForSelector('#help[open]');
      assert.match(await page.$eval('#help', (e) => e.textContent), /Quillvane turns a block of HTML into VBScript/);
      assert.ok(await page.$(byName('dialog', 'Quillvane Help')));
      await page.evaluate(axeSource);
      const result = await page.evaluate(() => window.axe.run(document.getElementById('help')));
      assert.deepEqual(result.violations.map((v) => v.id), []);
      await page.keyboard.press('Escape');
      await page.waitForSelector('#help:not([open])');
    }
    assert.deepEqual(page.requests, [pageUrl]);
    await page.close();
  });
});

// The boxes as code views: coloured as the window colours them, line
// numbers on request, Tab in the HTML box, the page's bytes whatever the
// view does with line ends, and nothing the policy blocks.
describe('the page in chromium: the code view', () => {
  const waitFor = (page, text) => page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, text);
  // The classes of the coloured runs in a box, by their text.
  const colours = (page, id) => page.$eval(`#${id}`, (box) => {
    const runs = {};
    for (const e of box.querySelectorAll('[class*="cm-t-"]')) {
      runs[e.textContent] = runs[e.textContent] || e.className;
    }
    return runs;
  });

  test('both boxes coloured as the window colours them; the view\'s styles are not blocked', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.policyViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => {
        window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
      });
    });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
    await page.click('#html-code');
    await page.keyboard.type('<p class="a">x</p>');
    await page.keyboard.press('Enter');
    await page.keyboard.type('<!-- c -->');
    await page.click('#convert');
    await page.waitForFunction((d) => document.getElementById('status').textContent === d, {}, DONE);
    const html = await colours(page, 'html-code');
    assert.equal(html.p, 'cm-t-tag');
    assert.equal(html.class, 'cm-t-attribute');
    assert.equal(html['"a"'], 'cm-t-string');
    assert.equal(html['<!-- c -->'], 'cm-t-comment');
    const code = await colours(page, 'asp-code');
    assert.equal(code['<%'], 'cm-t-meta');
    assert.equal(code['%>'], 'cm-t-meta');
    assert.equal(code.Dim, 'cm-t-keyword');
    assert.equal(code._, 'cm-t-keyword');
    const strings = await page.$$eval('#asp-code .cm-t-string', (list) => list.map((e) => e.textContent).join(''));
    assert.match(strings, /<p class=""a"">x<\/p>.*<!-- c -->/);
    // The view's own rules are in (its layout works) and nothing was blocked.
    assert.equal(await page.$eval('.cm-editor', (e) => getComputedStyle(e).display), 'flex');
    assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
    const csp = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(csp, /style-src 'sha256-[^']+' 'nonce-[^']+'/);
    await page.close();
  });

  test('code without delimiters is coloured as VBScript', async () => {
    const page = await openPage();
    await setBox(page, '<b>x</b>');
    await page.click('#add-delimiters');
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    const code = await colours(page, 'asp-code');
    assert.equal(code.Dim, 'cm-t-keyword');
    await page.close();
  });

  test('line numbers on request, by the check box, in both boxes', async () => {
    const page = await openPage();
    await setBox(page, 'a\nb\nc');
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    const gutters = () => page.$$eval('.cm-lineNumbers', (list) => list.map((g) => g.closest('.code').id));
    assert.deepEqual(await gutters(), []);
    await page.click('#line-numbers');
    assert.deepEqual(await gutters(), ['html-box', 'asp-box']);
    const numbers = await page.$$eval('#html-box .cm-lineNumbers .cm-gutterElement', (list) =>
      list.filter((e) => e.style.visibility !== 'hidden').map((e) => e.textContent));
    assert.deepEqual(numbers, ['1', '2', '3']);
    // By keyboard: Space on the check box (its access key is Alt+M).
    await page.focus('#line-numbers');
    await page.keyboard.press('Space');
    assert.equal(await page.$eval('#line-numbers', (e) => e.checked), false);
    assert.deepEqual(await gutters(), []);
    await page.close();
  });

  test('Tab puts a tab in the HTML box; Esc then Tab, or Ctrl+M, moves on', async () => {
    const page = await openPage();
    await page.click('#html-code');
    await page.keyboard.type('a');
    await page.keyboard.press('Tab');
    await page.keyboard.type('b');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), 'a\tb');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'html-code');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'method-string');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'html-code');
    await page.keyboard.down('Control');
    await page.keyboard.press('m');
    await page.keyboard.up('Control');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'method-string');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), 'a\tb');
    await page.close();
  });

  test('the bytes are the page\'s: pasted line ends become CR LF, tabs stay, a code page\'s bytes stay', async (t) => {
    const page = await openPage();
    const cases = [
      // [pasted text, code page, the box's text, the bytes CONVERT hands on]
      ['a\r\nb', 'utf-8', 'a\nb', [97, 13, 10, 98]],
      ['a\rb\nc', 'utf-8', 'a\nb\nc', [97, 13, 10, 98, 13, 10, 99]],
      ['\tx\t', 'utf-8', '\tx\t', [9, 120, 9]],
      ['caf\u00e9\u20ac', 'windows-1252', 'caf\u00e9\u20ac', [99, 97, 102, 0xe9, 0x80]],
      ['caf\u00e9', 'utf-8', 'caf\u00e9', [99, 97, 102, 0xc3, 0xa9]],
    ];
    for (const [pasted, codePage, text, bytes] of cases) {
      await t.test(JSON.stringify([pasted, codePage]), async () => {
        await page.select('#code-page', codePage);
        await page.evaluate(() => window.quillvanePage.setHtml(''));
        await page.focus('#html-code');
        await page.$eval('#html-code', (box, p) => {
          const transfer = new DataTransfer();
          transfer.setData('text/plain', p);
          box.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
        }, pasted);
        assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), text);
        const given = await page.evaluate(() => Array.from(window.quillvanePage.boxBytes()));
        assert.deepEqual(given, bytes);
        await click(page, 'button', 'CONVERT');
        await waitFor(page, DONE);
        assert.deepEqual(await codeBytes(page), expected(Buffer.from(bytes), {}));
      });
    }
    await page.close();
  });

  test('an opened file\'s lone CR, CR LF and tabs reach the engine as they are, and come back after an undo', async () => {
    const page = await openPage();
    const bytes = [60, 98, 62, 13, 120, 13, 10, 9, 121, 10, 60, 47, 98, 62];
    await page.$eval('#html-code', (box, b) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(b)], 'ends.html'));
      box.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await waitFor(page, DONE);
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '<b>\nx\n\ty\n</b>');
    assert.deepEqual(await codeBytes(page), expected(Buffer.from(bytes), {}));
    await page.click('#html-code');
    await page.keyboard.down('Control');
    await page.keyboard.press('End');
    await page.keyboard.up('Control');
    await page.keyboard.type('!');
    assert.deepEqual(await page.evaluate(() => Array.from(window.quillvanePage.boxBytes())),
      [60, 98, 62, 13, 10, 120, 13, 10, 9, 121, 13, 10, 60, 47, 98, 62, 33]);
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    assert.deepEqual(await page.evaluate(() => Array.from(window.quillvanePage.boxBytes())), bytes);
    await page.close();
  });

  test('a large page\'s code is shown a screen at a time', async () => {
    const page = await openPage();
    // Under the size the first question asks about.
    const lines = Array.from({ length: 3000 }, (_, i) => `<p class="c${i}">${i}</p>`).join('\n');
    await setBox(page, lines);
    await click(page, 'button', 'CONVERT');
    await waitFor(page, DONE);
    const shown = await page.$$eval('#asp-code .cm-line', (list) => list.length);
    assert.ok(shown > 0 && shown < 500, `${shown} lines in the preview's document`);
    assert.deepEqual(await codeBytes(page), expected(Buffer.from(lines.replace(/\n/g, '\r\n')), {}));
    // The last line, reached by Ctrl+End, is coloured too.
    await page.focus('#asp-code');
    await page.keyboard.down('Control');
    await page.keyboard.press('End');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => Array.from(document.querySelectorAll('#asp-code .cm-t-meta'))
      .some((e) => e.textContent === '%>'));
    await page.close();
  });
});
