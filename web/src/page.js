// SPDX-License-Identifier: GPL-3.0-or-later
// The page's behaviour: the window's commands, options and interlocks over
// the engine (engine.js). The boxes only ever hold text (values, never
// markup), so hostile input is shown and converted, never run.
//
// Bytes: the engine gets exactly the bytes the page means, in the code page
// the user chose (codepage.js). A file that was opened is converted from
// its own bytes, line ends untouched, while the box shows its text; text
// typed or pasted into the box is encoded in the code page with each line
// end as CR LF, as the window's box keeps it, and a character the code page
// cannot hold is refused, never replaced. The code the engine gives is kept
// as bytes: the preview and COPY CODE show them in the code page, Save as
// .asp hands on the bytes themselves.
(function () {
  'use strict';

  const texts = {
    initialPrompt: 'Paste HTML Code and select from the options above',
    nothingToCopy: 'Nothing to copy',
    copied: 'The ASP code has been copied onto the clipboard',
    clipboardOpenFailed: 'Error - Failed to open the clipboard',
    clipboardWaiting: 'Reading the clipboard: if the browser shows a Paste prompt, choose Paste ' +
      '(or press Ctrl+Shift+V in the HTML box)',
    clipboardRefused: 'Error - The browser did not let the page read the clipboard (no permission, ' +
      'or its paste prompt was dismissed): press Ctrl+Shift+V in the HTML box instead, which needs no permission',
    clipboardMissing: 'Error - This browser gives the page no clipboard to read: ' +
      'press Ctrl+Shift+V in the HTML box instead',
    noCodeOnClipboard: 'Error - The clipboard holds no ASP code to paste',
    codeWritesNul: 'Error - The code writes a NUL byte',
    pastedAsHtml: 'The HTML written by the ASP code has been pasted',
    notAnInteger: 'Please enter an integer.',
    nothingToSave: 'Nothing to save',
    loadFailed: 'Error - The converter could not be started in this browser',
    folderFromDisk: 'Error - This folder form only works from a web server: open quillvane.html, ' +
      'the single-file page, from disk, or serve this folder',
    readFailed: 'Error - The file could not be read',
  };
  const pasteError = (line, column, message) => `Error - line ${line}, column ${column}: ${message}`;
  const saved = (name) => `The ASP code has been saved as ${name}`;
  const nulFound = (offset) => `Error - The input holds a NUL byte at offset ${offset}`;
  const answeredBy = (name) => `${texts.pastedAsHtml}: the code writes nothing but blank text, ` +
    `so this is the final value of its string variable ${name}`;
  const notInPage = (where, at, codePoint, page) => `Error - The ${where} holds ${CodePage.describe(codePoint)} ` +
    `at line ${at.line}, column ${at.column}, which ${page} cannot hold: choose another code page or remove it`;
  const readAs = (name) => `${name} is not UTF-8: read as Windows-1252`;

  const $ = (id) => document.getElementById(id);
  // The two boxes (editor.js): the page reads and sets their text and
  // selection through them, and keeps the bytes itself.
  const nonce = typeof QUILLVANE_STYLE_NONCE === 'string' ? QUILLVANE_STYLE_NONCE : undefined;
  const htmlBox = QuillvaneEditor.create($('html-box'), {
    language: 'html', nonce,
    attributes: { id: 'html-code', 'aria-labelledby': 'html-label', 'aria-describedby': 'html-help' },
  });
  const previewBox = QuillvaneEditor.create($('asp-box'), {
    language: 'asp', readOnly: true, nonce,
    attributes: { id: 'asp-code', 'aria-labelledby': 'asp-label' },
  });
  const ui = {
    status: $('status'), lineNumbers: $('line-numbers'),
    methodString: $('method-string'), methodWrite: $('method-write'),
    convert: $('convert'), clear: $('clear'), copy: $('copy-code'), pasteAsp: $('paste-asp'),
    open: $('open-file'), save: $('save-asp'), fileInput: $('file-input'),
    useDefaultName: $('use-default-name'), stringName: $('string-name'),
    preserve: $('preserve-breaks'), charsPerLine: $('chars-per-line'), charsLabel: $('chars-label'),
    strip: $('strip-whitespace'), stripLabel: $('strip-label'), delimiters: $('add-delimiters'),
    message: $('message'), messageCaption: $('message-caption'), messageText: $('message-text'),
    yes: $('message-yes'), no: $('message-no'), ok: $('message-ok'),
    codePage: $('code-page'), codePageNote: $('code-page-note'),
    helpButton: $('help-button'), help: $('help'), helpClose: $('help-close'),
  };
  const CodePage = QuillvaneCodePage;

  const boxLimit = 2000000;  // what the HTML box takes, as the window's
  const nulCheckUpTo = 500000;  // larger input is refused by the engine whatever it holds
  let engine = null;
  // The bytes behind the box's text, while the box shows exactly that text:
  // {name, bytes, text}, an opened file or the way back's whole answer.
  // Kept after an edit, so that undoing back to the text gives its bytes.
  let source = null;
  let codePage = 'utf-8';
  let code = new Uint8Array(0);  // the engine's code the preview shows
  let charsPerLine = 75;      // the last number the chars-per-line box held
  let busy = false;

  function setStatus(text) { ui.status.textContent = text; }

  function setCode(bytes) {
    code = bytes;
    previewBox.setText(CodePage.decode(bytes, codePage), false);
  }

  function openedSource() {
    return source && htmlBox.text() === source.text ? source : null;
  }

  // The box's bytes: the opened file's own, or the text in the code page
  // with CR LF line ends. {bytes} or, for a character the code page cannot
  // hold, {refusal} (and the character is selected in the box).
  function htmlBytes() {
    const opened = openedSource();
    if (opened) return { bytes: opened.bytes };
    const text = htmlBox.text();
    const result = CodePage.encode(text, codePage, '\r\n');
    if (result.bytes) return result;
    const { index, codePoint } = result.fault;
    htmlBox.select(index, index + String.fromCodePoint(codePoint).length);
    return { refusal: notInPage('HTML box', CodePage.place(text, index), codePoint, CodePage.nameOf(codePage)) };
  }

  // Puts `text` in place of the box's selection as a step of its own in
  // the box's history: undone and redone with Ctrl+Z and Ctrl+Shift+Z, the
  // typing before it undone apart.
  function editBox(text) {
    htmlBox.replaceSelection(text);
  }

  function setCodePageNote(text) { ui.codePageNote.textContent = text; }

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
  // `given`: bytes that go to the engine in place of the box's.
  async function convert(given) {
    if (!engine || busy) return;
    busy = true;
    try {
      await readCharsPerLine();
      setCode(new Uint8Array(0));
      const input = given ? { bytes: given } : htmlBytes();
      if (input.refusal) {
        setStatus(input.refusal);
        return;
      }
      const bytes = input.bytes;
      // Refused as quillvane-cli refuses it: NUL ends a string in the
      // window's controls and in the server's text.
      if (bytes.length <= nulCheckUpTo) {
        const nul = bytes.indexOf(0);
        if (nul !== -1) {
          setStatus(nulFound(nul));
          return;
        }
      }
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
      if (result.outcome === QuillvaneEngine.Outcome.done) showPreview();
      performance.mark('quillvane-converted');
    } finally {
      busy = false;
    }
  }

  // On a narrow screen the preview lies below the fold: bring the code into
  // view once it is there.
  function showPreview() {
    const area = $('asp-box').parentElement;
    const box = area.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight) area.scrollIntoView({ block: 'nearest' });
  }

  // ---- CLEAR, COPY CODE, Save as .asp -----------------------------------
  async function clearAll() {
    await readCharsPerLine();
    if (htmlBox.length() !== 0) {
      htmlBox.select(0, htmlBox.length());
      editBox('');
    }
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
      await navigator.clipboard.writeText(CodePage.decode(code, codePage));
      setStatus(texts.copied);
    } catch (error) {
      setStatus(texts.clipboardOpenFailed);
    }
  }

  // The name the browser writes: the characters no file name may hold
  // become "_", as the browser would make them, so that the status names
  // the file that is there.
  function saveName() {
    const opened = openedSource();
    if (!opened || !opened.name) return 'quillvane.asp';
    const base = opened.name.replace(/\.[^.]*$/, '') || opened.name;
    const safe = base.replace(/[\u0000-\u001f\u007f<>:"/\\|?*~]/g, '_').replace(/^[\s.]+|[\s.]+$/g, '');
    return `${safe || 'quillvane'}.asp`;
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
      await convert(bytes);
      return;
    }
    // Bytes that are not UTF-8 are most often a page saved in Windows-1252,
    // which maps every byte: read so, and say so.
    if (codePage === 'utf-8' && !CodePage.isUtf8(bytes)) {
      setCodePage('windows-1252');
      setCodePageNote(readAs(file.name));
    } else {
      setCodePageNote('');
    }
    htmlBox.setText(CodePage.decode(bytes, codePage), true);
    source = { name: file.name, bytes, text: htmlBox.text() };
    await convert();
  }

  // The code page the box, the preview and the clipboard use. The opened
  // file's bytes are shown again in it; typed text keeps its characters.
  function setCodePage(label) {
    codePage = label;
    ui.codePage.value = label;
    const opened = openedSource();
    if (opened) {
      htmlBox.setText(CodePage.decode(opened.bytes, codePage), false);
      opened.text = htmlBox.text();
    }
    previewBox.setText(CodePage.decode(code, codePage), false);
  }

  // ---- The way back: Paste ASP Code as HTML -----------------------------
  function pasteAspAsHtml(text) {
    if (!engine) return;
    if (!text) {
      setStatus(texts.noCodeOnClipboard);
      return;
    }
    const encoded = CodePage.encode(text, codePage);
    if (encoded.fault) {
      const { index, codePoint } = encoded.fault;
      setStatus(notInPage('clipboard', CodePage.place(text, index), codePoint, CodePage.nameOf(codePage)));
      return;
    }
    const result = engine.reverse(encoded.bytes);
    if (!result.ok) {
      setStatus(pasteError(result.line, result.column, result.message));
      return;
    }
    if (result.bytes.includes(0)) {
      setStatus(texts.codeWritesNul);
      return;
    }
    setStatus(result.answeredBy ? answeredBy(result.answeredBy) : texts.pastedAsHtml);
    // In place of the selection, as a paste would put it, and undone as one.
    // When it takes the whole box, the box's bytes are the answer's own.
    const selected = htmlBox.selection();
    const whole = selected.from === 0 && selected.to === htmlBox.length();
    editBox(CodePage.decode(result.bytes, codePage));
    if (whole) source = { name: null, bytes: result.bytes, text: htmlBox.text() };
  }

  async function pasteAspFromClipboard() {
    if (!navigator.clipboard || !navigator.clipboard.readText) {
      setStatus(texts.clipboardMissing);
      return;
    }
    // A browser may hold the read until the user answers its prompt.
    setStatus(texts.clipboardWaiting);
    let text;
    try {
      text = await navigator.clipboard.readText();
    } catch (error) {
      setStatus(error && error.name === 'NotAllowedError' ? texts.clipboardRefused : texts.clipboardOpenFailed);
      return;
    }
    pasteAspAsHtml(text);
  }

  // ---- Help: the help page's text, in the page --------------------------
  function showHelp() {
    if (ui.help.open || ui.message.open) return;
    const back = document.activeElement;
    ui.help.onclose = () => { if (back && back.focus) back.focus(); };
    ui.help.showModal();
    ui.helpClose.focus();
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
    ui.convert.addEventListener('click', () => convert());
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

    ui.codePage.addEventListener('change', () => {
      setCodePage(ui.codePage.value);
      setCodePageNote('');
    });
    ui.lineNumbers.addEventListener('change', () => {
      htmlBox.setLineNumbers(ui.lineNumbers.checked);
      previewBox.setLineNumbers(ui.lineNumbers.checked);
    });
    // A box's caption focuses it, as a label does its control.
    $('html-label').addEventListener('click', () => htmlBox.focus());
    $('asp-label').addEventListener('click', () => previewBox.focus());
    ui.helpButton.addEventListener('click', showHelp);
    ui.helpClose.addEventListener('click', () => ui.help.close());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F1') {
        event.preventDefault();
        showHelp();
      }
    });

    // Ctrl+Shift+V in the HTML box: the paste that follows is code to read
    // back. Where the browser makes no paste of the keys, the clipboard is
    // read instead. The paste is caught on its way to the box, before the
    // box's own handler.
    let pasteAsAsp = false;
    const boxFrame = htmlBox.view.dom;
    htmlBox.content.addEventListener('keydown', (event) => {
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
    boxFrame.addEventListener('paste', (event) => {
      if (!pasteAsAsp) return;
      pasteAsAsp = false;
      event.preventDefault();
      event.stopPropagation();
      pasteAspAsHtml(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
    }, true);

    // Enter anywhere but in the boxes and on the buttons presses CONVERT,
    // the default button.
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.defaultPrevented || ui.message.open) return;
      const target = event.target;
      if (target instanceof HTMLButtonElement || (target.closest && target.closest('.cm-editor'))) return;
      if (target instanceof HTMLInputElement) {
        event.preventDefault();
        convert();
      }
    });

    // Dropping a file onto the HTML box opens it (caught before the box
    // would put the file's text in as typing).
    boxFrame.addEventListener('dragover', (event) => {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
        event.preventDefault();
        boxFrame.classList.add('drop');
      }
    }, true);
    boxFrame.addEventListener('dragleave', () => boxFrame.classList.remove('drop'));
    boxFrame.addEventListener('drop', (event) => {
      boxFrame.classList.remove('drop');
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (!file) return;
      event.preventDefault();
      event.stopPropagation();
      openFile(file);
    }, true);
  }

  // The single file carries the .wasm gzipped, as base64: about half the
  // bytes of the .wasm itself. The browser's own decompressor unpacks it.
  async function wasmBytes() {
    if (typeof QUILLVANE_WASM_GZIP_BASE64 === 'string') {
      const raw = atob(QUILLVANE_WASM_GZIP_BASE64);
      const packed = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; ++i) packed[i] = raw.charCodeAt(i);
      const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
      return new Uint8Array(await new Response(stream).arrayBuffer());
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

  function fillCodePages() {
    for (const [label, text] of CodePage.pages) {
      const option = document.createElement('option');
      option.value = label;
      option.textContent = text;
      ui.codePage.append(option);
    }
    ui.codePage.value = codePage;
  }

  async function start() {
    fillCodePages();
    shareTips();
    wire();
    try {
      const module = await createQuillvaneModule({ wasmBinary: await wasmBytes() });
      engine = QuillvaneEngine.wrap(module);
    } catch (error) {
      // A browser blocks the folder form's .wasm from disk.
      const fromDisk = location.protocol === 'file:' && typeof QUILLVANE_WASM_GZIP_BASE64 !== 'string';
      setStatus(fromDisk ? texts.folderFromDisk : texts.loadFailed);
      return;
    }
    setStatus(texts.initialPrompt);
    document.documentElement.dataset.ready = 'true';
    performance.mark('quillvane-ready');
  }

  // For the tests: the bytes behind the preview (what Save hands on), the
  // bytes CONVERT would hand the engine, and the boxes' text and selection.
  window.quillvanePage = {
    codeBytes: () => code.slice(),
    boxBytes: () => htmlBytes().bytes || new Uint8Array(0),
    htmlText: () => htmlBox.text(),
    previewText: () => previewBox.text(),
    setHtml: (text) => htmlBox.setText(text, true),
    // For the bench: the engine's call alone, and the preview given code.
    convertBytes: (bytes) => engine.convert(bytes, options(), [true, true]),
    showCode: (bytes) => setCode(bytes),
    selectHtml: (from, to) => htmlBox.select(from, to),
    htmlSelection: () => htmlBox.selection(),
  };

  start();
})();
