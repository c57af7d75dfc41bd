// Browser checks of the board's commands: colonies placed through the window with every button and stepped against the checks' own Life, the view states of the board and the rules card, the double-click rules, and a press released off the window.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {life, showColony} from './board.mjs';
import {inPlacementArea} from './places.mjs';
import {cellPoint, point, quick, startCheck, startWith} from './harness.mjs';

// A small seeded random source (mulberry32), so that a failing colony can be made again.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const cells = (text) => text.split(' ').map((cell) => cell.split(',').map(Number));

test('a glider dies against the cut corner beside a block and a blinker, placed with the left, right and middle buttons', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const glider = '19,4 18,5 18,6 19,6 20,6', block = '26,6 27,6 26,7 27,7', blinker = '26,14 27,14 28,14';
  const colony = life(`${glider} ${block} ${blinker}`, 0);
  let i = 0;
  for (const [c, r] of cells(colony)) await window.clickCell(c, r, [1, 3, 2][i++ % 3]);
  await window.expectBoard(colony);
  assert.equal(await window.digestOf('label'), window.labelFirst, 'placing cells changed the label from "Pokolenie: 1"');
  const last = await window.expectGenerations(colony, 56);
  assert.equal(last, life(`${block} ${blinker}`, 0), 'after 56 generations');
  assert.notEqual(await window.digestOf('label'), window.labelFirst, 'the label did not count the generations');
  await window.clickOn('clear');
  await window.expectBoard('-');
  assert.equal(await window.digestOf('label'), window.labelFirst, 'after clearing, the label does not read "Pokolenie: 1"');
  await window.close();
});

// Random colonies at several ratios (so at the scales 1, 2 and 3): cells toggled on and some off
// again by presses of random buttons inside the placement area, then stepped.
test('random colonies placed through the window and stepped are the checks\' own Life, at scales 1, 2 and 3', async (t) => {
  const session = await startCheck(t);
  for (const [seed, ratio] of [[11, 1], [12, 1.5], [13, 3]]) {
    await t.test(`seed ${seed} at ratio ${ratio}`, async () => {
      const next = random(seed);
      const window = await startWith(session, {board: true, ratio});
      t.after(() => window.context.close());
      let colony = new Set();
      for (let i = 0; i < 24; ++i) {
        const c = 7 + Math.floor(next() * 24), r = 4 + Math.floor(next() * 15);
        assert.ok(inPlacementArea(c, r));
        await window.clickCell(c, r, 1 + Math.floor(next() * 3));
        const key = `${c},${r}`;
        if (colony.has(key)) colony.delete(key);
        else colony.add(key);
      }
      const placed = showColony(colony);
      t.diagnostic(`seed ${seed}: ${placed}`);
      await window.expectBoard(placed);
      await window.expectGenerations(placed, 12);
      await window.close();
    });
  }
});

test('the four view states of the board and the rules card follow every command that can be given in each', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  await window.expectView('B with -');
  // From each state, each command that can be given there (A nothing open, B board on, C card
  // open, D card open over a board that is on).
  const steps = [
    ['rules', 'D'], ['card', 'B'], ['background', 'D'], ['background', 'B'],
    ['show', 'A'], ['rules', 'C'], ['card', 'A'], ['background', 'C'],
    ['show', 'B'], ['rules', 'D'], ['show', 'A'], ['rules', 'C'],
    ['hide_column', 'A'], ['hide_column', 'A'], ['show', 'B']];
  for (const [place, state] of steps) {
    await window.clickOn(place);
    await window.awaitIdle();
    const {state: seen, told} = await window.view();
    const wanted = state === 'B' ? 'B with -' : state;
    assert.equal(seen, wanted, `a click at ${place} (${point(place)}): the window shows ${told}`);
  }

  // The commands work unseen while the board is hidden; showing it shows the result.
  const blinker = '14,10 15,10 16,10';
  for (const [c, r] of cells(blinker)) await window.clickCell(c, r);
  await window.expectBoard(blinker);
  await window.clickOn('show');
  await window.expectView('A');
  for (let i = 0; i < 3; ++i) await window.clickNext();
  await window.awaitIdle();
  await window.clickOn('show');
  await window.expectBoard(life(blinker, 3));
  await window.clickOn('show');
  await window.expectView('A');
  await window.clickOn('clear');
  await window.awaitIdle();
  await window.clickOn('show');
  await window.expectBoard('-');
  assert.equal(await window.digestOf('label'), window.labelFirst, 'clearing the hidden board did not reset the label');
  await window.close();
});

// Two presses of one button, `gap` ms apart (by the events' time stamps), at a window point.
async function twoPresses(window, [x, y], gap) {
  await window.move(x, y);
  await window.press(1);
  await window.release(1);
  await window.press(1, gap);
  await window.release(1);
}

test('a double-click toggles a cell twice and steps the colony once; the second press of a pair is no click', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const horizontal = '14,10 15,10 16,10', vertical = '15,9 15,10 15,11';
  for (const [c, r] of cells(horizontal)) await window.clickCell(c, r);
  await window.expectBoard(horizontal);
  await window.clickNext();
  await window.expectBoard(vertical);
  const labelTwo = await window.digestOf('label');
  await window.clickNext();
  await window.expectBoard(horizontal);
  const labelThree = await window.digestOf('label');
  assert.ok(labelTwo !== labelThree && labelTwo !== window.labelFirst, 'the label does not count');

  // On a cell: two toggles, so the cell ends dead and the count restarts at 1.
  await twoPresses(window, cellPoint(22, 12), quick);
  await window.awaitIdle();
  assert.equal((await window.boardNow()).seen, horizontal, 'after a double-click on a dead cell');
  assert.equal(await window.digestOf('label'), window.labelFirst, 'after a double-click on a cell the label is not "Pokolenie: 1"');

  // On the next-generation button: one generation, so the blinker turns once and the label reads 2.
  await twoPresses(window, point('next'), quick);
  await window.awaitIdle();
  assert.equal((await window.boardNow()).seen, vertical, 'after a double-click on the next-generation button');
  assert.equal(await window.digestOf('label'), labelTwo, 'a double-click on the next-generation button ran it other than once');

  // Three quick presses: the third starts over, a click of its own.
  await window.move(...point('next'));
  for (let i = 0; i < 3; ++i) {
    await window.press(1, i ? quick : undefined);
    await window.release(1);
  }
  await window.awaitIdle();
  assert.equal((await window.boardNow()).seen, vertical, 'after three quick presses on the next-generation button (two steps)');

  // Quick presses farther apart than 2 pixels, or of two buttons, are two clicks.
  const [x, y] = point('next');
  await window.move(x, y);
  await window.press(1);
  await window.release(1);
  await window.move(x + 3, y);
  await window.press(1, quick);
  await window.release(1);
  await window.awaitIdle();
  assert.equal((await window.boardNow()).seen, vertical, 'two quick presses 3 pixels apart stepped other than twice');
  await window.close();
});

test('a press on a button released off the window is no click, and the next press on a cell toggles it', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  await window.moveTo('clear');
  await window.press(1);
  const [x] = point('clear');
  await window.move(x, 640);
  await window.release(1);
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  await window.close();
});
