// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's figures (a benchmark, not a test: nothing here
// fails on a number). Needs the web build and the native bench program:
//   cmake --build --preset web
//   cmake -S web/bench -B build-web-native && cmake --build build-web-native
//   node web/bench/run.js [runs]
// Prints, for the 490 KB benchmark pages: forward and way back in
// WebAssembly under node next to the native engine, each the shortest of
// `runs` runs in one process, and their ratio; the page from opening to
// ready in headless chromium; CONVERT of each 490 KB page until the
// preview (the code view) has painted, next to the engine's own call in
// the same page and the code view's painting alone; scrolling the preview
// holding about 650 KB of code; and the size of the single file, raw and
// gzipped, printed in the same run.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');
const { built, buildDir, loadEngine, root, serveFolder } = require('../tests/support.js');

const runs = Number(process.argv[2] || 20);
const nativeProgram = path.join(root, 'build-web-native', 'quillvane_web_bench_native');

function shortest(count, work) {
  let best = Infinity;
  for (let i = 0; i < count; ++i) {
    const start = process.hrtime.bigint();
    work();
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  }
  return best;
}

async function engineFigures(folder) {
  const native = {};
  for (const line of execFileSync(nativeProgram, [folder, String(runs)]).toString().trim().split('\n')) {
    const [page, direction, ms, bytes] = line.split(' ');
    native[`${page} ${direction}`] = { ms: Number(ms), bytes: Number(bytes) };
  }
  const engine = await loadEngine();
  console.log('page              direction            native ms  wasm ms  ratio');
  for (const page of ['sample', 'sample-one-line', 'dense']) {
    const html = fs.readFileSync(path.join(folder, `${page}.html`));
    let code;
    const forward = shortest(runs, () => { code = engine.convert(html, {}, [true, true]).code; });
    let back;
    const reverse = shortest(runs, () => { back = engine.reverse(code); });
    if (code.length !== native[`${page} forward`].bytes || !back.ok ||
        back.bytes.length !== native[`${page} reverse`].bytes) {
      throw new Error(`${page}: the WebAssembly build's bytes differ from the native engine's`);
    }
    // The module's own call, without copying the bytes in and out.
    const module = engine.module;
    const at = module._malloc(html.length);
    module.HEAPU8.set(html, at);
    const answers = module._malloc(2);
    module.HEAPU8.set([1, 1], answers);
    const call = shortest(runs, () => module._qv_convert(at, html.length, 0, 1, 0, 0, 1, 75, 0, 1, answers, 2));
    const codeAt = module._malloc(code.length);
    module.HEAPU8.set(code, codeAt);
    const callBack = shortest(runs, () => module._qv_reverse(codeAt, code.length));
    for (const p of [at, answers, codeAt]) module._free(p);
    for (const [direction, ms] of [['forward', forward], ['reverse', reverse],
      ['forward (call alone)', call], ['reverse (call alone)', callBack]]) {
      const n = native[`${page} ${direction.split(' ')[0]}`].ms;
      console.log(`${page.padEnd(17)} ${direction.padEnd(20)} ${n.toFixed(2).padStart(9)} ` +
                  `${ms.toFixed(2).padStart(8)}  ${(ms / n).toFixed(2)}`);
    }
  }
}

async function pageFigures(folder) {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    executablePath: process.env.QUILLVANE_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox', '--disable-gpu'],
  });
  try {
    const page = await browser.newPage();
    const openToReady = async (label, url) => {
      const ready = [];
      for (let i = 0; i < Math.min(runs, 10); ++i) {
        await page.goto(url);
        await page.waitForSelector('html[data-ready="true"]');
        ready.push(await page.evaluate(() => performance.getEntriesByName('quillvane-ready')[0].startTime));
      }
      ready.sort((a, b) => a - b);
      console.log(`${label}: open to ready shortest ${ready[0].toFixed(1)} ms, ` +
                  `median ${ready[Math.floor(ready.length / 2)].toFixed(1)} ms (${ready.length} loads)`);
    };
    await openToReady('quillvane.html from file://', pathToFileURL(built('quillvane.html')).href);
    const single = await serveFolder(buildDir);
    const split = await serveFolder(path.join(buildDir, 'quillvane-web'));
    try {
      await openToReady('quillvane.html served', `${single.url}quillvane.html`);
      await openToReady('quillvane-web/ served', split.url);
    } finally {
      await single.close();
      await split.close();
    }
    const url = pathToFileURL(built('quillvane.html')).href;
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');

    // CONVERT (the answer Yes to its question) until painted, next to the
    // engine's call on the same bytes in this page and to the code view
    // given the same code alone (after an empty one has painted).
    for (const name of ['sample', 'sample-one-line']) {
      const html = fs.readFileSync(path.join(folder, `${name}.html`), 'latin1');
      await page.evaluate((text) => window.quillvanePage.setHtml(text), html);
      let convert = Infinity;
      let inPlace = Infinity;
      let call = Infinity;
      let alone = Infinity;
      for (let i = 0; i < Math.min(runs, 8); ++i) {
        await page.click('#convert');
        await page.waitForSelector('#message[open]');
        // Until the code is in the view's document (the mark), and until
        // the frame that shows it has been painted.
        const times = await page.evaluate(async () => {
          const waitPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
          const start = performance.now();
          performance.clearMarks('quillvane-converted');
          document.getElementById('message-yes').click();
          while (performance.getEntriesByName('quillvane-converted').length === 0) {
            await new Promise((r) => setTimeout(r, 0));
          }
          const placed = performance.getEntriesByName('quillvane-converted')[0].startTime - start;
          await waitPaint();
          return { placed, painted: performance.now() - start };
        });
        convert = Math.min(convert, times.painted);
        inPlace = Math.min(inPlace, times.placed);
        const timing = await page.evaluate(async () => {
          const waitPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
          const p = window.quillvanePage;
          const bytes = p.boxBytes();
          const start = performance.now();
          p.convertBytes(bytes);
          const engineMs = performance.now() - start;
          p.showCode(new Uint8Array(0));
          await waitPaint();
          const code = p.codeBytes();
          const shown = performance.now();
          p.showCode(code);
          await waitPaint();
          return { engineMs, paintMs: performance.now() - shown };
        });
        call = Math.min(call, timing.engineMs);
        alone = Math.min(alone, timing.paintMs);
      }
      console.log(`${name}: CONVERT until the code is in the view ${inPlace.toFixed(1)} ms, until painted ` +
                  `${convert.toFixed(1)} ms; the engine's call in the page ${call.toFixed(1)} ms ` +
                  `(painted / call ${(convert / call).toFixed(2)}); the code view alone until painted ${alone.toFixed(1)} ms`);
    }


    // The preview holding the code of the multi-line page (about 650 KB):
    // scrolling it a screen at a time, each step until painted.
    const sample = fs.readFileSync(path.join(folder, 'sample.html'));
    const code = Buffer.from((await loadEngine()).convert(sample, {}, [true, true]).code).toString('latin1');
    const steps = await page.evaluate(async (text) => {
      const waitPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      window.quillvanePage.showCode(new Uint8Array([...text].map((c) => c.charCodeAt(0))));
      const preview = document.querySelector('#asp-box .cm-scroller');
      await waitPaint();
      const times = [];
      for (let i = 0; i < 40; ++i) {
        const start = performance.now();
        preview.scrollTop += preview.clientHeight;
        await waitPaint();
        times.push(performance.now() - start);
      }
      times.sort((a, b) => a - b);
      return { median: times[20], longest: times[39] };
    }, code);
    console.log(`preview of ${code.length} bytes: a screen's scroll until painted, median ` +
                `${steps.median.toFixed(1)} ms, longest ${steps.longest.toFixed(1)} ms (40 steps)`);
  } finally {
    await browser.close();
  }
}

function sizeFigures() {
  const single = fs.readFileSync(built('quillvane.html'));
  const wasm = fs.readFileSync(built('quillvane_engine.wasm'));
  console.log(`quillvane.html: ${single.length} bytes, ${zlib.gzipSync(single, { level: 9 }).length} gzipped; ` +
              `the .wasm alone ${wasm.length} bytes, ${zlib.gzipSync(wasm, { level: 9 }).length} gzipped`);
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillvane-web-bench-'));
  try {
    await engineFigures(folder);
    await pageFigures(folder);
    sizeFigures();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
