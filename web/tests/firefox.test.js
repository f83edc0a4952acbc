// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's firefox-esr, headless, driven by puppeteer-core over
// WebDriver BiDi: loading from file:// with no other request, typed text
// and its bytes, a size question answered both ways, hostile input, and
// axe-core in both themes. Skipped, saying so, when firefox-esr is not
// installed (test.sh's web stage installs it).
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const puppeteer = require('puppeteer-core');
const { built, loadEngine } = require('./support.js');

const firefox = process.env.QUILLVANE_FIREFOX || '/usr/bin/firefox-esr';
const present = fs.existsSync(firefox);
const pageUrl = pathToFileURL(built('quillvane.html')).href;
const DONE = 'Done. Click Copy Code to copy the code to the clipboard';

describe('the page in firefox-esr', { skip: present ? false : `${firefox} is not installed` }, () => {
  let browser;
  let engine;
  before(async () => {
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
    await page.$eval('#html-code', (e) => { e.value = 'a'.repeat(100001); });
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
    await page.$eval('#html-code', (e, t) => { e.value = t; }, hostile);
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
});
