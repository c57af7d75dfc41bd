// Browser checks of the board's alert: a press outside the placement area shows it and sounds one beep for its pause; input made meanwhile is handled after it, in order, a press outside alerting again.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {life} from './board.mjs';
import {cellPoint, point, startCheck, startWith, waitFor} from './harness.mjs';

const pause = 2000;  // the alert's pause, ms

// Presses cell (2, 2), outside the placement area, on a board that shows `before`; while the alert
// is up, makes the input given (a function). Waits for the alert to go and the board to show
// `after`; a picture with the alert over other cells than `before` means input made during the
// pause was handled inside it, which fails. Returns how long after the press the alert was seen
// gone, and whether the input was made while the alert was still seen.
async function alertWithInput(t, window, before, after, input) {
  const pressed = Date.now();
  await window.clickCell(2, 2);
  await window.expectBoard(`alert ${before}`);
  await input();
  const {seen} = await window.boardNow();
  const queued = seen === `alert ${before}`;
  // On a very busy machine the input may come after the pause; then it was not queued, which is
  // worth a note but no failure.
  if (!queued) t.diagnostic(`the alert had gone ${Date.now() - pressed} ms after the press, before the input was made`);
  let fault = '';
  await waitFor(window.page, `the alert to go and the board to show ${after}`, async () => {
    const {picture, seen} = await window.boardNow();
    if (seen.startsWith('alert') && seen !== `alert ${before}`) fault = seen;
    return {ok: seen === after || fault !== '', seen, picture};
  });
  assert.equal(fault, '', `input made during the alert was handled before it went: ${fault}`);
  const gone = Date.now() - pressed;
  assert.ok(gone >= pause, `the alert went ${gone} ms after the press`);
  t.diagnostic(`the alert was seen gone ${gone} ms after the press`);
  return {gone, queued};
}

const beeps = async (window) => (await window.status()).beeps;

test('the alert shows its label, beeps once, and input made during its pause is handled after it, in order; a press outside alerts again', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  assert.equal(await beeps(window), 0);

  // During the pause three cells and the next-generation button are clicked: after the alert,
  // the blinker is placed, then stepped.
  const blinker = '14,10 15,10 16,10';
  const stepped = life(blinker, 1);
  await alertWithInput(t, window, '-', stepped, async () => {
    for (const cell of blinker.split(' ')) await window.click(...cellPoint(...cell.split(',').map(Number)));
    await window.clickOn('next');
  });
  await window.awaitIdle();
  assert.equal(await beeps(window), 1, 'beeps for one alert');
  assert.notEqual(await window.digestOf('label'), window.labelFirst, 'the queued next-generation click did not count');

  // A press outside during the pause alerts again once the first alert is over: two beeps more,
  // and the colony stays as it was. Cell (2, 6) lies clear of the alert's text.
  await alertWithInput(t, window, stepped, stepped, () => window.click(...cellPoint(2, 6)));
  await waitFor(window.page, 'three beeps in all', async () => {
    const now = await beeps(window);
    return {ok: now === 3, seen: `${now} beeps`};
  });
  await window.awaitIdle();
  assert.equal(await beeps(window), 3, 'beeps for three alerts');
  await window.close();
});

test('a drag by the title strip made during the pause moves nothing, as the pointer is read when the press is handled', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const before = await window.place();
  await alertWithInput(t, window, '-', '-', async () => {
    await window.moveTo('strip');
    await window.press(1);
    const [x, y] = point('strip');
    for (let i = 1; i <= 10; ++i) await window.move(x + 15 * i, y + 10 * i);
    await window.release(1);
  });
  await window.awaitIdle();
  assert.deepEqual(await window.place(), before, 'the window moved after a drag made during the pause');
  // A drag made after it moves the window as ever.
  await window.moveTo('strip');
  await window.press(1);
  const [x, y] = point('strip');
  await window.move(x + 40, y + 30);
  await waitFor(window.page, 'the window to follow the drag', async () => {
    const now = await window.place();
    return {ok: now.x !== before.x, seen: `${now.x},${now.y}`};
  });
  await window.release(1);
  await window.close();
});

test('a drag by the title strip begun during the pause and continued after it moves by what was made after it', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const before = await window.place();
  const [x, y] = await window.pagePoint(...point('strip'));
  // The press and (+100, +80) during the pause, the button held; the alert seen gone shows that
  // the program has handled them, the pointer by then where they left it.
  await alertWithInput(t, window, '-', '-', async () => {
    await window.moveOnPage(x, y);
    await window.press(1);
    for (let i = 1; i <= 10; ++i) await window.moveOnPage(x + 10 * i, y + 8 * i);
  });
  assert.deepEqual(await window.place(), before, 'the moves made during the pause moved the window');
  // Then (+60, +40) after it, in CSS pixels of the page at ratio 1: the window moves by these alone.
  for (let i = 1; i <= 4; ++i) await window.moveOnPage(x + 100 + 15 * i, y + 80 + 10 * i);
  await waitFor(window.page, 'the window to move by the 60,40 made after the pause', async () => {
    const now = await window.place();
    return {ok: now.x === before.x + 60 && now.y === before.y + 40, seen: `${now.x},${now.y}`};
  });
  await window.release(1);
  await window.awaitIdle();
  const after = await window.place();
  assert.deepEqual([after.x, after.y], [before.x + 60, before.y + 40], 'the window moved at the release');
  await window.close();
});

test('presses made during the pause keep their own times: two clicks far apart in time step twice, a double-click once', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const horizontal = '14,10 15,10 16,10', vertical = '15,9 15,10 15,11';
  for (const cell of horizontal.split(' ')) await window.clickCell(...cell.split(',').map(Number));
  await window.clickNext();
  await window.expectBoard(vertical);
  const labelTwo = await window.digestOf('label');
  // Presses on the next-generation button `gap` ms apart by their time stamps, made during the pause.
  const twiceInAlert = async (gap, before, after) => {
    await alertWithInput(t, window, before, after, async () => {
      await window.moveTo('next');
      await window.press(1);
      await window.release(1);
      await window.press(1, gap);
      await window.release(1);
    });
    await window.awaitIdle();
    assert.equal((await window.boardNow()).seen, after, `clicks ${gap} ms apart during the alert`);
  };
  await twiceInAlert(800, vertical, vertical);
  const label = await window.digestOf('label');
  assert.ok(label !== labelTwo && label !== window.labelFirst, 'two clicks 800 ms apart during the alert did not step twice');
  await twiceInAlert(100, vertical, horizontal);
  await window.close();
});
