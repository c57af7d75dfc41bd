// Measures how soon the program has a finger's press on a phone: from a tap's touch end, and from a held finger's touch start, to the program's answer on the window's canvas.
//
//   node bench/measure_tap_web.mjs [site [taps]]
//       (default build-web/site and 30 taps of each kind; after npm ci in tests/web/)
//
// Debian's Chromium opens the page as a phone's screen (390 x 844 CSS pixels at device pixel ratio
// 3, touch, mobile), shows the board with a tap, and then each finger comes down on a cell of the
// placement area through the DevTools protocol's touch events, stamped with the system's clock as
// it is sent. A press on a cell toggles it, and the program draws the window's canvas as soon as
// it has handled the press: the first draw on that canvas after the finger came down is the
// program's answer. A timing script run before the page's own records, in the page's clock, each
// finger's pointerdown and pointerup time stamps (the touch's start and end as the browser was
// told them) and the moment of that first draw (putImageData or drawImage on the window's canvas).
// The stamps are this process's clock and the draws the page's, which the first line after the
// browser's compares (the page's clock less this one's, read across one round trip).
//
//   tap <ms> <ms>     a tap (the finger lifts at once): its touch end to the draw, and the
//                     pointerup's dispatch on the page to the draw (the page's own part)
//   held <ms>         a finger that stays down until the program has drawn: its touch start to
//                     the draw (the page holds a finger's events until it lifts or has been alone
//                     for 80 ms, so this is 80 ms and what follows)
//
// Each kind is measured as it comes and with the page's processor four times slower
// (Emulation.setCPUThrottlingRate). A tap whose press the page let go before the lift (its 80 ms
// passed first) is counted apart. Two taps first are not counted (the first gestures start the
// page's sound). Last come min, median and max of each, beside the goal: a tap's press within 50 ms
// of the touch's end. Judges nothing: the status is 0 whenever the page ran.
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {launchBrowser, timeout, waitForFirstFrame, windowPoint} from '../tests/web/browser.mjs';
import {serveSite} from '../tests/web/server.mjs';
import {cellPoint, point} from '../tests/web/places.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.argv[2] || `${root}build-web/site`;
const taps = Number(process.argv[3] || 30);
if (!existsSync(`${site}/pelzuny.wasm`)) {
  console.error(`measure_tap_web: no site at ${site} (cmake --preset web && cmake --build --preset web)`);
  process.exit(1);
}
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const goalMs = 50;

const say = (...words) => console.log(words.join(' '));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const figures = (values) => values.length ?
  `min ${Math.min(...values).toFixed(1)}, median ${median(values).toFixed(1)}, max ${Math.max(...values).toFixed(1)} ms of ${values.length}` :
  'none';

// Runs in the page before its own script: the finger's time stamps and the first draw on the
// window's canvas after it came down, for the gesture armed last.
function timing() {
  const marks = {gesture: null};
  window.tapMarks = marks;
  window.addEventListener('pointerdown', (event) => {
    if (marks.gesture) Object.assign(marks.gesture, {start: event.timeStamp, down: performance.now()});
  }, true);
  window.addEventListener('pointerup', (event) => {
    if (marks.gesture) Object.assign(marks.gesture, {end: event.timeStamp, up: performance.now()});
  }, true);
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const own = proto[name];
    proto[name] = function(...args) {
      const gesture = marks.gesture;
      if (gesture && gesture.down !== undefined && gesture.drawn === undefined &&
          this.canvas === document.querySelector('#window canvas')) {
        gesture.drawn = performance.now();
      }
      return own.apply(this, args);
    };
  }
}

// One finger on a window point: a tap, or held until the program has drawn. Returns the gesture's
// marks once it has lifted and the program has drawn.
async function gesture(page, cdp, [x, y], held) {
  const at = await windowPoint(page, x, y);
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {type, timestamp: Date.now() / 1000,
    touchPoints: type === 'touchEnd' ? [] : [{x: at.x, y: at.y, id: 0, radiusX: 1, radiusY: 1, force: 1}]});
  await page.evaluate(() => { window.tapMarks.gesture = {}; });
  await send('touchStart');
  if (held) await page.waitForFunction(() => window.tapMarks.gesture.drawn !== undefined, null, {timeout});
  await send('touchEnd');
  return page.waitForFunction(() => {
    const marks = window.tapMarks.gesture;
    return marks.drawn !== undefined && marks.up !== undefined && marks;
  }, null, {timeout}).then((handle) => handle.jsonValue());
}

// Cells of the placement area, each far from the one before, so that no two taps pair into a
// double-click.
const cells = Array.from({length: 200}, (_, i) => [7 + ((i * 5) % 24), 4 + ((i * 7) % 15)]);

async function series(page, cdp, label) {
  const fromEnd = [], pagePart = [], fromStart = [];
  let early = 0;
  for (let i = 0; i < taps; ++i) {
    const marks = await gesture(page, cdp, cellPoint(...cells[i]), false);
    if (marks.drawn < marks.up) {
      ++early;
      continue;
    }
    fromEnd.push(marks.drawn - marks.end);
    pagePart.push(marks.drawn - marks.up);
    say('tap', label, fromEnd.at(-1).toFixed(1), pagePart.at(-1).toFixed(1));
  }
  for (let i = 0; i < taps; ++i) {
    const marks = await gesture(page, cdp, cellPoint(...cells[taps + i]), true);
    fromStart.push(marks.drawn - marks.start);
    say('held', label, fromStart.at(-1).toFixed(1));
  }
  say(`${label}: a tap's touch end to its press drawn: ${figures(fromEnd)}`,
    `(goal: within ${goalMs} ms; ${fromEnd.length && Math.max(...fromEnd) <= goalMs ? 'every tap within' : 'over'})`);
  say(`${label}: of which from the pointerup's dispatch on the page: ${figures(pagePart)}`);
  if (early) say(`${label}: ${early} taps pressed before the lift (the finger's 80 ms alone came first)`);
  say(`${label}: a held finger's touch start to its press drawn: ${figures(fromStart)}`);
}

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  say('browser', browser.version());
  say('site', site, 'at', server.url, 'as a phone: 390 x 844 CSS pixels, ratio 3, touch');
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  await page.addInitScript(timing);
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const before = Date.now();
  const pageNow = await page.evaluate(() => performance.timeOrigin + performance.now());
  const after = Date.now();
  say(`clocks: the page's less this process's ${(pageNow - (before + after) / 2).toFixed(1)} ms,`,
    `within ${((after - before) / 2).toFixed(1)} ms`);
  const cdp = await context.newCDPSession(page);
  await gesture(page, cdp, point('show'), false);
  await gesture(page, cdp, cellPoint(...cells[199]), false);
  await series(page, cdp, 'unthrottled');
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await series(page, cdp, 'CPU x4');
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
