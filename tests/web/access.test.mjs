// Browser checks of the page's access layer (site/access.js): the window used by the keyboard alone, what a screen reader is given (the accessibility tree, the live regions), axe-core's rules in every state, and the window's picture untouched by the layer.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {life} from './board.mjs';
import {apart, quick, savePicture, startCheck, startWith, waitFor} from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const brokenSite = process.env.PELZUNY_WEB_BROKEN_SITE ||
  new URL('../../build-web/tests/e2e/broken-site', import.meta.url).pathname;

// The cell the focus first comes into the board at: the middle of the placement area (columns 7
// to 30, rows 4 to 18), as the board's notation counts (from 1).
const middle = [18, 11];
// The rules card's name: its title.
const card = "Symulacja kolonii organizmów Conway'a";

// --- the keyboard ---------------------------------------------------------------------------------
// Keys through the browser's own input pipeline, as a keyboard's.
const press = (window, key, times = 1) => (async () => {
  for (let i = 0; i < times; ++i) await window.page.keyboard.press(key);
})();

// Enter through the DevTools protocol, stamped `gap` ms after the last input (the mouse's too), as
// the harness stamps the mouse: whether two presses pair into a double-click is the check's to say.
async function enterAfter(window, gap) {
  const event = {key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, timestamp: window.stamp(gap)};
  await window.cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...event});
  await window.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
}

// What has the focus: a part's accessible name, or the element's id or text.
const focused = (window) => window.page.evaluate(() => {
  const active = document.activeElement;
  return active.getAttribute('aria-label') || active.id || active.textContent.trim();
});

// Tabs forward (or back) until the focus is on the part named; fails after a round of the page.
async function tabTo(window, name, key = 'Tab') {
  for (let i = 0; i < 16; ++i) {
    if (await focused(window) === name) return;
    await press(window, key);
  }
  assert.fail(`no ${name} within a round of ${key}; the focus is on ${await focused(window)}`);
}

// --- the accessibility tree -----------------------------------------------------------------------
// The tree as Chromium gives it to a screen reader: its nodes not ignored, each {role, name,
// description, disabled, live, text} (text: the words of its static text descendants).
async function axTree(window) {
  const {nodes} = await window.cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const textOf = (node) => (node.role?.value === 'StaticText' ? node.name?.value || '' :
    (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join(''));
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
  return nodes.filter((node) => !node.ignored).map((node) => ({role: node.role?.value, name: node.name?.value || '',
    description: node.description?.value || '', disabled: property(node, 'disabled') === true,
    live: property(node, 'live'), text: textOf(node)}));
}

const said = async (window, live) => (await axTree(window)).filter((node) => node.live === live && ['status', 'alert']
  .includes(node.role)).map((node) => node.text).join(' | ');

async function expectSaid(window, live, wanted) {
  await waitFor(window.page, `the ${live} live region to say "${wanted}"`, async () => {
    const seen = await said(window, live);
    return {ok: seen === wanted, seen};
  });
}

// The parts a screen reader finds, as "role name — description", the cells apart.
async function partsNamed(window) {
  return (await axTree(window)).filter((node) => ['button', 'grid', 'dialog', 'alertdialog', 'main', 'heading']
    .includes(node.role)).map((node) => `${node.role} ${node.name}${node.description ? ` — ${node.description}` : ''}`);
}

// --- axe-core -------------------------------------------------------------------------------------
// axe-core's rules on the page as it stands (evaluated by the DevTools protocol, which the page's
// policy does not stop); fails with every violation, its rule and its elements.
async function expectNoViolations(window, state) {
  await window.page.evaluate(axeSource);
  const violations = await window.page.evaluate(async () => (await window.axe.run(document)).violations
    .map((v) => `${v.id} (${v.impact}): ${v.help}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 5).join(', ')}`));
  assert.deepEqual(violations, [], `axe-core in the state "${state}"`);
}

test('the keyboard alone: shows the board, places a blinker through the grid, steps it, clears, opens and closes the card, minimises and restores, and closes', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session);
  window.readsCanvas = true;
  const at = await window.place();

  await tabTo(window, 'Pokaż planszę');
  await expectSaid(window, 'polite', 'Pokazuje planszę, na której możemy budować kolonię');
  await press(window, 'Enter');
  await window.expectBoard('-');

  // The focus comes into the board at the middle of the placement area.
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`, 'Shift+Tab');
  await press(window, 'Enter');
  await press(window, 'ArrowLeft');
  await press(window, 'Enter');
  await press(window, 'ArrowRight', 2);
  await press(window, 'Enter');
  const blinker = `${middle[0] - 1},${middle[1]} ${middle[0]},${middle[1]} ${middle[0] + 1},${middle[1]}`;
  await window.expectBoard(await life(blinker, 0));
  assert.equal(await focused(window), `kolumna ${middle[0] + 1}, wiersz ${middle[1]}`);

  await tabTo(window, 'Następne pokolenie');
  await press(window, 'Enter');
  await window.expectBoard(await life(blinker, 1));
  await expectSaid(window, 'polite', 'Pokolenie: 2');

  await tabTo(window, 'Wyczyść planszę', 'Shift+Tab');
  await press(window, 'Space');
  await window.expectBoard('-');

  // The card comes before the rules button in the window's order; closed by a click on it, the
  // focus goes back to the part it was on before.
  await tabTo(window, 'O pelzunach', 'Shift+Tab');
  await press(window, 'Enter');
  await window.expectView('D');
  await press(window, 'Shift+Tab');
  assert.equal(await focused(window), card);
  await press(window, 'Enter');
  await window.expectView('B with -');
  await waitFor(window.page, 'the focus back on the rules button', async () => {
    const seen = await focused(window);
    return {ok: seen === 'O pelzunach', seen};
  });

  // Minimised, the focus is on the taskbar button; restored, on the minimise hot spot again.
  await tabTo(window, 'Minimalizuj');
  await press(window, 'Enter');
  await window.page.locator('#taskbar').waitFor({state: 'visible'});
  await waitFor(window.page, 'the focus on the taskbar button', async () => {
    const seen = await focused(window);
    return {ok: seen === 'Pelzuny', seen};
  });
  await press(window, 'Enter');
  await window.page.locator('#window').waitFor({state: 'visible'});
  await waitFor(window.page, 'the focus back on the minimise hot spot', async () => {
    const seen = await focused(window);
    return {ok: seen === 'Minimalizuj', seen};
  });
  await window.expectBoard('-');
  assert.deepEqual(await window.place(), at, 'the window moved');

  await press(window, 'Tab');
  assert.equal(await focused(window), 'Zamknij');
  await press(window, 'Enter');
  await window.page.locator('#ended').waitFor({state: 'visible'});
  assert.equal((await window.status()).state, 'ended');
  // The ended program's hint is said no more; the focus is on the button that starts it again.
  await expectSaid(window, 'polite', '');
  assert.equal(await focused(window), 'Uruchom ponownie / Start again');
});

test('Enter on a cell outside the placement area brings up the alert and its pause as a click does, said at once; keys meanwhile wait for it', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  window.readsCanvas = true;
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`);
  // Home goes to the row's first cell, outside the placement area.
  await press(window, 'Home');
  assert.equal(await focused(window), `kolumna 1, wiersz ${middle[1]}`);
  const pressed = Date.now();
  await press(window, 'Enter');
  await window.expectBoard('alert -');
  await expectSaid(window, 'assertive', 'Stawiaj pelzuny w centralnej części planszy');
  assert.equal((await window.status()).beeps, 1);

  // Six cells on is column 7, the first of the placement area: its click, made during the pause,
  // is handled after it.
  await press(window, 'ArrowRight', 6);
  await press(window, 'Enter');
  let fault = '';
  await waitFor(window.page, 'the alert to go and the board to show 7,11', async () => {
    const {picture, seen} = await window.boardNow();
    if (seen.startsWith('alert') && seen !== 'alert -') fault = seen;
    return {ok: seen === `7,${middle[1]}` || fault !== '', seen, picture};
  });
  assert.equal(fault, '', `a key made during the alert was handled before it went: ${fault}`);
  assert.ok(Date.now() - pressed >= 2000, 'the alert went before its pause');
  await expectSaid(window, 'assertive', '');
  await window.close();
});

test('a screen reader finds every part named and described, every cell by its column, row and state, hears the hint and the generation, and reads the rules card while it is open', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session);
  window.readsCanvas = true;
  assert.deepEqual(await partsNamed(window), [
    'main ',
    'heading Pelzuny',
    'button O pelzunach — Tu przeczytasz krótko o regułach',
    'button Pokaż planszę — Pokazuje planszę, na której możemy budować kolonię',
    'button Wyczyść planszę — Czyści planszę, czyli "Zacznijmy od nowa"',
    'button Następne pokolenie — Generuje następne pokolenie',
    'button Minimalizuj',
    'button Zamknij',
  ]);
  await tabTo(window, 'Pokaż planszę');
  await press(window, 'Enter');
  await window.expectBoard('-');
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`, 'Shift+Tab');
  await press(window, 'Enter');
  await window.expectBoard(`${middle[0]},${middle[1]}`);

  const tree = await axTree(window);
  assert.deepEqual(await partsNamed(window), [
    'main ',
    'heading Pelzuny',
    'grid Plansza — Klikając w planszę możesz ustawić na niej pelzuny',
    'button O pelzunach — Tu przeczytasz krótko o regułach',
    'button Ukryj planszę — Ukrywa planszę, na której toczy się życie',
    'button Wyczyść planszę — Czyści planszę, czyli "Zacznijmy od nowa"',
    'button Następne pokolenie — Generuje następne pokolenie',
    'button Minimalizuj',
    'button Zamknij',
  ]);
  // Every cell, row after row: outside the outline (the board's three cut corners) disabled.
  const cells = tree.filter((node) => node.role === 'gridcell');
  assert.equal(cells.length, 38 * 22);
  const outside = (c, r) => c - r >= 33 || c + r >= 56 || (c <= 5 && r >= 19);
  const wrong = [];
  cells.forEach((cell, i) => {
    const c = (i % 38) + 1, r = Math.floor(i / 38) + 1;
    const state = outside(c, r) ? 'poza planszą' : c === middle[0] && r === middle[1] ? 'żywy pełzun' : 'pusta';
    if (cell.name !== `kolumna ${c}, wiersz ${r}` || cell.description !== state || cell.disabled !== outside(c, r))
      wrong.push(`${c},${r}: ${cell.name} — ${cell.description}${cell.disabled ? ' (disabled)' : ''}`);
  });
  assert.deepEqual(wrong, [], 'cells named or told otherwise');
  assert.deepEqual(tree.filter((node) => node.role === 'row').map((node) => node.name),
    Array.from({length: 22}, (_, r) => `wiersz ${r + 1}`));

  // The live region: the hint of the part the focus is on, then the generation after a step.
  await tabTo(window, 'Następne pokolenie');
  await expectSaid(window, 'polite', 'Generuje następne pokolenie');
  await press(window, 'Enter');
  await window.expectBoard('-');
  await expectSaid(window, 'polite', 'Pokolenie: 2');

  // The card's words are there to read while it is open, and only then.
  await tabTo(window, 'O pelzunach', 'Shift+Tab');
  await press(window, 'Enter');
  await window.expectView('D');
  await press(window, 'Shift+Tab');
  assert.ok(!(await partsNamed(window)).some((part) => part.startsWith('grid')), 'the board under the card is there to find');
  const words = (await axTree(window)).map((node) => node.text).join('\n');
  assert.match(words, /Życie przebiega w kolejnych cyklach/);
  assert.ok((await partsNamed(window)).includes(`button ${card} — Kliknij, by zamknąć to okno`));
  await press(window, 'Enter');
  await window.expectView('B with -');
  assert.doesNotMatch((await axTree(window)).map((node) => node.text).join('\n'), /Życie przebiega/);
  await window.close();
});

test('two quick Enters are a double-click, as two quick clicks are: on a cell two toggles, on the next-generation button one step', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true});
  window.readsCanvas = true;
  const [c, r] = middle;
  const blinker = `${c - 1},${r} ${c},${r} ${c + 1},${r}`;
  await tabTo(window, `kolumna ${c}, wiersz ${r}`);
  await press(window, 'ArrowLeft');
  for (let i = 0; i < 3; ++i) {
    if (i) await press(window, 'ArrowRight');
    await enterAfter(window, apart);
  }
  await window.expectBoard(await life(blinker, 0));
  await press(window, 'ArrowDown');
  await enterAfter(window, apart);
  await enterAfter(window, quick);
  await tabTo(window, 'Następne pokolenie');
  await enterAfter(window, apart);
  await enterAfter(window, quick);
  await window.expectBoard(await life(blinker, 1));
  await expectSaid(window, 'polite', 'Pokolenie: 2');
  await enterAfter(window, apart);
  await window.expectBoard(await life(blinker, 2));
  await expectSaid(window, 'polite', 'Pokolenie: 3');
});

test('the layer follows the window: dragged by its strip, then zoomed to another scale, a key still clicks the cell it is on', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true, viewport: {width: 1600, height: 1200}});
  window.readsCanvas = true;
  const [x, y] = await window.pagePoint(360, 8);
  await window.moveOnPage(x, y);
  await window.press(1);
  await window.moveOnPage(x - 150, y + 90);
  await window.release(1);
  await waitFor(window.page, 'the window dragged', async () => {
    const place = await window.deviceRect('#window');
    return {ok: place[1] > 250, seen: place.join(', ')};
  });
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`);
  await press(window, 'Enter');
  await window.expectBoard(`${middle[0]},${middle[1]}`);
  // The browser zoomed from 100 % to 200 % (the desk half as many CSS pixels each way): the
  // window laid out again at scale 2.
  await window.emulate({width: 800, height: 600, deviceScaleFactor: 2});
  await waitFor(window.page, 'the window at scale 2', async () => {
    const {scale} = await window.status();
    const size = (await window.deviceRect('#window')).slice(2);
    return {ok: scale === 2 && size[0] === 719 * 2, seen: `scale ${scale}, ${size.join(' x ')} device pixels`};
  });
  await press(window, 'ArrowDown');
  await press(window, 'End');
  await press(window, 'ArrowLeft', 8);
  await press(window, 'Enter');
  await window.expectBoard(`${middle[0]},${middle[1]} 30,${middle[1] + 1}`);
});

test('axe-core finds no violation running, with the board, the card, the alert, minimised and ended', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session);
  await expectNoViolations(window, 'running');
  await window.showBoard();
  await expectNoViolations(window, 'board shown');
  await window.clickOn('rules');
  await window.expectView('D');
  await expectNoViolations(window, 'rules card');
  await window.clickOn('card');
  await window.expectView('B with -');
  await window.clickCell(2, 2);
  await window.expectBoard('alert -');
  await expectNoViolations(window, 'alert');
  await window.expectBoard('-');
  await window.clickOn('minimise');
  await window.page.locator('#taskbar').waitFor({state: 'visible'});
  await expectNoViolations(window, 'minimised');
  await window.page.locator('#taskbar button').click();
  await window.page.locator('#window').waitFor({state: 'visible'});
  await window.close();
  await expectNoViolations(window, 'ended');
});

test('the error box is a dialog described by its message, axe-core finds no violation with it up, and the focus comes back to the board after it', async (t) => {
  const session = await startCheck(t, {folder: brokenSite});
  const window = await startWith(session, {board: true});
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`);
  await press(window, 'Enter');
  await window.page.locator('#errorbox').waitFor({state: 'visible'});
  const dialog = (await axTree(window)).find((node) => node.role === 'alertdialog');
  assert.ok(dialog, 'no dialog in the tree');
  assert.equal(dialog.name, 'Pelzuny');
  assert.ok(dialog.description.length > 0, 'the dialog is described by no message');
  t.diagnostic(`the error box says: ${dialog.description}`);
  assert.equal(await focused(window), 'OK');
  await expectNoViolations(window, 'error box');
  await press(window, 'Enter');
  await window.page.locator('#errorbox').waitFor({state: 'hidden'});
  await waitFor(window.page, 'the focus back on the cell', async () => {
    const seen = await focused(window);
    return {ok: seen === `kolumna ${middle[0]}, wiersz ${middle[1]}`, seen};
  });
  // The Enter that dismissed the box is not a click on the cell the focus came back to (which
  // would bring the box up again).
  await window.awaitIdle();
  assert.equal(await window.page.locator('#errorbox').isVisible(), false, 'the key that dismissed the box clicked the cell');
  await window.close();
});

test('the layer draws nothing into the window: with no key the page shows exactly the canvas; the focus ring shows only while the keyboard is used', async (t) => {
  const session = await startCheck(t);
  const window = await startWith(session, {board: true, ratio: 2});
  const {scale} = await window.status();
  await window.expectExact(scale, 'no key yet');
  await tabTo(window, 'Następne pokolenie');
  await window.awaitIdle();
  await tabTo(window, 'Następne pokolenie');
  savePicture('ring-on-button', (await window.windowDeviceShot()).shot);
  await assert.rejects(window.expectExact(scale, 'the ring on a button'), /not as its canvas holds/,
    'the focus ring does not show');
  await tabTo(window, `kolumna ${middle[0]}, wiersz ${middle[1]}`, 'Shift+Tab');
  savePicture('ring-on-cell', (await window.windowDeviceShot()).shot);
  // A press of the mouse puts the ring away; the focus stays where it was.
  await window.clickCell(10, 10);
  await window.expectBoard('10,10');
  await window.expectExact(scale, 'the mouse pressed after the keys');
  assert.equal(await focused(window), `kolumna ${middle[0]}, wiersz ${middle[1]}`);
});
