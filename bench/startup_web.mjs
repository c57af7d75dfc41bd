// The measuring half of measure_startup_web.sh: drives Debian's Chromium over the program's site and the limit's, and prints one line a reading.
//
//   node bench/startup_web.mjs <program site> <limit site> <rounds> <click batches> <clicks a batch>
//       [<click ratio> [<click query>]]
//
// Both sites are served gzip-compressed by the browser checks' static server (tests/web/server.mjs),
// one server each, on 127.0.0.1; one browser runs throughout, every page in a fresh context of its
// own (no cache, no connection, no compiled code kept from the one before) at device pixel ratio 1;
// the clicks' page at the click ratio (1 unless told), with the click query (such as ?scale=1)
// after its address.
// The lines, which the script reckons with (times in milliseconds, processor times in
// microseconds, sizes in bytes):
//
//   browser <version>
//   first-frame <round> <program|limit> <ms> <wasm ms>
//                                               navigation to the page's first frame: its
//                                               window.pelzunyPage.firstFrame, performance.now()
//                                               from the navigation's start; and to the last
//                                               byte of its .wasm (its resource timing's
//                                               responseEnd)
//   throttled <round> <program|limit> <ms> <wasm ms>
//                                               the same under the browser's own throttling
//   bytes <round> <program|limit> <bytes>       every byte the page took, headers included
//   file <program|limit> <path> <on the wire> <decoded>
//                                               each of the page's requests, from the first round:
//                                               its bytes received, headers included, and its
//                                               body's once decoded
//   click-page <ratio> <scale> [<query>]        the clicks' page: its device pixel ratio and the
//                                               window's scale there
//   click <next|floor> <clicks> <main thread> <renderers> <browser>
//                                               processor time a click, in a batch of clicks
//
// Each round runs the program and the limit once, the order turning each round, after one round
// of each that is not counted (the browser's first pages start its helper processes). A page
// counts as shown when its status says its first frame is there, and as loaded once every
// request it made by then has finished.
//
// The clicks: on the program's page, the board shown and a soup of cells placed (the pattern of
// measure_step.sh), the next-generation button is clicked in batches by turns at its two far
// apart points (quick presses at one place would be a double-click), a press, 10 ms, a release,
// 20 ms, as measure_step.sh clicks; the floor is the same clicks on the status line, where a click
// changes nothing. Each batch is read as the page's main thread's task time (the DevTools
// Protocol's Performance.getMetrics, TaskDuration), the processor time of the renderer processes
// and that of every process of the browser (those it lists, read from /proc/<pid>/task/*/schedstat),
// each divided by the clicks. Batches of the two kinds alternate, the order turning.
import {readFileSync, readdirSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';
import {canvasDigest, launchBrowser, timeout, waitForChange, waitForFirstFrame, windowPoint} from
  '../tests/web/browser.mjs';
import {serveSite} from '../tests/web/server.mjs';

const [programSite, limitSite, roundsText, batchesText, batchText, clickRatioText, clickQuery = ''] =
  process.argv.slice(2);
const rounds = Number(roundsText || 7);
const batches = Number(batchesText || 8);
const batchClicks = Number(batchText || 16);
const clickRatio = Number(clickRatioText || 1);

// The browser's own throttling: 1.6 Mbit/s each way, 150 ms from a request to its response's
// headers, the page's processor four times slower.
const throttling = {
  network: {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8},
  cpuRate: 4,
};

// The window's places (tests/e2e/places.txt), window pixels: the show button, the two points of
// the next-generation button, two of the status line, the board panel and its cells.
const places = {
  show: [75, 499],
  next: [560, 502],
  nextFar: [650, 502],
  status: [100, 528],
  statusFar: [300, 528],
  board: [71, 98, 578, 354],
};
const cellPoint = (column, row) => [71 + 5 + 14 * column + 6, 98 + 5 + 14 * row + 6];
// measure_step.sh's soup: the cells of the placement area whose column and row meet a pattern.
const soup = [];
for (let column = 7; column <= 30; ++column) {
  for (let row = 4; row <= 18; ++row) {
    if ((column * 7 + row * 13) % 5 < 2) soup.push(cellPoint(column, row));
  }
}

const say = (...words) => console.log(words.join(' '));

// ---- The browser's processes ----

// The browser's processes, as it lists them (the DevTools Protocol's SystemInfo.getProcessInfo):
// {pid, type}, the type 'browser', 'renderer', 'GPU' or a service's name. Its renderers do not
// descend from the process that started the browser (its zygote is started apart), so the list
// is the browser's own; the times are read from /proc, which counts nanoseconds where the
// browser's own figure counts clock ticks.
async function browserProcesses(session) {
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  return processInfo.map(({id, type}) => ({pid: id, type}));
}

// Processor time of every thread of a process so far, in nanoseconds; a process or thread that
// ends while it is read counts for nothing (bench/lib.sh's cpu_ns).
function cpuNs(pid) {
  let total = 0;
  let tasks = [];
  try {
    tasks = readdirSync(`/proc/${pid}/task`);
  } catch {
    return 0;
  }
  for (const task of tasks) {
    try {
      total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch {
      // The thread ended.
    }
  }
  return total;
}

// The renderers' processor time and the whole browser's, in nanoseconds, of the processes listed.
function browserCpu(processes) {
  let renderers = 0;
  let all = 0;
  for (const {pid, type} of processes) {
    const used = cpuNs(pid);
    all += used;
    if (type === 'renderer') renderers += used;
  }
  return {renderers, all};
}

// ---- Pages ----

async function freshPage(browser, ratio = 1) {
  const context = await browser.newContext({viewport: {width: 1280, height: 900}, deviceScaleFactor: ratio});
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  const cdp = await context.newCDPSession(page);
  return {context, page, cdp};
}

// Follows the page's requests over HTTP: idle() resolves once every request seen so far has
// finished; files() lists them.
function watchTransfers(cdp) {
  const requests = new Map();
  let wake = null;
  const allDone = () => [...requests.values()].every((request) => request.done);
  const finish = () => {
    if (wake && allDone()) wake();
  };
  cdp.on('Network.requestWillBeSent', (event) => {
    if (!/^https?:/.test(event.request.url)) return;
    requests.set(event.requestId, {path: new URL(event.request.url).pathname, wire: 0, decoded: 0, done: false});
  });
  cdp.on('Network.dataReceived', (event) => {
    const request = requests.get(event.requestId);
    if (!request) return;
    request.decoded += event.dataLength;
  });
  cdp.on('Network.loadingFinished', (event) => {
    const request = requests.get(event.requestId);
    if (!request) return;
    request.wire = event.encodedDataLength;
    request.done = true;
    finish();
  });
  cdp.on('Network.loadingFailed', (event) => {
    const request = requests.get(event.requestId);
    if (!request) return;
    request.failed = event.errorText;
    request.done = true;
    finish();
  });
  return {
    idle: () => new Promise((resolve) => {
      wake = resolve;
      finish();
    }),
    files: () => [...requests.values()],
  };
}

// Opens a site in a fresh context and waits for its first frame and for its requests to finish.
// Returns {firstFrame, wasm, files}.
async function firstFrame(browser, site, throttled) {
  const {context, page, cdp} = await freshPage(browser);
  try {
    const transfers = watchTransfers(cdp);
    await cdp.send('Network.enable');
    if (throttled) {
      await cdp.send('Network.emulateNetworkConditions', throttling.network);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttling.cpuRate});
    }
    await page.goto(site.url, {waitUntil: 'commit'});
    await page.waitForFunction(() => window.pelzunyPage && window.pelzunyPage.state !== 'loading');
    const status = await page.evaluate(() => ({...window.pelzunyPage}));
    const wasm = await page.evaluate(() =>
      performance.getEntriesByType('resource').filter((entry) => entry.name.endsWith('.wasm'))
        .map((entry) => entry.responseEnd)[0]);
    if (status.state !== 'running' || typeof status.firstFrame !== 'number') {
      throw new Error(`${site.url} is ${status.state}, not running`);
    }
    await transfers.idle();
    const files = transfers.files();
    const failed = files.filter((file) => file.failed);
    if (failed.length) throw new Error(`${site.url}: ${failed.map((f) => `${f.path} ${f.failed}`).join(', ')}`);
    return {firstFrame: status.firstFrame, wasm, files};
  } finally {
    await context.close();
  }
}

// One round: each contender once, in the order given.
async function round(browser, sites, order, throttled, report) {
  for (const who of order) report(who, await firstFrame(browser, sites[who], throttled));
}

// ---- Clicks ----

// The page's main thread's task time so far, in nanoseconds.
async function mainThreadNs(cdp) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value * 1e9;
}

// Two animation frames: the last click's picture has been composited.
const framesLater = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

async function press(page, point) {
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await sleep(10);
  await page.mouse.up();
  await sleep(20);
}

// A batch of clicks by turns at two points; prints its click line. changes: whether the board
// must change (the button) or stay as it was (the floor); a batch that does otherwise did not
// click what it means to, and the run fails.
async function batch(page, cdp, session, kind, points, changes) {
  await page.mouse.move(points[1].x, points[1].y);
  await framesLater(page);
  const picture = await canvasDigest(page, places.board);
  const processes = await browserProcesses(session);
  const main = await mainThreadNs(cdp);
  const cpu = browserCpu(processes);
  for (let i = 0; i < batchClicks; ++i) await press(page, points[i % 2]);
  await framesLater(page);
  const cpuAfter = browserCpu(processes);
  const mainAfter = await mainThreadNs(cdp);
  const changed = (await canvasDigest(page, places.board)) !== picture;
  if (changed !== changes) throw new Error(`the ${kind} clicks ${changed ? 'changed' : 'did not change'} the board`);
  const perClick = (ns) => Math.round(ns / batchClicks / 1000);
  say('click', kind, batchClicks, perClick(mainAfter - main), perClick(cpuAfter.renderers - cpu.renderers),
    perClick(cpuAfter.all - cpu.all));
}

async function clicks(browser, site, ratio, query) {
  const {context, page, cdp} = await freshPage(browser, ratio);
  const session = await browser.newBrowserCDPSession();
  try {
    await cdp.send('Performance.enable');
    await page.goto(site.url + query);
    const {scale} = await waitForFirstFrame(page);
    say('click-page', ratio, scale, query);
    const point = async ([x, y]) => windowPoint(page, x, y);
    const at = async (place) => {
      const {x, y} = await point(place);
      await page.mouse.click(x, y);
    };
    const fern = await canvasDigest(page, places.board);
    await at(places.show);
    await waitForChange(page, places.board, fern);
    const empty = await canvasDigest(page, places.board);
    for (const cell of soup) await press(page, await point(cell));
    await framesLater(page);
    if ((await canvasDigest(page, places.board)) === empty) throw new Error('the soup was not placed on the board');
    const next = [await point(places.next), await point(places.nextFar)];
    const floor = [await point(places.status), await point(places.statusFar)];
    for (let i = 0; i < batches; ++i) {
      const order = i % 2 ? ['floor', 'next'] : ['next', 'floor'];
      for (const kind of order) {
        if (kind === 'next') await batch(page, cdp, session, kind, next, true);
        else await batch(page, cdp, session, kind, floor, false);
      }
    }
  } finally {
    await context.close();
  }
}

// ---- The run ----

const sites = {
  program: await serveSite(programSite, undefined, {gzip: true}),
  limit: await serveSite(limitSite, undefined, {gzip: true}),
};
const browser = await launchBrowser();
try {
  say('browser', browser.version());
  const contenders = ['program', 'limit'];
  const turned = (i) => (i % 2 ? [...contenders].reverse() : contenders);
  await round(browser, sites, contenders, false, () => {});
  for (let i = 1; i <= rounds; ++i) {
    await round(browser, sites, turned(i), false, (who, {firstFrame: ms, wasm, files}) => {
      say('first-frame', i, who, ms.toFixed(1), wasm.toFixed(1));
      say('bytes', i, who, files.reduce((sum, file) => sum + file.wire, 0));
      if (i === 1) for (const file of files) say('file', who, file.path, file.wire, file.decoded);
    });
  }
  for (let i = 1; i <= rounds; ++i) {
    await round(browser, sites, turned(i), true,
      (who, {firstFrame: ms, wasm}) => say('throttled', i, who, ms.toFixed(1), wasm.toFixed(1)));
  }
  await clicks(browser, sites.program, clickRatio, clickQuery);
} finally {
  await browser.close();
  await sites.program.close();
  await sites.limit.close();
}
