// SPDX-License-Identifier: GPL-3.0-or-later
// Uses the package's types as a TypeScript program would; checked, not run.
import { convert, reverse, load, type IncludeReader, type SizeMessage } from 'quillvane';
import { createEngine } from 'quillvane/engine';

async function main(): Promise<void> {
  const text: string = (await convert('<p>', { method: 'write', stringName: null })).code;
  const bytes: Uint8Array = (await convert(new Uint8Array([60]), { answers: [true] })).code;
  const asked = await convert('<p>', {
    preserveLineBreaks: false, charsPerLine: 40, stripWhitespace: true, addDelimiters: false,
    answer: async (question: SizeMessage) => question.limit < 200000,
  });
  if (asked.outcome === 'tooBig' && asked.refusal) console.log(asked.refusal.caption);

  const reader: IncludeReader = async ({ including, virtual, path }) =>
    virtual ? { error: `${including}: ${path}` } : { name: path, bytes: new Uint8Array() };
  const back = await reverse(text, { includes: reader, name: 'page.asp', variableName: 'x' });
  if (back.ok) {
    const markup: string = back.markup;
    console.log(markup, bytes);
  } else {
    const { file, line, column, message } = back.refusal;
    console.log(file, line + column, message);
  }
  // @ts-expect-error: the markup is null on a refusal
  const unchecked: string = back.markup;
  // @ts-expect-error: no such method
  await convert('<p>', { method: 'print' });

  const engine = await createEngine(new ArrayBuffer(0));
  const same: boolean = engine.isStringName('x') && (await load()).isCharsPerLine(75);
  console.log(unchecked, same);
}
void main();
