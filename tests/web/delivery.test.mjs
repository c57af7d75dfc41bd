// Browser checks of bad delivery: a browser without WebAssembly, the program's files missing, of the wrong type, cut off by the server or the network or refused by a policy, and the page opened from a file each leave a clear message in the page, in Polish and English, of what failed, never a blank page.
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

const page = () => readFileSync(join(siteFolder, 'index.html'));
// The site's answer for one path, nothing for the others.
const answering = (file, answer) => (path) => (path === file ? answer : null);
// What each message of a kind of failure must say, in both languages ([Polish, English]): the
// file, and why. A message of any other kind must not blame the file's type.
const says = {
  missing: [/404/, /404/],
  type: [/ jako /, / as /],
  network: [/połączenie z serwerem/, /connection to the server/],
  blocked: [/Content-Security-Policy.*wasm-unsafe-eval/, /Content-Security-Policy.*wasm-unsafe-eval/],
  webassembly: [/WebAssembly/, /WebAssembly/],
};

// [what goes wrong, the site's answer for a path (server.mjs), a route of the browser, a script
// run before the page's, the kind of failure, what both messages must name besides].
const cases = [
  ['pelzuny.wasm missing', answering('/pelzuny.wasm', {status: 404, body: 'not found'}), null, null, 'missing',
    [/pelzuny\.wasm/]],
  ['pelzuny.js missing', answering('/pelzuny.js', {status: 404, body: 'not found'}), null, null, 'missing',
    [/pelzuny\.js/]],
  ['pelzuny.wasm answered by an HTML page', answering('/pelzuny.wasm', {status: 200, type: 'text/html; charset=utf-8',
    body: '<!DOCTYPE html><title>Not here</title>'}), null, null, 'type', [/pelzuny\.wasm/, /text\/html/,
    /application\/wasm/]],
  // A script of another type runs unless the host forbids sniffing it, as many hosts do.
  ['pelzuny.js sent as text/plain, not to be sniffed', answering('/pelzuny.js', {status: 200, type: 'text/plain',
    headers: {'X-Content-Type-Options': 'nosniff'}, body: 'not the program'}), null, null, 'type', [/pelzuny\.js/,
    /text\/plain/, /text\/javascript/]],
  ['pelzuny.wasm cut off by the server', answering('/pelzuny.wasm', {drop: true}), null, null, 'network',
    [/pelzuny\.wasm/]],
  ['pelzuny.wasm cut off by the network', null, ['**/pelzuny.wasm', (route) => route.abort('connectionreset')], null,
    'network', [/pelzuny\.wasm/]],
  ['pelzuny.js cut off by the server', answering('/pelzuny.js', {drop: true}), null, null, 'network', [/pelzuny\.js/]],
  // A host's own policy on top of the page's, without WebAssembly: the browser refuses to compile it.
  ["a host's policy that refuses WebAssembly", answering('/', {status: 200, type: 'text/html; charset=utf-8',
    headers: {'Content-Security-Policy': "default-src 'self'; img-src 'self' data:"}, body: page()}), null, null,
  'blocked', [/wasm-eval/]],
  ['a browser without WebAssembly', null, null, () => { delete window.WebAssembly; }, 'webassembly', []],
];

for (const [name, override, route, init, kind, names] of cases) {
  test(`${name}: the page says so in Polish and English`, async (t) => {
    const session = await startCheck(t, override ? {override} : {});
    const context = await session.browser.newContext();
    if (route) await context.route(...route);
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    await page.goto(session.site.url);
    const {pl, en} = await message(page);
    [pl, en].forEach((text, language) => {
      for (const pattern of [says[kind][language], ...names]) assert.match(text, pattern);
      if (kind !== 'type') assert.doesNotMatch(text, /application\/wasm|text\/javascript/);
    });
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
