// Runs one file of browser checks under node's own test runner, or skips it (exit 77, which ctest counts as skipped) when what it needs is missing.
//
//   node run.mjs <file.test.mjs> [--requires <path>]...
//
// Every check needs Debian's Chromium (PELZUNY_CHROMIUM, else /usr/bin/chromium) and the npm
// packages of tests/web/ (npm ci there, from the lock file); --requires names anything else a
// file needs (the Linux program and Xvfb for the pixel parity).
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {missingForBrowser} from './needs.mjs';

const [file, ...rest] = process.argv.slice(2);
const missing = missingForBrowser();
for (let i = 0; i < rest.length; i += 2) {
  if (rest[i] !== '--requires' || !rest[i + 1]) {
    console.error('usage: node run.mjs <file.test.mjs> [--requires <path>]...');
    process.exit(2);
  }
  if (!existsSync(rest[i + 1])) missing.push(rest[i + 1]);
}
if (missing.length) {
  console.log(`SKIPPED: ${file}: missing ${missing.join(', ')}`);
  process.exit(77);
}
const result = spawnSync(process.execPath, ['--test', '--test-reporter=tap', file], {stdio: 'inherit'});
process.exit(result.status ?? 1);
