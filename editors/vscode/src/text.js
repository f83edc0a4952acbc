// SPDX-License-Identifier: GPL-3.0-or-later
// The text work around a command, apart from the editor so that it is
// tested on its own: the selection's final line end, the document's line
// ends, and where the engine's line and column fall in the selection.

// The selection without its final line end (kept after the result, so that
// the next line is not glued to it), and that line end.
export function edgesOf(text) {
  const end = /(\r\n|\r|\n)$/.exec(text)?.[0] ?? '';
  return { body: text.slice(0, text.length - end.length), end };
}

// `text` with every line end as `eol`.
export function withLineEnds(text, eol) {
  return text.replace(/\r\n|\r|\n/g, eol);
}

// The UTF-16 offset in `text` of the engine's 1-based line and column (lines
// end at CR LF, LF or CR; columns count characters). A place past the end
// of a line or of the text is kept at that end.
export function positionOf(text, line, column) {
  let at = 0;
  for (let n = 1; n < line; ++n) {
    const next = text.slice(at).search(/\r\n|\r|\n/);
    if (next < 0) return text.length;
    at += next + (text.startsWith('\r\n', at + next) ? 2 : 1);
  }
  for (let c = 1; c < column && at < text.length && text[at] !== '\r' && text[at] !== '\n'; ++c) {
    at += text.codePointAt(at) > 0xffff ? 2 : 1;
  }
  return at;
}
