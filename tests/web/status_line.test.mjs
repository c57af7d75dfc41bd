// Browser check of the status line: every control with a hint shows its own there, places without one leave it as it is, the background blanks it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {cellPoint, point, savePicture, startCheck, startWith, waitFor} from './harness.mjs';
import {crop, regions} from './board.mjs';

test('each control names itself on the status line; the strip, the hot spots, the status line, the label and leaving the window keep it; the background blanks it', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session);
  const seen = [];
  const hints = {};
  // Hovers a control, coming from one whose hint differs: the status line changes to a text of its
  // own, neither blank nor any other control's. Its picture is kept to be looked at.
  const hover = async (name, [x, y]) => {
    const before = await window.digestOf('status');
    await window.moveOnto(x, y);
    const now = await window.awaitChange('status', before);
    savePicture(`status-${name}`, crop(await window.shot(), regions.status));
    assert.ok(![window.statusBlank, ...seen].includes(now), `the hint over ${name} is blank or the same as another`);
    seen.push(now);
    hints[name] = now;
  };
  // The program shows it has handled a move by the cursor it sets for the place moved onto: from a
  // control with a hint and the other cursor, a move onto a place without a hint, once its cursor
  // shows, must have left the hint standing.
  const cursor = () => window.page.evaluate(() => getComputedStyle(document.querySelector('#window')).cursor);
  const stays = async (name, from, at, wanted) => {
    const hint = hints[from];
    await window.moveOnto(...point(from));
    await window.expectRegion('status', hint, `the hint of ${from}`);
    await waitFor(window.page, `the ${wanted === 'pointer' ? 'default' : 'hand'} cursor over ${from}`, async () => {
      const now = await cursor();
      return {ok: now !== wanted, seen: now};
    });
    if (typeof at === 'function') await at();
    else await window.moveOnto(...at);
    await waitFor(window.page, `the ${wanted} cursor over ${name}`, async () => {
      const now = await cursor();
      return {ok: now === wanted, seen: now};
    });
    assert.equal(await window.digestOf('status'), hint, `moving onto ${name} changed the status line`);
  };

  await window.moveTo('background');
  await window.expectRegion('status', window.statusBlank, 'blank');
  await hover('rules', point('rules'));
  await hover('show face', point('show'));
  await hover('clear button', point('clear'));
  await hover('next button', point('next'));
  await window.clickOn('show');
  await window.expectBoard('-');
  await hover('board', cellPoint(15, 10));
  await hover('hide face', point('show'));
  await window.clickOn('rules');
  await hover('card', point('card'));
  assert.equal(hints.rules, window.statusRules);

  // Places without a hint of their own, each reached from a control whose cursor differs.
  await stays('the title strip', 'rules', point('strip'), 'default');
  await stays('the status line', 'rules', [200, 528], 'default');
  await stays('the close hot spot', 'card', point('close'), 'pointer');
  await stays('the minimise hot spot', 'card', point('minimise'), 'pointer');
  // Off the window and back onto the strip: neither changes it.
  await stays('the desk and the title strip', 'rules', async () => {
    await window.moveOnPage(2, 2);
    await window.moveOnto(...point('strip'));
  }, 'default');
  await window.clickOn('card');
  await window.expectBoard('-');
  await stays('the generation label', 'rules', point('label'), 'default');

  await window.moveTo('background');
  await window.expectRegion('status', window.statusBlank, 'blank');
  await window.close();
});
