// Browser checks of the window as a phone or a tablet is turned and a desktop browser's window resized: a window that stood whole on the page stays whole where it fits, centred if it was, and in the safe area of a phone's notch and home bar.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {deskOf, digest, point, startCheck, startWith, waitFor} from './harness.mjs';

// A finger's tap at a point of the page, CSS pixels, apart from every input before it.
async function tapOnPage(window, [x, y]) {
  for (const type of ['touchStart', 'touchEnd']) {
    window.clock = type === 'touchStart' ? Math.max(Date.now(), window.clock + 700) : window.clock + 10;
    await window.cdp.send('Input.dispatchTouchEvent', {type, timestamp: window.clock / 1000,
      touchPoints: type === 'touchStart' ? [{x, y, id: 0, radiusX: 1, radiusY: 1, force: 1}] : []});
  }
}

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

test("a phone's notch and home bar: the window stands in the safe area, centred in it, and so does the taskbar button", async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {ratio: 3, viewport: {width: 844, height: 390}, touch: true});
  // Turned with its notch on the left, its home bar at the bottom (CSS pixels).
  const insets = {top: 0, left: 47, bottom: 21, right: 47};
  await window.cdp.send('Emulation.setSafeAreaInsetsOverride',
    {insets: {...insets, topMax: insets.top, leftMax: insets.left, bottomMax: insets.bottom, rightMax: insets.right}});
  const safe = [insets.left * 3, insets.top * 3, (844 - insets.right) * 3, (390 - insets.bottom) * 3];
  const {place, seen} = await waitFor(window.page, 'the window in the safe area', async () => {
    const place = await window.deviceRect('#window');
    const inside = place[0] >= safe[0] && place[1] >= safe[1] && place[0] + place[2] <= safe[2] && place[1] + place[3] <= safe[3];
    return {ok: inside && place[2] === 719 * 2, place, seen: `the window at ${place.join(', ')}, the safe area ${safe.join(', ')}`};
  });
  for (const axis of [0, 1]) {
    const off = place[axis] - (safe[axis] + safe[axis + 2] - place[axis + 2]) / 2;
    assert.ok(Math.abs(off) <= 3, `${off} device pixels off the safe area's centre (${seen})`);
  }
  await window.expectExact(2, 'safe-area');
  // Minimised, its taskbar button clear of the home bar and the rounded corners.
  await tapOnPage(window, await window.pagePoint(...point('minimise')));
  const button = window.page.locator('#taskbar button');
  await button.waitFor({state: 'visible'});
  const box = await button.boundingBox();
  assert.ok(box.x >= insets.left && box.y + box.height <= 390 - insets.bottom, `the taskbar button at ${JSON.stringify(box)}`);
  await tapOnPage(window, [box.x + box.width / 2, box.y + box.height / 2]);
  await window.page.locator('#window').waitFor({state: 'visible'});
});
