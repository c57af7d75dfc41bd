// The page in a real browser, once through: the first frame, the board shown, a creature placed, the close and the end.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {canvasDigest, clickWindow, openPage, pageStatus, startSession, waitForChange, waitForFirstFrame} from
  './browser.mjs';

// The window's places (tests/e2e/places.txt): the board panel, the show button, the close hot spot,
// and cell (15, 10) of the board, a cell a press may toggle, at its middle.
const board = [71, 98, 578, 354];
const show = [75, 499];
const close = [681, 13];
const cell = [71 + 5 + 14 * 15 + 6, 98 + 5 + 14 * 10 + 6];
const cellRect = [cell[0] - 6, cell[1] - 6, 13, 13];

test('the page shows the window, takes clicks on it and ends by its close hot spot', async (t) => {
  const session = await startSession();
  t.after(() => session.close());
  const {page, log} = await openPage(session);
  t.after(() => {
    if (log.length) t.diagnostic(log.join('\n'));
  });

  const first = await waitForFirstFrame(page);
  assert.equal(await page.title(), 'Pelzuny');
  assert.equal(first.scale, 1);
  assert.deepEqual(await page.evaluate(() => {
    const canvas = document.querySelector('#window canvas');
    return [canvas.width, canvas.height];
  }), [719, 539]);

  // "Pokaż planszę" shows the board over the fern.
  const fern = await canvasDigest(page, board);
  await clickWindow(page, ...show);
  await waitForChange(page, board, fern);

  // A press on a cell of the middle places a creature there.
  const empty = await canvasDigest(page, cellRect);
  await clickWindow(page, ...cell);
  await waitForChange(page, cellRect, empty);

  // The close hot spot ends the program, and the page offers to start it again.
  await clickWindow(page, ...close);
  await page.locator('#ended').waitFor({state: 'visible'});
  assert.equal((await pageStatus(page)).state, 'ended');
  assert.equal(await page.locator('#window').isVisible(), false);
});
