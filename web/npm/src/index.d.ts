// SPDX-License-Identifier: GPL-3.0-or-later
// The package's entry point, under node and in a browser alike.
import type { ConvertOptions, ConvertResult, Engine, ReverseOptions, ReverseResult } from './engine.js';

export * from './engine.js';

/** Starts the engine (once; the calls below do it on their own). */
export function load(): Promise<Engine>;
export function convert(html: string, options?: ConvertOptions): Promise<ConvertResult<string>>;
export function convert(html: Uint8Array, options?: ConvertOptions): Promise<ConvertResult<Uint8Array>>;
export function reverse(source: string, options?: ReverseOptions): Promise<ReverseResult<string>>;
export function reverse(source: Uint8Array, options?: ReverseOptions): Promise<ReverseResult<Uint8Array>>;
