// Browser checks of the page around the window: its input never leaves the page (side buttons, the menu), its own Content-Security-Policy holds, and starting again leaves nothing behind.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {openWindow, startCheck, startWith} from './harness.mjs';

// A page of the same site to come from, so that the page has one before it in the tab's history.
const firstPage = '/first.html';
const withFirstPage = (path) => (path === firstPage ?
  {status: 200, type: 'text/html; charset=utf-8', body: '<!DOCTYPE html><title>first</title><p>first</p>'} : null);

// A press of a side button ("back" or "forward") at a CSS point and its release at another (or
// the same), as the mouse's hardware gives them (the DevTools protocol's masks: 8 back, 16
// forward).
async function sidePress(window, button, from, to = from) {
  const mask = button === 'back' ? 8 : 16;
  const steps = [['mousePressed', from, mask, button], ['mouseMoved', to, mask, 'none'], ['mouseReleased', to, 0, button]];
  for (const [type, [x, y], buttons, named] of steps) {
    await window.cdp.send('Input.dispatchMouseEvent', {type, x, y, button: named, buttons,
      clickCount: type === 'mouseMoved' ? 0 : 1, timestamp: window.stamp(30)});
  }
}

test("the mouse's back and forward buttons over the window leave the page and its colony in place", async (t) => {
  const session = await startCheck(t, {override: withFirstPage});
  const window = await startWith(session, {board: true, before: session.site.url + firstPage.slice(1)});
  // A page after this one too, for the forward button: a fragment of this one, gone back from
  // (the same document: the program runs on).
  await window.page.evaluate(() => new Promise((resolve) => {
    location.hash = 'later';
    addEventListener('popstate', () => resolve(), {once: true});
    history.back();
  }));
  await window.clickCell(15, 10);
  await window.expectBoard('15,10');
  const here = window.page.url();
  const place = await window.place();
  const desk = [place.x + place.width + 20, place.y + place.height + 20];
  // Pressed and let go over the window, and pressed over it and let go on the desk.
  const presses = [['back', false], ['forward', false], ['back', true], ['forward', true]];
  for (const [i, [button, offIt]] of presses.entries()) {
    const over = await window.pagePoint(300, 200);
    await sidePress(window, button, over, offIt ? desk : over);
    // A click the program answers comes after the side press: had the back press navigated, the
    // page it went to would have no program to answer it; the forward one would have gone to the
    // fragment, which the address would show.
    await window.clickCell(16 + i, 10);
  }
  await window.expectBoard('15,10 16,10 17,10 18,10 19,10');
  assert.equal(window.page.url(), here);
  assert.equal((await window.status()).runs, 1);
});

test("the window's right button is the program's, the desk keeps the page's menu", async (t) => {
  const session = await startCheck(t);
  const window = await openWindow(session);
  // A right press, where the page's context menu would open: whether the page kept it.
  const menuKept = async ([x, y]) => {
    await window.page.evaluate(() => {
      document.addEventListener('contextmenu', (event) => { window.menuPrevented = event.defaultPrevented; },
        {once: true});
    });
    await window.moveOnPage(x, y);
    await window.press(3);
    await window.release(3);
    return window.page.evaluate(() => window.menuPrevented);
  };
  const place = await window.place();
  assert.equal(await menuKept(await window.pagePoint(300, 200)), true, 'the menu opens over the window');
  assert.equal(await menuKept([place.x + place.width + 20, place.y + place.height + 20]), false,
    "the desk's menu is kept from it");
});

test("the page's policy refuses nothing of its own through a start, a step and an end", async (t) => {
  const session = await startCheck(t);
  const window = await openWindow(session, {init: () => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  }});
  const policy = await window.page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '');
  assert.match(policy, /default-src 'self'/);
  assert.doesNotMatch(policy, /'unsafe-eval'|'unsafe-inline'/);
  await window.moveOnPage(2, 2);
  await window.learnStatus();
  await window.showBoard();
  for (const [c, r] of [[10, 8], [11, 8], [12, 8]]) await window.clickCell(c, r);
  await window.expectGenerations('10,8 11,8 12,8', 1);
  await window.close();
  assert.deepEqual(await window.page.evaluate(() => window.violations), []);
  assert.equal(window.log.filter((line) => /Content Security Policy|Refused to/.test(line)).join('\n'), '');
});

// What a start may leave behind, with the program running: the listeners on the page's window,
// its document and its elements, and the script's heap after a full collection.
async function leftBehind(window) {
  const listeners = {};
  for (const target of ['window', 'document', ...['#desk', '#window', '#taskbar button', '#errorbox', '#ended button']
    .map((selector) => `document.querySelector('${selector}')`)]) {
    const {result} = await window.cdp.send('Runtime.evaluate', {expression: target});
    const {listeners: found} = await window.cdp.send('DOMDebugger.getEventListeners', {objectId: result.objectId});
    listeners[target] = found.map((listener) => listener.type).sort().join(' ');
    await window.cdp.send('Runtime.releaseObject', {objectId: result.objectId});
  }
  await window.cdp.send('HeapProfiler.collectGarbage');
  const {usedSize} = await window.cdp.send('Runtime.getHeapUsage');
  return {listeners, heap: usedSize};
}

// Keeps a weak hold on each module the page makes (the options it hands createPelzuny are the
// module), so that a check can count those still alive: window.modulesAlive().
function holdModulesWeakly() {
  const made = [];
  Object.defineProperty(window, 'createPelzuny', {configurable: true, set(factory) {
    Object.defineProperty(window, 'createPelzuny', {configurable: true, writable: true, value: (options) => {
      made.push(new WeakRef(options));
      return factory(options);
    }});
  }});
  window.modulesAlive = () => made.filter((module) => module.deref()).length;
}

// Flat: the listeners of the 2nd and the 20th run exactly the same, the runs before the running
// one all collected, and the heap of the 20th run within 512 KiB of the 5th's (the first runs warm
// the script's engine up). A leak of 0.1 MB a start is 1.5 MB over those 15 starts; what a run's
// collection leaves varies by a few tens of KiB.
test('twenty starts again leave the listeners and the heap flat, and no module behind', async (t) => {
  const session = await startCheck(t);
  const window = await openWindow(session, {init: holdModulesWeakly});
  const seen = [];
  for (let run = 1; run <= 20; ++run) {
    await window.page.waitForFunction((run) => window.pelzunyPage.state === 'running' && window.pelzunyPage.runs === run,
      run);
    seen.push(await leftBehind(window));
    assert.equal(await window.page.evaluate(() => window.modulesAlive()), 1, `modules alive in run ${run}`);
    await window.moveOnPage(2, 2);
    await window.close();
    // The restart by the mouse through the browser's input, like the window's.
    const button = await window.page.locator('#ended button').boundingBox();
    await window.moveOnPage(button.x + button.width / 2, button.y + button.height / 2);
    await window.press(1);
    await window.release(1);
  }
  t.diagnostic(`heap by run (bytes): ${seen.map((s) => s.heap).join(' ')}`);
  const counts = (run) => Object.values(seen[run].listeners).map((types) => types.split(' ').filter(Boolean).length);
  t.diagnostic(`listeners on window, document, #desk, #window, the taskbar's button, #errorbox, #ended's button: ` +
    `run 2 ${counts(1).join(' ')}, run 20 ${counts(19).join(' ')}`);
  assert.deepEqual(seen[19].listeners, seen[1].listeners);
  const grown = seen[19].heap - seen[4].heap;
  assert.ok(grown < 512 * 1024, `the heap grew ${grown} bytes from the 5th run to the 20th`);
});
