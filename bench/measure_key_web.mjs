// Measures how soon the window changes after a key on the page's access layer, beside a click of the mouse on the same cell.
//
//   node bench/measure_key_web.mjs [site [rounds]]
//       (default build-web/site and 30 rounds; after npm ci in tests/web/)
//
// Debian's Chromium opens the page at device pixel ratio 1 with the board shown and the keyboard's
// focus on the middle cell of the board. A round is a creature placed on that cell, or taken away
// again, by Enter on the focused cell (key) or by the mouse's click on its middle (click), the
// presses 700 ms apart so that none pairs into a double-click. The time is from the key's or the
// button's event on the page (its time stamp: the browser's reading of the input) to the first
// draw on the window's canvas after it (the program's picture put there: putImageData or
// drawImage, counted by a script run in the page before its own), and to the frame that shows it
// (the animation frame after that draw). One round of each kind is run first and not counted.
// Prints the medians and the spread of each kind; judges nothing: the status is 0 whenever every
// round saw its draw.
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {launchBrowser, timeout} from '../tests/web/browser.mjs';
import {serveSite} from '../tests/web/server.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.argv[2] || `${root}build-web/site`;
const rounds = Number(process.argv[3] || 30);
if (!existsSync(`${site}/pelzuny.wasm`)) {
  console.error(`measure_key_web: no site at ${site} (cmake --preset web && cmake --build --preset web)`);
  process.exit(1);
}

const say = (...words) => console.log(words.join(' '));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// In the page before its own script: every draw on the window's canvas, and the time stamps of
// the keys and presses, as performance.now() readings.
function watchDraws() {
  const draws = [], inputs = [];
  window.pelzunyBench = {draws, inputs, frames: []};
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const own = proto[name];
    proto[name] = function(...args) {
      if (this.canvas === document.querySelector('#window canvas')) {
        const at = performance.now();
        draws.push(at);
        requestAnimationFrame(() => window.pelzunyBench.frames.push([at, performance.now()]));
      }
      return own.apply(this, args);
    };
  }
  for (const type of ['keydown', 'pointerdown']) {
    window.addEventListener(type, (event) => {
      if (type === 'pointerdown' || event.key === 'Enter') inputs.push(event.timeStamp);
    }, true);
  }
}

// The round's input, then waits for the first draw after it: [to the draw, to its frame], ms.
async function round(page, input) {
  await input();
  const deadline = Date.now() + timeout;
  for (;;) {
    const seen = await page.evaluate(() => {
      const {draws, inputs, frames} = window.pelzunyBench;
      const input = inputs[inputs.length - 1];
      const draw = draws.find((at) => at >= input);
      const frame = frames.find(([at]) => at === draw);
      return draw === undefined || !frame ? null : [draw - input, frame[1] - input];
    });
    if (seen) return seen;
    if (Date.now() > deadline) throw new Error('no draw on the window after the input');
    await sleep(5);
  }
}

const server = await serveSite(site);
const browser = await launchBrowser();
try {
  const context = await browser.newContext({deviceScaleFactor: 1, viewport: {width: 1280, height: 900}});
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  await page.addInitScript(watchDraws);
  await page.goto(server.url);
  await page.waitForFunction(() => window.pelzunyPage.state === 'running');
  // The board shown by its button, the focus then on the board's middle cell.
  const part = (name) => page.locator(`#access [aria-label="${name}"]`);
  const centre = async (name) => {
    const box = await part(name).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  await page.mouse.move(...await centre('Pokaż planszę'));
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForFunction(() => !document.querySelector('#access .grid').hidden);
  const cell = 'kolumna 18, wiersz 11';
  await part(cell).focus();
  const cellCentre = await centre(cell);
  const kinds = {
    key: () => page.keyboard.press('Enter'),
    click: async () => {
      await page.mouse.move(...cellCentre);
      await page.mouse.down();
      await page.mouse.up();
    },
  };
  const times = {key: [], click: []};
  for (let i = 0; i <= rounds; ++i) {
    for (const [kind, input] of Object.entries(kinds)) {
      await sleep(700);
      // The mouse's click leaves the focus where it was: the next key is on the same cell.
      const [draw, frame] = await round(page, input);
      if (i > 0) times[kind].push([draw, frame]);
    }
  }
  for (const [kind, values] of Object.entries(times)) {
    const draws = values.map((v) => v[0]), frames = values.map((v) => v[1]);
    say(`${kind}: to the draw median ${median(draws).toFixed(2)} ms (${Math.min(...draws).toFixed(2)} to`,
      `${Math.max(...draws).toFixed(2)}), to its frame median ${median(frames).toFixed(2)} ms, ${values.length} rounds`);
  }
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
