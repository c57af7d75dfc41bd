// The page in a real browser, once through: the first frame, the board shown, a creature placed, the close and the end.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {openWindow, startCheck} from './harness.mjs';

test('the page shows the window, takes clicks on it and ends by its close hot spot', async (t) => {
  const session = await startCheck(t);
  const window = await openWindow(session);
  assert.equal(await window.page.title(), 'Pelzuny');
  assert.equal((await window.status()).scale, 1);
  assert.deepEqual(await window.page.evaluate(() => {
    const canvas = document.querySelector('#window canvas');
    return [canvas.width, canvas.height];
  }), [719, 539]);

  // "Pokaż planszę" shows the empty board over the fern, and a press on a cell of the middle
  // places a creature there.
  await window.clickOn('show');
  await window.expectBoard('-');
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');

  // The close hot spot ends the program, and the page says so and hides the window.
  await window.close();
  assert.equal(await window.page.locator('#window').isVisible(), false);
});
