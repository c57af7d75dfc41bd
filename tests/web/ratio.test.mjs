// Browser checks of the window at the device pixel ratios of desktops' scalings and browsers' zooms, many without a small common grid of CSS and device pixels: shown exactly, centred, where it takes the pointer, also across live changes of the ratio.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {parseColony, showColony} from './board.mjs';
import {cellPoint, deskOf, point, startCheck, startWith, waitFor} from './harness.mjs';

// [ratio, the scale it takes on the 1280 x 900 desk]: Windows at 175 % with the browser at 110 %
// and 90 % (1.925, 1.575), at 225 % (2.025, 2.475), a tvdpi tablet (1.33125), the browser's 110 %
// (1.1), and 2.625 and 3.5 of phones' and tablets' screens.
const ratios = [[1.925, 2], [1.575, 2], [2.025, 2], [2.475, 2], [1.33125, 1], [1.1, 1], [2.625, 3], [3.5, 4]];

// The fewest device pixels that are whole CSS pixels too (of 24 CSS pixels at most), or 1 where
// there are none: the window is first shown on that grid.
const gridStep = (ratio) => {
  for (let css = 1; css <= 24; ++css) {
    const device = ratio * css;
    if (Math.round(device) >= 1 && Math.abs(device - Math.round(device)) <= 1e-5 * css) return Math.round(device);
  }
  return 1;
};

const cursorOf = (window) => window.page.evaluate(() => getComputedStyle(document.querySelector('#window')).cursor);

// Waits for the cursor a place of the window shows.
async function expectCursor(window, place, wanted) {
  const [x, y] = typeof place === 'string' ? point(place) : place;
  await window.moveOnto(x, y);
  await waitFor(window.page, `the ${wanted} cursor over ${place}`, async () => {
    const seen = await cursorOf(window);
    return {ok: seen === wanted, seen};
  });
}

// The tooltip of a hot spot stands at whole device pixels and shows its canvas exactly, one canvas
// pixel a device pixel, where the canvas is opaque (the rest, its padding to the grid, is the
// window's behind it).
async function expectExactTooltip(window, spot, name) {
  const [x, y] = point(spot);
  await window.move(x - 2, y);
  await window.move(x, y);
  const tooltip = window.page.locator('#tooltip');
  await tooltip.waitFor({state: 'visible'});
  const {place, canvas} = await window.page.evaluate(() => {
    const element = document.querySelector('#tooltip');
    const box = element.getBoundingClientRect();
    const data = element.getContext('2d').getImageData(0, 0, element.width, element.height).data;
    return {place: [box.x, box.y, box.width, box.height].map((v) => v * window.devicePixelRatio),
      canvas: {width: element.width, height: element.height, data: Array.from(data)}};
  });
  const device = place.map(Math.round);
  assert.ok(place.every((v, k) => Math.abs(v - device[k]) < 1e-3), `${name}: the tooltip's device place ${place}`);
  assert.deepEqual(device.slice(2), [canvas.width, canvas.height], `${name}: the tooltip's device size`);
  const shot = await window.deviceShot(device);
  let wrong = 0, opaque = 0;
  for (let i = 0; i < canvas.data.length; i += 4) {
    if (canvas.data[i + 3] !== 255) continue;
    ++opaque;
    if (shot.data[i] !== canvas.data[i] || shot.data[i + 1] !== canvas.data[i + 1] || shot.data[i + 2] !== canvas.data[i + 2]) ++wrong;
  }
  assert.ok(opaque > 0 && wrong === 0, `${name}: ${wrong} of the tooltip's ${opaque} device pixels not as its canvas holds`);
  await window.moveOnPage(2, 2);
  await tooltip.waitFor({state: 'hidden'});
}

// Clicks on cells and the buttons shown, and sees what each does on the window.
async function expectControlsRun(window) {
  await window.clickCell(15, 10);
  await window.clickCell(16, 10);
  await window.expectBoard('15,10 16,10');
  await window.clickOn('clear');
  await window.expectBoard('-');
  // The placement area's corners, a blinker across them.
  await window.clickCell(7, 4);
  await window.clickCell(30, 18);
  await window.clickCell(20, 8);
  await window.clickCell(21, 8);
  await window.clickCell(22, 8);
  await window.expectBoard('7,4 20,8 21,8 22,8 30,18');
  await window.clickNext();
  await window.expectBoard('21,7 21,8 21,9');
  // The show/hide button, on its hide face and then on its show face.
  await window.clickOn('show');
  await window.expectView('A');
  await window.clickOn('show');
  await window.expectBoard('21,7 21,8 21,9');
  await window.clickOn('rules');
  await window.expectView('D');
}

test('at ratios with and without a common grid the window stands centred and exact, and each control shown takes the pointer', async (t) => {
  const session = await startCheck(t);
  for (const [ratio, scale] of ratios) {
    await t.test(`ratio ${ratio}: scale ${scale}`, async () => {
      const window = await startWith(session, {ratio});
      t.after(() => window.context.close());
      assert.equal((await window.status()).scale, scale);
      const [left, top] = await window.expectExact(scale, `first-${ratio}`);
      // Centred on the desk, to the device pixel without a grid, else to the nearest step of the grid.
      const desk = await deskOf(window);
      const step = gridStep(ratio);
      const centre = [Math.floor((desk[0] - 719 * scale) / 2), Math.floor((desk[1] - 539 * scale) / 2)];
      assert.ok(Math.abs(left - centre[0]) <= step / 2 && Math.abs(top - centre[1]) <= step / 2,
        `the window at ${left},${top} on a ${desk} desk, not centred at ${centre} (grid step ${step})`);
      if (step > 1) assert.ok(left % step === 0 && top % step === 0, `the window at ${left},${top}, off the grid of ${step}`);
      for (const [place, wanted] of [['rules', 'pointer'], ['background', 'default'], ['show', 'pointer'],
        ['strip', 'default'], ['close', 'pointer'], ['minimise', 'pointer']])
        await expectCursor(window, place, wanted);
      await expectExactTooltip(window, 'minimise', `tooltip-${ratio}`);
      await window.showBoard();
      for (const [place, wanted] of [['hide_column', 'pointer'], ['clear', 'pointer'], ['next', 'pointer'],
        ['label', 'default'], [cellPoint(15, 10), 'default']])
        await expectCursor(window, place, wanted);
      await expectControlsRun(window);
      await window.expectExact(scale, `board-${ratio}`);
      await window.clickOn('minimise');
      await window.page.locator('#window').waitFor({state: 'hidden'});
      await window.page.locator('#taskbar button').click();
      await window.page.locator('#window').waitFor({state: 'visible'});
      await window.close();
    });
  }
});

test('zoomed live from 1.75 to 1.925 to 1.1 and back to 2, the window stays exact where it takes the pointer', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true, ratio: 1.75});
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  let colony = '15,10';
  // The browser's zoom changes the desk's CSS size with the ratio: at 110 % of 175 % the same
  // screen is 1/1.1 as many CSS pixels wide.
  const steps = [[1.925, {width: 1164, height: 818}, 2], [1.1, {width: 1280, height: 900}, 1],
    [2, {width: 1120, height: 788}, 2]];
  for (const [ratio, desk, scale] of steps) {
    await window.emulate({...desk, deviceScaleFactor: ratio});
    await waitFor(window.page, `scale ${scale} at ratio ${ratio}`, async () => {
      const status = await window.status();
      const seen = await window.page.evaluate(() => window.devicePixelRatio);
      const size = (await window.deviceRect('#window')).slice(2);
      return {ok: status.scale === scale && seen === Math.fround(ratio) && size[0] === 719 * scale,
        seen: `scale ${status.scale} at ratio ${seen}, ${size.join(' x ')} device pixels`};
    });
    await window.expectBoard(colony);
    await window.expectExact(scale, `zoomed-${ratio}`);
    // The pointer goes where the picture is: the hand over the buttons shown, a cell placed where
    // it is shown, the strip without the hand.
    await expectCursor(window, 'rules', 'pointer');
    await expectCursor(window, 'strip', 'default');
    await expectCursor(window, 'next', 'pointer');
    const cell = {1.925: [7, 4], 1.1: [25, 12], 2: [30, 18]}[ratio];
    await window.clickCell(...cell);
    colony = showColony(new Set([...parseColony(colony), cell.join(',')]));
    await window.expectBoard(colony);
  }
  await window.close();
});
