// Browser checks of dragging the window by its title strip: with the left button captured, keeping one offset to the pointer however it jumps, past the desk's edges too; with the right and middle buttons, which the program does not capture, only over the strip.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {deskOf, point, startCheck, startWith, waitFor} from './harness.mjs';

// The window's top-left corner and the pointer, in desk pixels (device pixels of the page), and
// the offset from the pointer to the corner. The pointer's desk pixel is the page's: its CSS point
// times the ratio, rounded down and kept on the desk.
async function offsetNow(window) {
  const at = await window.place();
  const desk = await deskOf(window);
  const pointer = window.mouseAt.map((v, i) => Math.min(Math.max(Math.floor(v * at.ratio), 0), desk[i] - 1));
  const corner = [Math.round(at.x * at.ratio), Math.round(at.y * at.ratio)];
  return {corner, pointer, offset: [corner[0] - pointer[0], corner[1] - pointer[1]], scale: at.scale, desk};
}

// The offset a drag keeps, as far as the window's places tell it: the window shows at the pointer
// plus the offset to the device pixel, at every ratio, within a step of one device pixel. Each
// place seen narrows the offset down; none may leave it no room.
class Offset {
  constructor(step) {
    this.step = step;
    this.range = [[-Infinity, Infinity], [-Infinity, Infinity]];
  }

  // The offsets a place allows on each axis, [lowest, highest + 1).
  allowed({corner, pointer}) {
    return [0, 1].map((k) => [corner[k] - this.step / 2 - pointer[k], corner[k] + this.step / 2 - pointer[k]]);
  }

  fits(now) {
    return this.allowed(now).every(([lo, hi], k) => Math.max(lo, this.range[k][0]) < Math.min(hi, this.range[k][1]));
  }

  take(now) {
    this.range = this.allowed(now).map(([lo, hi], k) => [Math.max(lo, this.range[k][0]), Math.min(hi, this.range[k][1])]);
  }

  toString() { return this.range.map(([lo, hi]) => (hi - lo <= 1 ? `${lo}` : `${lo}..${hi - 1}`)).join(','); }
}

const expectOffset = (window, offset, what) => waitFor(window.page, `the window to keep offset ${offset} to the pointer ${what}`,
  async () => {
    const now = await offsetNow(window);
    const ok = offset.fits(now);
    if (ok) offset.take(now);
    return {ok, seen: `window at ${now.corner}, pointer at ${now.pointer}`};
  });

// Shows that the program has handled the input made so far, by the cursor it sets: the hand over
// the rules button, then the default one over a point of the strip that is on the desk.
async function handled(window) {
  const cursor = (wanted) => waitFor(window.page, `the ${wanted} cursor`, async () => {
    const now = await window.page.evaluate(() => getComputedStyle(document.querySelector('#window')).cursor);
    return {ok: now === wanted, seen: now};
  });
  await window.moveTo('rules');
  await cursor('pointer');
  await window.move(560, 10);
  await cursor('default');
}

const captured = (window) => window.page.evaluate(() => {
  const element = document.querySelector('#window');
  return [1, 2, 3].some((id) => element.hasPointerCapture(id));
});

// Two whole ratios, the browser's 110 %, and 175 % at 110 % (1.925), which has no small grid.
for (const ratio of [1, 2, 1.1, 1.925]) {
  test(`at ratio ${ratio} a left-button drag by the strip keeps one offset to the pointer, past the desk's edges and through bursts, and ends where released, exact`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session, {ratio});
    await window.moveTo('strip');
    const start = await offsetNow(window);
    const offset = new Offset(1);
    offset.take(start);
    await window.press(1);
    await waitFor(window.page, 'the window to capture the pointer', async () => ({ok: await captured(window)}));
    // Jumps of hundreds of pixels in one event, and moves that take the window partly off the desk
    // (the strip always within reach): CSS points of the 1280 x 900 desk.
    for (const target of [[310, 15], [900, 700], [40, 12], [1200, 850], [600, 400]]) {
      await window.moveOnPage(...target);
      await expectOffset(window, offset, `at ${target}`);
    }
    // Past the desk's edges the pointer stops at the edge, as a screen's does; the drag goes on, and
    // back on the desk the offset is the same.
    for (const target of [[-300, 400], [1700, 300], [640, 450]]) {
      await window.moveOnPage(...target);
      await expectOffset(window, offset, `at ${target} (off the desk but for the last)`);
    }
    // Above the desk's top the window's top band stays reachable, as a window manager keeps a title
    // bar: the window stops with its top on the desk; below its bottom, with the band's 20 rows on it.
    const {scale} = start;
    for (const [target, top] of [[[640, -200], (d) => 0], [[640, 1400], (d) => d[1] - 20 * scale]]) {
      await window.moveOnPage(...target);
      await waitFor(window.page, `the window's top at the desk's ${target[1] < 0 ? 'top' : 'bottom'}`, async () => {
        const now = await offsetNow(window);
        return {ok: now.corner[1] === top(now.desk), seen: `window at ${now.corner}, pointer at ${now.pointer}`};
      });
    }
    await window.moveOnPage(640, 450);
    await waitFor(window.page, 'the window back on the desk', async () => {
      const now = await offsetNow(window);
      return {ok: now.corner[1] > 0 && now.corner[1] < now.desk[1] - 20 * scale, seen: `window at ${now.corner}`};
    });
    // The top and bottom edges held the window back: from here on it keeps a new offset.
    const back = new Offset(offset.step);
    back.take(await offsetNow(window));
    // A burst of moves with nothing between them.
    for (let i = 1; i <= 25; ++i) await window.moveOnPage(200 + i * 23, 150 + i * 17);
    await expectOffset(window, back, 'after a burst of moves');

    // Another burst, the release off the desk, and at once a move elsewhere: the window stays where
    // the release left it, the pointer at the desk's left edge.
    for (let i = 1; i <= 25; ++i) await window.moveOnPage(700 - i * 19, 600 - i * 13);
    await window.moveOnPage(-50, 300);
    await window.release(1);
    await window.moveOnPage(1000, 150);
    await waitFor(window.page, 'the window to let the pointer go', async () => ({ok: !(await captured(window))}));
    await handled(window);
    const after = await offsetNow(window);
    assert.ok(back.fits({corner: after.corner, pointer: [0, Math.floor(300 * ratio)]}),
      `the window after the release at the desk's edge stands at ${after.corner}, not at the offset ${back}`);
    await window.moveTo('strip');
    await window.move(...point('strip').map((v) => v + 40));
    await handled(window);
    assert.deepEqual((await offsetNow(window)).corner, after.corner, 'moves over the strip after the release moved the window');
    // Dragged back near the desk's top-left corner (to no whole CSS pixel) by a few pixels at a
    // time, and at rest there, the window shows exactly.
    await window.moveTo('strip');
    const from = window.mouseAt, to = point('strip').map((v) => 40.37 + ((v + 0.5) * scale) / ratio);
    await window.press(1);
    for (let i = 1; i <= 40; ++i) await window.moveOnPage(...from.map((v, k) => v + ((to[k] - v) * i) / 40));
    await window.release(1);
    await handled(window);
    await window.expectExact(scale, `dragged-${ratio}`);
    await window.close();
  });
}

for (const [button, name] of [[3, 'right'], [2, 'middle']]) {
  test(`a ${name}-button drag by the strip keeps one offset while the pointer stays on the strip, and sees no move off it`, async (t) => {
    const session = await startCheck(t);
    const window = await startWith(session);
    await window.moveTo('strip');
    const offset = new Offset(1);
    offset.take(await offsetNow(window));
    await window.press(button);
    for (let i = 1; i <= 12; ++i) {
      await window.moveOnPage(...window.mouseAt.map((v, k) => v + (k ? 4 : 7)));
      await expectOffset(window, offset, `after step ${i}`);
    }
    // A jump off the window: the strip sees no move, and the window stays.
    const before = (await offsetNow(window)).corner;
    await window.moveOnPage(window.mouseAt[0], window.mouseAt[1] + 600);
    await window.moveOnPage(window.mouseAt[0] + 50, window.mouseAt[1]);
    await window.release(button);
    await window.awaitIdle();
    assert.deepEqual((await offsetNow(window)).corner, before, `the window followed the pointer off the strip`);
    await window.close();
  });
}
