// Checks of the site's build-time generators under Node: the service worker and compressed copies (platform/web/site_pack.mjs) and the manifest's icons (platform/web/icon_png.mjs).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {decodePng} from './png.mjs';

const web = new URL('../../platform/web/', import.meta.url).pathname;
const icon = new URL('../../assets/icon/MAINICON.ico', import.meta.url).pathname;

function folder(t) {
  const path = mkdtempSync(join(tmpdir(), 'pelzuny-pack-'));
  t.after(() => rmSync(path, {recursive: true, force: true}));
  return path;
}

const pack = (site) => execFileSync(process.execPath, [join(web, 'site_pack.mjs'), site, join(web, 'service_worker.js')]);

// The worker's two constants, read back from sw.js.
function worker(site) {
  const text = readFileSync(join(site, 'sw.js'), 'utf8');
  return {version: /const version = '([0-9a-f]+)';/.exec(text)[1],
    files: JSON.parse(/const files = (\{[^}]*\});/.exec(text)[1])};
}

test('sw.js lists exactly the site\'s files by digest, and any change is a new version', (t) => {
  const site = folder(t);
  writeFileSync(join(site, 'index.html'), '<!DOCTYPE html><title>x</title>\n'.repeat(50));
  writeFileSync(join(site, 'pelzuny.wasm'), Buffer.alloc(5000, 7));
  writeFileSync(join(site, 'pelzuny.png'), Buffer.from('\x89PNG not compressed again'));
  writeFileSync(join(site, 'tiny.js'), '1');
  pack(site);
  const first = worker(site);
  const digest = (name) => createHash('sha256').update(readFileSync(join(site, name))).digest('hex');
  assert.deepEqual(first.files, Object.fromEntries(['index.html', 'pelzuny.png', 'pelzuny.wasm', 'tiny.js']
    .map((name) => [name, digest(name)])));

  // Every copy decodes to its file; none for a PNG, nor where it would be no smaller.
  for (const name of ['index.html', 'pelzuny.wasm', 'sw.js']) {
    assert.deepEqual(gunzipSync(readFileSync(join(site, `${name}.gz`))), readFileSync(join(site, name)), name);
    assert.deepEqual(brotliDecompressSync(readFileSync(join(site, `${name}.br`))), readFileSync(join(site, name)), name);
  }
  for (const name of ['pelzuny.png.gz', 'pelzuny.png.br', 'tiny.js.gz', 'tiny.js.br']) assert.equal(existsSync(join(site, name)), false, name);

  pack(site);
  assert.equal(worker(site).version, first.version, 'the same files, another version');
  writeFileSync(join(site, 'pelzuny.wasm'), Buffer.alloc(5000, 8));
  pack(site);
  assert.notEqual(worker(site).version, first.version, 'a changed file, the same version');
  assert.deepEqual(gunzipSync(readFileSync(join(site, 'pelzuny.wasm.gz'))), Buffer.alloc(5000, 8));

  // A file gone takes its copies with it and leaves the list.
  rmSync(join(site, 'index.html'));
  pack(site);
  assert.equal('index.html' in worker(site).files, false);
  assert.deepEqual(readdirSync(site).filter((name) => name.startsWith('index.html')), []);
});

test('the manifest\'s icons: MAINICON scaled in whole steps, the maskable one within the safe zone on the desk', (t) => {
  const out = folder(t);
  execFileSync(process.execPath, [join(web, 'icon_png.mjs'), icon, join(out, 'icon.png'), `192:${join(out, '192.png')}`,
    `512:${join(out, '512.png')}`, `maskable:512:#3a6ea5:${join(out, 'maskable.png')}`]);
  const original = decodePng(readFileSync(join(out, 'icon.png')));
  const pixel = (picture, x, y) => Array.from(picture.data.subarray(4 * (y * picture.width + x), 4 * (y * picture.width + x) + 4));
  for (const [name, size] of [['192.png', 192], ['512.png', 512]]) {
    const picture = decodePng(readFileSync(join(out, name)));
    assert.equal(picture.width, size);
    assert.equal(picture.height, size);
    const factor = Math.floor(size / original.width);
    const left = (size - original.width * factor) / 2;
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) {
        const inside = x >= left && x < left + original.width * factor && y >= left && y < left + original.height * factor;
        const expected = inside ? pixel(original, Math.floor((x - left) / factor), Math.floor((y - left) / factor)) : null;
        if (expected) assert.deepEqual(pixel(picture, x, y), expected, `${name} at ${x}, ${y}`);
        else assert.equal(pixel(picture, x, y)[3], 0, `${name} at ${x}, ${y}: not transparent`);
      }
    }
  }
  // Maskable: opaque throughout, the desk's colour everywhere outside the safe circle, the icon's
  // pixels within it (at least one pixel of the icon differs from the desk).
  const maskable = decodePng(readFileSync(join(out, 'maskable.png')));
  let inked = 0;
  for (let y = 0; y < 512; ++y) {
    for (let x = 0; x < 512; ++x) {
      const [r, g, b, a] = pixel(maskable, x, y);
      assert.equal(a, 255);
      const desk = r === 0x3a && g === 0x6e && b === 0xa5;
      if (Math.hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512) assert.ok(desk, `outside the safe zone at ${x}, ${y}`);
      else if (!desk) ++inked;
    }
  }
  assert.ok(inked > 1000, `only ${inked} pixels of the icon`);
});
