// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's two calls over the WebAssembly module, for any host: the
// caller hands over the .wasm's bytes (node.js reads the file beside this
// one, browser.js fetches it, an editor reads it its own way).
import createQuillvaneModule from './glue.js';

const OUTCOMES = ['done', 'noInput', 'badName', 'badWidth', 'declined', 'tooBig'];
const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8');

function bytesOf(value, what) {
  if (typeof value === 'string') return encoder.encode(value);
  if (value instanceof Uint8Array) return value;
  throw new TypeError(`${what} must be a string or a Uint8Array`);
}

// The module, started from the .wasm's bytes, with the two calls.
export async function createEngine(wasm) {
  const wasmBinary = wasm instanceof Uint8Array ? wasm : new Uint8Array(wasm);
  // The bytes are given: the glue needs no place to fetch them from.
  const m = await createQuillvaneModule({ wasmBinary, locateFile: (name) => name });

  // Runs `body` with each of `values` copied into the module's memory.
  function withBytes(values, body) {
    const places = values.map((bytes) => {
      const at = m._malloc(Math.max(bytes.length, 1));
      m.HEAPU8.set(bytes, at);
      return at;
    });
    try {
      return body(...places);
    } finally {
      for (const at of places) m._free(at);
    }
  }
  // A copy of a result's bytes: the memory may move on the next call.
  function out(pointer, size) {
    const n = Number(size());
    if (n === 0) return new Uint8Array(0);
    const at = pointer();
    return m.HEAPU8.slice(at, at + n);
  }
  const text = (pointer, size) => decoder.decode(out(pointer, size));
  const box = () => ({
    text: text(m._qv_result_box_text, m._qv_result_box_text_size),
    caption: text(m._qv_result_box_caption, m._qv_result_box_caption_size),
    limit: Number(m._qv_result_box_limit()),
  });

  // One run with the answers given so far.
  function convertOnce(input, options, answers) {
    const name = bytesOf(options.stringName ?? '', 'stringName');
    const useDefaultName = options.stringName === undefined || options.stringName === null;
    const keepLines = options.preserveLineBreaks !== false;
    return withBytes([input, name, Uint8Array.from(answers, (a) => (a ? 1 : 0))], (inputAt, nameAt, answersAt) => {
      const outcome = m._qv_convert(
        inputAt, input.length, options.method === 'write' ? 1 : 0, useDefaultName ? 1 : 0,
        nameAt, name.length, keepLines ? 1 : 0, options.charsPerLine ?? 75,
        options.stripWhitespace ? 1 : 0, options.addDelimiters === false ? 0 : 1,
        answersAt, answers.length);
      return {
        outcome: OUTCOMES[outcome],
        code: out(m._qv_result_code, m._qv_result_code_size),
        status: text(m._qv_result_status, m._qv_result_status_size),
        question: m._qv_result_pending() ? box() : null,
        refusal: OUTCOMES[outcome] === 'tooBig' ? box() : null,
      };
    });
  }

  async function convert(html, options = {}) {
    const input = bytesOf(html, 'html');
    const answers = [];
    const given = options.answers ?? [];
    const asked = [];
    for (;;) {
      const run = convertOnce(input, options, answers);
      if (!run.question) {
        const code = typeof html === 'string' ? decoder.decode(run.code) : run.code;
        return {
          ok: run.outcome === 'done', outcome: run.outcome, code, status: run.status,
          refusal: run.refusal, questions: asked,
        };
      }
      asked.push(run.question);
      let yes = false;
      if (answers.length < given.length) yes = Boolean(given[answers.length]);
      else if (options.answer) yes = Boolean(await options.answer(run.question));
      answers.push(yes);
    }
  }

  function addFile(request, file) {
    const fields = [request.including, request.path].map((s) => encoder.encode(s));
    const ok = file && typeof file === 'object' && !('error' in file);
    const name = encoder.encode(ok ? String(file.name ?? request.path) : '');
    const key = encoder.encode(ok ? String(file.key ?? file.name ?? request.path) : '');
    const body = ok ? bytesOf(file.bytes, 'an included file\'s bytes')
      : encoder.encode(String(file?.error ?? `${request.path} cannot be read`));
    withBytes([fields[0], fields[1], name, key, body], (incAt, pathAt, nameAt, keyAt, bodyAt) =>
      m._qv_files_add(incAt, fields[0].length, request.virtual ? 1 : 0, pathAt, fields[1].length,
        ok ? 1 : 0, nameAt, name.length, keyAt, key.length, bodyAt, body.length));
  }

  async function reverse(source, options = {}) {
    const input = bytesOf(source, 'source');
    const variable = options.variableName ?? null;
    const strings = [variable ?? '', options.name ?? '', options.key ?? options.name ?? '',
      options.parentPathsOption ?? ''].map((s) => encoder.encode(s));
    const reader = options.includes ?? null;
    m._qv_files_clear();
    for (;;) {
      const ok = withBytes([input, ...strings], (srcAt, varAt, nameAt, keyAt, optAt) =>
        m._qv_reverse_with(srcAt, input.length, variable === null ? 0 : 1, varAt, strings[0].length,
          reader ? 1 : 0, nameAt, strings[1].length, keyAt, strings[2].length,
          options.allowParentPaths ? 1 : 0, optAt, strings[3].length)) === 1;
      if (!ok && m._qv_rev_pending()) {
        const request = {
          including: text(m._qv_rev_including, m._qv_rev_including_size),
          virtual: m._qv_rev_virtual() === 1,
          path: text(m._qv_rev_path, m._qv_rev_path_size),
        };
        let file;
        try {
          file = await reader(request);
        } catch (error) {
          file = { error: error instanceof Error ? error.message : String(error) };
        }
        addFile(request, file ?? { error: `${request.path} cannot be read` });
        continue;
      }
      if (ok) {
        const bytes = out(m._qv_rev_bytes, m._qv_rev_bytes_size);
        return { ok, markup: typeof source === 'string' ? decoder.decode(bytes) : bytes, refusal: null };
      }
      return {
        ok,
        markup: null,
        refusal: {
          file: text(m._qv_rev_file, m._qv_rev_file_size),
          line: m._qv_rev_line(),
          column: m._qv_rev_column(),
          message: text(m._qv_rev_message, m._qv_rev_message_size),
        },
      };
    }
  }

  function isStringName(name) {
    const bytes = bytesOf(name, 'name');
    return withBytes([bytes], (at) => m._qv_check_string_name(at, bytes.length)) === 1;
  }
  const isCharsPerLine = (width) => Number.isInteger(width) && m._qv_chars_per_line_in_range(width) === 1;

  return { convert, reverse, isStringName, isCharsPerLine };
}
