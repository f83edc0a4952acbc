// SPDX-License-Identifier: GPL-3.0-or-later
// The extension's text work: the selection's final line end, the document's
// line ends, and the engine's line and column as an offset in the selection.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { edgesOf, positionOf, withLineEnds } from '../src/text.js';

test('the selection\'s final line end is kept apart', () => {
  const table = [
    ['<p>\n', '<p>', '\n'], ['<p>\r\n', '<p>', '\r\n'], ['<p>\r', '<p>', '\r'],
    ['<p>', '<p>', ''], ['<p>\n\n', '<p>\n', '\n'], ['', '', ''],
  ];
  for (const [text, body, end] of table) assert.deepEqual(edgesOf(text), { body, end }, JSON.stringify(text));
});

test('line ends become the document\'s', () => {
  assert.equal(withLineEnds('a\r\nb\nc\rd', '\n'), 'a\nb\nc\nd');
  assert.equal(withLineEnds('a\r\nb\nc\rd', '\r\n'), 'a\r\nb\r\nc\r\nd');
});

test('the engine\'s line and column as an offset', () => {
  const table = [
    ['abc', 1, 1, 0], ['abc', 1, 3, 2], ['a\r\nbc', 2, 2, 4], ['a\rb\nc', 3, 1, 4],
    // Columns count characters: one outside the basic plane is two UTF-16 units.
    ['😀x\ny', 1, 2, 2], ['é😀z', 1, 3, 3],
    // Past a line's end or the text's end: kept at the end.
    ['ab\ncd', 1, 9, 2], ['ab', 5, 1, 2],
  ];
  for (const [text, line, column, offset] of table) {
    assert.equal(positionOf(text, line, column), offset, `${JSON.stringify(text)} ${line}:${column}`);
  }
});
