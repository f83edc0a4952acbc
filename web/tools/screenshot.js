// SPDX-License-Identifier: GPL-3.0-or-later
// Takes docs/screenshot-web.png and docs/screenshot-web-dark.png: the page in
// headless chromium after typing a small page into the HTML box and
// converting it, with line numbers shown. With a folder argument it takes
// the same at 375 pixels wide (a phone) into that folder as well.
//   node web/tools/screenshot.js [phone-folder]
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
    const shots = [
      ['light', { width: 1000, height: 760 }, path.join(root, 'docs', 'screenshot-web.png')],
      ['dark', { width: 1000, height: 760 }, path.join(root, 'docs', 'screenshot-web-dark.png')],
    ];
    if (process.argv[2]) {
      for (const theme of ['light', 'dark']) {
        shots.push([theme, { width: 375, height: 812 }, path.join(process.argv[2], `screenshot-web-phone-${theme}.png`)]);
      }
    }
    for (const [theme, viewport, file] of shots) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
      await page.goto(pathToFileURL(built('quillvane.html')).href);
      await page.waitForSelector('html[data-ready="true"]');
      await page.click('#html-code');
      for (const [i, line] of markup.split('\n').entries()) {
        if (i > 0) await page.keyboard.press('Enter');
        await page.keyboard.type(line);
      }
      await page.click('#line-numbers');
      await page.click('#convert');
      await page.waitForFunction(() => window.quillvanePage.codeBytes().length > 0);
      await page.screenshot({ path: file });
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
