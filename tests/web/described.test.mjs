// Browser checks of the window's description as the page receives it: the pelzuny-describe events, their parts, cells and shown flags.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {startCheck, startWith, waitFor} from './harness.mjs';

// Every description the page's document is told of, in order, as JSON, from the page's first moment.
const recordDescriptions = () => {
  window.describedSoFar = [];
  document.addEventListener('pelzuny-describe', (event) => window.describedSoFar.push(JSON.stringify(event.detail)));
};

const descriptions = async (window) =>
  (await window.page.evaluate(() => window.describedSoFar)).map((json) => JSON.parse(json));

// Waits until the latest description answers the probe, and returns it.
async function expectDescribed(window, what, probe) {
  const {latest} = await waitFor(window.page, `the description: ${what}`, async () => {
    const all = await descriptions(window);
    const latest = all[all.length - 1];
    return {ok: Boolean(latest && probe(latest)), latest, seen: JSON.stringify(latest)?.slice(0, 400)};
  });
  return latest;
}

const named = (description, name) => description.items.find((item) => item.name === name);

test('the page is told the window\'s parts, cells and shown flags as they change, once a change', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {init: recordDescriptions});
  const first = await expectDescribed(window, 'the window shown, the board hidden',
    (d) => d.items.length === 12 && named(d, 'O pelzunach')?.shown && !d.items[0].shown);
  assert.deepEqual(first.items.map((item) => [item.role, item.name]).slice(0, 8), [['grid', 'Plansza'],
    ['text', 'Symulacja kolonii organizmów Conway\'a'], ['button', 'O pelzunach'], ['button', 'Pokaż planszę'],
    ['button', 'Wyczyść planszę'], ['button', 'Następne pokolenie'], ['button', 'Minimalizuj'], ['button', 'Zamknij']]);
  assert.equal(named(first, 'Wyczyść planszę').description, 'Czyści planszę, czyli "Zacznijmy od nowa"');
  assert.deepEqual(first.board.rect, [89, 116, 532, 308]);
  assert.deepEqual(first.board.placeable, [6, 3, 29, 17]);
  assert.equal(first.board.cells.length, 38 * 22);

  await window.showBoard();
  await expectDescribed(window, 'the board shown', (d) => d.items[0].shown && d.items[3].name === 'Ukryj planszę');
  // A cell pressed where the description puts it: column 12, row 10, counted from 1.
  const board = first.board, pitch = board.rect[2] / board.columns;
  await window.click(board.rect[0] + 11 * pitch + pitch / 2, board.rect[1] + 9 * pitch + pitch / 2);
  const placed = await expectDescribed(window, 'the cell live', (d) => d.board.cells[9 * 38 + 11] === '#');
  assert.equal(placed.board.cells.split('#').length - 1, 1);
  assert.equal(placed.generation, 'Pokolenie: 1');

  // Hovering over one button again and again tells the page nothing new: the next it is told is
  // the status line of the moves that wait until the program is idle.
  await window.moveOnto(600, 500);
  await expectDescribed(window, 'the next button\'s hint', (d) => d.status === 'Generuje następne pokolenie');
  const told = (await descriptions(window)).length;
  for (let i = 0; i < 5; ++i) await window.move(590 + i, 502);
  await window.awaitIdle();
  assert.deepEqual((await descriptions(window)).slice(told).map((d) => d.status),
    ['Tu przeczytasz krótko o regułach', '']);

  // Minimised, no part shows; restored from the taskbar, they show as before.
  await window.clickOn('minimise');
  await expectDescribed(window, 'nothing shown while minimised', (d) => d.items.every((item) => !item.shown));
  await window.page.locator('#taskbar button').click();
  const restored = await expectDescribed(window, 'the parts shown again', (d) => d.items[0].shown);
  assert.deepEqual(restored.board, placed.board);
  await window.close();
});
