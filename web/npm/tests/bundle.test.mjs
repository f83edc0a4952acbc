// SPDX-License-Identifier: GPL-3.0-or-later
// The package through a bundler into a browser: consumer/browser.js bundled
// by esbuild in the scratch folder, the .wasm copied beside the bundle (where
// new URL(..., import.meta.url) finds it), served, and run in headless
// chromium; its results equal the package's under node.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import * as esbuild from 'esbuild';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const { serveFolder } = require('../../tests/support.js');
const scratch = process.env.QUILLVANE_PACKAGE_SCRATCH;
assert.ok(scratch, 'QUILLVANE_PACKAGE_SCRATCH names no folder: run check_package.sh');

test('an esbuild bundle runs in chromium and gives the bytes node gives', async () => {
  const out = path.join(scratch, 'out');
  await esbuild.build({
    entryPoints: [path.join(scratch, 'browser.js')], absWorkingDir: scratch,
    bundle: true, format: 'esm', platform: 'browser', outdir: out, logLevel: 'warning',
  });
  const bundle = fs.readFileSync(path.join(out, 'browser.js'), 'utf8');
  assert.doesNotMatch(bundle, /node:fs|readFile\(/, 'node\'s file system reached the browser bundle');
  fs.copyFileSync(path.join(scratch, 'index.html'), path.join(out, 'index.html'));
  fs.copyFileSync(path.join(scratch, 'node_modules/quillvane/dist/quillvane.wasm'), path.join(out, 'quillvane.wasm'));

  const html = '<table>\n  <tr><td class="a">"x" & y</td></tr>\n</table>\n';
  const node = await import(pathToFileURL(path.join(scratch, 'entry.mjs')).href);
  const forward = await node.convert(html, { method: 'write' });

  const server = await serveFolder(out);
  const browser = await puppeteer.launch({
    executablePath: process.env.QUILLVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox'],
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof window.quillvaneRun === 'function', { timeout: 120000 });
    const got = await page.evaluate((input) => window.quillvaneRun(input), html);
    assert.deepEqual(errors, []);
    assert.equal(got.code, forward.code);
    assert.equal(got.status, forward.status);
    assert.equal(got.markup, (await node.reverse(forward.code)).markup);
    assert.match(got.refusal.message, /a\.inc/);
  } finally {
    await browser.close();
    await server.close();
  }
});
