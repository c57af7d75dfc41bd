// Finishes the site when it is built: writes its service worker (sw.js) for the files it holds, and each file's gzip and brotli copy beside it.
//   node site_pack.mjs <site folder> <service_worker.js> [--zopfli <path>] [--brotli <path>]
//
// sw.js is service_worker.js after its two constants: the site's files (every file of the folder
// but sw.js and the compressed copies, by name, with their SHA-256) and the version, a digest of
// those names and digests, so that any change to any file is a new version. Then every file but
// the PNG pictures (compressed already) gets NAME.gz (zopfli when given, else zlib at its best) and
// NAME.br (the brotli program when given, else Node's own brotli at its best), each written only
// when it is smaller than the file; a copy of a file no longer there, or no longer smaller, is
// removed. The serve command (tools/serve_site.py) and static hosts send them to a browser that
// accepts them.
import {spawnSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [site, workerSource, ...options] = process.argv.slice(2);
const tools = {};
for (let i = 0; i < options.length; i += 2) tools[options[i].replace(/^--/, '')] = options[i + 1];
if (!site || !workerSource || Object.keys(tools).some((name) => !['zopfli', 'brotli'].includes(name) || !tools[name])) {
  console.error('usage: node site_pack.mjs <site folder> <service_worker.js> [--zopfli <path>] [--brotli <path>]');
  process.exit(2);
}

const compressedCopy = /\.(gz|br)$/;
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The worker: the files it keeps and their version, then its code.
const names = readdirSync(site).filter((name) => name !== 'sw.js' && !compressedCopy.test(name)).sort();
const files = Object.fromEntries(names.map((name) => [name, sha256(readFileSync(join(site, name)))]));
const version = sha256(JSON.stringify(files)).slice(0, 16);
writeFileSync(join(site, 'sw.js'), `// Pelzuny's service worker, written by the site's build (platform/web/site_pack.mjs).\n` +
  `const version = '${version}';\nconst files = ${JSON.stringify(files, null, 2)};\n` +
  readFileSync(workerSource, 'utf8'));

// A file's bytes compressed by a program that writes them on its standard output.
function run(program, args, file) {
  const result = spawnSync(program, [...args, file], {maxBuffer: 1 << 28});
  if (result.status !== 0) throw new Error(`${program} ${file}: ${result.stderr}`);
  return result.stdout;
}
const packers = {
  gz: (file, bytes) => (tools.zopfli ? run(tools.zopfli, ['-c'], file) :
    gzipSync(bytes, {level: constants.Z_BEST_COMPRESSION})),
  br: (file, bytes) => (tools.brotli ? run(tools.brotli, ['-c', '-q', '11'], file) :
    brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}})),
};

const present = new Set(readdirSync(site));
for (const name of [...names, 'sw.js']) {
  const file = join(site, name);
  const bytes = readFileSync(file);
  for (const [suffix, pack] of Object.entries(packers)) {
    const packed = name.endsWith('.png') ? null : pack(file, bytes);
    if (packed && packed.length < bytes.length) writeFileSync(`${file}.${suffix}`, packed);
    else if (present.has(`${name}.${suffix}`)) rmSync(`${file}.${suffix}`);
    present.delete(`${name}.${suffix}`);
  }
}
// Copies of files the site no longer has.
for (const name of present) if (compressedCopy.test(name)) rmSync(join(site, name));
console.log(`sw.js: version ${version}, ${names.length} files`);
