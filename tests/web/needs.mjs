// What every browser check needs before it can start, asked without loading the npm packages:
// Debian's Chromium and the npm packages of tests/web/ (npm ci there, from the lock file).

import {existsSync} from 'node:fs';
import {createRequire} from 'node:module';

// Where the browser is; CMake sets it for ctest.
export const chromiumPath = process.env.PELZUNY_CHROMIUM || '/usr/bin/chromium';

// What is missing of the two, a phrase each with how to get it.
export function missingForBrowser() {
  const missing = [];
  if (!existsSync(chromiumPath)) missing.push(`Chromium (${chromiumPath}; apt-get install chromium)`);
  try {
    for (const name of ['playwright-core', 'axe-core']) createRequire(import.meta.url).resolve(name);
  } catch {
    missing.push('the npm packages (npm ci in tests/web/)');
  }
  return missing;
}
