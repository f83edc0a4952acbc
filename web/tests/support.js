// SPDX-License-Identifier: GPL-3.0-or-later
// What the web tests share: where the builds are, the engine under node, and
// the case files of tests/cases (both ways) read as the native drivers read
// them.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const buildDir = path.resolve(process.env.QUILLVANE_WEB_BUILD || path.join(root, 'build-web'), 'web');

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
// One reader of both kinds, as strict as the native one
// (tests/support/conversion_case.cpp, reverse_case.cpp): a malformed file is
// refused with its line and why, with the same words.

class CaseError extends Error {}

const isPlain = (c) => c >= 0x20 && c < 0x7f;
const hexDigit = (c) => /^[0-9a-fA-F]$/.test(c) ? parseInt(c, 16) : -1;

// One line of escaped text as bytes; throws a CaseError's reason.
function unescapeLine(line) {
  if (line.endsWith(' ') || line.endsWith('\t')) throw new CaseError('a space or tab ends the line; write it \\x20 or \\t');
  const bytes = [];
  for (let i = 0; i < line.length; ++i) {
    const c = line.charCodeAt(i);
    if (!isPlain(c)) throw new CaseError('a raw byte outside printable ASCII; write it \\xNN');
    if (line[i] !== '\\') { bytes.push(c); continue; }
    if (i + 1 >= line.length) throw new CaseError('a backslash ends the line');
    const e = line[++i];
    if (e === 'r') bytes.push(13);
    else if (e === 'n') bytes.push(10);
    else if (e === 't') bytes.push(9);
    else if (e === '\\') bytes.push(92);
    else if (e === 'x') {
      const hi = hexDigit(line[i + 1] || '');
      const lo = hexDigit(line[i + 2] || '');
      if (hi < 0 || lo < 0) throw new CaseError('\\x needs two hexadecimal digits');
      bytes.push(hi * 16 + lo);
      i += 2;
    } else {
      throw new CaseError(`unknown escape \\${e}`);
    }
  }
  return Buffer.from(bytes);
}

// The value after "key:" at `colon`: nothing, or one space and the text.
function valueAfterColon(line, colon) {
  let raw = line.slice(colon + 1);
  if (raw !== '') {
    if (raw[0] !== ' ') throw new CaseError("expected one space after ':'");
    raw = raw.slice(1);
  }
  return unescapeLine(raw);
}

// A whole number as the native reader takes it (std::from_chars to int32_t).
const isInt32 = (text) => /^-?[0-9]+$/.test(text) && Number(text) >= -2147483648 && Number(text) <= 2147483647;

const isWithLine = (line) => line === 'with:' || line.startsWith('with: ');
const isKeyLine = (line) => ['with:', 'include:', 'writes:', 'refused:'].some((k) => line.startsWith(k));

// Splits a `with:` line's words; calls take(key, value) for each.
function eachWord(words, valued, take) {
  const seen = new Set();
  if (words === '') return;
  for (const word of words.split(' ')) {
    if (word === '') throw new CaseError('one space between words');
    const eq = word.indexOf('=');
    const key = eq < 0 ? word : word.slice(0, eq);
    const kind = key === 'string' || key === 'write' ? 'method' : key;
    const value = eq < 0 ? null : unescapeLine(word.slice(eq + 1)).toString('latin1');
    if (seen.has(kind)) throw new CaseError(`'${kind}' given twice`);
    seen.add(kind);
    take(key, value, valued(key));
  }
}

// The binding's options for a conversion case's words (the window's
// defaults where a word is not given).
function optionsOf(words) {
  const o = { method: 'string', useDefaultName: true, stringName: '', preserveLineBreaks: true,
    charsPerLine: 75, stripWhitespace: false, addDelimiters: true };
  const has = {};
  const valued = (key) => ['name', 'width', 'ignored-name', 'ignored-width'].includes(key);
  eachWord(words, valued, (key, value, wantsValue) => {
    if (wantsValue !== (value !== null)) {
      throw new CaseError(wantsValue ? `'${key}' needs '=' and a value` : `'${key}' takes no value`);
    }
    if ((key === 'width' || key === 'ignored-width') && !isInt32(value)) {
      throw new CaseError(`'${key}' needs a whole number`);
    }
    has[key] = true;
    if (key === 'string') o.method = 'string';
    else if (key === 'write') o.method = 'write';
    else if (key === 'name') { o.useDefaultName = false; o.stringName = value; }
    else if (key === 'ignored-name') o.stringName = value;
    else if (key === 'width') { o.preserveLineBreaks = false; o.charsPerLine = Number(value); }
    else if (key === 'ignored-width') o.charsPerLine = Number(value);
    else if (key === 'strip' || key === 'ignored-strip') o.stripWhitespace = true;
    else if (key === 'no-delimiters') o.addDelimiters = false;
    else throw new CaseError(`unknown word '${key}'`);
  });
  if (has.name && has['ignored-name']) throw new CaseError("'name' and 'ignored-name' both given");
  if (has.width && has['ignored-width']) throw new CaseError("'width' and 'ignored-width' both given");
  if (has.strip && !has.width) throw new CaseError("'strip' goes with 'width'");
  if (has['ignored-strip'] && has.width) throw new CaseError("'ignored-strip' goes with kept line breaks");
  return o;
}

// Reads `text` line by line with `step(line)`; a CaseError becomes
// "NAME:LINE: why". `finish()` is called at the end, one line past the last.
function readLines(text, name, step, finish) {
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  let number = 0;
  try {
    for (const line of lines) { ++number; step(line); }
    ++number;
    finish();
  } catch (e) {
    if (e instanceof CaseError) throw new Error(`${name}:${number}: ${e.message}`);
    throw e;
  }
}

// A conversion case: {name, input (Buffer), runs: [{words, options, output
// (Buffer) or null, status, exit}]}.
function parseCase(text, name) {
  const c = { name, input: [], runs: [] };
  let part = 'header';
  let group = [];
  let result = null;
  let hasExit = false;
  const endGroup = () => {
    for (const run of group) Object.assign(run, result);
    group = [];
    result = null;
    hasExit = false;
  };
  readLines(text, name, (line) => {
    if (part === 'header') {
      if (line === 'input:') part = 'input';
      else if (line !== '' && line[0] !== '#') throw new CaseError("expected a '#' comment or 'input:'");
    } else if (isWithLine(line)) {
      if (part === 'stop' && !hasExit) throw new CaseError("'status:' needs an 'exit:' line");
      if (part === 'output' || part === 'stop') endGroup();
      const words = line.slice(line === 'with:' ? 5 : 6);
      const run = { words, options: optionsOf(words), output: null, status: null, exit: 0 };
      const key = JSON.stringify(run.options);
      const same = c.runs.find((other) => JSON.stringify(other.options) === key);
      if (same) throw new CaseError(`the same options as 'with: ${same.words}'`);
      c.runs.push(run);
      group.push(run);
      part = 'with';
    } else if (part === 'input') {
      c.input.push(unescapeLine(line));
    } else if (part === 'output') {
      result.output.push(unescapeLine(line));
    } else if (part === 'with') {
      if (line === 'output:') {
        result = { output: [], status: null, exit: 0 };
        part = 'output';
      } else if (line.startsWith('status:')) {
        result = { output: null, status: valueAfterColon(line, 6).toString('latin1'), exit: 0 };
        part = 'stop';
      } else {
        throw new CaseError("after 'with:' lines, 'output:' or 'status:'");
      }
    } else if (line !== '') {  // part === 'stop'
      if (!line.startsWith('exit:') || hasExit) throw new CaseError("expected 'exit:' or 'with:'");
      const value = valueAfterColon(line, 4).toString('latin1');
      if (!isInt32(value) || Number(value) === 0) throw new CaseError("'exit:' needs a non-zero number");
      result.exit = Number(value);
      hasExit = true;
    }
  }, () => {
    if (part === 'header') throw new CaseError("no 'input:' line");
    if (part === 'input') throw new CaseError("no 'with:' line");
    if (part === 'with') throw new CaseError("'with:' lines without 'output:' or 'status:'");
    if (part === 'stop' && !hasExit) throw new CaseError("'status:' needs an 'exit:' line");
    endGroup();
  });
  c.input = Buffer.concat(c.input);
  for (const run of c.runs) if (run.output) run.output = Buffer.concat(run.output);
  return c;
}

// A case of the way back: {name, source (Buffer), includes: [[name,
// Buffer]], variable, parentPaths, fromFile, readsFiles, writes (Buffer) or
// null, file, line, column, message}.
function parseReverseCase(text, name) {
  const c = { name, source: [], includes: [], hasWith: false, variable: null, parentPaths: false, fromFile: false,
    writes: null, file: '', line: 0, column: 0, message: '' };
  let part = 'header';
  let into = c.source;
  readLines(text, name, (line) => {
    if (part === 'header') {
      if (line === 'source:') part = 'source';
      else if (line !== '' && line[0] !== '#') throw new CaseError("expected a '#' comment or 'source:'");
      return;
    }
    if (part === 'message') throw new CaseError("nothing follows the 'message:' line");
    if (part === 'refused') {
      if (!line.startsWith('message:')) throw new CaseError("'refused:' needs a 'message:' line");
      c.message = valueAfterColon(line, 7).toString('utf8');
      part = 'message';
      return;
    }
    if ((part === 'source' || part === 'include' || part === 'writes') && !isKeyLine(line)) {
      into.push(unescapeLine(line));
      return;
    }
    if (part === 'writes') throw new CaseError('nothing follows the written bytes');
    if (line.startsWith('include:')) {
      if (part === 'with') throw new CaseError("'include:' comes before 'with:'");
      const file = valueAfterColon(line, 7).toString('latin1');
      if (file === '') throw new CaseError("'include:' needs the file's name");
      if (file === 'page.asp') throw new CaseError(`'${file}' is the source's own name`);
      if (c.includes.some(([other]) => other === file)) throw new CaseError(`'${file}' given twice`);
      into = [];
      c.includes.push([file, into]);
      part = 'include';
    } else if (isWithLine(line)) {
      if (c.hasWith) throw new CaseError("one 'with:' line");
      c.hasWith = true;
      eachWord(line.slice(line === 'with:' ? 5 : 6), (key) => key === 'name', (key, value, wantsValue) => {
        if (!['name', 'parent-paths', 'from-file'].includes(key)) throw new CaseError(`unknown word '${key}'`);
        if (wantsValue !== (value !== null)) {
          throw new CaseError(wantsValue ? `'${key}' needs '=' and a value` : `'${key}' takes no value`);
        }
        if (key === 'name') c.variable = value;
        else if (key === 'parent-paths') c.parentPaths = true;
        else c.fromFile = true;
      });
      part = 'with';
    } else if (line === 'writes:') {
      into = [];
      c.writes = into;
      part = 'writes';
    } else if (line.startsWith('refused: ')) {
      const m = /^refused: ([1-9][0-9]*):([1-9][0-9]*)(.*)$/.exec(line);
      if (!m) throw new CaseError("'refused:' needs LINE:COLUMN (whole numbers from 1)");
      c.line = Number(m[1]);
      c.column = Number(m[2]);
      if (m[3] !== '') {
        if (!m[3].startsWith(' in ') || m[3].length === 4) throw new CaseError("after LINE:COLUMN, ' in ' and the file's name");
        c.file = unescapeLine(m[3].slice(4)).toString('utf8');
      }
      part = 'refused';
    } else {
      throw new CaseError("expected 'include:', 'with:', 'writes:' or 'refused: LINE:COLUMN'");
    }
  }, () => {
    if (part === 'header') throw new CaseError("no 'source:' line");
    if (part === 'refused') throw new CaseError("'refused:' needs a 'message:' line");
    if (part !== 'writes' && part !== 'message') throw new CaseError("no 'writes:' or 'refused:' line");
    c.readsFiles = c.fromFile || c.includes.length > 0;
    if (c.parentPaths && !c.readsFiles) throw new CaseError("'parent-paths' goes with a page read from a file");
  });
  c.source = Buffer.concat(c.source);
  c.includes = c.includes.map(([file, parts]) => [file, Buffer.concat(parts)]);
  if (c.writes) c.writes = Buffer.concat(c.writes);
  return c;
}

const casesDir = path.join(root, 'tests/cases');
const reverseFolder = 'reverse';

// The ".case" files below `dir`, in path order (as the native readers sort
// them), leaving out the folder `skip` directly below it.
function caseFiles(dir, skip) {
  const files = [];
  const walk = (folder, depth) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) {
        if (!(depth === 0 && entry.name === skip)) walk(full, depth + 1);
      } else if (entry.name.endsWith('.case')) {
        files.push(full);
      }
    }
  };
  walk(dir, 0);
  return files.sort();
}

const caseName = (file) => path.relative(casesDir, file).split(path.sep).join('/').replace(/\.case$/, '');

// Every conversion case; a malformed file throws with its line and why.
function loadCases() {
  return caseFiles(casesDir, reverseFolder).map((file) => parseCase(fs.readFileSync(file, 'latin1'), caseName(file)));
}

// Every case of the way back, in tests/cases/reverse.
function loadReverseCases() {
  return caseFiles(path.join(casesDir, reverseFolder))
    .map((file) => parseReverseCase(fs.readFileSync(file, 'latin1'), caseName(file)));
}

module.exports = { root, buildDir, built, loadEngine, loadCases, loadReverseCases, parseCase, parseReverseCase,
  unescapeLine };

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
