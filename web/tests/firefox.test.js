// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's firefox-esr, headless, driven by puppeteer-core over
// WebDriver BiDi: loading from file:// with no other request, typed text
// and its bytes, a size question answered both ways, hostile input, and
// axe-core in both themes; a Windows-1252 file and the clipboard's wait;
// the code view's colours, Tab and line ends.
// firefox-esr is part of the web stage's packages: without it the suite
// fails, naming what to install.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const puppeteer = require('puppeteer-core');
const { built, loadEngine } = require('./support.js');

const firefox = process.env.QUILLVANE_FIREFOX || '/usr/bin/firefox-esr';
const pageUrl = pathToFileURL(built('quillvane.html')).href;
const DONE = 'Done. Click Copy Code to copy the code to the clipboard';

describe('the page in firefox-esr', () => {
  let browser;
  let engine;
  before(async () => {
    assert.ok(fs.existsSync(firefox), `${firefox} is missing: install firefox-esr (scripts/setup.sh, quillvane_install_web)`);
    engine = await loadEngine();
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true });
  });
  after(async () => { if (browser) await browser.close(); });

  async function openPage() {
    const page = await browser.newPage();
    page.requests = [];
    page.on('request', (request) => page.requests.push(request.url()));
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
    return page;
  }
  const status = (page) => page.$eval('#status', (e) => e.textContent);
  const codeBytes = async (page) => Buffer.from(await page.evaluate(() => Array.from(window.quillvanePage.codeBytes())));
  const waitStatus = (page, text) => page.waitForFunction((t) => document.getElementById('status').textContent === t, {}, text);

  test('typed text converts to the engine\'s bytes; nothing but the page is loaded', async () => {
    const page = await openPage();
    await page.click('#html-code');
    await page.keyboard.type('<p>"a"</p>');
    await page.keyboard.press('Enter');
    await page.keyboard.type('<i>é</i> ');
    await page.click('#convert');
    await waitStatus(page, DONE);
    assert.deepEqual(await codeBytes(page), Buffer.from(engine.convert('<p>"a"</p>\r\n<i>é</i> ', {}).code));
    // Firefox reports no request for a file:// load: any request here is one too many.
    assert.deepEqual(page.requests.filter((url) => url !== pageUrl), []);
    await page.close();
  });

  test('a size question answered No, then Yes', async () => {
    const page = await openPage();
    await page.evaluate(() => window.quillvanePage.setHtml('a'.repeat(100001)));
    for (const [answer, want] of [['#message-no', ''], ['#message-yes', DONE]]) {
      await page.click('#convert');
      await page.waitForSelector('#message[open]');
      await page.click(answer);
      await waitStatus(page, want);
    }
    assert.ok((await codeBytes(page)).length > 100001);
    await page.close();
  });

  test('hostile input is text, never run; axe-core finds nothing', async () => {
    const page = await openPage();
    const hostile = '</textarea><script>window.pwned = 1</script><img src=x onerror="window.pwned = 2">';
    await page.evaluate((t) => window.quillvanePage.setHtml(t), hostile);
    await page.click('#convert');
    await waitStatus(page, DONE);
    assert.deepEqual(await codeBytes(page), Buffer.from(engine.convert(hostile, {}).code));
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    // Firefox reports no request for a file:// load: any request here is one too many.
    assert.deepEqual(page.requests.filter((url) => url !== pageUrl), []);
    await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    const result = await page.evaluate(() => window.axe.run(document).then((r) => r.violations.map((v) => v.id)));
    assert.deepEqual(result, []);
    await page.close();
  });

  test('dark theme: the system\'s preference is followed; axe-core finds nothing', async () => {
    // Over WebDriver BiDi the media feature cannot be emulated: a browser
    // of its own, told that content prefers dark.
    const dark = await puppeteer.launch({
      browser: 'firefox', executablePath: firefox, headless: true,
      extraPrefsFirefox: { 'layout.css.prefers-color-scheme.content-override': 0 },
    });
    try {
      const page = await dark.newPage();
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready="true"]');
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(30, 30, 30)');
      await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
      const result = await page.evaluate(() => window.axe.run(document).then((r) => r.violations.map((v) => v.id)));
      assert.deepEqual(result, []);
    } finally {
      await dark.close();
    }
  });

  test('a Windows-1252 file dropped on the box: read as such, edited and converted in its own bytes', async () => {
    const page = await openPage();
    const bytes = [60, 112, 62, 99, 97, 102, 0xe9, 0x80, 60, 47, 112, 62];  // <p>café€</p>
    await page.$eval('#html-code', (box, b) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(b)], 'legacy.htm'));
      box.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bytes);
    await waitStatus(page, DONE);
    assert.equal(await page.$eval('#code-page-note', (e) => e.textContent), 'legacy.htm is not UTF-8: read as Windows-1252');
    assert.equal(await page.evaluate(() => window.quillvanePage.htmlText()), '<p>café€</p>');
    assert.deepEqual(await codeBytes(page), Buffer.from(engine.convert(Buffer.from(bytes), {}).code));
    await page.click('#html-code');
    await page.keyboard.press('End');
    await page.keyboard.type('Ω');
    await page.click('#convert');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
    assert.equal(await status(page), 'Error - The HTML box holds "Ω" (U+03A9) at line 1, column 13, ' +
      'which Windows-1252 cannot hold: choose another code page or remove it');
    await page.close();
  });

  test('Paste ASP Code as HTML says at once that it is reading the clipboard', async () => {
    const page = await openPage();
    // The read may wait for the browser's paste prompt: the status says so
    // before the read ends, whatever the read's answer.
    await page.evaluate(() => {
      window.quillvaneSeen = [];
      new MutationObserver(() => window.quillvaneSeen.push(document.getElementById('status').textContent))
        .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
    });
    await page.click('#paste-asp');
    await page.waitForFunction(() => window.quillvaneSeen.length > 0);
    assert.match((await page.evaluate(() => window.quillvaneSeen))[0], /^Reading the clipboard: if the browser shows a Paste prompt, choose Paste/);
    await page.close();
  });

  test('CLEAR is undone with Ctrl+Z and redone with Ctrl+Shift+Z', async () => {
    const page = await openPage();
    const box = () => page.evaluate(() => window.quillvanePage.htmlText());
    await page.click('#html-code');
    await page.keyboard.type('<p>a</p>');
    await page.click('#clear');
    assert.equal(await box(), '');
    await page.focus('#html-code');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    assert.equal(await box(), '<p>a</p>');
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    assert.equal(await box(), '');
    await page.close();
  });

  test('the code view: coloured, its styles not blocked, Tab a tab, Esc then Tab moves on', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.policyViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.policyViolations.push(e.violatedDirective));
    });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
    await page.click('#html-code');
    await page.keyboard.type('<p class="a">');
    await page.keyboard.press('Tab');
    await page.keyboard.type('x</p>');
    await page.keyboard.press('Enter');
    await page.keyboard.type('y');
    assert.deepEqual(await page.evaluate(() => Array.from(window.quillvanePage.boxBytes())),
      Array.from(Buffer.from('<p class="a">\tx</p>\r\ny')));
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'method-string');
    await page.click('#convert');
    await waitStatus(page, DONE);
    const classes = await page.$$eval('[class*="cm-t-"]', (list) => [...new Set(list.map((e) => e.className))].sort());
    for (const name of ['cm-t-attribute', 'cm-t-keyword', 'cm-t-meta', 'cm-t-string', 'cm-t-tag']) {
      assert.ok(classes.includes(name), `no ${name} in ${classes}`);
    }
    assert.equal(await page.$eval('.cm-editor', (e) => getComputedStyle(e).display), 'flex');
    assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
    await page.close();
  });
});
