// Browser checks of bad delivery: a browser without WebAssembly, the program's files missing, of the wrong type or cut off by the network, and the page opened from a file each leave a clear message in the page, in Polish and English, never a blank page.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {openWindow, siteFolder, startCheck, timeout} from './harness.mjs';

const wasm = () => readFileSync(join(siteFolder, 'pelzuny.wasm'));

// Waits for the page to give up, and returns its message in both languages; the window is not
// shown.
async function message(page) {
  await page.waitForFunction(() => window.pelzunyPage && window.pelzunyPage.state === 'failed', null, {timeout});
  const note = page.locator('#message');
  assert.equal(await note.isVisible(), true, 'the message is not shown');
  assert.equal(await page.locator('#window').isVisible(), false, 'the window is shown beside the message');
  const pl = (await note.locator('p[lang="pl"]').innerText()).trim();
  const en = (await note.locator('p[lang="en"]').innerText()).trim();
  assert.ok(pl.length > 20 && en.length > 20, `a message of "${pl}" and "${en}"`);
  assert.notEqual(pl, en);
  return {pl, en};
}

// [what goes wrong, the site's answer for a path (server.mjs), a route of the browser, a script
// run before the page's, a pattern each message must match].
const cases = [
  ['pelzuny.wasm missing', (path) => (path === '/pelzuny.wasm' ? {status: 404, body: 'not found'} : null), null, null,
    /pelzuny\.wasm/],
  ['pelzuny.wasm answered by an HTML page', (path) => (path === '/pelzuny.wasm' ?
    {status: 200, type: 'text/html; charset=utf-8', body: '<!DOCTYPE html><title>Not here</title>'} : null), null, null,
  /application\/wasm/],
  ['pelzuny.wasm cut off by the network', null, ['**/pelzuny.wasm', (route) => route.abort('connectionreset')], null,
    /pelzuny\.wasm/],
  ['pelzuny.js missing', (path) => (path === '/pelzuny.js' ? {status: 404, body: 'not found'} : null), null, null,
    /pelzuny\.js/],
  ['a browser without WebAssembly', null, null, () => { delete window.WebAssembly; }, /WebAssembly/],
];

for (const [name, override, route, init, pattern] of cases) {
  test(`${name}: the page says so in Polish and English`, async (t) => {
    const session = await startCheck(t, override ? {override} : {});
    const context = await session.browser.newContext();
    if (route) await context.route(...route);
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    await page.goto(session.site.url);
    const {pl, en} = await message(page);
    assert.match(pl, pattern);
    assert.match(en, pattern);
    await context.close();
  });
}

test('pelzuny.wasm of the right bytes but another type still runs: the program is loaded without streaming', async (t) => {
  const session = await startCheck(t, {override: (path) => (path === '/pelzuny.wasm' ?
    {status: 200, type: 'application/octet-stream', body: wasm()} : null)});
  const window = await openWindow(session);
  assert.equal((await window.status()).state, 'running');
  await window.close();
});

test('the page opened from a file says to serve it over HTTP', async (t) => {
  const session = await startCheck(t);
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(join(siteFolder, 'index.html')).href);
  const {pl, en} = await message(page);
  assert.match(pl, /HTTP/);
  assert.match(en, /HTTP/);
  assert.match(en, /127\.0\.0\.1/);
  await context.close();
});
