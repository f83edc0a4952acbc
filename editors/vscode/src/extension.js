// SPDX-License-Identifier: GPL-3.0-or-later
// The extension: three commands on the selection (or the current line) that
// run the engine from the quillvane package and put its result in place of
// the text, in the document's line ends. Runs in the desktop extension host
// and in the browser one alike: the .wasm is read through the workspace's
// file system from the extension's own folder, and nothing else is read.
import * as vscode from 'vscode';
import { createEngine } from 'quillvane/engine';
import { edgesOf, withLineEnds, positionOf } from './text.js';

let enginePromise = null;
let diagnostics = null;

function engineFor(context) {
  enginePromise ??= vscode.workspace.fs
    .readFile(vscode.Uri.joinPath(context.extensionUri, 'dist', 'quillvane.wasm'))
    .then(createEngine);
  enginePromise.catch(() => { enginePromise = null; });
  return enginePromise;
}

// The range a command works on: the selection, or the current line (without
// its line end) when nothing is selected.
function targetOf(editor) {
  const { selection, document } = editor;
  return selection.isEmpty ? document.lineAt(selection.active.line).range : new vscode.Range(selection.start, selection.end);
}

const eolOf = (document) => (document.eol === vscode.EndOfLine.CRLF ? '\r\n' : '\n');

// Puts `replacement` in place of `range` when the document still holds
// `expected` there (it may have changed while a question was open).
async function replace(editor, range, expected, replacement) {
  if (editor.document.getText(range) !== expected) {
    vscode.window.showErrorMessage('Quillvane: the text changed while the command ran; nothing was replaced.');
    return false;
  }
  return editor.edit((edit) => edit.replace(range, replacement));
}

// A size question as a modal message with the window's text: Yes goes on,
// No (or closing it) stops.
async function askAboutSize(question) {
  const yes = { title: 'Yes' };
  const no = { title: 'No', isCloseAffordance: true };
  const chosen = await vscode.window.showWarningMessage(question.text, { modal: true, detail: question.caption }, yes, no);
  return chosen === yes;
}

// The string name, asked once when the default name is off and the setting
// holds none; kept in the user's settings once a conversion took it.
async function stringNameOf(settings) {
  if (settings.get('useDefaultName', true)) return { name: undefined, asked: false };
  const name = settings.get('stringName', '');
  if (name !== '') return { name, asked: false };
  const typed = await vscode.window.showInputBox({
    title: 'Quillvane: string name',
    prompt: 'The name of the string variable the markup is assigned to',
    ignoreFocusOut: true,
  });
  return typed === undefined ? null : { name: typed, asked: true };
}

async function convertCommand(context, method) {
  const editor = vscode.window.activeTextEditor;
  if (!editor) return;
  // The document as the scope: settings may differ by language.
  const settings = vscode.workspace.getConfiguration('quillvane', editor.document);
  const chosenMethod = method ?? settings.get('method', 'string');
  const named = await stringNameOf(settings);
  if (named === null) return;
  const range = targetOf(editor);
  const text = editor.document.getText(range);
  const { body, end } = edgesOf(text);
  const engine = await engineFor(context);
  const result = await engine.convert(body, {
    method: chosenMethod,
    stringName: named.name,
    preserveLineBreaks: settings.get('preserveLineBreaks', true),
    charsPerLine: settings.get('charsPerLine', 75),
    stripWhitespace: settings.get('stripWhitespace', false),
    addDelimiters: settings.get('addDelimiters', true),
    answer: askAboutSize,
  });
  if (result.outcome === 'declined') return;
  if (!result.ok) {
    vscode.window.showErrorMessage(result.refusal ? result.refusal.text : result.status);
    return;
  }
  const eol = eolOf(editor.document);
  if (!(await replace(editor, range, text, withLineEnds(result.code, eol) + end))) return;
  if (named.asked) await settings.update('stringName', named.name, vscode.ConfigurationTarget.Global);
  diagnostics.clear();
  vscode.window.setStatusBarMessage(`Quillvane: converted to ${chosenMethod === 'write' ? 'Response.Write lines' : 'an ASP string'}`, 10000);
}

async function reverseCommand(context) {
  const editor = vscode.window.activeTextEditor;
  if (!editor) return;
  const { document } = editor;
  const range = targetOf(editor);
  const text = document.getText(range);
  const { body, end } = edgesOf(text);
  const engine = await engineFor(context);
  const result = await engine.reverse(body);
  if (!result.ok) {
    const { line, column, message } = result.refusal;
    const at = document.positionAt(document.offsetAt(range.start) + positionOf(body, line, column));
    const lineEnd = document.lineAt(at.line).range.end;
    const marked = new vscode.Range(at, at.character < lineEnd.character ? at.translate(0, 1) : at);
    const diagnostic = new vscode.Diagnostic(marked, message, vscode.DiagnosticSeverity.Error);
    diagnostic.source = 'Quillvane';
    diagnostics.set(document.uri, [diagnostic]);
    vscode.window.showErrorMessage(`Error - line ${at.line + 1}, column ${at.character + 1}: ${message}`);
    return;
  }
  if (result.markup.includes('\0')) {
    vscode.window.showErrorMessage('Error - The code writes a NUL byte');
    return;
  }
  if (!(await replace(editor, range, text, withLineEnds(result.markup, eolOf(document)) + end))) return;
  diagnostics.clear();
  vscode.window.setStatusBarMessage('The HTML written by the ASP code has been pasted', 10000);
}

export function activate(context) {
  diagnostics = vscode.languages.createDiagnosticCollection('quillvane');
  context.subscriptions.push(
    diagnostics,
    vscode.commands.registerCommand('quillvane.convertToResponseWrite', () => convertCommand(context, 'write')),
    vscode.commands.registerCommand('quillvane.convertToAspString', () => convertCommand(context, 'string')),
    vscode.commands.registerCommand('quillvane.convert', () => convertCommand(context, undefined)),
    vscode.commands.registerCommand('quillvane.turnAspIntoHtml', () => reverseCommand(context)));
}

export function deactivate() {}
