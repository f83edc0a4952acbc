// SPDX-License-Identifier: GPL-3.0-or-later
// Code pages: which bytes a box's text stands for. UTF-8, or one of the
// single-byte Windows code pages as the browser's TextDecoder reads them
// (the WHATWG tables: Windows-1252 maps all 256 bytes, so any byte read in
// it comes back as itself). Encoding never replaces: a character the code
// page cannot hold is reported with its place, and no bytes are made.
(function (root) {
  'use strict';

  // [TextDecoder label, what the page shows]
  const pages = [
    ['utf-8', 'UTF-8 (65001)'],
    ['windows-1252', 'Windows-1252 Western European'],
    ['windows-1250', 'Windows-1250 Central European'],
    ['windows-1251', 'Windows-1251 Cyrillic'],
    ['windows-1253', 'Windows-1253 Greek'],
    ['windows-1254', 'Windows-1254 Turkish'],
    ['windows-1255', 'Windows-1255 Hebrew'],
    ['windows-1256', 'Windows-1256 Arabic'],
    ['windows-1257', 'Windows-1257 Baltic'],
    ['windows-1258', 'Windows-1258 Vietnamese'],
    ['windows-874', 'Windows-874 Thai'],
  ];
  const shortNames = { 'utf-8': 'UTF-8' };
  const decoders = new Map();
  const tables = new Map();  // label -> Int16Array over UTF-16 code units: byte or -1
  const utf8 = new TextEncoder();
  const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

  function nameOf(label) {
    return shortNames[label] || label.replace(/^windows-/, 'Windows-');
  }

  // A byte order mark is text like any other: kept, so that it is written
  // back when the text is encoded again.
  function decode(bytes, label) {
    if (!decoders.has(label)) decoders.set(label, new TextDecoder(label, { ignoreBOM: true }));
    return decoders.get(label).decode(bytes);
  }

  function isUtf8(bytes) {
    try {
      strictUtf8.decode(bytes);
      return true;
    } catch (error) {
      return false;
    }
  }

  function table(label) {
    if (!tables.has(label)) {
      const map = new Int16Array(65536).fill(-1);
      const all = new Uint8Array(256);
      for (let b = 0; b < 256; ++b) all[b] = b;
      const text = decode(all, label);
      // Every single-byte table gives one code unit per byte; U+FFFD marks
      // a byte the code page leaves unmapped, which no character encodes to.
      for (let b = 0; b < 256; ++b) {
        const unit = text.charCodeAt(b);
        if (unit !== 0xfffd) map[unit] = b;
      }
      tables.set(label, map);
    }
    return tables.get(label);
  }

  // The text's bytes in the code page, each "\n" written as `lineEnd`.
  // Returns {bytes} or {fault: {index, codePoint}} for the first character
  // the code page cannot hold (index in UTF-16 code units of `text`).
  function encode(text, label, lineEnd = '\n') {
    if (label === 'utf-8') {
      const lone = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.exec(text);
      if (lone) return { fault: { index: lone.index, codePoint: text.charCodeAt(lone.index) } };
      return { bytes: utf8.encode(lineEnd === '\n' ? text : text.replace(/\n/g, lineEnd)) };
    }
    const map = table(label);
    const crlf = lineEnd === '\r\n';
    let extra = 0;
    if (crlf) for (let i = text.indexOf('\n'); i !== -1; i = text.indexOf('\n', i + 1)) ++extra;
    const out = new Uint8Array(text.length + extra);
    let at = 0;
    for (let i = 0; i < text.length; ++i) {
      const unit = text.charCodeAt(i);
      if (unit === 10 && crlf) {
        out[at++] = 13;
        out[at++] = 10;
        continue;
      }
      const byte = map[unit];
      if (byte < 0) return { fault: { index: i, codePoint: text.codePointAt(i) } };
      out[at++] = byte;
    }
    return { bytes: out };
  }

  // Line and column (from 1, the column in characters) of `index` in `text`.
  function place(text, index) {
    const before = text.slice(0, index);
    const lineStart = before.lastIndexOf('\n') + 1;
    return {
      line: before.split('\n').length,
      column: Array.from(before.slice(lineStart)).length + 1,
    };
  }

  // How a character is named in a message: itself where it can be seen,
  // and its code point.
  function describe(codePoint) {
    const hex = codePoint.toString(16).toUpperCase().padStart(4, '0');
    const visible = codePoint > 0x20 && !(codePoint >= 0x7f && codePoint <= 0xa0) &&
      !(codePoint >= 0xd800 && codePoint <= 0xdfff);
    return visible ? `"${String.fromCodePoint(codePoint)}" (U+${hex})` : `U+${hex}`;
  }

  const api = { pages, nameOf, decode, encode, isUtf8, place, describe };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.QuillvaneCodePage = api;
})(this);
