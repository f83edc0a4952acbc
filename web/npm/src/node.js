// SPDX-License-Identifier: GPL-3.0-or-later
// The package under node: the .wasm read from beside this file.
import { readFile } from 'node:fs/promises';
import { createEngine } from './engine.js';

let started = null;
export function load() {
  started ??= readFile(new URL('./quillvane.wasm', import.meta.url)).then(createEngine);
  // A failed start is tried again on the next call.
  started.catch(() => { started = null; });
  return started;
}
export async function convert(html, options) { return (await load()).convert(html, options); }
export async function reverse(source, options) { return (await load()).reverse(source, options); }
export { createEngine };
