// SPDX-License-Identifier: GPL-3.0-or-later
// The package in a browser: the .wasm fetched from beside this file, where a
// bundler puts it (new URL(..., import.meta.url) is the form they follow).
import { createEngine } from './engine.js';

let started = null;
export function load() {
  started ??= fetch(new URL('./quillvane.wasm', import.meta.url))
    .then((response) => {
      if (!response.ok) throw new Error(`quillvane.wasm: ${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    })
    .then(createEngine);
  // A failed start is tried again on the next call.
  started.catch(() => { started = null; });
  return started;
}
export async function convert(html, options) { return (await load()).convert(html, options); }
export async function reverse(source, options) { return (await load()).reverse(source, options); }
export { createEngine };
