// The soak's browser side: the page's window in Chromium, driven by soak.py through commands on stdin, a line each, answered a line each on stdout.
//
//   node soak_driver.mjs --page <site folder | URL> --artifacts <folder>
//
// tests/e2e/soak.py --page starts it and keeps the model and the event mix; this process only
// carries input to the page and reads the page back, on the floor of the browser checks
// (harness.mjs): input through the browser's own pipeline (the DevTools protocol's mouse events,
// which the page hears as pointer events), the window's pixels from screenshots, the beeps as the
// page counts them. A site folder is served on 127.0.0.1 as the checks serve it; a URL is opened
// as it is. The page is opened at device pixel ratio 1 on a desk of 1280 x 1024 CSS pixels, the
// X soak's screen, so that desk pixels, CSS pixels and the window's pixels are one.
//
// Once the window shows its first frame the driver prints "ready <desk width> <desk height>
// <scale>". Then, a command a line (points are desk pixels, times ms since the epoch, each time
// not before the one of the input before it; buttons 1 left, 2 middle, 3 right):
//
//   move <x> <y> <time>     the pointer to the middle of desk pixel (x, y)
//   press <button> <time>   a press where the pointer is
//   release <button> <time> a release where the pointer is
//   shot                    the window's own pixels to a PNG in the artefacts folder: its path
//   beeps                   how many beeps the page has counted
//   memory                  the page's JS heap, used and total bytes, after a garbage collection
//                           (so that two readings compare what is alive)
//   state                   a line of JSON: the page's state, the window's place on the desk
//                           [x, y, width, height], whether the tooltip is shown, the page's errors
//   part <x> <y>            the part of the page's access layer at desk pixel (x, y) (a button
//                           or a cell of the board, shown): the window pixel its key clicks, its
//                           middle, "<x> <y>"; "none" where there is none
//   key <x> <y> <time>      that part focused by the keyboard as a person's keys reach it (Tab
//                           and Shift+Tab through the window's parts, the arrows through the
//                           board), then Enter on it, every key stamped with the time: "ok",
//                           or "none" (and no Enter) when the part went before the focus was on it
//   quit                    ends the browser (and the server) and this process
//
// Every answer is "ok", the figures asked for, or "error <what went wrong>". When Chromium or the
// npm packages are missing the driver says so on stderr and ends with 77 before "ready", which
// soak.py passes on as a skip.
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {createInterface} from 'node:readline';
import {missingForBrowser} from './needs.mjs';

const usage = 'usage: node soak_driver.mjs --page <site folder | URL> --artifacts <folder>';
const options = {};
const words = process.argv.slice(2);
for (let i = 0; i < words.length; i += 2) {
  if (!['--page', '--artifacts'].includes(words[i]) || words[i + 1] === undefined) {
    console.error(usage);
    process.exit(2);
  }
  options[words[i].slice(2)] = words[i + 1];
}
if (!options.page || !options.artifacts) {
  console.error(usage);
  process.exit(2);
}

// As run.mjs asks before a file of checks: the browser and the npm packages, which harness.mjs
// loads, so it is imported only once both are there.
const missing = missingForBrowser();
if (missing.length) {
  console.error(`SKIPPED: the browser soak: missing ${missing.join(', ')}`);
  process.exit(77);
}
const {openWindow} = await import('./harness.mjs');
const {launchBrowser} = await import('./browser.mjs');
const {serveSite} = await import('./server.mjs');
const {encodePng} = await import('./png.mjs');

const desk = {width: 1280, height: 1024};
const isUrl = /^https?:\/\//.test(options.page);
const site = isUrl ? {url: options.page, close: async () => {}} : await serveSite(options.page);
const browser = await launchBrowser();
// The harness's window belongs to a check, which it tells of what to do at the end and of the
// page's messages; here the driver stands in for the check and ends everything at quit.
const atEnd = [];
const owner = {after: (cleanup) => atEnd.push(cleanup), diagnostic: (text) => console.error(text)};
const session = {site, browser, t: owner, pictures: null};
const window = await openWindow(session, {ratio: 1, viewport: desk});
const {scale} = await window.status();
mkdirSync(options.artifacts, {recursive: true});
const shotFile = join(options.artifacts, 'page-shot.png');

async function quit() {
  for (const cleanup of atEnd) await cleanup();
  await browser.close();
  await site.close();
}

// The page's errors (uncaught exceptions and console errors) among its messages, which the
// harness keeps from the moment the page opened.
const errors = () => window.log.filter((line) => line.startsWith('page error') || line.startsWith('console.error'));

const buttons = new Set(['1', '2', '3']);
const number = (text) => {
  const value = Number(text);
  if (text === undefined || !Number.isFinite(value)) throw new Error(`not a number: ${text}`);
  return value;
};
let lastTime = 0;
const timeOf = (text) => {
  const time = number(text);
  if (time < lastTime) throw new Error(`the time ${time} comes before the last input's, ${lastTime}`);
  lastTime = time;
  return time;
};
const buttonOf = (text) => {
  if (!buttons.has(text)) throw new Error(`no button ${text}`);
  return Number(text);
};

// The access layer's part at a desk point (at ratio 1, a CSS point) and, when key, the next key
// that brings the focus nearer to it: {centre: [x, y] in window pixels} or null, and {key,
// shift} or {done: true}.
function partAt([x, y, key]) {
  const shown = (element) => element.getClientRects().length > 0;
  const parts = [...document.querySelectorAll('#access button, #access [role=gridcell]')].filter(shown);
  const part = parts.find((element) => {
    const box = element.getBoundingClientRect();
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  });
  if (!part) return null;
  const frame = document.querySelector('#window').getBoundingClientRect(), box = part.getBoundingClientRect();
  const [left, top] = [box.left - frame.left, box.top - frame.top].map(Math.round);
  const centre = [left + Math.floor(box.width / 2), top + Math.floor(box.height / 2)];
  if (!key) return {centre};
  const active = document.activeElement;
  if (active === part) return {centre, done: true};
  const cell = (element) => element.getAttribute('role') === 'gridcell';
  if (cell(part) && cell(active)) {
    const [from, to] = [active, part].map((element) => Number(element.dataset.cell));
    const columns = active.parentElement.children.length;
    const [dc, dr] = [(to % columns) - (from % columns), Math.floor(to / columns) - Math.floor(from / columns)];
    return {centre, key: dc < 0 ? 'ArrowLeft' : dc > 0 ? 'ArrowRight' : dr < 0 ? 'ArrowUp' : 'ArrowDown'};
  }
  const order = parts.filter((element) => element.tabIndex >= 0);
  const aim = order.indexOf(cell(part) ? order.find(cell) : part);
  const at = order.indexOf(active);
  return {centre, key: 'Tab', shift: at > aim};
}

const keyCodes = {Tab: 9, Enter: 13, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40};
async function pressKey(key, shift, time) {
  const event = {key, code: key, windowsVirtualKeyCode: keyCodes[key], modifiers: shift ? 8 : 0, timestamp: time / 1000};
  await window.cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...event});
  await window.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
}

const commands = {
  // At ratio 1 a desk pixel is a CSS pixel of the page, the desk filling it from its corner.
  async move(x, y, time) {
    await window.moveOnPage(number(x) + 0.5, number(y) + 0.5, timeOf(time));
    return 'ok';
  },
  async press(button, time) {
    await window.press(buttonOf(button), undefined, timeOf(time));
    return 'ok';
  },
  async release(button, time) {
    await window.release(buttonOf(button), undefined, timeOf(time));
    return 'ok';
  },
  async shot() {
    writeFileSync(shotFile, encodePng(await window.shot()));
    return shotFile;
  },
  async beeps() {
    return String((await window.status()).beeps);
  },
  async memory() {
    await window.cdp.send('HeapProfiler.collectGarbage');
    const {usedSize, totalSize} = await window.cdp.send('Runtime.getHeapUsage');
    return `${usedSize} ${totalSize}`;
  },
  async part(x, y) {
    const found = await window.page.evaluate(partAt, [number(x) + 0.5, number(y) + 0.5, false]);
    return found ? found.centre.join(' ') : 'none';
  },
  async key(x, y, time) {
    const at = timeOf(time);
    // From the first key on, the focus ring the page draws over the window is in a screenshot:
    // the window's own pixels are read from its canvas.
    window.readsCanvas = true;
    for (let i = 0; i < 64; ++i) {
      const step = await window.page.evaluate(partAt, [number(x) + 0.5, number(y) + 0.5, true]);
      // The part may go as the keys reach it (the window changed meanwhile): no Enter then.
      if (!step) return 'none';
      if (step.done) {
        await pressKey('Enter', false, at);
        return 'ok';
      }
      await pressKey(step.key, step.shift, at);
    }
    throw new Error(`the keys did not bring the focus to the part at ${x} ${y}`);
  },
  async state() {
    const seen = await window.page.evaluate(() => {
      const canvas = document.querySelector('#window canvas');
      const box = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      return {state: window.pelzunyPage.state, window: [box.x, box.y, box.width, box.height].map((v) => Math.round(v * ratio)),
        tooltip: !document.getElementById('tooltip').hidden};
    });
    return JSON.stringify({...seen, errors: errors()});
  },
};

console.log(`ready ${desk.width} ${desk.height} ${scale}`);
const lines = createInterface({input: process.stdin, crlfDelay: Infinity});
for await (const line of lines) {
  const [name, ...rest] = line.trim().split(/\s+/);
  if (name === 'quit') break;
  let answer;
  try {
    if (!Object.hasOwn(commands, name)) throw new Error(`no command "${line.trim()}"`);
    answer = await commands[name](...rest);
  } catch (error) {
    answer = `error ${String(error.message || error).split('\n')[0]}`;
  }
  console.log(answer);
}
await quit();
