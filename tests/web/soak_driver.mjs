// The soak's browser side: the page's window in Chromium, driven by soak.py through commands on stdin, a line each, answered a line each on stdout.
//
//   node soak_driver.mjs --page <site folder | URL> --artifacts <folder> [--touch]
//
// tests/e2e/soak.py --page starts it and keeps the model and the event mix; this process only
// carries input to the page and reads the page back, on the floor of the browser checks
// (harness.mjs): input through the browser's own pipeline (the DevTools protocol's mouse or touch
// events, which the page hears as pointer events), the window's pixels from screenshots, the beeps
// as the page counts them. A site folder is served on 127.0.0.1 as the checks serve it; a URL is
// opened as it is. The page is opened on a desk of 1280 x 1024 CSS pixels at device pixel ratio 1,
// the X soak's screen, with a mouse; with --touch, on a phone's screen of 390 x 844 CSS pixels at
// ratio 3, with one finger. Points are desk pixels (device pixels from the desk's top-left
// corner, as the page's own input has them), which the driver maps to CSS pixels of the page.
//
// Once the window shows its first frame the driver prints "ready <desk width> <desk height>
// <scale>". Then, a command a line (points are desk pixels, times ms since the epoch, each time
// not before the one of the input before it; buttons 1 left, 2 middle, 3 right):
//
//   move <x> <y> <time>     the pointer to the middle of desk pixel (x, y); the finger, while it
//                           is down (a finger up cannot hover: the point is where it comes down)
//   press <button> <time>   a press where the pointer is; the finger comes down (button 1 only)
//   release <button> <time> a release where the pointer is; the finger lifts (button 1 only)
//   shot                    the window's own pixels to a PNG in the artefacts folder: its path
//   beeps                   how many beeps the page has counted
//   memory                  the page's JS heap, used and total bytes, after a garbage collection
//                           (so that two readings compare what is alive)
//   state                   a line of JSON: the page's state, the window's place on the desk
//                           [x, y, width, height] in desk pixels, whether the tooltip is shown,
//                           the page's errors
//   part <x> <y>            the part of the page's access layer at desk pixel (x, y) (a button
//                           or a cell of the board, shown): the window pixel its key clicks, its
//                           middle, "<x> <y>"; "none" where there is none
//   keyclick <x> <y> <time> that part focused by the keyboard as a person's keys reach it (Tab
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

const usage = 'usage: node soak_driver.mjs --page <site folder | URL> --artifacts <folder> [--touch]';
const options = {touch: false};
const words = process.argv.slice(2);
for (let i = 0; i < words.length; i += 2) {
  if (words[i] === '--touch') {
    options.touch = true;
    --i;
    continue;
  }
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

const screen = options.touch ? {ratio: 3, viewport: {width: 390, height: 844}, touch: true} :
  {ratio: 1, viewport: {width: 1280, height: 1024}};
const isUrl = /^https?:\/\//.test(options.page);
const site = isUrl ? {url: options.page, close: async () => {}} : await serveSite(options.page);
const browser = await launchBrowser();
// The harness's window belongs to a check, which it tells of what to do at the end and of the
// page's messages; here the driver stands in for the check and ends everything at quit.
const atEnd = [];
const owner = {after: (cleanup) => atEnd.push(cleanup), diagnostic: (text) => console.error(text)};
const session = {site, browser, t: owner, pictures: null};
const window = await openWindow(session, screen);
const {scale} = await window.status();
// The desk's place on the page (CSS pixels) and its size in desk pixels, as the page measures it.
const desk = await window.page.evaluate(() => {
  const box = document.getElementById('desk').getBoundingClientRect();
  const device = (css) => {
    const value = css * devicePixelRatio;
    return Math.abs(value - Math.round(value)) < 1e-3 ? Math.round(value) : Math.floor(value);
  };
  return {left: box.left, top: box.top, width: device(box.width), height: device(box.height), ratio: devicePixelRatio};
});
// The CSS point at the middle of a desk pixel.
const cssPoint = (x, y) => [desk.left + (x + 0.5) / desk.ratio, desk.top + (y + 0.5) / desk.ratio];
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

// The pointer: the mouse, or one finger, which is the left button on a touch screen. The finger
// comes down where the last move put it, and moves only while it is down.
const mouse = {
  move: (at, time) => window.moveOnPage(...at, time),
  press: (button, time) => window.press(button, undefined, time),
  release: (button, time) => window.release(button, undefined, time),
};
const finger = {
  at: [0, 0],
  down: false,
  send(type, time) {
    const touchPoints = type === 'touchEnd' ? [] : [{x: this.at[0], y: this.at[1], id: 0, radiusX: 1, radiusY: 1, force: 1}];
    return window.cdp.send('Input.dispatchTouchEvent', {type, touchPoints, timestamp: time / 1000});
  },
  async move(at, time) {
    this.at = at;
    if (this.down) await this.send('touchMove', time);
  },
  async press(button, time) {
    if (button !== 1 || this.down) throw new Error(`a finger presses as the left button, once: no press of ${button}`);
    this.down = true;
    await this.send('touchStart', time);
  },
  async release(button, time) {
    if (button !== 1 || !this.down) throw new Error(`a finger lifts as the left button's release: no release of ${button}`);
    this.down = false;
    await this.send('touchEnd', time);
  },
};
const pointer = options.touch ? finger : mouse;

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
  async move(x, y, time) {
    await pointer.move(cssPoint(number(x), number(y)), timeOf(time));
    return 'ok';
  },
  async press(button, time) {
    await pointer.press(buttonOf(button), timeOf(time));
    return 'ok';
  },
  async release(button, time) {
    await pointer.release(buttonOf(button), timeOf(time));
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
  async keyclick(x, y, time) {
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
      const box = document.getElementById('window').getBoundingClientRect();
      const desk = document.getElementById('desk').getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      const place = [box.x - desk.x, box.y - desk.y, box.width, box.height].map((v) => Math.round(v * ratio));
      return {state: window.pelzunyPage.state, window: place, tooltip: !document.getElementById('tooltip').hidden};
    });
    return JSON.stringify({...seen, errors: errors()});
  },
};

// The whole-program scenarios' commands beside the soak's (tests/e2e/scenarios/page_driver.py):
//
//   key <name>              a key pressed and released, by the browser's key names (Enter, Escape, Space)
//   hold <ms>               the page's main thread kept busy for ms from now, as a busy machine
//                           holds the program: the moves, presses and releases sent until "go-on"
//                           are answered at once and reach the page together, read after the hold
//   go-on                   waits until the input sent during the hold has reached the page
//   captured                "yes" while the window holds the pointer's capture (a drag), else "no"
//   errorbox                a line of JSON: whether the error box is up, its picture's place on the
//                           desk [x, y, width, height] and its OK button's
// The browser answers each input once the page has taken it, which a held page does only after its
// hold: during one the input is sent at once, in order, and its answers waited for at "go-on".
let heldInput = null;
for (const name of ['move', 'press', 'release']) {
  const direct = commands[name];
  commands[name] = async (...words) => {
    if (!heldInput) return direct(...words);
    heldInput.push(direct(...words));
    return 'ok';
  };
}
Object.assign(commands, {
  async key(name) {
    await window.page.keyboard.press(name);
    return 'ok';
  },
  async hold(ms) {
    // Set going in the page's next task, not waited for: the answer comes while the page is held.
    await window.cdp.send('Runtime.evaluate', {expression:
      `setTimeout(() => { const end = performance.now() + ${number(ms)}; while (performance.now() < end); })`});
    heldInput = [];
    return 'ok';
  },
  async 'go-on'() {
    const sent = heldInput || [];
    heldInput = null;
    await Promise.all(sent);
    return 'ok';
  },
  async captured() {
    const held = await window.page.evaluate(() => {
      const element = document.querySelector('#window');
      return [1, 2, 3].some((id) => element.hasPointerCapture(id));
    });
    return held ? 'yes' : 'no';
  },
  async errorbox() {
    return JSON.stringify(await window.page.evaluate(() => {
      const place = (selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return [box.x, box.y, box.width, box.height].map((v) => Math.round(v * window.devicePixelRatio));
      };
      return {shown: !document.getElementById('errorbox').hidden, box: place('#errorbox canvas'),
        ok: place('#errorbox button')};
    }));
  },
});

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
