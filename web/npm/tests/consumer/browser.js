// SPDX-License-Identifier: GPL-3.0-or-later
// The bundle's entry: the package in a browser page, its results for the test to read.
import { convert, reverse } from 'quillvane';

window.quillvaneRun = async (html) => {
  const forward = await convert(html, { method: 'write' });
  const back = await reverse(forward.code);
  const refused = await reverse('<!--#include file="a.inc"-->');
  return { code: forward.code, status: forward.status, markup: back.markup, refusal: refused.refusal };
};
