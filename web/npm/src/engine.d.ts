// SPDX-License-Identifier: GPL-3.0-or-later
// Types of the engine's calls, shared by every entry point of the package.

/** What the engine reads and writes: bytes, or text taken as UTF-8. */
export type Bytes = Uint8Array | string;

/** A message box about the input's size: one of the questions, or the refusal. */
export interface SizeMessage {
  text: string;
  caption: string;
  /** The size in bytes the input is over. */
  limit: number;
}

export interface ConvertOptions {
  /** 'string': a string variable over continuation lines (the default); 'write': Response.Write lines. */
  method?: 'string' | 'write';
  /** A name of the caller's for the string variable; absent or null: the default name. */
  stringName?: string | null;
  /** Keep the markup's line breaks (the default); false: re-wrap at charsPerLine. */
  preserveLineBreaks?: boolean;
  /** The width of a re-wrapped line, 1 to 1000; 75 by default. */
  charsPerLine?: number;
  /** Strip leading and trailing white space from each line when re-wrapping. */
  stripWhitespace?: boolean;
  /** Frame the code in <% %> (the default). */
  addDelimiters?: boolean;
  /** Answers to the size questions, in the order they are asked (as --yes gives). */
  answers?: boolean[];
  /** Asked each size question beyond `answers`; without it such a question is answered No. */
  answer?: (question: SizeMessage) => boolean | Promise<boolean>;
}

export type ConvertOutcome = 'done' | 'noInput' | 'badName' | 'badWidth' | 'declined' | 'tooBig';

export interface ConvertResult<T extends Bytes> {
  ok: boolean;
  outcome: ConvertOutcome;
  /** The code, of the input's type; empty unless ok. */
  code: T;
  /** The status line the conversion ends with, as the window shows it. */
  status: string;
  /** For 'tooBig', the box the refusal is shown in. */
  refusal: SizeMessage | null;
  /** The size questions asked, in order. */
  questions: SizeMessage[];
}

/** What the page asks for: `path` as written in the directive, from the file `including`. */
export interface IncludeRequest {
  including: string;
  virtual: boolean;
  path: string;
}

/** An included file, or why it cannot be read. */
export type IncludedFile =
  | { name?: string; key?: string; bytes: Bytes }
  | { error: string };

export type IncludeReader = (request: IncludeRequest) => IncludedFile | null | Promise<IncludedFile | null>;

export interface ReverseOptions {
  /** Give this string variable's final value instead of what the code writes. */
  variableName?: string;
  /** Reads the files a page includes; without one an include is refused by name. */
  includes?: IncludeReader;
  /** The source's own name (as the reader and the messages see it) and identity. */
  name?: string;
  key?: string;
  /** Allow '..' in an include's file= path. */
  allowParentPaths?: boolean;
  /** How your user allows parent paths, named in that refusal. */
  parentPathsOption?: string;
}

export interface Refusal {
  /** The included file the refusal was found in; empty for the source. */
  file: string;
  /** 1-based; lines end at CR LF, LF or CR. */
  line: number;
  /** 1-based, in characters. */
  column: number;
  message: string;
}

export type ReverseResult<T extends Bytes> =
  | { ok: true; markup: T; refusal: null }
  | { ok: false; markup: null; refusal: Refusal };

export interface Engine {
  convert(html: string, options?: ConvertOptions): Promise<ConvertResult<string>>;
  convert(html: Uint8Array, options?: ConvertOptions): Promise<ConvertResult<Uint8Array>>;
  reverse(source: string, options?: ReverseOptions): Promise<ReverseResult<string>>;
  reverse(source: Uint8Array, options?: ReverseOptions): Promise<ReverseResult<Uint8Array>>;
  /** True when `name` may be a custom string name. */
  isStringName(name: Bytes): boolean;
  /** True when a re-wrapped line may be `width` wide. */
  isCharsPerLine(width: number): boolean;
}

/** Starts an engine from the .wasm's bytes (dist/quillvane.wasm), read however the host reads files. */
export function createEngine(wasm: Uint8Array | ArrayBuffer): Promise<Engine>;
