// SPDX-License-Identifier: GPL-3.0-or-later
// Takes screenshot.png, the README's picture, from the real editor: the
// .vsix in code-server, a selection of a page's markup converted to
// Response.Write lines.
//   node tools/screenshot.mjs VSIX TOOLS     (TOOLS: where tests/install.sh installed)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startCodeServer } from '../tests/code_server.mjs';
import { openWorkbench } from '../tests/workbench.mjs';

const here = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const [vsix, tools] = process.argv.slice(2).map((p) => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quillvane-shot-'));
const workspace = path.join(scratch, 'site');
fs.mkdirSync(workspace);
fs.writeFileSync(path.join(workspace, 'order.asp'), [
  '<%@ Language="VBScript" %>', '<html>', '<body>', '<h1>Your order</h1>',
  '<table class="order">', '  <tr><th>Item</th><th>Price</th></tr>', '</table>',
  '<p>Thank you, "valued" customer!</p>', '</body>', '</html>', ''].join('\r\n'));
const server = await startCodeServer({
  tools, vsix, scratch, workspace,
  settings: { 'workbench.startupEditor': 'none', 'chat.disableAIFeatures': true, 'workbench.colorTheme': 'Default Dark Modern' },
});
const workbench = await openWorkbench(`${server.url}?folder=${encodeURIComponent(workspace)}`);
try {
  await workbench.openFile('order.asp');
  await workbench.selectLines(4, 8);
  await workbench.runCommand('Quillvane: Convert to Response.Write');
  await workbench.page.waitForFunction(() => [...document.querySelectorAll('.part.statusbar .statusbar-item')]
    .some((item) => item.textContent.includes('Quillvane: converted')));
  await workbench.page.screenshot({ path: path.join(here, 'screenshot.png'), clip: { x: 0, y: 0, width: 1100, height: 360 } });
} finally {
  await workbench.close();
  await server.stop();
  fs.rmSync(scratch, { recursive: true, force: true });
}
