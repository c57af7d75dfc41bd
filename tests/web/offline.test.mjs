// Browser checks of the site kept for use offline and installable: a second visit starts with no network (from a sub-folder of the host), a first visit offline says why it cannot start, the browser finds the page installable, and a new version is taken only when the user agrees, then all of it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {browserArguments} from './browser.mjs';
import {siteFolder, startCheck, timeout} from './harness.mjs';
import {chromiumPath} from './needs.mjs';
import {serveSite} from './server.mjs';

const platformWeb = new URL('../../platform/web/', import.meta.url).pathname;

// A copy of the site at folder/<under> of a fresh temporary folder, removed after the check.
function siteCopy(t, under = '') {
  const top = mkdtempSync(join(tmpdir(), 'pelzuny-offline-'));
  t.after(() => rmSync(top, {recursive: true, force: true}));
  cpSync(siteFolder, join(top, under), {recursive: true});
  return {top, folder: join(top, under)};
}

// Waits for the page's program to show its first frame.
async function running(page) {
  await page.waitForFunction(() => window.pelzunyPage && window.pelzunyPage.state !== 'loading', null, {timeout});
  assert.equal(await page.evaluate(() => window.pelzunyPage.state), 'running');
}

// Waits until the page's service worker is active; returns its scope.
function workerActive(page) {
  return page.evaluate(() => navigator.serviceWorker.ready.then((registration) => new Promise((resolve) => {
    const worker = registration.active;
    const done = () => worker.state === 'activated' && resolve(registration.scope);
    worker.addEventListener('statechange', done);
    done();
  })), null, {timeout});
}

// Each of the site's files as the page is given it now, by its SHA-256.
function filesAsServed(page, names) {
  return page.evaluate(async (names) => {
    const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const name of names) out[name] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(name)).arrayBuffer()));
    return out;
  }, names);
}

// The version the page says it is of, in version 2 alone.
const version = (page) => page.evaluate(() => document.querySelector('meta[name="version"]')?.content ?? null);

function filesOnDisk(folder) {
  const out = {};
  for (const name of readdirSync(folder).filter((name) => !/\.(gz|br)$/.test(name) && name !== 'sw.js'))
    out[name] = createHash('sha256').update(readFileSync(join(folder, name))).digest('hex');
  return out;
}

test('a second visit starts the program with no network, from a sub-folder of the host', async (t) => {
  const {top} = siteCopy(t, 'games/pelzuny');
  const session = await startCheck(t, {folder: top});
  const context = await session.browser.newContext();
  const url = `${session.site.url}games/pelzuny/?scale=1`;
  const first = await context.newPage();
  await first.goto(url);
  await running(first);
  assert.equal(await workerActive(first), `${session.site.url}games/pelzuny/`);
  await first.close();

  await context.setOffline(true);
  const second = await context.newPage();
  await second.goto(url);
  await running(second);
  assert.equal(await second.evaluate(() => navigator.onLine), false);
  assert.ok(await second.evaluate(() => navigator.serviceWorker.controller !== null), 'the page is not the worker\'s');
  assert.equal(await second.locator('#update').isVisible(), false);
  await context.close();
});

test('a first visit with the network gone before the program came says why it cannot start', async (t) => {
  const session = await startCheck(t);
  const context = await session.browser.newContext();
  // The page and its script arrive; the network goes as the program is asked for.
  let scriptCame;
  const script = new Promise((resolve) => { scriptCame = resolve; });
  context.on('requestfinished', (request) => request.url().endsWith('/page.js') && scriptCame());
  await context.route(/pelzuny\.(js|wasm)$/, async (route) => {
    await script;
    await context.setOffline(true);
    await route.abort('internetdisconnected');
  });
  const page = await context.newPage();
  await page.goto(session.site.url);
  await page.waitForFunction(() => window.pelzunyPage && window.pelzunyPage.state === 'failed', null, {timeout});
  const note = page.locator('#message');
  assert.equal(await note.isVisible(), true);
  assert.match(await note.locator('p[lang="pl"]').innerText(), /nie ma połączenia z siecią/);
  assert.match(await note.locator('p[lang="en"]').innerText(), /offline/);
  assert.equal(await page.locator('#window').isVisible(), false);
  await context.close();
});

test('the browser finds the page installable, its manifest whole, in a profile of its own', async (t) => {
  // In a profile of its own on disk: a context of the test browser is incognito, where no page is
  // installable.
  const site = await serveSite(siteFolder);
  const profile = mkdtempSync(join(tmpdir(), 'pelzuny-profile-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath, args: browserArguments});
  t.after(async () => {
    await context.close();
    await site.close();
    rmSync(profile, {recursive: true, force: true});
  });
  const page = await context.newPage();
  await page.goto(site.url);
  await running(page);
  await workerActive(page);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest has errors');
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('a new version is taken only when the user agrees, and then all of it', async (t) => {
  const {folder} = siteCopy(t);
  const session = await startCheck(t, {folder});
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(session.site.url);
  await running(page);
  await workerActive(page);
  await page.reload();  // now the worker's page
  await running(page);
  const names = Object.keys(filesOnDisk(folder));
  const one = filesOnDisk(folder);
  assert.deepEqual(await filesAsServed(page, names), one);

  // Version 2: the page and its style changed, the worker written again for them.
  const page1 = readFileSync(join(folder, 'index.html'), 'utf8');
  writeFileSync(join(folder, 'index.html'), page1.replace('</head>', '<meta name="version" content="2">\n</head>'));
  appendFileSync(join(folder, 'page.css'), '/* version 2 */\n');
  execFileSync(process.execPath, [join(platformWeb, 'site_pack.mjs'), folder, join(platformWeb, 'service_worker.js')]);
  const two = filesOnDisk(folder);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  await page.locator('#update').waitFor({state: 'visible', timeout});
  assert.equal(await page.evaluate(() => window.pelzunyPage.state), 'running');
  assert.deepEqual(await filesAsServed(page, names), one, 'version 2 served before the user agreed');

  // Loading the page again is not agreeing: still version 1, and still the offer.
  await page.reload();
  await running(page);
  assert.deepEqual(await filesAsServed(page, names), one, 'version 2 served after a reload');
  assert.equal(await version(page), null);
  await page.locator('#update').waitFor({state: 'visible', timeout});

  const loaded = page.waitForEvent('load');
  await page.locator('#update button').click();
  await loaded;
  await running(page);
  assert.equal(await version(page), '2');
  assert.deepEqual(await filesAsServed(page, names), two, 'a file of version 1 served after the update');
  assert.equal(await page.locator('#update').isVisible(), false);
  const caches = await page.evaluate(() => caches.keys());
  assert.equal(caches.length, 1, `caches: ${caches.join(', ')}`);
  await context.close();
});
