// Browser checks of the board at the page's pixel ratios: random colonies placed through the window and stepped against the checks' own Life at the scales 1, 2 and 3 (the board's commands, view states, double-clicks and releases off the window are the scenarios of tests/e2e/scenarios/, on every build).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {showColony} from './board.mjs';
import {inPlacementArea} from './places.mjs';
import {startCheck, startWith} from './harness.mjs';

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
