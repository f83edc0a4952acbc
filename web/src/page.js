// SPDX-License-Identifier: GPL-3.0-or-later
// The page's behaviour: the window's commands, options and interlocks over
// the engine (engine.js). The boxes only ever hold text (values, never
// markup), so hostile input is shown and converted, never run.
//
// Bytes: the engine gets exactly the bytes the page means. A file that was
// opened is converted from its own bytes, line ends untouched, until the
// box is edited; text typed or pasted into the box is taken with each line
// end as CR LF, as the window's box keeps it. The code the engine gives is
// kept as bytes: COPY CODE and Save as .asp hand on those bytes, whatever
// the preview shows.
(function () {
  'use strict';

  const texts = {
    initialPrompt: 'Paste HTML Code and select from the options above',
    nothingToCopy: 'Nothing to copy',
    copied: 'The ASP code has been copied onto the clipboard',
    clipboardOpenFailed: 'Error - Failed to open the clipboard',
    noCodeOnClipboard: 'Error - The clipboard holds no ASP code to paste',
    codeWritesNul: 'Error - The code writes a NUL byte',
    pastedAsHtml: 'The HTML written by the ASP code has been pasted',
    notAnInteger: 'Please enter an integer.',
    nothingToSave: 'Nothing to save',
    loadFailed: 'Error - The converter could not be started in this browser',
    readFailed: 'Error - The file could not be read',
  };
  const pasteError = (line, column, message) => `Error - line ${line}, column ${column}: ${message}`;
  const saved = (name) => `The ASP code has been saved as ${name}`;

  const $ = (id) => document.getElementById(id);
  const ui = {
    html: $('html-code'), preview: $('asp-code'), status: $('status'),
    methodString: $('method-string'), methodWrite: $('method-write'),
    convert: $('convert'), clear: $('clear'), copy: $('copy-code'), pasteAsp: $('paste-asp'),
    open: $('open-file'), save: $('save-asp'), fileInput: $('file-input'),
    useDefaultName: $('use-default-name'), stringName: $('string-name'),
    preserve: $('preserve-breaks'), charsPerLine: $('chars-per-line'), charsLabel: $('chars-label'),
    strip: $('strip-whitespace'), stripLabel: $('strip-label'), delimiters: $('add-delimiters'),
    message: $('message'), messageCaption: $('message-caption'), messageText: $('message-text'),
    yes: $('message-yes'), no: $('message-no'), ok: $('message-ok'),
  };

  const boxLimit = 2000000;  // what the HTML box takes, as the window's
  const utf8 = new TextEncoder();
  const decoder = new TextDecoder('utf-8');
  let engine = null;
  let opened = null;          // {name, bytes}: the file in the box, until the box is edited
  let code = new Uint8Array(0);  // the engine's code the preview shows
  let charsPerLine = 75;      // the last number the chars-per-line box held
  let busy = false;

  function setStatus(text) { ui.status.textContent = text; }

  function setCode(bytes) {
    code = bytes;
    ui.preview.value = decoder.decode(bytes);
  }

  // The box's bytes: the opened file's own, or the text with CR LF line ends.
  function htmlBytes() {
    if (opened) return opened.bytes;
    return utf8.encode(ui.html.value.replace(/\n/g, '\r\n'));
  }

  // ---- Messages: the window's message boxes, as a modal dialog ----------
  // kind 'question' (Yes/No, resolves true for Yes) or 'notice' (OK).
  function showMessage(kind, caption, text) {
    return new Promise((resolve) => {
      const question = kind === 'question';
      ui.message.setAttribute('role', 'alertdialog');
      ui.messageCaption.textContent = caption;
      ui.messageText.textContent = text;
      ui.yes.hidden = !question;
      ui.no.hidden = !question;
      ui.ok.hidden = question;
      const returnFocus = document.activeElement;
      const finish = (answer) => {
        ui.yes.onclick = ui.no.onclick = ui.ok.onclick = null;
        ui.message.oncancel = null;
        ui.message.close();
        if (returnFocus && returnFocus.focus) returnFocus.focus();
        resolve(answer);
      };
      ui.yes.onclick = () => finish(true);
      ui.no.onclick = () => finish(false);
      ui.ok.onclick = () => finish(true);
      // Esc answers No, as a message box's Esc does.
      ui.message.oncancel = (event) => { event.preventDefault(); finish(false); };
      ui.message.showModal();
      (question ? ui.yes : ui.ok).focus();
    });
  }

  // The chars-per-line box as a whole number; a text that is not one is
  // refused as the window refuses it, and the box gets its last number back.
  async function readCharsPerLine() {
    const text = ui.charsPerLine.value.trim();
    const value = /^[-+]?\d+$/.test(text) ? Number(text) : NaN;
    if (Number.isSafeInteger(value) && value >= -2147483648 && value <= 2147483647) {
      charsPerLine = value;
      return true;
    }
    await showMessage('notice', document.title, texts.notAnInteger);
    ui.charsPerLine.value = String(charsPerLine);
    return false;
  }

  function options() {
    return {
      method: ui.methodWrite.checked ? 'write' : 'string',
      useDefaultName: ui.useDefaultName.checked,
      stringName: ui.stringName.value,
      preserveLineBreaks: ui.preserve.checked,
      charsPerLine,
      stripWhitespace: ui.strip.checked,
      addDelimiters: ui.delimiters.checked,
    };
  }

  // ---- CONVERT ----------------------------------------------------------
  async function convert() {
    if (!engine || busy) return;
    busy = true;
    try {
      await readCharsPerLine();
      setCode(new Uint8Array(0));
      const bytes = htmlBytes();
      const opts = options();
      const answers = [];
      let result = engine.convert(bytes, opts, answers);
      // Each size question is asked here and the conversion run again with
      // its answer: the engine asks before it does any work.
      while (result.question) {
        answers.push(await showMessage('question', result.question.caption, result.question.text));
        result = engine.convert(bytes, opts, answers);
      }
      if (result.refusal) {
        await showMessage('notice', result.refusal.caption, result.refusal.text);
      }
      if (result.outcome === QuillvaneEngine.Outcome.done) setCode(result.code);
      setStatus(result.status);
      performance.mark('quillvane-converted');
    } finally {
      busy = false;
    }
  }

  // ---- CLEAR, COPY CODE, Save as .asp -----------------------------------
  async function clearAll() {
    await readCharsPerLine();
    ui.html.value = '';
    opened = null;
    setCode(new Uint8Array(0));
    setStatus(texts.initialPrompt);
  }

  async function copyCode() {
    await readCharsPerLine();
    if (code.length === 0) {
      setStatus(texts.nothingToCopy);
      return;
    }
    try {
      // The code's text with its CR LF line ends and trailing spaces.
      await navigator.clipboard.writeText(decoder.decode(code));
      setStatus(texts.copied);
    } catch (error) {
      setStatus(texts.clipboardOpenFailed);
    }
  }

  function saveName() {
    if (!opened || !opened.name) return 'quillvane.asp';
    const base = opened.name.replace(/\.[^.]*$/, '');
    return `${base || opened.name}.asp`;
  }

  function saveCode() {
    if (code.length === 0) {
      setStatus(texts.nothingToSave);
      return;
    }
    const name = saveName();
    const url = URL.createObjectURL(new Blob([code], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    setStatus(saved(name));
  }

  // ---- Open file and drop -----------------------------------------------
  async function openFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      setStatus(texts.readFailed);
      return;
    }
    if (bytes.length > boxLimit) {
      // More than the box takes: the box keeps what it holds and the bytes
      // go to the engine alone, which refuses them with its message.
      opened = { name: file.name, bytes };
      await convert();
      opened = null;
      return;
    }
    ui.html.value = decoder.decode(bytes);
    opened = { name: file.name, bytes };
    await convert();
  }

  // ---- The way back: Paste ASP Code as HTML -----------------------------
  function pasteAspAsHtml(text) {
    if (!engine) return;
    if (!text) {
      setStatus(texts.noCodeOnClipboard);
      return;
    }
    const result = engine.reverse(utf8.encode(text));
    if (!result.ok) {
      setStatus(pasteError(result.line, result.column, result.message));
      return;
    }
    if (result.bytes.includes(0)) {
      setStatus(texts.codeWritesNul);
      return;
    }
    setStatus(texts.pastedAsHtml);
    // In place of the selection, as a paste would put it.
    ui.html.focus();
    ui.html.setRangeText(decoder.decode(result.bytes), ui.html.selectionStart, ui.html.selectionEnd, 'end');
    opened = null;
  }

  async function pasteAspFromClipboard() {
    let text = '';
    try {
      text = await navigator.clipboard.readText();
    } catch (error) {
      text = '';
    }
    pasteAspAsHtml(text);
  }

  // ---- Interlocks (as the window's) --------------------------------------
  // Each handler first reads the chars-per-line box, as the window's reads
  // its controls. When the box holds no number, the message is shown, the
  // box gets its last number back and the option clicked keeps the state
  // it had before the click: a check box is put back, a method click sets
  // the name controls for the button clicked but the radio buttons go back
  // to the method before.
  function setEnabled(control, label, enabled) {
    control.disabled = !enabled;
    if (label) label.classList.toggle('disabled', !enabled);
  }
  let method = 'string';  // the method the radio buttons last showed

  async function onPreserveLineBreaks() {
    if (!(await readCharsPerLine())) ui.preserve.checked = !ui.preserve.checked;
    const keep = ui.preserve.checked;
    setEnabled(ui.charsPerLine, ui.charsLabel, !keep);
    setEnabled(ui.strip, ui.stripLabel, !keep);
    if (keep) ui.strip.checked = false;
  }
  async function onUseDefaultName(clicked = true) {
    if (!(await readCharsPerLine()) && clicked) ui.useDefaultName.checked = !ui.useDefaultName.checked;
    ui.stringName.disabled = ui.useDefaultName.checked;
  }
  function showMethod(read) {
    if (read) method = ui.methodWrite.checked ? 'write' : 'string';
    ui.methodString.checked = method === 'string';
    ui.methodWrite.checked = method === 'write';
  }
  async function onMethodString() {
    const read = await readCharsPerLine();
    ui.useDefaultName.disabled = false;
    await onUseDefaultName(false);
    setCode(new Uint8Array(0));
    showMethod(read);
  }
  async function onMethodWrite() {
    const read = await readCharsPerLine();
    ui.stringName.disabled = true;
    ui.useDefaultName.disabled = true;
    setCode(new Uint8Array(0));
    showMethod(read);
  }

  // ---- Wiring ------------------------------------------------------------
  function wire() {
    ui.convert.addEventListener('click', convert);
    ui.clear.addEventListener('click', clearAll);
    ui.copy.addEventListener('click', copyCode);
    ui.save.addEventListener('click', saveCode);
    ui.pasteAsp.addEventListener('click', pasteAspFromClipboard);
    ui.open.addEventListener('click', () => ui.fileInput.click());
    ui.fileInput.addEventListener('change', () => {
      const file = ui.fileInput.files[0];
      ui.fileInput.value = '';
      if (file) openFile(file);
    });
    ui.preserve.addEventListener('change', onPreserveLineBreaks);
    ui.useDefaultName.addEventListener('change', () => onUseDefaultName(true));
    // A click on the method already checked empties the preview as well.
    ui.methodString.addEventListener('click', onMethodString);
    ui.methodWrite.addEventListener('click', onMethodWrite);
    ui.charsPerLine.addEventListener('input', () => {
      const digits = ui.charsPerLine.value.replace(/[^0-9]/g, '');
      if (digits !== ui.charsPerLine.value) ui.charsPerLine.value = digits;
    });

    // The box's text is now the user's: the opened file's bytes give way.
    ui.html.addEventListener('input', () => { opened = null; });

    // Ctrl+Shift+V in the HTML box: the paste that follows is code to read
    // back. Where the browser makes no paste of the keys, the clipboard is
    // read instead.
    let pasteAsAsp = false;
    ui.html.addEventListener('keydown', (event) => {
      if (event.ctrlKey && event.shiftKey && !event.altKey && event.code === 'KeyV') {
        pasteAsAsp = true;
        setTimeout(() => {
          if (pasteAsAsp) {
            pasteAsAsp = false;
            pasteAspFromClipboard();
          }
        }, 0);
      }
    });
    ui.html.addEventListener('paste', (event) => {
      if (!pasteAsAsp) return;
      pasteAsAsp = false;
      event.preventDefault();
      pasteAspAsHtml(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    });

    // Enter anywhere but in the boxes and on the buttons presses CONVERT,
    // the default button.
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.defaultPrevented || ui.message.open) return;
      const target = event.target;
      if (target instanceof HTMLTextAreaElement || target instanceof HTMLButtonElement) return;
      if (target instanceof HTMLInputElement) {
        event.preventDefault();
        convert();
      }
    });

    // Dropping a file onto the HTML box opens it.
    ui.html.addEventListener('dragover', (event) => {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
        event.preventDefault();
        ui.html.classList.add('drop');
      }
    });
    ui.html.addEventListener('dragleave', () => ui.html.classList.remove('drop'));
    ui.html.addEventListener('drop', (event) => {
      ui.html.classList.remove('drop');
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (!file) return;
      event.preventDefault();
      openFile(file);
    });
  }

  async function wasmBytes() {
    if (typeof QUILLVANE_WASM_BASE64 === 'string') {
      const raw = atob(QUILLVANE_WASM_BASE64);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
      return bytes;
    }
    const response = await fetch('quillvane.wasm');
    return new Uint8Array(await response.arrayBuffer());
  }

  // A tip written on a check box's or radio button's label is the box's
  // own too, so that it is announced with the box and not only shown on
  // the label's hover.
  function shareTips() {
    for (const label of document.querySelectorAll('label[title]')) {
      const input = label.querySelector('input');
      if (input && !input.title) input.title = label.title;
    }
  }

  async function start() {
    shareTips();
    wire();
    try {
      const module = await createQuillvaneModule({ wasmBinary: await wasmBytes() });
      engine = QuillvaneEngine.wrap(module);
    } catch (error) {
      setStatus(texts.loadFailed);
      return;
    }
    setStatus(texts.initialPrompt);
    document.documentElement.dataset.ready = 'true';
    performance.mark('quillvane-ready');
  }

  // For the tests: the bytes behind the preview (what COPY CODE and Save
  // hand on).
  window.quillvanePage = { codeBytes: () => code.slice() };

  start();
})();
