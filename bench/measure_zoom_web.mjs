// Measures how smoothly the page zooms and pans its window under two fingers on a phone: frames per second while a pinch and a pan are under way, the phone's processor four times slower.
//
//   node bench/measure_zoom_web.mjs [site [rounds]]
//       (default build-web/site and 3 rounds; after npm ci in tests/web/)
//
// Debian's Chromium opens the page as a phone has it (390 x 844 CSS pixels at device pixel ratio
// 3, a touch screen), served on 127.0.0.1 by the browser checks' own server, with the page's
// processor four times slower (Emulation.setCPUThrottlingRate) once the first frame is on. Two
// fingers then go through the browser's input pipeline (Input.dispatchTouchEvent), each move sent
// once the browser has taken the one before:
//
//   pinch   about the desk's middle, spreading from 40 to 260 CSS pixels apart and closing again
//           (the window from scale 1 to 6 and back), 150 moves each way
//   pan     at scale 6, the fingers 60 CSS pixels apart going round a circle of 120 CSS pixels'
//           radius twice, 300 moves
//
// The page's own requestAnimationFrame stamps every frame it draws meanwhile, and whether the
// window stood at a new place or scale in it (its element's transform):
//
//   <gesture> <round> <fps> fps, <moved> fps with the window moved, longest frame <ms> ms,
//       <frames> frames in <ms> ms
//
// (A pinch about a still middle moves the window at its ten steps, and a device pixel to and fro
// as the fingers' places round to the page's pixels.)
// Last come the medians of the rounds. Judges nothing: the status is 0 whenever every page ran.
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {launchBrowser, timeout, waitForFirstFrame} from '../tests/web/browser.mjs';
import {serveSite} from '../tests/web/server.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.argv[2] || `${root}build-web/site`;
const rounds = Number(process.argv[3] || 3);
if (!existsSync(`${site}/pelzuny.wasm`)) {
  console.error(`measure_zoom_web: no site at ${site} (cmake --preset web && cmake --build --preset web)`);
  process.exit(1);
}

const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const cpuRate = 4;
const say = (...words) => console.log(words.join(' '));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The page's frames from now on: their requestAnimationFrame stamps and the window's transform in
// each, until stopped.
function startFrames() {
  const frames = [];
  let running = true;
  const window_ = document.querySelector('#window');
  const frame = (stamp) => {
    frames.push([stamp, window_.style.transform]);
    if (running) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  globalThis.stopFrames = () => {
    running = false;
    return frames;
  };
}

// Frames per second over the gesture, of those the frames that showed the window moved or zoomed,
// and the longest time between two frames.
function rates(frames) {
  const ms = frames.at(-1)[0] - frames[0][0];
  let moved = 0;
  for (let i = 1; i < frames.length; ++i) moved += frames[i][1] !== frames[i - 1][1] ? 1 : 0;
  let longest = 0;
  for (let i = 1; i < frames.length; ++i) longest = Math.max(longest, frames[i][0] - frames[i - 1][0]);
  return {fps: ((frames.length - 1) * 1000) / ms, moved: (moved * 1000) / ms, longest, frames: frames.length, ms};
}

async function gesture(page, cdp, name, fingersAt, moves) {
  await page.evaluate(startFrames);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: points.map(([x, y], id) => ({x, y, id, radiusX: 1, radiusY: 1, force: 1}))});
  await send('touchStart', fingersAt(0));
  for (let i = 1; i <= moves; ++i) await send('touchMove', fingersAt(i / moves));
  await send('touchEnd', []);
  // The frames until the page has shown the last move.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return rates(await page.evaluate(() => globalThis.stopFrames()));
}

const server = await serveSite(site);
const browser = await launchBrowser();
const figures = {pinch: [], pan: []};
try {
  for (let round = 1; round <= rounds; ++round) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.setDefaultTimeout(timeout);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpuRate});
    const [cx, cy] = [phone.viewport.width / 2, phone.viewport.height / 2];
    const apart = (distance, [x, y] = [cx, cy]) => [[x - distance / 2, y], [x + distance / 2, y]];
    // Out to 260 CSS pixels apart and back to 40: scale 1 to 6 and back, half a step past each.
    const pinch = await gesture(page, cdp, 'pinch', (f) => apart(40 + 220 * (1 - Math.abs(2 * f - 1))), 300);
    // To scale 6, then round the circle twice.
    await gesture(page, cdp, 'zoom in', (f) => apart(40 + 220 * f), 30);
    const pan = await gesture(page, cdp, 'pan', (f) => apart(60, [cx + 120 * Math.sin(4 * Math.PI * f),
      cy + 120 * (1 - Math.cos(4 * Math.PI * f))]), 300);
    const scale = await page.evaluate(() => window.pelzunyPage.scale);
    for (const [name, figure] of [['pinch', pinch], ['pan', pan]]) {
      figures[name].push(figure);
      say(name, round, `${figure.fps.toFixed(1)} fps,`, `${figure.moved.toFixed(1)} fps with the window moved,`,
        `longest frame ${figure.longest.toFixed(1)} ms,`, `${figure.frames} frames in ${figure.ms.toFixed(0)} ms`);
    }
    if (scale !== 6) say(`(the pan ran at scale ${scale}, not 6)`);
    await context.close();
  }
  say(`median of ${rounds} rounds, 390 x 844 CSS pixels at ratio 3, CPU x${cpuRate}:`);
  for (const name of ['pinch', 'pan']) {
    say(name, `${median(figures[name].map((f) => f.fps)).toFixed(1)} fps,`,
      `${median(figures[name].map((f) => f.moved)).toFixed(1)} fps with the window moved,`,
      `longest frame ${median(figures[name].map((f) => f.longest)).toFixed(1)} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
