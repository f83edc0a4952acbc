// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's calls on bytes: a thin layer over the module's C functions
// (web/binding.cpp). Used by the page and by the tests under node, so that
// both hand the engine the same bytes the same way.
(function (root) {
  'use strict';

  // Outcomes, as the engine numbers them.
  const Outcome = Object.freeze({
    done: 0, noInput: 1, badName: 2, badWidth: 3, declined: 4, tooBig: 5,
  });

  const utf8 = new TextEncoder();
  const textOf = new TextDecoder('utf-8');

  function wrap(module) {
    // Copies `bytes` into the module's memory; the caller frees it.
    function copyIn(bytes) {
      const at = module._malloc(Math.max(bytes.length, 1));
      module.HEAPU8.set(bytes, at);
      return at;
    }
    // A copy of the result's bytes: the module's memory may move on the
    // next call.
    function bytesOut(ptrFn, sizeFn) {
      const size = sizeFn();
      if (size === 0) return new Uint8Array(0);
      const at = ptrFn();
      return module.HEAPU8.slice(at, at + size);
    }
    function text(ptrFn, sizeFn) { return textOf.decode(bytesOut(ptrFn, sizeFn)); }
    function asBytes(value) {
      return typeof value === 'string' ? utf8.encode(value) : value;
    }

    // Converts `html` (Uint8Array or string) with `options` and the size
    // answers given so far (true Yes, false No, in the order asked).
    // Returns {outcome, code (Uint8Array), status, question, refusal}:
    // `question` ({text, caption, limit}) when a question is waiting for
    // its answer, `refusal` when the input is too big.
    function convert(html, options = {}, answers = []) {
      const input = asBytes(html);
      const name = asBytes(options.stringName ?? '');
      const inputAt = copyIn(input);
      const nameAt = copyIn(name);
      const answersAt = copyIn(Uint8Array.from(answers, (a) => (a ? 1 : 0)));
      try {
        const outcome = module._qv_convert(
          inputAt, input.length,
          options.method === 'write' ? 1 : 0,
          options.useDefaultName === false ? 0 : 1,
          nameAt, name.length,
          options.preserveLineBreaks === false ? 0 : 1,
          options.charsPerLine ?? 75,
          options.stripWhitespace ? 1 : 0,
          options.addDelimiters === false ? 0 : 1,
          answersAt, answers.length);
        const box = () => ({
          text: text(module._qv_result_box_text, module._qv_result_box_text_size),
          caption: text(module._qv_result_box_caption, module._qv_result_box_caption_size),
          limit: Number(module._qv_result_box_limit()),
        });
        return {
          outcome,
          code: bytesOut(module._qv_result_code, module._qv_result_code_size),
          status: text(module._qv_result_status, module._qv_result_status_size),
          question: module._qv_result_pending() ? box() : null,
          refusal: outcome === Outcome.tooBig ? box() : null,
        };
      } finally {
        module._free(inputAt);
        module._free(nameAt);
        module._free(answersAt);
      }
    }

    // The way back: {ok, bytes (Uint8Array), file, line, column, message,
    // answeredBy}: `answeredBy` names the string variable whose final value
    // the answer is, when the code writes nothing but blank text ('' else).
    function reverse(source) {
      const input = asBytes(source);
      const at = copyIn(input);
      try {
        const ok = module._qv_reverse(at, input.length) === 1;
        return {
          ok,
          bytes: bytesOut(module._qv_result_code, module._qv_result_code_size),
          message: text(module._qv_result_status, module._qv_result_status_size),
          file: text(module._qv_result_file, module._qv_result_file_size),
          line: module._qv_result_line(),
          column: module._qv_result_column(),
          answeredBy: module._qv_result_answered_by
            ? text(module._qv_result_answered_by, module._qv_result_answered_by_size) : '',
        };
      } finally {
        module._free(at);
      }
    }

    return { convert, reverse, module };
  }

  const api = { Outcome, wrap };
  if (typeof module !== 'undefined' && module.exports) module.exports = api;
  else root.QuillvaneEngine = api;
})(this);
