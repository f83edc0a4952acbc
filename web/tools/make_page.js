// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the page in its two forms from web/src and the WebAssembly build:
//   <out>/quillvane.html      one file: style, script and the .wasm (gzipped,
//                             as base64) inlined, its Content-Security-Policy
//                             naming the inline script and style by hash;
//   <out>/quillvane-web/      index.html with page.css, quillvane.js and
//                             quillvane.wasm beside it, for a web host.
// The help page's body is put into the page as its help dialog, its ids and
// links given a prefix so that they cannot meet the page's own. The code
// view (src/editor.js and the CodeMirror packages it imports from
// node_modules) is bundled by esbuild, minified, into QuillvaneEditor; its
// style element carries a nonce the policy names.
// Usage: node make_page.js --src DIR --glue FILE.js --wasm FILE.wasm
//                          --help FILE.html --version X.Y.Z.W --out DIR
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

function args() {
  const out = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i + 1 < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['src', 'glue', 'wasm', 'help', 'version', 'out']) {
    if (!out[name]) throw new Error(`make_page.js: --${name} is missing`);
  }
  return out;
}

function hash(text) {
  return `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

// An inline script or style may not hold its own end tag.
function inlinable(text, tag) {
  if (new RegExp(`</${tag}`, 'i').test(text)) {
    throw new Error(`make_page.js: the inlined ${tag} holds "</${tag}"`);
  }
  return text;
}

function fill(template, values) {
  return template.replace(/\{\{([A-Z_]+)\}\}/g, (whole, key) => {
    if (!(key in values)) throw new Error(`make_page.js: no value for ${whole}`);
    return values[key];
  });
}

function helpBody(file, version) {
  const page = fs.readFileSync(file, 'utf8');
  const body = /<body[^>]*>([\s\S]*)<\/body>/i.exec(page);
  if (!body) throw new Error(`make_page.js: ${file} has no body`);
  if (/<(script|style|link|img|iframe)\b/i.test(body[1])) {
    throw new Error(`make_page.js: ${file} holds an element the page's policy would block`);
  }
  return body[1]
    .replace(/@PROJECT_VERSION@/g, version)
    .replace(/\bid="([^"]+)"/g, 'id="help-$1"')
    .replace(/\bhref="#([^"]+)"/g, 'href="#help-$1"')
    .trim();
}

// @lezer/common is free of side effects but does not say so: said here, so
// that the parts of it the view never calls are left out.
const noSideEffects = {
  name: 'no-side-effects',
  setup(build) {
    build.onResolve({ filter: /^@lezer\/common$/ }, async (given) => {
      if (given.pluginData) return undefined;
      const found = await build.resolve(given.path, {
        resolveDir: given.resolveDir, kind: given.kind, pluginData: true,
      });
      return { path: found.path, sideEffects: false };
    });
  },
};

async function codeView(src) {
  let esbuild;
  try {
    esbuild = require('esbuild');
  } catch (error) {
    throw new Error('make_page.js: esbuild is missing: run "npm ci" in web/ (scripts/setup.sh, quillvane_build_web)');
  }
  const result = await esbuild.build({
    entryPoints: [path.join(src, 'editor.js')],
    bundle: true, format: 'iife', globalName: 'QuillvaneEditor', minify: true,
    target: 'es2020', legalComments: 'none', write: false, plugins: [noSideEffects],
    banner: { js: '// CodeMirror 6 (MIT licence, Copyright (C) Marijn Haverbeke and others), bundled' },
  });
  return result.outputFiles[0].text;
}

async function main() {
  const a = args();
  const read = (name) => fs.readFileSync(path.join(a.src, name), 'utf8');
  const template = read('page.html');
  const css = read('page.css');
  const parts = [fs.readFileSync(a.glue, 'utf8'), read('engine.js'), read('codepage.js'), await codeView(a.src), read('page.js')];
  // The nonce of the view's style element: fixed by the page's code, as the
  // page is a file and not a server's answer.
  const nonce = crypto.createHash('sha256').update(parts.join('\n')).digest('base64').slice(0, 24);
  const code = [`var QUILLVANE_STYLE_NONCE = "${nonce}";`, ...parts].join('\n');
  const help = helpBody(a.help, a.version);
  const wasm = fs.readFileSync(a.wasm);

  const script = inlinable(
    `var QUILLVANE_WASM_GZIP_BASE64 = "${zlib.gzipSync(wasm, { level: 9 }).toString('base64')}";\n${code}`, 'script');
  const style = inlinable(css, 'style');
  const single = fill(template, {
    VERSION: a.version,
    HELP: help,
    CSP: [
      "default-src 'none'",
      `script-src ${hash(script)} 'wasm-unsafe-eval'`,
      `style-src ${hash(style)} 'nonce-${nonce}'`,
      "img-src 'none'", "base-uri 'none'", "form-action 'none'",
    ].join('; '),
    STYLE: `<style>${style}</style>`,
    SCRIPT: `<script>${script}</script>`,
  });
  fs.mkdirSync(a.out, { recursive: true });
  fs.writeFileSync(path.join(a.out, 'quillvane.html'), single);

  const folder = path.join(a.out, 'quillvane-web');
  fs.mkdirSync(folder, { recursive: true });
  const index = fill(template, {
    VERSION: a.version,
    HELP: help,
    CSP: [
      "default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", `style-src 'self' 'nonce-${nonce}'`,
      "connect-src 'self'", "img-src 'none'", "base-uri 'none'", "form-action 'none'",
    ].join('; '),
    STYLE: '<link rel="stylesheet" href="page.css">',
    SCRIPT: '<script src="quillvane.js"></script>',
  });
  fs.writeFileSync(path.join(folder, 'index.html'), index);
  fs.writeFileSync(path.join(folder, 'page.css'), css);
  fs.writeFileSync(path.join(folder, 'quillvane.js'), code);
  fs.writeFileSync(path.join(folder, 'quillvane.wasm'), wasm);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
