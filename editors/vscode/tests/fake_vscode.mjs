// SPDX-License-Identifier: GPL-3.0-or-later
// The few `vscode` objects the extension uses, kept in memory, so that the
// extension's own bundle (dist/extension.js of the .vsix) runs under node on
// a document of our choosing: one editor, one document, settings as given,
// and a record of every message and diagnostic it shows.
import fs from 'node:fs';
import path from 'node:path';

class Position {
  constructor(line, character) { this.line = line; this.character = character; }
  translate(lines = 0, characters = 0) { return new Position(this.line + lines, this.character + characters); }
}

class Range {
  constructor(start, end) { this.start = start; this.end = end; }
  get isEmpty() { return this.start.line === this.end.line && this.start.character === this.end.character; }
}

class Selection extends Range {
  constructor(anchor, active) { super(anchor, active); this.active = active; }
}

const EndOfLine = { LF: 1, CRLF: 2 };

// A document of one kind of line end, as the editor holds a file.
class Document {
  constructor(text, eol) {
    this.text = text;
    this.eolText = eol;
    this.eol = eol === '\r\n' ? EndOfLine.CRLF : EndOfLine.LF;
    this.uri = { path: '/workspace/page' };
  }

  get lines() { return this.text.split(this.eolText); }

  offsetAt(p) {
    const { lines } = this;
    let at = 0;
    for (let n = 0; n < p.line; ++n) at += lines[n].length + this.eolText.length;
    return at + Math.min(p.character, lines[p.line].length);
  }

  positionAt(offset) {
    const { lines } = this;
    let line = 0;
    while (line < lines.length - 1 && offset > lines[line].length) offset -= lines[line++].length + this.eolText.length;
    return new Position(line, Math.max(0, Math.min(offset, lines[line].length)));
  }

  lineAt(line) { return { range: new Range(new Position(line, 0), new Position(line, this.lines[line].length)) }; }

  getText(range) {
    return range ? this.text.slice(this.offsetAt(range.start), this.offsetAt(range.end)) : this.text;
  }

  end() { return this.positionAt(this.text.length); }
}

// The `vscode` module for one extension folder. `open(text, eol, selection,
// settings, typed)` makes the active editor; `shown` holds what the
// extension showed since.
export function fakeVscode(extensionDir) {
  const state = { editor: null, settings: {}, typed: undefined, shown: null };
  const show = (kind) => (...args) => { state.shown[kind].push(args); return Promise.resolve(undefined); };
  const diagnostics = {
    set: (uri, list) => { state.shown.diagnostics = list; },
    clear: () => { state.shown.diagnostics = []; },
    dispose() {},
  };
  const commands = new Map();
  const vscode = {
    Position, Range, Selection, EndOfLine,
    ConfigurationTarget: { Global: 1 },
    DiagnosticSeverity: { Error: 0 },
    Diagnostic: class { constructor(range, message, severity) { Object.assign(this, { range, message, severity }); } },
    Uri: {
      file: (p) => ({ fsPath: p }),
      joinPath: (base, ...parts) => ({ fsPath: path.join(base.fsPath, ...parts) }),
    },
    workspace: {
      fs: { readFile: async (uri) => new Uint8Array(fs.readFileSync(uri.fsPath)) },
      getConfiguration: () => ({
        get: (key, fallback) => (key in state.settings ? state.settings[key] : fallback),
        update: async (key, value) => { state.settings[key] = value; },
      }),
    },
    window: {
      get activeTextEditor() { return state.editor; },
      showErrorMessage: show('errors'),
      showWarningMessage: (text, options, yes) => { state.shown.questions.push(text); return Promise.resolve(yes); },
      showInputBox: async () => { state.shown.asked += 1; return state.typed; },
      setStatusBarMessage: show('status'),
    },
    languages: { createDiagnosticCollection: () => diagnostics },
    commands: { registerCommand: (id, run) => { commands.set(id, run); return { dispose() {} }; } },
  };

  const source = fs.readFileSync(path.join(extensionDir, 'dist/extension.js'), 'utf8');
  const module = { exports: {} };
  new Function('module', 'exports', 'require', source)(module, module.exports, (id) => {
    if (id !== 'vscode') throw new Error(`the extension asked for ${id}`);
    return vscode;
  });
  module.exports.activate({ extensionUri: vscode.Uri.file(extensionDir), subscriptions: [] });

  return {
    // Opens `text` with `eol` line ends; selects all of it, or puts the
    // cursor at its start when `selectAll` is false.
    open(text, eol, { selectAll = true, settings = {}, typed } = {}) {
      const document = new Document(text, eol);
      const start = new Position(0, 0);
      state.editor = {
        document,
        selection: new Selection(start, selectAll ? document.end() : start),
        async edit(change) {
          change({ replace(range, s) {
            document.text = document.text.slice(0, document.offsetAt(range.start)) + s +
              document.text.slice(document.offsetAt(range.end));
          } });
          return true;
        },
      };
      state.settings = { ...settings };
      state.typed = typed;
      state.shown = { errors: [], status: [], questions: [], asked: 0, diagnostics: [] };
      return document;
    },
    run: (id) => commands.get(id)(),
    get shown() { return state.shown; },
    get settings() { return state.settings; },
  };
}
