// Browser check of the error box at the page's pixel ratios, on the program with its creature sprite missing (its own site): a press on a cell fails in its handler and the box comes up over the desk, with the stop sign and the title, at the window's scale, centred on the window; its OK shows pressed, and a press released off it keeps the box (the input dropped meanwhile and the box's dismissal by OK and its keys are the scenario error_box of tests/e2e/scenarios/, on every build).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {savePicture, startCheck, startWith, waitFor} from './harness.mjs';

// The site of the program with its sprite missing (tests/web/Web.cmake makes it beside the
// program's).
const brokenSite = process.env.PELZUNY_WEB_BROKEN_SITE ||
  new URL('../../build-web/tests/e2e/broken-site', import.meta.url).pathname;

const box = (window) => window.page.locator('#errorbox');

async function raise(window) {
  await window.clickCell(15, 10);
  await box(window).waitFor({state: 'visible'});
}

// The box as the page shows it at scale 1, for the check at scale 2 to compare with.
let boxAtOne = null;

// Ratio 1, 2, and 1.925 (175 % at 110 %), which has no small grid of CSS and device pixels.
for (const ratio of [1, 2, 1.925]) {
  test(`at ratio ${ratio} a failing handler brings up the error box at the window's scale; a press on its OK released off it keeps it, a click dismisses it`, async (t) => {
    const session = await startCheck(t, {folder: brokenSite});
    const window = await startWith(session, {board: true, ratio});
    const {scale} = await window.status();
    const place = await window.place();
    await raise(window);

    assert.equal(await window.page.locator('#errorbox .title').innerText(), 'Pelzuny');
    // The box's picture at the window's scale: at ratios 2 and 1.925 the picture of ratio 1, two
    // device pixels a pixel; with the stop sign (red) in its left quarter; centred on the window.
    const [left, top, width, height] = await window.deviceRect('#errorbox canvas');
    const shot = await window.deviceShot([left, top, width, height]);
    savePicture(`error-box-${ratio}`, shot);
    if (scale === 1) {
      boxAtOne = shot;
    } else {
      assert.ok(boxAtOne, 'no box seen at scale 1');
      assert.deepEqual([width, height], [boxAtOne.width * scale, boxAtOne.height * scale], "the box at the window's scale");
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const i = (y * width + x) * 4, j = (Math.floor(y / scale) * boxAtOne.width + Math.floor(x / scale)) * 4;
          if (shot.data[i] !== boxAtOne.data[j] || shot.data[i + 1] !== boxAtOne.data[j + 1] || shot.data[i + 2] !== boxAtOne.data[j + 2])
            assert.fail(`the box at scale ${scale} differs from the box at 1 at device pixel ${x},${y}`);
        }
      }
    }
    let red = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width / 4; ++x) {
        const i = (y * width + x) * 4;
        if (shot.data[i] > 153 && shot.data[i + 1] < 90 && shot.data[i + 2] < 90) ++red;
      }
    }
    assert.ok(red >= 100 * scale * scale, `no stop sign in the box: ${red} red device pixels in its left quarter`);
    const centre = [left + width / 2, top + height / 2];
    const windowCentre = [(place.x + place.width / 2) * ratio, (place.y + place.height / 2) * ratio];
    assert.ok(Math.abs(centre[0] - windowCentre[0]) <= 2 * scale && Math.abs(centre[1] - windowCentre[1]) <= 2 * scale,
      `the box's middle ${centre} is not the window's ${windowCentre}`);

    // A press on OK shows it pressed; released off it, the box stays.
    const ok = await window.page.locator('#errorbox button').boundingBox();
    const unpressed = await window.deviceShot([left, top, width, height]);
    await window.moveOnPage(ok.x + ok.width / 2, ok.y + ok.height / 2);
    await window.press(1);
    await waitFor(window.page, 'the OK button pressed', async () => {
      const now = await window.deviceShot([left, top, width, height]);
      return {ok: Buffer.compare(Buffer.from(now.data), Buffer.from(unpressed.data)) !== 0, picture: now};
    });
    await window.moveOnPage(ok.x - 40, ok.y - 40);
    await window.release(1);
    assert.equal(await box(window).isVisible(), true, 'a press on OK released off it dismissed the box');
    // Then a click on it.
    await window.moveOnPage(ok.x + ok.width / 2, ok.y + ok.height / 2);
    await window.press(1);
    await window.release(1);
    await box(window).waitFor({state: 'hidden'});
    await window.close();
  });
}
