// Measures the page's first frame as a user meets it: served by the project's serve command over a slow network and processor, and offline on a second visit, from its service worker.
//
//   node bench/measure_first_frame_web.mjs [site [rounds]]
//       (default build-web/site and 5 rounds; after npm ci in tests/web/)
//
// tools/serve_site.py serves the site on a free port of 127.0.0.1, its compressed copies as it
// sends them to any browser. Debian's Chromium opens the page in a fresh context each round
// (nothing cached, no service worker, no compiled code kept), at device pixel ratio 1; the first
// frame is the page's own window.pelzunyPage.firstFrame, performance.now() from the navigation's
// start, set when the program has put its first frame on the window's canvas.
//
//   throttled <round> <ms>       a first visit under the browser's own throttling: 1.6 Mbit/s
//                                each way and 150 ms from a request to its response's headers
//                                (Network.emulateNetworkConditions), the page's processor four
//                                times slower (Emulation.setCPUThrottlingRate)
//   online <round> <ms>          a first visit on the loopback, unthrottled
//   offline <round> <ms>         then, in the same context once the site's service worker is
//                                active, the network cut (context.setOffline) and the page opened
//                                again: the worker serves every file
//
// One round of each kind is run first and not counted (the browser's first pages start its helper
// processes). Last come the medians beside the goals: the throttled first frame within 2.5 s, the
// offline second visit within 1.2 times the online first visit. Judges nothing: the status is 0
// whenever every page ran.
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {launchBrowser, pageStatus, timeout, waitForFirstFrame} from '../tests/web/browser.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.argv[2] || `${root}build-web/site`;
const rounds = Number(process.argv[3] || 5);
if (!existsSync(`${site}/pelzuny.wasm`) || !existsSync(`${site}/sw.js`)) {
  console.error(`measure_first_frame_web: no site with its service worker at ${site} ` +
    '(cmake --preset web && cmake --build --preset web)');
  process.exit(1);
}

const throttling = {
  network: {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8},
  cpuRate: 4,
};
const goals = {throttledMs: 2500, offlineRatio: 1.2};

const say = (...words) => console.log(words.join(' '));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Starts the serve command on a free port and returns {url, stop} once it prints its address.
function startServeSite() {
  const child = spawn('/usr/bin/python3', ['-u', `${root}tools/serve_site.py`, '--quiet', '--port', '0', site],
    {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (data) => {
      seen += data;
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(seen);
      if (match) resolve({url: match[1], stop: () => child.kill()});
    });
    child.on('exit', (code) => reject(new Error(`tools/serve_site.py ended (${code}): ${seen}`)));
  });
}

const freshContext = (browser) => browser.newContext({viewport: {width: 1280, height: 900}, deviceScaleFactor: 1});

// Opens the page in the context and returns its first frame, in milliseconds from the navigation's
// start; throttled, under the browser's throttling from before the navigation.
async function firstFrame(context, url, throttled = false) {
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  if (throttled) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', throttling.network);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttling.cpuRate});
  }
  await page.goto(url, {waitUntil: 'commit'});
  // The page's status is there once its script has run, which a committed navigation may not have.
  await page.waitForFunction(() => window.pelzunyPage && window.pelzunyPage.state !== 'loading');
  const {firstFrame: ms} = await waitForFirstFrame(page);
  return {page, ms};
}

// Waits until the site's service worker is active: its install has cached every file of the site.
function workerActive(page) {
  return page.evaluate(() => navigator.serviceWorker.ready.then((registration) => new Promise((resolve) => {
    const worker = registration.active;
    if (worker.state === 'activated') return resolve();
    worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
  })), null, {timeout});
}

async function throttledRound(browser, url) {
  const context = await freshContext(browser);
  try {
    const {ms} = await firstFrame(context, url, true);
    return ms;
  } finally {
    await context.close();
  }
}

// A first visit online, then a second with the network cut; the second must have been served by
// the worker (the page is controlled by it), or it is not the visit meant.
async function offlineRound(browser, url) {
  const context = await freshContext(browser);
  try {
    const first = await firstFrame(context, url);
    await workerActive(first.page);
    await first.page.close();
    await context.setOffline(true);
    const second = await firstFrame(context, url);
    const controlled = await second.page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (!controlled || (await pageStatus(second.page)).state !== 'running') {
      throw new Error('the second visit offline was not served by the service worker');
    }
    return {online: first.ms, offline: second.ms};
  } finally {
    await context.close();
  }
}

const server = await startServeSite();
const browser = await launchBrowser();
try {
  say('browser', browser.version());
  say('site', site, 'served by tools/serve_site.py at', server.url);
  await throttledRound(browser, server.url);
  await offlineRound(browser, server.url);
  const throttled = [], online = [], offline = [];
  for (let i = 1; i <= rounds; ++i) {
    throttled.push(await throttledRound(browser, server.url));
    say('throttled', i, throttled.at(-1).toFixed(1));
  }
  for (let i = 1; i <= rounds; ++i) {
    const round = await offlineRound(browser, server.url);
    online.push(round.online);
    offline.push(round.offline);
    say('online', i, round.online.toFixed(1));
    say('offline', i, round.offline.toFixed(1));
  }
  const throttledMs = median(throttled);
  say(`first frame throttled (1.6 Mbit/s, 150 ms, CPU x4): median ${throttledMs.toFixed(1)} ms of ${rounds}`,
    `(goal: within ${goals.throttledMs} ms; ${throttledMs <= goals.throttledMs ? 'within' : 'over'})`);
  const ratio = median(offline) / median(online);
  say(`first frame offline on a second visit: median ${median(offline).toFixed(1)} ms, online first visit`,
    `on the loopback ${median(online).toFixed(1)} ms: ${ratio.toFixed(2)} times`,
    `(goal: within ${goals.offlineRatio} times; ${ratio <= goals.offlineRatio ? 'within' : 'over'})`);
} finally {
  await browser.close();
  server.stop();
}
