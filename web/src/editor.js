// SPDX-License-Identifier: GPL-3.0-or-later
// The page's two code boxes on CodeMirror: the HTML box (HTML coloured,
// typing undone and redone by its history, Tab inserting a tab) and the
// read-only preview (ASP code: VBScript between the delimiters, markup
// outside them). Bundled by tools/make_page.js into QuillvaneEditor.
//
// A box holds text, never bytes: its line ends are LF as a textarea's are
// (CR LF and a lone CR read in become LF), and the page decides the bytes.
//
// The colours come from the legacy modes' tokens, read over the lines on
// screen by a small view plugin (the language package's parser framework
// would make the page too large): each token gets the class "cm-t-NAME",
// coloured by page.css, so that the component injects no colours of its own.
import {
  EditorState, Compartment, Transaction, RangeSetBuilder,
} from '@codemirror/state';
import {
  EditorView, ViewPlugin, Decoration, keymap, lineNumbers, highlightSpecialChars,
} from '@codemirror/view';
import {
  history, historyKeymap, isolateHistory, toggleTabFocusMode, selectAll,
  cursorDocStart, cursorDocEnd, selectDocStart, selectDocEnd,
} from '@codemirror/commands';
import { StringStream } from '@codemirror/streamparser';
import { html } from '@codemirror/legacy-modes/mode/xml';
import { vbScript } from '@codemirror/legacy-modes/mode/vbscript';

// A mode's state, copied as the language package copies it when the mode
// has no copyState of its own.
const copy = (mode, state) => {
  if (mode.copyState) return mode.copyState(state);
  const out = {};
  for (const key in state) out[key] = Array.isArray(state[key]) ? state[key].slice() : state[key];
  return out;
};

// ASP code: VBScript between "<%" and "%>", markup outside. The code
// starts as VBScript, so that code without delimiters is coloured as code.
// Each mode reads its part of the line alone: the line is cut at the next
// delimiter while it runs. A line's closing "_" (it goes on on the next
// line) is a keyword, as the window shows it; ":" parts statements.
const delimiters = /<%|%>/g;
const aspCode = {
  name: 'asp',
  startState: () => ({ code: true, vb: vbScript.startState(), html: html.startState() }),
  copyState: (s) => ({ code: s.code, vb: copy(vbScript, s.vb), html: copy(html, s.html) }),
  token(stream, state) {
    if (stream.match('<%') || stream.match('%>')) {
      state.code = stream.current() === '<%';
      return 'meta';
    }
    if (state.code && stream.match(/^_(?=\s*$)/)) return 'keyword';
    const whole = stream.string;
    delimiters.lastIndex = stream.pos;
    const cut = delimiters.exec(whole);
    if (cut) stream.string = whole.slice(0, cut.index);
    let style;
    try {
      style = state.code ? vbScript.token(stream, state.vb) : html.token(stream, state.html);
    } finally {
      stream.string = whole;
    }
    // The mode takes ":", VBScript's statement separator, for an error.
    return style === 'error' && stream.current() === ':' ? 'operator' : style;
  },
  blankLine(state, indentUnit) {
    if (state.code && vbScript.blankLine) vbScript.blankLine(state.vb, indentUnit);
  },
};

// Colours the lines on screen with `mode`'s tokens. The mode's state at
// the start of every `step`-th line is kept, so that a screen far down is
// read from the nearest kept state, not from the top; an edit drops the
// states after it. A line is read up to `longest` characters, as the
// language package reads its stream modes: the rest stays plain.
const step = 64;
const longest = 10000;
const marks = new Map();
const mark = (style) => {
  let found = marks.get(style);
  if (!found) {
    found = Decoration.mark({ class: style.split(' ').map((name) => `cm-t-${name}`).join(' ') });
    marks.set(style, found);
  }
  return found;
};
function colouring(mode) {
  return ViewPlugin.fromClass(class {
    constructor(view) {
      this.kept = [mode.startState(2)];  // kept[k]: the state before line k * step + 1
      this.decorations = this.paint(view);
    }

    update(update) {
      if (update.docChanged) {
        let first = update.state.doc.length;
        update.changes.iterChangedRanges((from) => { first = Math.min(first, from); });
        const line = update.startState.doc.lineAt(Math.min(first, update.startState.doc.length)).number;
        this.kept.length = Math.min(this.kept.length, Math.floor((line - 1) / step) + 1);
      }
      if (update.docChanged || update.viewportChanged) this.decorations = this.paint(update.view);
    }

    read(line, state, builder) {
      const text = line.text.length > longest ? line.text.slice(0, longest) : line.text;
      if (text === '') {
        if (mode.blankLine) mode.blankLine(state, 2);
        return;
      }
      const stream = new StringStream(text, 4, 2);
      while (!stream.eol()) {
        const style = mode.token(stream, state);
        if (stream.pos <= stream.start) stream.pos = stream.start + 1;  // a mode that reads nothing
        if (style && builder) builder.add(line.from + stream.start, line.from + stream.pos, mark(style));
        stream.start = stream.pos;
      }
    }

    paint(view) {
      const builder = new RangeSetBuilder();
      const doc = view.state.doc;
      for (const { from, to } of view.visibleRanges) {
        const first = doc.lineAt(from).number;
        const last = doc.lineAt(to).number;
        let k = Math.min(this.kept.length - 1, Math.floor((first - 1) / step));
        const state = copy(mode, this.kept[k]);
        for (let n = k * step + 1; n <= last; ++n) {
          if ((n - 1) % step === 0 && (n - 1) / step === this.kept.length) this.kept.push(copy(mode, state));
          this.read(doc.line(n), state, n >= first ? builder : null);
        }
      }
      return builder.finish();
    }
  }, { decorations: (plugin) => plugin.decorations });
}

// Tab puts a tab in the box, as the window's box does. Esc then Tab moves
// the focus on (the view's own rule), and Ctrl+M switches Tab to moving the
// focus until pressed again.
const boxKeys = [
  { key: 'Tab', run: (view) => { view.dispatch(view.state.replaceSelection('\t'), { userEvent: 'input' }); return true; } },
  { key: 'Mod-m', run: toggleTabFocusMode },
  { key: 'Mod-a', run: selectAll },
  { key: 'Mod-Home', run: cursorDocStart, shift: selectDocStart },
  { key: 'Mod-End', run: cursorDocEnd, shift: selectDocEnd },
];

// Makes a box in `parent`. options: {language: 'html' | 'asp', readOnly,
// attributes (set on the editable element: id, aria-labelledby, ...),
// nonce (the page's style nonce, for the view's style element)}.
function create(parent, options) {
  const numbers = new Compartment();
  const editable = !options.readOnly;
  let numbered = false;
  const extensions = () => {
    const list = [
      numbers.of(numbered ? lineNumbers() : []),
      highlightSpecialChars(),
      colouring(options.language === 'asp' ? aspCode : html),
      // tabindex says what the editable element already is, in the Tab
      // order, to checkers that do not count contenteditable as focusable.
      EditorView.contentAttributes.of({
        spellcheck: 'false', autocorrect: 'off', autocapitalize: 'off', tabindex: '0',
        'aria-multiline': 'true', ...(editable ? {} : { 'aria-readonly': 'true' }), ...options.attributes,
      }),
    ];
    if (options.nonce) list.push(EditorView.cspNonce.of(options.nonce));
    if (editable) {
      list.push(history(), keymap.of([...historyKeymap, ...boxKeys]));
    } else {
      list.push(EditorState.readOnly.of(true), keymap.of(boxKeys.slice(2)));
    }
    return list;
  };
  const view = new EditorView({ parent, state: EditorState.create({ extensions: extensions() }) });

  return {
    view,
    content: view.contentDOM,
    text: () => view.state.doc.toString(),
    length: () => view.state.doc.length,
    selection: () => ({ from: view.state.selection.main.from, to: view.state.selection.main.to }),
    select(from, to = from) {
      view.dispatch({ selection: { anchor: from, head: to }, scrollIntoView: true });
    },
    // The whole text, in place of what the box held. `undoable`: a step of
    // its own in the history (else the history is kept, mapped over it).
    setText(text, undoable) {
      // The read-only box gets a new state, without a history to keep: a
      // change of its whole text would be drawn whole while the box is off
      // the screen (the view keeps the old range of lines, mapped), where a
      // new state is drawn from its top.
      if (!editable) {
        view.setState(EditorState.create({ doc: text, extensions: extensions() }));
        return;
      }
      view.dispatch({
        changes: { from: 0, to: view.state.doc.length, insert: text },
        selection: { anchor: 0 },
        annotations: undoable ? isolateHistory.of('full') : Transaction.addToHistory.of(false),
        userEvent: undoable ? 'input.replace' : undefined,
      });
    },
    // `text` in place of the selection as one step of the history, which
    // the typing before it does not join.
    replaceSelection(text) {
      view.dispatch(view.state.replaceSelection(text), {
        annotations: isolateHistory.of('full'), userEvent: text === '' ? 'delete' : 'input.paste',
        scrollIntoView: true,
      });
    },
    focus: () => view.focus(),
    setLineNumbers(on) {
      numbered = on;
      view.dispatch({ effects: numbers.reconfigure(on ? lineNumbers() : []) });
    },
  };
}

export { create };
