// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the extension's .vsix from the quillvane package's tarball:
//   node tools/build.mjs --tarball T --icon PNG --version V --work DIR --out FILE
// unpacks the tarball into DIR, bundles src/extension.js with it (esbuild:
// the browser extension host loads one script and knows no other module),
// puts the .wasm beside the bundle, and packs DIR/extension with vsce.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import * as esbuild from 'esbuild';

const here = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const { values: args } = parseArgs({
  options: {
    tarball: { type: 'string' }, icon: { type: 'string' }, version: { type: 'string' },
    work: { type: 'string' }, out: { type: 'string' }, 'images-url': { type: 'string', default: '' },
  },
});
for (const name of ['tarball', 'icon', 'version', 'work', 'out']) {
  if (!args[name]) throw new Error(`--${name} is missing`);
}

const work = path.resolve(args.work);
fs.rmSync(work, { recursive: true, force: true });
const unpacked = path.join(work, 'node_modules');
fs.mkdirSync(unpacked, { recursive: true });
execFileSync('tar', ['xzf', path.resolve(args.tarball), '-C', unpacked]);
fs.renameSync(path.join(unpacked, 'package'), path.join(unpacked, 'quillvane'));

const extension = path.join(work, 'extension');
fs.mkdirSync(path.join(extension, 'dist'), { recursive: true });
await esbuild.build({
  entryPoints: [path.join(here, 'src/extension.js')],
  outfile: path.join(extension, 'dist/extension.js'),
  bundle: true, format: 'cjs', platform: 'neutral', target: 'es2022',
  mainFields: ['module', 'main'], conditions: ['browser'],
  nodePaths: [unpacked], external: ['vscode'],
  logLevel: 'warning',
});
fs.copyFileSync(path.join(unpacked, 'quillvane/dist/quillvane.wasm'), path.join(extension, 'dist/quillvane.wasm'));

const manifest = JSON.parse(fs.readFileSync(path.join(here, 'package.json'), 'utf8'));
manifest.version = args.version;
delete manifest.devDependencies;
fs.writeFileSync(path.join(extension, 'package.json'), `${JSON.stringify(manifest, null, 2)}\n`);
fs.copyFileSync(path.join(here, '../../LICENSE'), path.join(extension, 'LICENSE'));
fs.copyFileSync(path.join(here, 'screenshot.png'), path.join(extension, 'screenshot.png'));
// vsce takes images in the README only from a public address: without one
// (--images-url, where screenshot.png is published) the picture is left out
// of the page, and stays in the .vsix.
const readme = fs.readFileSync(path.join(here, 'README.md'), 'utf8');
fs.writeFileSync(path.join(extension, 'README.md'),
  args['images-url'] ? readme : readme.replace(/^!\[.*\]\(screenshot\.png\)\n\n/m, ''));
fs.copyFileSync(path.resolve(args.icon), path.join(extension, 'icon.png'));
fs.writeFileSync(path.join(extension, '.vscodeignore'), '');

execFileSync(path.join(here, 'node_modules/.bin/vsce'),
  ['package', '--no-dependencies', '--allow-missing-repository', '--out', path.resolve(args.out),
    ...(args['images-url'] ? ['--baseImagesUrl', args['images-url']] : [])],
  { cwd: extension, stdio: 'inherit' });
