// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/screenshot-web.png and docs/screenshot-web-dark.png: the page in
// headless chromium after converting a small page.
//   node web/tools/screenshot.js
'use strict';
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');
const { built, root } = require('../tests/support.js');

const markup = [
  '<table class="orders">',
  '  <tr><th>Order</th><th>Status</th></tr>',
  '  <tr><td>1024</td><td>"Shipped"</td></tr>',
  '</table>',
].join('\n');

async function main() {
  const browser = await puppeteer.launch({
    executablePath: process.env.QUILLVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox', '--disable-gpu'],
  });
  try {
    for (const [theme, file] of [['light', 'screenshot-web.png'], ['dark', 'screenshot-web-dark.png']]) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1000, height: 760 });
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
      await page.goto(pathToFileURL(built('quillvane.html')).href);
      await page.waitForSelector('html[data-ready="true"]');
      await page.$eval('#html-code', (box, text) => { box.value = text; }, markup);
      await page.click('#convert');
      await page.waitForFunction(() => document.getElementById('asp-code').value !== '');
      await page.screenshot({ path: path.join(root, 'docs', file) });
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
