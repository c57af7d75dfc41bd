// Browser checks of the page on a touch screen, as a phone or a tablet has it: one finger is the mouse (a tap a left press and release, a drag on the strip moves the window), two fingers reach the program with nothing (they zoom and pan the window, zoom.test.mjs), and nothing scrolls or zooms the page under the window.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {cellPoint, digest, point, startCheck, startWith, waitFor} from './harness.mjs';

// Touches through the browser's input pipeline, in CSS pixels of the page: the points held. A
// gesture starts at least 700 ms after the last input, and its moves and its end follow 10 ms apart
// by their time stamps, however slowly a busy machine lets the check send them: the browser takes a
// swipe's speed, and so its fling, from the stamps.
function touch(window, type, points) {
  window.clock = type === 'touchStart' ? Math.max(Date.now(), window.clock + 700) : window.clock + 10;
  return window.cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: points.map(([x, y], id) => ({x, y, id, radiusX: 1, radiusY: 1, force: 1})), timestamp: window.clock / 1000});
}

async function tap(window, x, y) {
  const at = await window.pagePoint(x, y);
  await touch(window, 'touchStart', [at]);
  await touch(window, 'touchEnd', []);
}

const viewport = {width: 1024, height: 768};
const zoomAndScroll = (page) => page.evaluate(() => [scrollX, scrollY, visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop]);

// A pinch (out, or in with `closing`), a swipe up, and the two, over a point of the page in CSS
// pixels.
async function pinch(window, [x, y], closing = false) {
  const step = (i) => (closing ? 10 - i : i);
  await touch(window, 'touchStart', [[x - 20 - step(0) * 15, y - step(0)], [x + 20 + step(0) * 15, y + step(0)]]);
  for (let i = 1; i <= 10; ++i) await touch(window, 'touchMove', [[x - 20 - step(i) * 15, y - step(i)], [x + 20 + step(i) * 15, y + step(i)]]);
  await touch(window, 'touchEnd', []);
}
async function swipe(window, [x, y]) {
  await touch(window, 'touchStart', [[x, y + 100]]);
  for (let i = 1; i <= 10; ++i) await touch(window, 'touchMove', [[x, y + 100 - i * 25]]);
  await touch(window, 'touchEnd', []);
}

test('on a touch screen a tap presses and releases the left button: it shows the board, places creatures and steps them', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {ratio: 2, viewport, touch: true});
  await tap(window, ...point('show'));
  await window.expectBoard('-');
  for (const cell of ['14,10', '15,10', '16,10']) await tap(window, ...cellPoint(...cell.split(',').map(Number)));
  await window.expectBoard('14,10 15,10 16,10');
  await tap(window, ...point('next'));
  await window.expectBoard('15,9 15,10 15,11');
  // A tap outside the placement area alerts, as a click does.
  await tap(window, ...cellPoint(2, 2));
  await window.expectBoard('alert 15,9 15,10 15,11');
  await window.expectBoard('15,9 15,10 15,11');
  assert.equal((await window.status()).beeps, 1);
  await tap(window, ...point('close'));
  await window.page.locator('#ended').waitFor({state: 'visible'});
});

test('on a touch screen a drag on the strip moves the window with the finger', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {ratio: 2, viewport, touch: true});
  const start = await window.place();
  const [x, y] = await window.pagePoint(...point('strip'));
  await touch(window, 'touchStart', [[x, y]]);
  const moves = [[x + 5, y + 5], [x + 40, y + 30], [x - 100, y + 80], [x - 140, y + 100]];
  for (const [mx, my] of moves) {
    await touch(window, 'touchMove', [[mx, my]]);
    // The window's corner keeps its offset to the finger, on the desk's grid (every second device
    // pixel at ratio 2: one CSS pixel).
    await waitFor(window.page, `the window to follow the finger to ${mx},${my}`, async () => {
      const now = await window.place();
      const dx = now.x - start.x - (mx - x), dy = now.y - start.y - (my - y);
      return {ok: Math.abs(dx) <= 0.5 && Math.abs(dy) <= 0.5, seen: `window at ${now.x},${now.y}`};
    });
  }
  await touch(window, 'touchEnd', []);
  const end = await window.place();
  // A tap on the board afterwards is no drag.
  await tap(window, ...point('show'));
  await window.expectBoard('-');
  assert.deepEqual(await window.place(), end);
});

test('a pinch or a swipe over the window or the desk neither zooms nor scrolls the page, where it does a plain page: the page zooms its window itself', async (t) => {
  const session = await startCheck(t);
  // The same gestures zoom and scroll a plain page in this browser: the check can see both. Zoomed
  // in, a swipe first moves the zoomed view over the page, then the page: either is the page
  // scrolling under the finger.
  const plain = await session.browser.newContext({viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2});
  const page = await plain.newPage();
  await page.setContent('<meta name="viewport" content="width=device-width, initial-scale=1"><div style="height:3000px">page</div>');
  const gestures = {cdp: await plain.newCDPSession(page), clock: Date.now()};
  const top = async () => {
    const [, scrollY, scale, , offsetTop] = await zoomAndScroll(page);
    return {scale, top: scrollY + offsetTop, seen: `scroll ${scrollY}, scale ${scale}, view's top ${offsetTop}`};
  };
  await pinch(gestures, [500, 300]);
  const zoomed = await waitFor(page, 'the plain page to zoom', async () => {
    const now = await top();
    return {ok: now.scale > 1, ...now};
  });
  await swipe(gestures, [500, 300]);
  await waitFor(page, 'the plain page to scroll', async () => {
    const now = await top();
    return {ok: now.top > zoomed.top, seen: now.seen};
  });
  await plain.close();

  const window = await startWith(session, {ratio: 2, viewport, touch: true});
  const {scale} = await window.status();
  for (const [name, at] of [['the window', await window.pagePoint(...cellPoint(15, 10))], ['the desk', [60, 60]]]) {
    await swipe(window, at);
    await pinch(window, at);
    await waitFor(window.page, `the window zoomed by the pinch over ${name}`, async () => {
      const now = await window.status();
      return {ok: now.scale > scale, seen: now.scale};
    });
    assert.deepEqual(await zoomAndScroll(window.page), [0, 0, 1, 0, 0], `after a pinch over ${name}`);
    await pinch(window, at, true);
    await waitFor(window.page, `the window back at scale ${scale} by a pinch in over ${name}`, async () => {
      const now = await window.status();
      return {ok: now.scale === scale, seen: now.scale};
    });
    // The gestures have been handled once a tap made after them has: it shows the board, or
    // hides it again.
    const before = (await window.boardNow()).seen;
    await tap(window, ...point('show'));
    await waitFor(window.page, `the board toggled after the gestures over ${name}`, async () => {
      const {seen, picture} = await window.boardNow();
      return {ok: (before === 'hidden') !== (seen === 'hidden'), seen, picture};
    });
    assert.deepEqual(await zoomAndScroll(window.page), [0, 0, 1, 0, 0], `after a pinch and a swipe over ${name}`);
  }
});

// A seeded stream of numbers in [0, 1) (mulberry32): the same gestures on every run.
function seeded(seed) {
  return () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Two fingers, over the board, the strip and the buttons: down together, moved apart or together
// or along (which zooms and pans the window), one of them lifted first or both at once. Time
// stamps 10 ms apart, gestures 50 ms apart: none pairs with another as a double-tap would
// (nothing reaches the program to pair).
async function twoFingerGesture(window, random, area) {
  const spot = () => [area.x + random() * area.width, area.y + random() * area.height];
  const send = (type, points) => {
    window.clock += type === 'touchStart' ? 50 : 10;
    return window.cdp.send('Input.dispatchTouchEvent', {type, timestamp: window.clock / 1000,
      touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 1, radiusY: 1, force: 1}))});
  };
  let fingers = [[...spot(), 0], [...spot(), 1]];
  await send('touchStart', fingers);
  const moves = Math.floor(random() * 6);
  for (let i = 0; i < moves; ++i) {
    fingers = fingers.map(([x, y, id]) => [x + (random() - 0.5) * 80, y + (random() - 0.5) * 80, id]);
    await send('touchMove', fingers);
  }
  if (random() < 0.5) await send('touchMove', [fingers[Math.floor(random() * 2)]]);
  await send('touchEnd', []);
}

test('two fingers deliver nothing to the program, not even the first finger\'s press, wherever they go', async (t) => {
  const session = await startCheck(t);
  for (const [device, viewport, ratio] of [['a phone', {width: 390, height: 844}, 3], ['a tablet', {width: 820, height: 1180}, 2]]) {
    const window = await startWith(session, {ratio, viewport, touch: true});
    await tap(window, ...point('show'));
    await window.expectBoard('-');
    await tap(window, ...cellPoint(15, 10));
    await window.expectBoard('15,10');
    const before = {place: await window.place(), status: await window.status(), picture: digest(await window.shot())};
    const area = before.place;
    const random = seeded(20270104 + ratio);
    let zoomed = 0;
    for (let i = 0; i < 500; ++i) {
      await twoFingerGesture(window, random, area);
      if (i % 50 === 49 && (await window.status()).scale !== before.status.scale) ++zoomed;
    }
    // The gestures zoomed and panned the window: two fingers closing over the desk's middle bring
    // it back to the scale that fits, where it stood.
    const middle = [viewport.width / 2, viewport.height / 2];
    const closed = await waitFor(window.page, `${device}: the window back at scale ${before.status.scale}`, async () => {
      await touch(window, 'touchStart', [[middle[0] - 150, middle[1]], [middle[0] + 150, middle[1]]]);
      await touch(window, 'touchMove', [[middle[0] - 5, middle[1]], [middle[0] + 5, middle[1]]]);
      await touch(window, 'touchEnd', []);
      const place = await window.place();
      return {ok: place.scale === before.status.scale && place.x === before.place.x && place.y === before.place.y, place,
        seen: JSON.stringify(place)};
    });
    assert.ok(zoomed > 0, `${device}: the gestures zoomed the window now and then`);
    assert.deepEqual(closed.place, before.place, `${device}: the window stands where it stood`);
    // Handled once a tap made after them has been: it places a cell, which no press of the
    // gestures did, and it is the first input the program has had since.
    const after = await window.status();
    assert.equal(after.inputs, before.status.inputs, `${device}: the page queued the program no input for the gestures`);
    await tap(window, ...cellPoint(16, 10));
    await window.expectBoard('15,10 16,10');
    assert.equal((await window.status()).beeps, before.status.beeps, `${device}: no alert`);
    await tap(window, ...cellPoint(16, 10));
    await window.expectBoard('15,10');
    assert.equal(digest(await window.shot()), before.picture, `${device}: the window shows what it showed before the gestures`);
    await window.context.close();
  }
});

// How long after a finger lifts the program has drawn what its tap did: printed, never a limit.
test('a tap reaches the program as the finger lifts: the time from the lift to the frame it brings', async (t) => {
  const session = await startCheck(t);
  // The page's drawing calls, timed: the first after a lift is the program's answer to the tap.
  const init = () => {
    window.tapTimes = {lift: 0, drawn: []};
    window.addEventListener('pointerup', () => { window.tapTimes.lift = performance.now(); }, true);
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of ['putImageData', 'drawImage']) {
      const own = proto[name];
      proto[name] = function(...args) {
        const times = window.tapTimes;
        if (times.lift && times.drawn.length < times.taps) times.drawn.push(performance.now() - times.lift);
        return own.apply(this, args);
      };
    }
  };
  const window = await startWith(session, {ratio: 3, viewport: {width: 390, height: 844}, touch: true, init});
  await tap(window, ...point('show'));
  await window.expectBoard('-');
  const delays = [];
  for (const [column, row] of [[10, 5], [12, 7], [14, 9], [16, 11], [18, 13], [20, 15]]) {
    await window.page.evaluate(() => { window.tapTimes.taps = window.tapTimes.drawn.length + 1; });
    await tap(window, ...cellPoint(column, row));
    const {seen} = await waitFor(window.page, `the frame of the tap on ${column},${row}`, async () => {
      const drawn = await window.page.evaluate(() => window.tapTimes.drawn.slice(-1)[0]);
      return {ok: drawn !== undefined, seen: drawn};
    });
    delays.push(seen);
    await window.page.evaluate(() => { window.tapTimes.lift = 0; });
  }
  t.diagnostic(`a tap's lift to its frame on the page: ${delays.map((d) => d.toFixed(1)).join(', ')} ms`);
  await window.expectBoard('10,5 12,7 14,9 16,11 18,13 20,15');
});

test('a finger held on a button moves the pointer there first: the status line names it, as for a mouse', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {ratio: 3, viewport: {width: 390, height: 844}, touch: true});
  await window.moveTo('background');
  await window.expectRegion('status', window.statusBlank, 'blank');
  // Held, not lifted: once it is known to be one finger, the program has the move and the press,
  // and the status line gives the show/hide button's hint.
  await touch(window, 'touchStart', [await window.pagePoint(...point('show'))]);
  await window.awaitChange('status', window.statusBlank);
  await touch(window, 'touchEnd', []);
  await window.expectBoard('-');
});
