// Browser checks of the window as a phone or a tablet is turned and a desktop browser's window resized: a window that stood whole on the page stays whole where it fits, centred if it was.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {deskOf, digest, startCheck, startWith, waitFor} from './harness.mjs';

// The window's device place [left, top, width, height] once the page has laid it out at the scale
// on the desk it measures now, whole on it; exact (with the desk's colour around it) unless it
// stands at the desk's edge.
async function expectWhole(window, scale, what, {exact = true} = {}) {
  const {seen, place, desk} = await waitFor(window.page, `the window whole at scale ${scale} once ${what}`, async () => {
    const status = await window.status();
    const place = await window.deviceRect('#window');
    const desk = await deskOf(window);
    const whole = place[0] >= 0 && place[1] >= 0 && place[0] + place[2] <= desk[0] && place[1] + place[3] <= desk[1];
    return {ok: status.scale === scale && place[2] === 719 * scale && whole, place, desk,
      seen: `scale ${status.scale}, the window at ${place.join(', ')} on a desk of ${desk.join(' x ')}`};
  });
  if (exact) await window.expectExact(scale, what.replaceAll(' ', '-'));
  return {seen, place, desk};
}

// Centred to within the grid's step (the ratio's whole CSS pixel) and the pixel left over.
function expectCentred({place, desk, seen}, ratio, what) {
  for (const axis of [0, 1]) {
    const off = place[axis] - (desk[axis] - place[axis + 2]) / 2;
    assert.ok(Math.abs(off) <= ratio, `${what}: ${off} device pixels off the centre (${seen})`);
  }
}

// [device, first desk (CSS), ratio, scale there, turned desk, scale there]
const devices = [
  ['a phone', {width: 390, height: 844}, 3, 1, {width: 844, height: 390}, 2],
  ['a tablet', {width: 820, height: 1180}, 2, 2, {width: 1180, height: 820}, 2],
];

for (const [device, upright, ratio, scale, turned, turnedScale] of devices) {
  test(`${device} turned to landscape and back keeps the window whole and centred`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session, {ratio, viewport: upright, touch: true});
    expectCentred(await expectWhole(window, scale, `${device} upright`), ratio, `${device} upright`);
    for (const [what, desk, expected] of [['turned', turned, turnedScale], ['turned back', upright, scale]]) {
      await window.emulate({...desk, deviceScaleFactor: ratio, mobile: true});
      expectCentred(await expectWhole(window, expected, `${device} ${what}`), ratio, `${device} ${what}`);
    }
    await window.close();
  });
}

test('a desktop window shrunk keeps the window whole where it fits, moved in as little as that takes', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {ratio: 1, viewport: {width: 1280, height: 900}});
  // The window dragged by its strip to the desk's right, whole on it.
  const [x, y] = await window.pagePoint(360, 8);
  await window.moveOnPage(x, y);
  await window.press(1);
  await window.moveOnPage(x + 200, y + 150);
  await window.release(1);
  const moved = await waitFor(window.page, 'the window dragged', async () => {
    const place = await window.deviceRect('#window');
    return {ok: place[0] > 400, place, seen: place.join(', ')};
  });
  const picture = digest(await window.shot());
  for (const desk of [{width: 1000, height: 800}, {width: 800, height: 600}]) {
    await window.emulate({...desk, deviceScaleFactor: 1});
    // Moved in to the desk's right edge: the page shows it all, as it showed it before.
    const {place, seen} = await expectWhole(window, 1, `shrunk to ${desk.width} x ${desk.height}`, {exact: false});
    assert.equal(digest(await window.shot()), picture, `shrunk to ${desk.width} x ${desk.height}`);
    const wanted = [Math.min(moved.place[0], desk.width - 719), Math.min(moved.place[1], desk.height - 539)];
    assert.deepEqual(place.slice(0, 2), wanted, `shrunk to ${desk.width} x ${desk.height}: ${seen}`);
  }
  await window.close();
});
