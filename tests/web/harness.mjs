// The floor of the whole-program checks in the browser: the window on the page, real input to it, and what it shows read back from screenshots.
//
// Built on browser.mjs (Debian's Chromium, the site served on 127.0.0.1). A check learns the
// program's state from what the page shows: screenshots of the window's canvas (in device pixels,
// sampled down to the window's own), the page's elements and window.pelzunyPage (the page's
// contract, at the top of platform/web/site/page.js), never from how long it waited.
//
// Input goes through the browser's own input pipeline (the DevTools protocol's mouse and touch
// events, as a user's hardware events arrive), stamped with times of the check's choosing: the
// program decides double-clicks from the events' time stamps, so a check says whether two presses
// are quick or apart without waiting for the double-click time to pass.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {launchBrowser, siteFolder, timeout} from './browser.mjs';
import {serveSite} from './server.mjs';
import {decodePng, encodePng} from './png.mjs';
import {crop, digest, life, readBoard, readView, regions} from './board.mjs';
import {cellPoint, point, rect} from './places.mjs';

export {timeout, siteFolder};

const assets = new URL('../../assets/', import.meta.url);

// Where a failing check leaves its pictures: as the X checks do, E2E_ARTIFACTS_UNDER's folder
// named for the test (E2E_TEST) when a run asks for that (tests/e2e/load.sh does), else
// PELZUNY_WEB_ARTIFACTS (CMake sets it in the build folder), else a folder of the temporary directory.
const {E2E_ARTIFACTS_UNDER: under, E2E_TEST: testName} = process.env;
export const artifactsFolder = (under && testName ? join(under, testName) : process.env.PELZUNY_WEB_ARTIFACTS) ||
  join(process.env.TMPDIR || '/tmp', 'pelzuny-web-checks');

// Saves a picture for a person to look at; returns its path.
export function savePicture(name, picture) {
  mkdirSync(artifactsFolder, {recursive: true});
  const file = join(artifactsFolder, name.replace(/[^A-Za-z0-9_.-]+/g, '-') + '.png');
  writeFileSync(file, encodePng(picture));
  return file;
}

// --- a check's server and browser -----------------------------------------------------------------
// Starts a server of the site and a browser for one check (a test of node:test, t); both end with
// it. override(path), when given, answers some of the site's paths otherwise (server.mjs).
export async function startCheck(t, {override, folder = siteFolder} = {}) {
  const site = await serveSite(folder, override);
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await site.close();
  });
  return {site, browser, t, pictures: null};
}

// The pictures the window is made of, as the browser decodes the JPEG files the program embeds
// (the same libjpeg family; the reading allows for rounding): the board's background (board), the
// rules card (card), the show face (show), and the window's background and buttons (form: by file
// name). Decoded once a check.
export async function pictures(session) {
  if (session.pictures) return session.pictures;
  const context = await session.browser.newContext();
  const page = await context.newPage();
  const decode = async (url) => {
    const {width, height, rgba} = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/jpeg'}),
        {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context2d = canvas.getContext('2d');
      context2d.drawImage(bitmap, 0, 0);
      const data = context2d.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return {width: bitmap.width, height: bitmap.height, rgba: btoa(text)};
    }, readFileSync(url).toString('base64'));
    return {width, height, data: new Uint8Array(Buffer.from(rgba, 'base64'))};
  };
  const form = {};
  for (const name of ['ImTlo', 'Image1', 'ImUkryj', 'ImUjawnij', 'ImCzysc', 'ImNastepne', 'Imtekst'])
    form[name] = await decode(new URL(`form/${name}.jpg`, assets));
  session.pictures = {board: await decode(new URL('rcdata/TloPlansza.jpg', assets)), card: form.Imtekst,
    show: form.ImUjawnij, form};
  await context.close();
  return session.pictures;
}

// --- waiting for what the page shows --------------------------------------------------------------
// Asks probe() again and again, a frame of the page apart, until it answers {ok: true}; fails after
// the generous timeout with the description and what the probe saw last ({seen}), and keeps the
// last picture it looked at ({picture}) beside the run's artefacts.
export async function waitFor(page, description, probe) {
  const deadline = Date.now() + timeout;
  let last = {};
  for (;;) {
    last = await probe();
    if (last.ok) return last;
    if (Date.now() > deadline) break;
    await nextFrame(page);
  }
  let kept = '';
  if (last.picture) kept = `; picture: ${savePicture(`timeout ${description}`, last.picture)}`;
  throw new Error(`timed out waiting for ${description}${last.seen ? `; last seen: ${last.seen}` : ''}${kept}`);
}

// One frame of the page (the next animation frame): the pace of waiting, not a measure of it.
export const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// --- the program's window on a page ---------------------------------------------------------------
const buttonNames = {1: 'left', 2: 'middle', 3: 'right'};
// The desk's colour (page.css), around the window.
const deskColour = [0x3a, 0x6e, 0xa5];
const buttonBits = {left: 1, right: 2, middle: 4};
// Presses this far apart in time never pair into a double-click (the rule allows 500 ms).
export const apart = 700;
// Two presses this close in time pair, when they are of one button and in one spot.
export const quick = 80;

export class Window {
  constructor(session, page, context, cdp, log) {
    Object.assign(this, {session, page, context, cdp, log});
    this.clock = Date.now();  // the time stamp of the last input, ms since the epoch
    this.held = 0;            // the buttons held, as the DevTools protocol's mask
    this.mouseAt = [0, 0];    // the mouse's place, CSS pixels
    this.statusBlank = null;
    this.statusRules = null;
    this.labelFirst = null;
    this.nextTurn = 0;
    this.emulated = false;    // the check set the page's metrics itself (emulate)
  }

  status() { return this.page.evaluate(() => ({...window.pelzunyPage})); }

  // The window's place on the page in CSS pixels, {x, y, width, height}, with the scale and the
  // ratio.
  async place() {
    return this.page.evaluate(() => {
      const element = document.querySelector('#window');
      const box = element.getBoundingClientRect();
      return {x: box.x, y: box.y, width: box.width, height: box.height, scale: window.pelzunyPage.scale,
        ratio: window.devicePixelRatio, shown: !element.hidden};
    });
  }

  // The CSS point at the middle of a window pixel.
  async pagePoint(x, y) {
    const at = await this.place();
    return [at.x + ((x + 0.5) * at.scale) / at.ratio, at.y + ((y + 0.5) * at.scale) / at.ratio];
  }

  // --- the mouse, in CSS pixels of the page -----------------------------------------------------
  stamp(gap = 0) {
    this.clock = Math.max(Date.now(), this.clock + gap);
    return this.clock / 1000;
  }

  // A move names a button held, as the browser's own moves do: a move that names none while a
  // button is held is taken as that button's end, and the pointer capture goes with it. time, when
  // given, is the input's own time stamp (ms since the epoch, not before the last input's) in
  // place of one `gap` ms after the last.
  async mouse(type, [x, y], {button, gap = 0, clickCount = 1, time} = {}) {
    this.mouseAt = [x, y];
    button ??= this.held & 1 ? 'left' : this.held & 2 ? 'right' : this.held & 4 ? 'middle' : 'none';
    const timestamp = time === undefined ? this.stamp(gap) : (this.clock = time) / 1000;
    await this.cdp.send('Input.dispatchMouseEvent', {type, x, y, button, buttons: this.held,
      clickCount: type === 'mouseMoved' ? 0 : clickCount, timestamp});
  }

  async moveOnPage(x, y, time) { await this.mouse('mouseMoved', [x, y], {time}); }

  // Presses a button (1 left, 2 middle, 3 right) where the mouse is, `gap` ms after the last input
  // (apart unless told: no double-click), or at its own time stamp.
  async press(button = 1, gap = apart, time = undefined) {
    const name = buttonNames[button];
    this.held |= buttonBits[name];
    await this.mouse('mousePressed', this.mouseAt, {button: name, gap, time});
  }

  async release(button = 1, gap = 30, time = undefined) {
    const name = buttonNames[button];
    this.held &= ~buttonBits[name];
    await this.mouse('mouseReleased', this.mouseAt, {button: name, gap, time});
  }

  // --- the mouse, in window pixels ----------------------------------------------------------------
  async move(x, y) { await this.moveOnPage(...(await this.pagePoint(x, y))); }

  // Onto a window point in two moves, so that the control there surely sees motion.
  async moveOnto(x, y) {
    await this.move(x, y);
    await this.move(x + 1, y);
  }

  async moveTo(name) { await this.move(...point(name)); }

  async click(x, y, button = 1, gap = apart) {
    await this.move(x, y);
    await this.press(button, gap);
    await this.release(button);
  }

  async clickOn(name, button = 1, gap = apart) { await this.click(...point(name), button, gap); }

  async clickCell(column, row, button = 1) { await this.click(...cellPoint(column, row), button); }

  // The next-generation button, clicked on its two points in turn.
  async clickNext() {
    await this.clickOn(this.nextTurn ? 'next_far' : 'next');
    this.nextTurn = 1 - this.nextTurn;
  }

  // The desk's size (CSS pixels) and the device pixel ratio changed under the running page, as a
  // browser's window resized or moved to another screen changes them: {width, height,
  // deviceScaleFactor}. From then on the screenshots are taken through the DevTools protocol as
  // the page stands: Playwright's own would first put back the context's viewport and ratio.
  async emulate(metrics) {
    await this.cdp.send('Emulation.setDeviceMetricsOverride', {mobile: false, ...metrics});
    this.emulated = true;
  }

  // --- what the window shows --------------------------------------------------------------------
  // What the page shows of a rectangle of device pixels [left, top, width, height]. The browser
  // takes its clip in whole CSS pixels (it cuts a fraction off the size), so the clip asked for is
  // the whole CSS pixels around the rectangle, and the picture is cut to the rectangle. Where those
  // CSS pixels do not start on a device pixel (at a ratio without a small grid, 1.925, nearly
  // everywhere), the picture is of the page from its top-left corner, which starts on one.
  async deviceShot([left, top, width, height]) {
    const ratio = await this.page.evaluate(() => window.devicePixelRatio);
    let x = Math.floor(left / ratio + 1e-9), y = Math.floor(top / ratio + 1e-9);
    let clip = {x, y, width: Math.ceil((left + width) / ratio - 1e-9) - x, height: Math.ceil((top + height) / ratio - 1e-9) - y};
    const whole = (v) => Math.abs(v * ratio - Math.round(v * ratio)) < 1e-6;
    if (!whole(x) || !whole(y)) {
      clip = {x: 0, y: 0, width: clip.x + clip.width, height: clip.y + clip.height};
      [x, y] = [0, 0];
    }
    const png = this.emulated ?
      Buffer.from((await this.cdp.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}})).data, 'base64') :
      await this.page.screenshot({clip, scale: 'device', animations: 'allow', caret: 'initial'});
    const shot = decodePng(png);
    const dx = Math.round(left - x * ratio), dy = Math.round(top - y * ratio);
    if (shot.width < dx + width || shot.height < dy + height)
      throw new Error(`a screenshot of ${width}x${height}+${left}+${top} device pixels came ${shot.width}x${shot.height}`);
    return crop(shot, [dx, dy, width, height]);
  }

  // An element's place in device pixels, [left, top, width, height], rounded.
  async deviceRect(selector) {
    return this.page.evaluate((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      return [box.x, box.y, box.width, box.height].map((v) => Math.round(v * ratio));
    }, selector);
  }

  // The window as the page shows it, in device pixels (719N x 539N).
  async windowDeviceShot() {
    const at = await this.place();
    const shot = await this.deviceShot([Math.round(at.x * at.ratio), Math.round(at.y * at.ratio), 719 * at.scale,
      539 * at.scale]);
    return {shot, scale: at.scale};
  }

  // The window's element stands at whole device pixels, 719N x 539N of them, and the page shows
  // there exactly what its canvas holds, every window pixel a block of N x N device pixels of its
  // colour, the desk's colour right around it. Returns its device place, [left, top, width, height].
  async expectExact(scale, name) {
    const place = await this.page.evaluate(() => {
      const box = document.querySelector('#window').getBoundingClientRect();
      return [box.x, box.y, box.width, box.height].map((v) => v * window.devicePixelRatio);
    });
    const device = place.map(Math.round);
    if (place.some((v, k) => Math.abs(v - device[k]) >= 1e-3) || device[2] !== 719 * scale || device[3] !== 539 * scale)
      throw new Error(`${name}: the window's device place is ${place}, not whole pixels of scale ${scale}`);
    const own = await this.canvasPicture(scale);
    const shot = await this.deviceShot([device[0] - 1, device[1] - 1, 719 * scale + 2, 539 * scale + 2]);
    let wrong = 0;
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const inside = x >= 1 && y >= 1 && x <= 719 * scale && y <= 539 * scale;
        const at = inside ? (Math.floor((y - 1) / scale) * own.width + Math.floor((x - 1) / scale)) * 4 : -1;
        const wanted = inside ? own.data.subarray(at, at + 3) : deskColour;
        const i = (y * shot.width + x) * 4;
        if (shot.data[i] !== wanted[0] || shot.data[i + 1] !== wanted[1] || shot.data[i + 2] !== wanted[2]) ++wrong;
      }
    }
    if (wrong) {
      throw new Error(`${name}: ${wrong} device pixels of the window and its surround not as its canvas holds; ` +
        savePicture(`${name}-device`, shot));
    }
    return device;
  }

  // The window's canvas as it holds its pixels now ({width, height, data}: RGBA bytes), at its own
  // size: the window's picture at 1 or the scale a pixel (DeskLayout.h's WindowCanvas).
  async canvasPixels() {
    const canvas = await this.page.evaluate(() => {
      const canvas = document.querySelector('#window canvas');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return {width: canvas.width, height: canvas.height, data: btoa(text)};
    });
    canvas.data = new Uint8Array(Buffer.from(canvas.data, 'base64'));
    return canvas;
  }

  // The window's own pixels as its canvas holds them, at the scale: what the program drew, under
  // whatever the page shows over it.
  async canvasPicture(scale) {
    const canvas = await this.canvasPixels();
    return crop(sampleDown(canvas, canvas.width >= 719 * scale ? scale : 1), [0, 0, 719, 539]);
  }

  // The window's own pixels as the page shows them: every N-th device pixel of its place; with
  // readsCanvas, as its canvas holds them (a check of the keyboard, whose focus ring the page
  // draws over the window).
  async shot() {
    if (this.readsCanvas) return this.canvasPicture((await this.status()).scale);
    const {shot, scale} = await this.windowDeviceShot();
    return sampleDown(shot, scale);
  }

  async boardNow() {
    const picture = await this.shot();
    return {picture, seen: await readBoard(picture, (await pictures(this.session)).board)};
  }

  async expectBoard(colony) {
    const {picture} = await waitFor(this.page, `the board to show: ${colony}`, async () => {
      const {picture, seen} = await this.boardNow();
      return {ok: seen === colony, seen, picture};
    });
    return picture;
  }

  async view() {
    const picture = await this.shot();
    return {picture, ...(await readView(picture, await pictures(this.session)))};
  }

  async expectView(state) {
    return waitFor(this.page, `the view state ${state}`, async () => {
      const {picture, state: seen, told} = await this.view();
      return {ok: seen === state, seen: `${seen} (${told})`, picture};
    });
  }

  async digestOf(region) { return digest(await this.shot(), regions[region]); }

  // Waits until a region's digest is not `before`, and two pictures in a row agree; returns it.
  async awaitChange(region, before) {
    let previous = null;
    const {digest: now} = await waitFor(this.page, `the ${region} to change from ${before}`, async () => {
      const picture = await this.shot();
      const now = digest(picture, regions[region]);
      const ok = now !== before && now === previous;
      previous = now;
      return {ok, seen: now, picture, digest: now};
    });
    return now;
  }

  async expectRegion(region, wanted, what) {
    await waitFor(this.page, `the ${region} to read ${what} (${wanted})`, async () => {
      const picture = await this.shot();
      const now = digest(picture, regions[region]);
      return {ok: now === wanted, seen: now, picture};
    });
  }

  // With the pointer on the background, learns the blank status line; with rules, also the rules
  // button's hint (the pointer ends on the rules button).
  async learnStatus(rules = true) {
    await this.moveTo('background');
    this.statusBlank = await this.digestOf('status');
    if (rules) {
      await this.moveTo('rules');
      this.statusRules = await this.awaitChange('status', this.statusBlank);
    }
  }

  // Waits until the program has handled every input given so far: two moves whose hints differ,
  // the second onto the background, which blanks the status line. Input is handled in order, so
  // once it is blank again, everything before it is on the window.
  async awaitIdle() {
    await this.moveTo('rules');
    await this.expectRegion('status', this.statusRules, "the rules button's hint");
    await this.moveTo('background');
    await this.expectRegion('status', this.statusBlank, 'blank');
  }

  // Shows the board (on the show face), and learns the generation label as it reads at start.
  async showBoard() {
    await this.clickOn('show');
    const picture = await this.expectBoard('-');
    this.labelFirst = digest(picture, regions.label);
  }

  // Steps a colony some generations by the button and sees each on the board; returns the last.
  async expectGenerations(colony, generations) {
    for (let i = 0; i < generations; ++i) {
      await this.clickNext();
      colony = await life(colony, 1);
      await this.expectBoard(colony);
    }
    return colony;
  }

  // Ends the program by its close hot spot, as a user would; the page then says it has ended.
  async close() {
    await this.clickOn('close');
    await this.page.locator('#ended').waitFor({state: 'visible'});
    const {state} = await this.status();
    if (state !== 'ended') throw new Error(`the page is ${state} after the close, not ended`);
  }
}

// The desk's size in device pixels, as the page measures it: its CSS size times the ratio, rounded
// down, but to the nearest whole pixel a float's rounding took just below it (1280 CSS pixels at
// 1.925 are 2464 device pixels, though the float of 1.925 makes them 2463.99994).
export const deskOf = (window) => window.page.evaluate(() => [innerWidth, innerHeight].map((v) => {
  const device = v * devicePixelRatio;
  return Math.abs(device - Math.round(device)) < 1e-3 ? Math.round(device) : Math.floor(device);
}));

// Every N-th pixel of a picture, from the top-left pixel of each N x N block.
export function sampleDown(picture, scale) {
  if (scale === 1) return picture;
  const width = Math.floor(picture.width / scale), height = Math.floor(picture.height / scale);
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      data.set(picture.data.subarray(((y * scale) * picture.width + x * scale) * 4, ((y * scale) * picture.width + x * scale) * 4 + 4),
        (y * width + x) * 4);
  return {width, height, data};
}

// Opens the page at a device pixel ratio in a fresh context and waits for the program's first
// frame. Options: ratio, viewport (CSS pixels), query (such as "?scale=2"), touch (a touch screen,
// as a tablet's), waitForFrame (false to look at a page that never starts), before (a page the tab
// shows first, before it in the tab's history) and init (a script run in the page before its own).
export async function openWindow(session, {ratio = 1, viewport = {width: 1280, height: 900}, query = '', touch = false,
  waitForFrame = true, before, init} = {}) {
  const context = await session.browser.newContext({deviceScaleFactor: ratio, viewport, hasTouch: touch,
    isMobile: touch});
  const page = await context.newPage();
  page.setDefaultTimeout(timeout);
  const log = [];
  page.on('console', (message) => log.push(`console.${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  session.t.after(() => {
    if (log.length) session.t.diagnostic(log.join('\n'));
  });
  const cdp = await context.newCDPSession(page);
  if (init) await page.addInitScript(init);
  if (before) await page.goto(before);
  await page.goto(session.site.url + query);
  const window = new Window(session, page, context, cdp, log);
  if (waitForFrame) {
    await page.waitForFunction(() => window.pelzunyPage.state !== 'loading');
    const {state} = await window.status();
    if (state !== 'running') throw new Error(`the page is ${state}, not running: ${log.join('\n')}`);
  }
  return window;
}

// Opens the window with the pointer off it, learns the status line (with the rules button's hint)
// and, with board, shows the board.
export async function startWith(session, {board = false, ...options} = {}) {
  const window = await openWindow(session, options);
  await window.moveOnPage(2, 2);
  await window.learnStatus();
  if (board) await window.showBoard();
  return window;
}

export {digest, rect, point, cellPoint};
