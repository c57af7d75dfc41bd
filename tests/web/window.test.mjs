// Browser checks of the window itself: its title and icon, its first picture, its size and place at each device pixel ratio, the tooltips and cursors, minimising and restoring, closing and starting again.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {crop, differing} from './board.mjs';
import {openWindow, pictures, point, rect, sampleDown, savePicture, siteFolder, startCheck, startWith, waitFor} from
  './harness.mjs';

// The scale the window takes at each ratio on the default 1280 x 900 desk: 96 x ratio dots per
// inch, rounded to the nearest whole scale.
const scales = [[1, 1], [1.25, 1], [1.5, 2], [2, 2], [2.5, 3], [3, 3]];

// The grid step of a ratio: the fewest device pixels that are whole CSS pixels too.
const gridStep = (ratio) => [1, 2, 3, 4, 5, 6, 8, 10, 12].find((d) => Math.abs(d / ratio - Math.round(d / ratio)) < 1e-9);

// The window's first picture composed from the pictures it is made of: the background, and the
// five button faces at their controls' corners (the clear and next-generation pictures cut to
// their controls' size), as the X check composes it.
function firstPicture(form) {
  const window = crop(form.ImTlo, [0, 0, 719, 539]);
  const paste = (picture, [left, top, width, height]) => {
    for (let y = 0; y < height; ++y)
      window.data.set(picture.data.subarray(y * picture.width * 4, (y * picture.width + width) * 4), ((top + y) * 719 + left) * 4);
  };
  const whole = (picture, name) => [...rect(name).slice(0, 2), picture.width, picture.height];
  paste(form.Image1, whole(form.Image1, 'rules'));
  paste(form.ImUkryj, whole(form.ImUkryj, 'hide_face'));
  paste(form.ImUjawnij, whole(form.ImUjawnij, 'show_face'));
  paste(form.ImCzysc, rect('clear'));
  paste(form.ImNastepne, rect('next'));
  return window;
}

// Where the N x N blocks of a device picture are not of one colour: the browser resampled.
function unevenBlocks(shot, scale) {
  let uneven = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const a = (y * shot.width + x) * 4, b = ((y - (y % scale)) * shot.width + x - (x % scale)) * 4;
      if (shot.data[a] !== shot.data[b] || shot.data[a + 1] !== shot.data[b + 1] || shot.data[a + 2] !== shot.data[b + 2])
        ++uneven;
    }
  }
  return uneven;
}

// A canvas's own pixels, as the page drew them there.
const canvasPixels = (page, selector) => page.evaluate((selector) => {
  const canvas = document.querySelector(selector);
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
  return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
}, selector).then(({width, height, rgba}) => ({width, height, data: new Uint8Array(Buffer.from(rgba, 'base64'))}));

// The window as the page shows it is its own 719 x 539 pixels, exactly N x N device pixels each, and
// so is its canvas. At a scale of at least the ratio the canvas is of the window's size, each
// canvas pixel shown N device pixels each way; below it, the browser would resample that canvas,
// and the canvas is of device pixels, padded to the grid with transparent columns and rows, the
// window drawn on it N x N canvas pixels a pixel. Returns the window's own pixels as the canvas
// holds them and the window's place in CSS pixels.
async function expectExactWindow(window, scale, name) {
  const ratio = await window.page.evaluate(() => window.devicePixelRatio);
  const step = gridStep(ratio);
  const below = scale < ratio;
  const pixel = below ? scale : 1;
  const size = [719 * scale, 539 * scale];
  const box = await window.page.locator('#window').boundingBox();
  const canvas = await canvasPixels(window.page, '#window canvas');
  assert.deepEqual([canvas.width, canvas.height], below ? size.map((v) => Math.ceil(v / step) * step) : [719, 539],
    `${name}: the canvas's size${below ? `, device pixels padded to the grid step of ${step}` : ''}`);
  let opaque = 0;
  for (let y = 0; y < canvas.height; ++y)
    for (let x = 0; x < canvas.width; ++x)
      if ((x >= 719 * pixel || y >= 539 * pixel) && canvas.data[(y * canvas.width + x) * 4 + 3] !== 0) ++opaque;
  assert.equal(opaque, 0, `${name}: ${opaque} pixels of the canvas's padding are not transparent`);
  const drawn = crop(canvas, [0, 0, 719 * pixel, 539 * pixel]);
  const uneven = unevenBlocks(drawn, pixel);
  assert.equal(uneven, 0, `${name}: ${uneven} canvas pixels not in whole blocks; ${savePicture(`${name}-canvas`, drawn)}`);
  const own = sampleDown(drawn, pixel);
  const place = await window.deviceRect('#window');
  assert.deepEqual(place.slice(2), size, `${name}: the device pixels of the window's place`);
  assert.deepEqual(await window.deviceRect('#window canvas'),
    [...place.slice(0, 2), canvas.width * scale / pixel, canvas.height * scale / pixel],
    `${name}: the device pixels of the canvas's place`);
  // The padding takes no pointer: the desk is under it, the window under its last device pixel.
  if (canvas.width > 719 * pixel) {
    const under = await window.page.evaluate(([x, y, ratio]) => [document.elementFromPoint((x - 0.5) / ratio, y / ratio).id,
      document.elementFromPoint((x + 0.5) / ratio, y / ratio).id], [place[0] + size[0], place[1] + size[1] / 2, ratio]);
    assert.deepEqual(under, ['window', 'desk'], `${name}: what lies under the window's last column and its padding`);
  }
  const shot = await window.deviceShot(place);
  const resampled = unevenBlocks(shot, scale);
  assert.equal(resampled, 0, `${name}: ${resampled} device pixels resampled; ${savePicture(`${name}-device`, shot)}`);
  const sampled = sampleDown(shot, scale);
  const differs = await differing(sampled, own);
  let exact = 0;
  for (let i = 0; i < own.data.length; i += 4)
    if (own.data[i] !== sampled.data[i] || own.data[i + 1] !== sampled.data[i + 1] || own.data[i + 2] !== sampled.data[i + 2]) ++exact;
  assert.equal(exact, 0, `${name}: ${exact} pixels shown other than the canvas holds (${differs} beyond rounding); ` +
    `${savePicture(`${name}-shown`, sampled)}`);
  return {own, box};
}

test('at each device pixel ratio the window stands centred, 719 x 539 pixels N device pixels each, and shows its first picture', async (t) => {
  const session = await startCheck(t);
  const expected = firstPicture((await pictures(session)).form);
  for (const [ratio, scale] of scales) {
    await t.test(`ratio ${ratio}: scale ${scale}`, async () => {
      const window = await openWindow(session, {ratio});
      const status = await window.status();
      assert.equal(status.scale, scale);
      assert.equal(await window.page.title(), 'Pelzuny');
      const {box, own} = await expectExactWindow(window, scale, `window-${ratio}`);
      assert.deepEqual([own.width, own.height], [719, 539]);
      // A place whole in both CSS and device pixels, centred on the desk to within a grid step.
      for (const value of [box.x, box.y]) {
        assert.equal(value, Math.round(value), `CSS place ${box.x},${box.y}`);
        assert.ok(Math.abs(value * ratio - Math.round(value * ratio)) < 1e-6, `device place ${box.x * ratio},${box.y * ratio}`);
      }
      const desk = [Math.floor(1280 * ratio), Math.floor(900 * ratio)];
      const step = gridStep(ratio);
      assert.ok(Math.abs(box.x * ratio - (desk[0] - 719 * scale) / 2) <= step &&
        Math.abs(box.y * ratio - (desk[1] - 539 * scale) / 2) <= step,
      `the window at ${box.x * ratio},${box.y * ratio} on a ${desk} desk is not centred`);
      // The first picture: the background and the five button faces, board and card hidden.
      const shown = await window.shot();
      const wrong = await differing(shown, expected);
      assert.equal(wrong, 0, `the first picture differs in ${wrong} pixels: ${savePicture(`first-${ratio}`, shown)}`);
      await window.context.close();
    });
  }
});

test('the scale asked for by ?scale= is taken, lowered until the window fits, and a bad one is warned of', async (t) => {
  const session = await startCheck(t);
  const cases = [
    // [query, ratio, desk (CSS), scale, a warning]
    ['?scale=2', 1, {width: 1600, height: 1200}, 2, false],
    ['?scale=3', 1, {width: 1600, height: 1200}, 2, false],
    ['?scale=2', 3, {width: 1600, height: 1200}, 2, false],
    ['?scale=1', 2, {width: 1280, height: 900}, 1, false],
    ['?scale=1', 2.5, {width: 1280, height: 900}, 1, false],
    ['?scale=2', 2.5, {width: 1280, height: 900}, 2, false],
    ['?scale=1', 3, {width: 1280, height: 900}, 1, false],
    ['', 2, {width: 700, height: 500}, 1, false],
    ['?scale=many', 1, {width: 1600, height: 1200}, 1, true],
  ];
  for (const [query, ratio, viewport, scale, warns] of cases) {
    const name = `"${query}" at ratio ${ratio} on ${viewport.width}x${viewport.height}: scale ${scale}`;
    await t.test(name, async () => {
      const window = await openWindow(session, {ratio, viewport, query});
      t.after(() => window.context.close());
      assert.equal((await window.status()).scale, scale);
      const warned = window.log.some((line) => /scale/i.test(line));
      assert.equal(warned, warns, `the page's log: ${window.log.join(' | ')}`);
      await expectExactWindow(window, scale, `scale-${query}-${ratio}`);
    });
  }
});

test('laid out anew when the desk or the ratio changes, the window keeps its picture, exact at its new scale and canvas', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true, ratio: 2, query: '?scale=2'});
  for (const [column, row] of [[15, 10], [16, 10], [17, 10], [17, 9], [16, 8]]) await window.clickCell(column, row);
  await window.expectBoard('15,10 16,8 16,10 17,9 17,10');
  await window.awaitIdle();
  await window.moveOnPage(2, 2);
  const picture = await window.shot();
  // [what changes, desk (CSS), ratio, scale], from scale 2 at ratio 2 (?scale=2), the canvas of
  // the window's size: a desk too small for scale 2 (scale 1, a canvas of device pixels); a denser
  // screen (scale 2 below ratio 3: two canvas pixels a window pixel); a ratio of another grid at the
  // same scale; ratio 2 again (the window's own size); ratio 1.25 on a desk too small for scale 2
  // (scale 1 below it: device pixels padded to 5).
  // The window keeps its CSS place, and every desk holds all of it there: a screenshot sees
  // nothing past the desk. (A change of the ratio alone, under the DevTools protocol's emulation,
  // tells the page nothing, no resize and no change of its media query: each step changes the
  // desk's size too, as the browser's zoom does.)
  const steps = [
    ['the desk shrinks', {width: 700, height: 500}, 2, 1],
    ['the ratio goes to 3', {width: 1280, height: 900}, 3, 2],
    ['the ratio goes to 2.5', {width: 1300, height: 900}, 2.5, 2],
    ['the ratio goes back to 2', {width: 1280, height: 900}, 2, 2],
    ['the ratio goes to 1.25 on a smaller desk', {width: 1300, height: 800}, 1.25, 1],
  ];
  for (const [what, desk, ratio, scale] of steps) {
    await window.emulate({...desk, deviceScaleFactor: ratio});
    // Laid out: the window at its scale, 719N x 539N device pixels at the new ratio.
    await waitFor(window.page, `scale ${scale} once ${what}`, async () => {
      const status = await window.status();
      const seen = await window.page.evaluate(() => window.devicePixelRatio);
      const size = (await window.deviceRect('#window')).slice(2);
      return {ok: status.scale === scale && seen === ratio && size[0] === 719 * scale && size[1] === 539 * scale,
        seen: `scale ${status.scale} at ratio ${seen}, ${size.join(' x ')} device pixels`};
    });
    const {own} = await expectExactWindow(window, scale, `relaid-${ratio}-${scale}`);
    for (const [name, shown] of [['canvas', own], ['screen', await window.shot()]]) {
      const wrong = await differing(shown, picture);
      assert.equal(wrong, 0, `once ${what}, the window's ${name} differs in ${wrong} pixels: ` +
        savePicture(`relaid-${ratio}-${name}`, shown));
    }
  }
  await window.close();
});

test("the page's title is the program's and its icon MAINICON, 32 x 32 with its transparent surround", async (t) => {
  const session = await startCheck(t);
  const window = await openWindow(session);
  assert.equal(await window.page.title(), 'Pelzuny');
  const href = await window.page.locator('link#icon').getAttribute('href');
  assert.match(href, /^data:image\/png;base64,/);
  const icon = decodePng(Buffer.from(href.split(',')[1], 'base64'));
  assert.deepEqual([icon.width, icon.height], [32, 32]);
  // The program's icon is the site's, which the build draws from MAINICON by its own code.
  const site = decodePng(readFileSync(join(siteFolder, 'pelzuny.png')));
  assert.deepEqual([site.width, site.height], [32, 32]);
  let transparent = 0;
  for (let i = 3; i < icon.data.length; i += 4) if (icon.data[i] === 0) ++transparent;
  assert.ok(transparent > 256 && transparent < 1024 - 256, `${transparent} transparent pixels`);
  assert.deepEqual(icon.data, site.data);
  assert.equal(await window.page.locator('#taskbar img').getAttribute('src'), href);
});

// A tooltip on screen: mostly a pale box, with some dark text.
function tooltipLook(picture) {
  let light = 0, dark = 0;
  for (let i = 0; i < picture.data.length; i += 4) {
    const grey = (picture.data[i] * 299 + picture.data[i + 1] * 587 + picture.data[i + 2] * 114) / 1000;
    if (grey > 191) ++light;
    if (grey < 102) ++dark;
  }
  return {light: light / (picture.width * picture.height), dark};
}

// How far a tooltip's picture reaches in a picture of its element, from its top-left corner: along
// its dark frame's top and left sides. (The rest of the element may show what lies behind it.)
function frameOf(shot) {
  const dark = (x, y) => {
    const i = (y * shot.width + x) * 4;
    return shot.data[i] < 40 && shot.data[i + 1] < 40 && shot.data[i + 2] < 40;
  };
  let width = 0, height = 0;
  while (width < shot.width && dark(width, 0)) ++width;
  while (height < shot.height && dark(0, height)) ++height;
  return [0, 0, width, height];
}

test("the hot spots' tooltips show over everything at the window's scale, near the pointer, and go when it leaves", async (t) => {
  const session = await startCheck(t);
  for (const [ratio, scale] of [[1, 1], [1.5, 2], [2, 2], [2.5, 3], [3, 3]]) {
    await t.test(`ratio ${ratio}`, async () => {
      const window = await openWindow(session, {ratio});
      await window.moveOnPage(2, 2);
      const sizes = {};
      for (const spot of ['close', 'minimise']) {
        const [x, y] = point(spot);
        await window.move(x - 2, y);
        await window.move(x, y);
        const tooltip = window.page.locator('#tooltip');
        await tooltip.waitFor({state: 'visible'});
        // Its picture stands at its element's top-left corner, framed, N device pixels a pixel.
        const element = await window.deviceRect('#tooltip');
        const shot = await window.deviceShot(element);
        const [left, top, width, height] = frameOf(shot);
        assert.deepEqual([left, top, width % scale, height % scale], [0, 0, 0, 0],
          `the tooltip's frame ${width}x${height}+${left}+${top} in its ${element[2]}x${element[3]} element; ` +
          savePicture(`tooltip-${spot}-${ratio}`, shot));
        const picture = crop(shot, [0, 0, width, height]);
        const uneven = unevenBlocks(picture, scale);
        assert.equal(uneven, 0, `${uneven} device pixels of the tooltip resampled; ${savePicture(`tooltip-${spot}-${ratio}`, shot)}`);
        const own = [width / scale, height / scale];
        sizes[spot] = own[0];
        assert.ok(own[0] >= 30 && own[0] <= 200 && own[1] >= 12 && own[1] <= 40, `tooltip ${own[0]}x${own[1]}`);
        // Near the pointer, in the window's own pixels.
        const pointer = window.mouseAt.map((v) => v * ratio);
        const dx = (element[0] - pointer[0]) / scale, dy = (element[1] - pointer[1]) / scale;
        assert.ok(dx >= -200 && dx <= 64 && dy >= -64 && dy <= 64, `the tooltip at ${element}, the pointer at ${pointer}`);
        const look = tooltipLook(picture);
        assert.ok(look.light >= 0.5 && look.dark >= 20, `no dark text on a pale box: ${JSON.stringify(look)}`);
        // Above everything: nothing of the page is stacked over it.
        const over = await window.page.evaluate(() => {
          const mine = Number(getComputedStyle(document.getElementById('tooltip')).zIndex);
          return [...document.querySelectorAll('#desk > *')].filter((e) => e.id !== 'tooltip' &&
            Number(getComputedStyle(e).zIndex || 0) >= mine).map((e) => e.id);
        });
        assert.deepEqual(over, []);
        await window.moveOnPage(2, 2);
        await tooltip.waitFor({state: 'hidden'});
      }
      // "Minimalizuj" is the longer text.
      assert.ok(sizes.minimise > sizes.close, `tooltips ${sizes.close} and ${sizes.minimise} wide`);
      await window.context.close();
    });
  }
});

test('the hand cursor shows over the picture buttons and the hot spots, the default one elsewhere', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const cursor = () => window.page.evaluate(() => getComputedStyle(document.querySelector('#window')).cursor);
  const places = [
    ['rules', 'pointer'], ['background', 'default'], ['show', 'pointer'], ['strip', 'default'], ['clear', 'pointer'],
    ['label', 'default'], ['next', 'pointer'], [[200, 528], 'default'], ['close', 'pointer'], [[300, 200], 'default'],
    ['minimise', 'pointer'], ['hide_column', 'pointer']];
  for (const [place, wanted] of places) {
    const [x, y] = typeof place === 'string' ? point(place) : place;
    await window.moveOnto(x, y);
    await waitFor(window.page, `the ${wanted} cursor over ${place}`, async () => {
      const seen = await cursor();
      return {ok: seen === wanted, seen};
    });
  }
  // Over the rules card, opened by the rules button.
  await window.clickOn('rules');
  await window.expectView('D');
  await window.moveOnto(...point('card'));
  await waitFor(window.page, 'the default cursor over the card', async () => {
    const seen = await cursor();
    return {ok: seen === 'default', seen};
  });
});

test('minimise hides the window behind a taskbar button with the icon and "Pelzuny", which restores it as it was', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  await window.awaitIdle();
  const before = await window.place();
  const picture = await window.shot();
  await window.clickOn('minimise');
  await window.page.locator('#window').waitFor({state: 'hidden'});
  const taskbar = window.page.locator('#taskbar button');
  await taskbar.waitFor({state: 'visible'});
  assert.equal((await taskbar.innerText()).trim(), 'Pelzuny');
  assert.equal((await window.status()).state, 'running');
  // The taskbar stands at the desk's bottom edge.
  const bar = await window.page.locator('#taskbar').boundingBox();
  assert.equal(bar.y + bar.height, 900);
  // A press where the window stood reaches nothing of it.
  await window.clickCell(16, 10);
  await taskbar.click();
  await window.page.locator('#window').waitFor({state: 'visible'});
  assert.equal(await window.page.locator('#taskbar').isVisible(), false);
  assert.deepEqual(await window.place(), before);
  await window.awaitIdle();
  const again = await window.shot();
  const wrong = await differing(again, picture);
  assert.equal(wrong, 0, `the restored window differs in ${wrong} pixels: ${savePicture('restored', again)}`);
  await window.close();
});

test('the close hot spot ends the program; the page says so and starts it again, as new', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  const firstLabel = window.labelFirst;
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  await window.clickNext();
  await window.expectBoard('-');
  await window.close();
  assert.equal(await window.page.locator('#window').isVisible(), false);
  assert.match(await window.page.locator('#ended p[lang="pl"]').innerText(), /Pelzuny/);
  assert.match(await window.page.locator('#ended p[lang="en"]').innerText(), /Pelzuny/);
  await window.page.locator('#ended button').click();
  await window.page.waitForFunction(() => window.pelzunyPage.state === 'running' && window.pelzunyPage.runs === 2);
  assert.equal(await window.page.locator('#ended').isVisible(), false);
  // The new run starts as the first did: the board hidden, and shown empty at generation 1.
  await window.learnStatus();
  await window.showBoard();
  assert.equal(window.labelFirst, firstLabel, 'the generation label of the new run');
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  await window.close();
  assert.equal((await window.status()).runs, 2);
});
