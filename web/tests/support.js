// SPDX-License-Identifier: GPL-3.0-or-later
// What the web tests share: where the builds are, the engine under node, and
// the conversion cases of tests/cases read as the native drivers read them.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const buildDir = path.resolve(process.env.QUILLVANE_WEB_BUILD || path.join(root, 'build-web'), 'web');
const referenceProgram = process.env.QUILLVANE_WEB_REFERENCE ||
  path.join(root, 'build-web-native', 'quillvane_web_reference');

function built(name) {
  const file = path.join(buildDir, name);
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing: build it first (cmake --preset web && cmake --build --preset web)`);
  }
  return file;
}

async function loadEngine() {
  const create = require(built('quillvane_engine.js'));
  const module = await create({ wasmBinary: fs.readFileSync(built('quillvane_engine.wasm')) });
  return require(path.join(root, 'web/src/engine.js')).wrap(module);
}

// ---- The case files (tests/cases/README.md) ------------------------------

function unescape(line) {
  let out = '';
  const bytes = [];
  for (let i = 0; i < line.length; ++i) {
    const c = line[i];
    if (c !== '\\') { bytes.push(c.charCodeAt(0)); continue; }
    const e = line[++i];
    if (e === 'r') bytes.push(13);
    else if (e === 'n') bytes.push(10);
    else if (e === 't') bytes.push(9);
    else if (e === '\\') bytes.push(92);
    else if (e === 'x') { bytes.push(parseInt(line.substr(i + 1, 2), 16)); i += 2; }
    else throw new Error(`unknown escape \\${e}`);
  }
  out = Buffer.from(bytes);
  return out;
}

// The options of a `with:` line's words, as the engine's driver reads them.
function optionsOf(words) {
  const o = {};
  for (const word of words.split(' ').filter(Boolean)) {
    const eq = word.indexOf('=');
    const key = eq < 0 ? word : word.slice(0, eq);
    const value = eq < 0 ? '' : unescape(word.slice(eq + 1)).toString('latin1');
    if (key === 'string') o.method = 'string';
    else if (key === 'write') o.method = 'write';
    else if (key === 'name') { o.useDefaultName = false; o.stringName = value; }
    else if (key === 'ignored-name') { o.stringName = value; }
    else if (key === 'width') { o.preserveLineBreaks = false; o.charsPerLine = Number(value); }
    else if (key === 'ignored-width') { o.charsPerLine = Number(value); }
    else if (key === 'strip' || key === 'ignored-strip') o.stripWhitespace = true;
    else if (key === 'no-delimiters') o.addDelimiters = false;
    else throw new Error(`unknown word ${word}`);
  }
  return o;
}

// Every case: {name, input (Buffer), runs: [{words, options, output (Buffer)
// or null, status}]}.
function loadCases() {
  const casesDir = path.join(root, 'tests/cases');
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.name.endsWith('.case')) files.push(full);
    }
  };
  walk(casesDir);
  files.sort();
  return files.map((file) => {
    const lines = fs.readFileSync(file, 'latin1').split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const c = { name: path.relative(casesDir, file), input: [], runs: [] };
    let part = 'header';
    let group = [];
    let result = null;
    const endGroup = () => {
      for (const run of group) Object.assign(run, result);
      group = [];
      result = null;
    };
    for (const line of lines) {
      if (part === 'header') {
        if (line === 'input:') part = 'input';
      } else if (line === 'with:' || line.startsWith('with: ')) {
        if (part === 'output' || part === 'stop') endGroup();
        const words = line.slice(5).trim();
        const run = { words, options: optionsOf(words), output: null, status: null };
        c.runs.push(run);
        group.push(run);
        part = 'with';
      } else if (part === 'input') {
        c.input.push(unescape(line));
      } else if (part === 'with' && line === 'output:') {
        result = { output: [], status: null };
        part = 'output';
      } else if (part === 'with' && line.startsWith('status:')) {
        result = { output: null, status: unescape(line.slice(8)).toString('latin1') };
        part = 'stop';
      } else if (part === 'output') {
        result.output.push(unescape(line));
      }
    }
    endGroup();
    c.input = Buffer.concat(c.input);
    for (const run of c.runs) if (run.output) run.output = Buffer.concat(run.output);
    return c;
  });
}

module.exports = { root, buildDir, referenceProgram, built, loadEngine, loadCases };

// Serves `folder` on 127.0.0.1 (a free port) as a static web host would;
// resolves to {url, close}.
function serveFolder(folder) {
  const http = require('node:http');
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

module.exports.serveFolder = serveFolder;
