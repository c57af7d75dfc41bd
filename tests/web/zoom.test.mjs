// Browser checks of the page's zoom on a phone and a tablet: two fingers step the window's scale and pan it, a double-tap on the desk steps it, every window pixel stays exactly N x N device pixels, a tap at the zoom reaches the cell under it, and turning keeps the window in reach.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {cellPoint, deskOf, sampleDown, savePicture, startCheck, startWith, waitFor} from './harness.mjs';
import {inPlacementArea} from './places.mjs';
import {columns, rows} from './board.mjs';

// Touches through the browser's input pipeline, in CSS pixels of the page, one CDP session a
// sequence (the window's). A sequence starts `gap` ms after the last input (700 unless told: no
// double-tap), its moves and its end 10 ms apart by their time stamps.
function touch(window, type, points, gap = 700) {
  window.clock = type === 'touchStart' ? Math.max(Date.now(), window.clock + gap) : window.clock + 10;
  return window.cdp.send('Input.dispatchTouchEvent', {type, timestamp: window.clock / 1000,
    touchPoints: points.map(([x, y], id) => ({x, y, id, radiusX: 1, radiusY: 1, force: 1}))});
}

async function tap(window, [x, y], gap = 700) {
  await touch(window, 'touchStart', [[x, y]], gap);
  await touch(window, 'touchEnd', []);
}

// Two fingers about a point, `from` CSS pixels apart and then `to`, their middle moved by
// `by`: a pinch, a pan, or both.
async function twoFingers(window, [x, y], {from = 40, to = from, by = [0, 0]} = {}) {
  const fingers = (distance, [dx, dy]) => [[x + dx - distance / 2, y + dy], [x + dx + distance / 2, y + dy]];
  await touch(window, 'touchStart', fingers(from, [0, 0]));
  const moves = 8;
  for (let i = 1; i <= moves; ++i)
    await touch(window, 'touchMove', fingers(from + ((to - from) * i) / moves, [(by[0] * i) / moves, (by[1] * i) / moves]));
  await touch(window, 'touchEnd', []);
}

// A pinch from the scale shown to another, about a point: the fingers' distance asks for half a
// step past it (DeskLayout.h's PinchStep moves a step once the ask reaches it).
async function pinchTo(window, at, scale) {
  const now = (await window.status()).scale;
  await twoFingers(window, at, {from: 40, to: (40 * (scale + (scale > now ? 0.5 : -0.5))) / now});
  return expectScale(window, scale, `a pinch from ${now} to ${scale}`);
}

// The window's place once the page shows it at the scale: {x, y, width, height} in device pixels
// (whole), and the desk's size.
async function expectScale(window, scale, what) {
  const {place, desk} = await waitFor(window.page, `the window at scale ${scale} after ${what}`, async () => {
    const status = await window.status();
    const place = await window.deviceRect('#window');
    return {ok: status.scale === scale && place[2] === 719 * scale, place, desk: await deskOf(window),
      seen: `scale ${status.scale}, the window at ${place.join(', ')}`};
  });
  return {place, desk};
}

const deskColour = [0x3a, 0x6e, 0xa5];

// What the page shows of the desk, every device pixel of it, against the window's canvas at its
// place: each window pixel exactly a block of N x N device pixels of its colour, where the desk
// shows it, the desk's colour around it. Returns the window's device place and the part shown.
async function expectExactShown(window, scale, name) {
  const place = await window.page.evaluate(() => {
    const box = document.querySelector('#window').getBoundingClientRect();
    return [box.x, box.y, box.width, box.height].map((v) => v * window.devicePixelRatio);
  });
  const device = place.map(Math.round);
  if (place.some((v, k) => Math.abs(v - device[k]) >= 1e-3) || device[2] !== 719 * scale || device[3] !== 539 * scale)
    throw new Error(`${name}: the window's device place is ${place}, not whole pixels of scale ${scale}`);
  const canvas = await window.canvasPixels();
  const own = sampleDown(canvas, canvas.width >= 719 * scale ? scale : 1);
  const [width, height] = await deskOf(window);
  const shot = await window.deviceShot([0, 0, width, height]);
  let wrong = 0;
  for (let y = 0; y < height; ++y) {
    const wy = Math.floor((y - device[1]) / scale);
    for (let x = 0; x < width; ++x) {
      const wx = Math.floor((x - device[0]) / scale);
      const inside = wx >= 0 && wy >= 0 && wx < 719 && wy < 539;
      const wanted = inside ? own.data.subarray((wy * own.width + wx) * 4) : deskColour;
      const i = (y * width + x) * 4;
      if (shot.data[i] !== wanted[0] || shot.data[i + 1] !== wanted[1] || shot.data[i + 2] !== wanted[2]) ++wrong;
    }
  }
  if (wrong) throw new Error(`${name}: ${wrong} device pixels not as the canvas holds at scale ${scale}; ${savePicture(name, shot)}`);
  return {place: device, desk: [width, height], shot};
}

// Each way, the window covers the desk where it is longer than it and stands whole on it where
// it fits: some of it always in reach.
const inView = ({place, desk}) => [0, 1].every((axis) => {
  const start = place[axis], end = place[axis] + place[axis + 2];
  return place[axis + 2] > desk[axis] ? start <= 0 && end >= desk[axis] : start >= 0 && end <= desk[axis];
});
function expectInView(shown, what) {
  assert.ok(inView(shown), `${what}: the window at ${shown.place.join(', ')} on a desk of ${shown.desk.join(' x ')}`);
}

// The window's spot (window pixels, fractional) under a point of the page (CSS pixels).
const spotUnder = ({place}, [x, y], scale, ratio) => [(x * ratio - place[0]) / scale, (y * ratio - place[1]) / scale];

// [device, desk (CSS), ratio, its zoom steps, turned desk, its steps]
const devices = [
  ['a phone', {width: 390, height: 844}, 3, [1, 2, 3, 4, 5, 6], {width: 844, height: 390}, [2, 3, 4, 5, 6]],
  ['a tablet', {width: 820, height: 1180}, 2, [2, 3, 4], {width: 1180, height: 820}, [2, 3, 4]],
];

for (const [device, upright, ratio, steps, turned, turnedSteps] of devices) {
  for (const [how, desk, zoomSteps] of [['upright', upright, steps], ['turned', turned, turnedSteps]]) {
    test(`${device} ${how}: a pinch steps the zoom, each window pixel exactly N x N device pixels, the spot between the fingers kept`, async (t) => {
      const session = await startCheck(t);
      const window = await startWith(session, {ratio, viewport: desk, touch: true});
      const centre = [desk.width / 2, desk.height / 2];
      const first = await expectScale(window, zoomSteps[0], 'the start');
      const sizes = [];
      let before = first;
      for (const scale of [...zoomSteps.slice(1), ...zoomSteps.slice(0, -1).reverse()]) {
        const spot = spotUnder(before, centre, (await window.status()).scale, ratio);
        const now = await pinchTo(window, centre, scale);
        await expectExactShown(window, scale, `${device}-${how}-scale-${scale}`);
        expectInView(now, `${device} ${how} at scale ${scale}`);
        // The spot between the fingers stays under them, to the device pixel.
        const kept = spotUnder(now, centre, scale, ratio);
        for (const axis of [0, 1])
          assert.ok(Math.abs(kept[axis] - spot[axis]) * scale <= 1, `${device} ${how} at ${scale}: the spot ${spot} went to ${kept}`);
        sizes.push(`N=${scale}: a cell ${((14 * scale) / ratio).toFixed(2)} CSS px`);
        before = now;
      }
      t.diagnostic(`${device} ${how} (${desk.width} x ${desk.height} at ${ratio}): ${sizes.join(', ')}`);
      assert.ok((14 * zoomSteps.at(-1)) / ratio >= 24, 'the largest step makes a cell a finger\'s size');
      // Back at the fitting scale: where it first stood, and a pinch further in changes nothing.
      assert.deepEqual(before.place, first.place, 'back at the fitting scale');
      await twoFingers(window, centre, {from: 200, to: 40});
      await pinchTo(window, centre, zoomSteps.at(-1));
      await twoFingers(window, centre, {from: 40, to: 300});
      await expectExactShown(window, zoomSteps.at(-1), `${device}-${how}-largest`);
      assert.equal((await window.status()).scale, zoomSteps.at(-1), 'no step past the largest');
    });
  }

  test(`${device}: two fingers pan the zoomed window as far as its edges, a tap there places the cell under it, and a finger drags it by its strip`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session, {ratio, viewport: upright, touch: true, board: true});
    const inputs = (await window.status()).inputs;
    const centre = [upright.width / 2, upright.height / 2];
    const largest = steps.at(-1);
    let now = await pinchTo(window, centre, largest);
    // A pan follows the fingers' middle, to the device pixel.
    for (const by of [[-60, -40], [50, 60]]) {
      const want = [now.place[0] + by[0] * ratio, now.place[1] + by[1] * ratio];
      await twoFingers(window, centre, {from: 60, by});
      now = await waitFor(window.page, `the pan by ${by}`, async () => {
        const place = await window.deviceRect('#window');
        return {ok: Math.abs(place[0] - want[0]) <= 1 && Math.abs(place[1] - want[1]) <= 1, place, desk: await deskOf(window),
          seen: place.join(', ')};
      });
    }
    // Far past an edge: the window's edge stops at the desk's, every way. Each pan keeps the
    // fingers on the page; enough of them to cross the whole window.
    const reach = [upright.width / 2 - 40, upright.height / 2 - 40];
    const pans = Math.ceil((719 * largest) / ratio / Math.min(...reach)) + 1;
    for (const [sign, axis, end] of [[1, 0, 'left'], [-1, 0, 'right'], [1, 1, 'top'], [-1, 1, 'bottom']]) {
      const by = axis === 0 ? [sign * reach[0], 0] : [0, sign * reach[1]];
      for (let i = 0; i < pans; ++i) await twoFingers(window, centre, {from: 60, by});
      now = await waitFor(window.page, `the window panned to its ${end} edge`, async () => {
        const place = await window.deviceRect('#window');
        const desk = await deskOf(window);
        const at = end === 'left' || end === 'top' ? place[axis] : place[axis] + place[axis + 2] - desk[axis];
        const wanted = place[axis + 2] > desk[axis] ? 0 : at;
        return {ok: at === wanted, place, desk, seen: place.join(', ')};
      });
      expectInView(now, `panned to the ${end} edge`);
    }
    const corner = now.place;
    await twoFingers(window, centre, {from: 60, by: [100, 100]});
    now = await waitFor(window.page, 'the window panned back in', async () => {
      const place = await window.deviceRect('#window');
      return {ok: place[0] === corner[0] + 100 * ratio, place, desk: await deskOf(window), seen: place.join(', ')};
    });
    await expectExactShown(window, largest, `${device}-panned`);
    // The cell of the placement area nearest the desk's middle, tapped where the page shows it.
    const middle = spotUnder(now, centre, largest, ratio);
    let cell = null;
    for (let column = 1; column <= columns; ++column) {
      for (let row = 1; row <= rows; ++row) {
        const [x, y] = cellPoint(column, row);
        const far = Math.hypot(x - middle[0], y - middle[1]);
        if (inPlacementArea(column, row) && (!cell || far < cell.far)) cell = {column, row, far};
      }
    }
    await tap(window, await window.pagePoint(...cellPoint(cell.column, cell.row)));
    await waitFor(window.page, 'the tap to reach the program', async () => {
      const status = await window.status();
      return {ok: status.inputs > inputs, seen: status.inputs};
    });
    // Back to its top-left corner, where a finger on the strip drags it by the program's own
    // moves: with the finger, to the device pixel, and only as far as a pan could take it.
    for (let i = 0; i < pans; ++i) await twoFingers(window, centre, {from: 60, by: reach});
    await waitFor(window.page, 'the window panned to its top-left corner', async () => {
      const place = await window.deviceRect('#window');
      const desk = await deskOf(window);
      return {ok: place[0] === 0 && (place[3] > desk[1] ? place[1] === 0 : place[1] + place[3] === desk[1]),
        seen: place.join(', ')};
    });
    const start = await window.place();
    const [x, y] = await window.pagePoint(100, 10);
    await touch(window, 'touchStart', [[x, y]]);
    for (const [mx, my, wanted] of [[x - 30, y - 5, [-30, -5]], [x - 70, y - 10, [-70, -10]], [x + 50, y - 10, [0, -10]]]) {
      await touch(window, 'touchMove', [[mx, my]]);
      await waitFor(window.page, `the window to follow the finger on its strip to ${mx},${my}`, async () => {
        const place = await window.place();
        const dx = place.x - start.x - wanted[0], dy = place.y - start.y - wanted[1];
        return {ok: Math.abs(dx) <= 0.5 && Math.abs(dy) <= 0.5, seen: `window at ${place.x},${place.y}`};
      });
    }
    await touch(window, 'touchEnd', []);
    expectInView({place: await window.deviceRect('#window'), desk: await deskOf(window)}, 'dragged by its strip');
    await pinchTo(window, centre, steps[0]);
    await window.expectBoard(`${cell.column},${cell.row}`);
    assert.equal((await window.status()).beeps, 0, 'no alert: the tap was on the cell');
  });

  test(`${device}: a double-tap on the desk steps the zoom, the window's own double-tap stays the program's`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session, {ratio, viewport: upright, touch: true, board: true});
    // Near the desk's top edge, which the window leaves free at the tablet's every step and at the
    // phone's first three.
    const spot = [upright.width / 2, 8];
    const cycle = ratio === 2 ? [3, 4, 2] : [2, 3, 4];
    for (const scale of cycle) {
      await tap(window, spot);
      await tap(window, spot, 120);
      const now = await expectScale(window, scale, 'a double-tap on the desk');
      await expectExactShown(window, scale, `${device}-double-tap-${scale}`);
      expectInView(now, `${device} double-tapped to ${scale}`);
    }
    // A double-tap on a cell at the fitting scale is the program's double-click, which toggles
    // the cell twice; a tap after it shows it has been handled.
    await pinchTo(window, [upright.width / 2, upright.height / 2], steps[0]);
    const at = await window.pagePoint(...cellPoint(15, 10));
    await tap(window, at);
    await tap(window, at, 120);
    await tap(window, await window.pagePoint(...cellPoint(16, 10)));
    await window.expectBoard('16,10');
    assert.equal((await window.status()).scale, steps[0], 'the window\'s double-tap zooms nothing');
  });

  test(`${device} turned while zoomed keeps the zoom and the window in reach, and back at the fitting scale stands centred`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session, {ratio, viewport: upright, touch: true});
    const first = await expectScale(window, steps[0], 'the start');
    const zoom = steps[Math.floor(steps.length / 2)];
    await pinchTo(window, [upright.width / 2, upright.height / 2], zoom);
    for (const [what, desk] of [['turned', turned], ['turned back', upright]]) {
      await window.emulate({...desk, deviceScaleFactor: ratio, mobile: true});
      // Laid out anew once it is in view on the new desk (it is not, where it stood before).
      await waitFor(window.page, `the window laid out ${what}, zoomed and in view`, async () => {
        const shown = {place: await window.deviceRect('#window'), desk: await deskOf(window)};
        return {ok: shown.desk[0] === desk.width * ratio && shown.place[2] === 719 * zoom && inView(shown),
          seen: `${shown.place.join(', ')} on ${shown.desk.join(' x ')}`};
      });
      await expectExactShown(window, zoom, `${device}-${what}-zoomed`);
    }
    const back = await pinchTo(window, [upright.width / 2, upright.height / 2], steps[0]);
    assert.deepEqual(back.place, first.place, 'centred again, where it stood before the zoom');
    await window.expectExact(steps[0], `${device}-back-at-the-fitting-scale`);
  });
}
