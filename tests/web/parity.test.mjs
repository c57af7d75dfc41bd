// Browser check of pixel parity: the page's window shows the Linux program's pixels exactly, state by state, at every device pixel ratio from 1 to 3, compared at the scale each ratio takes.
//
// The Linux side is the Windows parity check's own (tests/e2e/checks/parity.sh, parity_shots):
// the Linux program under Xvfb walked through the states once per scale, with PELZUNY_SCALE=N,
// its window (or tooltip) grabbed in screen pixels. The page is walked through the same states by
// the same input at each ratio, and its window (or tooltip) taken in device pixels; the two must
// be the same picture, 719N x 539N pixels for the window.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {decodePng} from './png.mjs';
import {digest, exactDifference, life, readBoard, regions} from './board.mjs';
import {cellPoint, pictures, point, sampleDown, savePicture, startCheck, startWith, timeout} from './harness.mjs';

const linuxProgram = process.env.PELZUNY_LINUX_PROGRAM || new URL('../../build/ui/pelzuny', import.meta.url).pathname;
const boardPicture = new URL('../../assets/rcdata/TloPlansza.jpg', import.meta.url).pathname;
const checks = new URL('../e2e/checks.sh', import.meta.url).pathname;

// The ratios, and the scale each takes on the 1280 x 900 desk.
const ratios = [[1, 1], [1.25, 1], [1.5, 2], [2, 2], [2.5, 3], [3, 3]];

// Shoots the Linux program's states once per scale; returns the folder of its pictures.
function linuxPictures(scales) {
  const folder = mkdtempSync(join(tmpdir(), 'pelzuny-parity-'));
  const run = spawnSync('bash', [checks, 'parity_shots', linuxProgram, '--', boardPicture, folder, ...scales.map(String)],
    {encoding: 'utf8', env: {...process.env, E2E_TIMEOUT: String(timeout / 1000)}});
  if (run.status !== 0) throw new Error(`the Linux program's walk failed (${run.status}):\n${run.stdout}\n${run.stderr}`);
  return folder;
}

const equalPictures = (a, b) => a.width === b.width && a.height === b.height &&
  Buffer.compare(Buffer.from(a.data), Buffer.from(b.data)) === 0;

// The page's side of the walk at one ratio: the same input as parity_walk (parity.sh), a picture
// at every state. Each capture waits until the page shows the Linux program's picture of the
// state, or, failing that, shows the state by its conditions (what board.mjs reads on the board,
// the status line's digest, a tooltip) and the same picture twice in a row; the picture it ends
// with is compared.
async function walk(session, ratio, expected) {
  const window = await startWith(session, {ratio});
  const {board} = await pictures(session);
  const shots = {};
  let status = window.statusBlank;
  const capture = async (state, {board: boardWanted, status: statusWanted, statusNot, tooltip = false} = {}) => {
    const wanted = expected(state);
    let previous = null, seen = '';
    const deadline = Date.now() + timeout;
    for (;;) {
      let shot;
      if (tooltip) {
        // The tooltip's picture stands at its element's top-left corner; the element is the
        // picture padded to the desk's pixel grid (less than a grid step more each way), the
        // padding showing what lies behind.
        const [left, top, width, height] = await window.deviceRect('#tooltip');
        const fits = width >= wanted.width && height >= wanted.height && width - wanted.width < 12 &&
          height - wanted.height < 12;
        shot = fits && (await window.page.locator('#tooltip').isVisible()) ?
          await window.deviceShot([left, top, wanted.width, wanted.height]) : null;
      } else {
        shot = (await window.windowDeviceShot()).shot;
      }
      if (shot && equalPictures(shot, wanted)) {
        shots[state] = shot;
        break;
      }
      if (shot) {
        const notes = [];
        if (!tooltip) {
          const own = sampleDown(shot, (await window.status()).scale);
          if (boardWanted !== undefined) {
            const now = await readBoard(own, board);
            if (now !== boardWanted) notes.push(`board ${now}`);
          }
          const now = digest(own, regions.status);
          if ((statusWanted !== undefined && now !== statusWanted) || now === statusNot) notes.push(`status ${now}`);
        }
        seen = notes.join('; ') || 'the state, not yet twice the same';
        if (!notes.length && previous && equalPictures(shot, previous)) {
          shots[state] = shot;
          break;
        }
      } else {
        seen = 'no tooltip of the size of the Linux program\'s';
      }
      previous = shot;
      if (Date.now() > deadline) throw new Error(`no state "${state}" at ratio ${ratio}: ${seen}`);
    }
    if (!tooltip) status = digest(sampleDown(shots[state], (await window.status()).scale), regions.status);
  };
  const hover = async (state, [x, y]) => {
    const before = status;
    await window.moveOnto(x, y);
    await capture(state, {statusNot: before});
  };
  const clickAndRest = async (place) => {
    await window.clickOn(place);
    await window.moveTo('background');
  };

  await window.moveOnPage(2, 2);
  // The pointer has been on the background and the rules button to learn the status line: the
  // status line is blank again once it is back on the background.
  await window.moveTo('background');
  await capture('start', {board: 'hidden', status: window.statusBlank});
  await window.moveOnPage(2, 2);
  await window.moveTo('background');
  status = window.statusBlank;
  await hover('status-rules', point('rules'));
  await hover('status-show', point('show'));
  await hover('status-clear', point('clear'));
  await hover('status-next', point('next'));

  await clickAndRest('show');
  await capture('board-shown', {board: '-', status: window.statusBlank});
  await hover('status-board', cellPoint(15, 10));
  await hover('status-hide', point('show'));
  const glider = '19,4 18,5 18,6 19,6 20,6';
  for (const cell of glider.split(' ')) await window.clickCell(...cell.split(',').map(Number));
  await window.moveTo('background');
  await capture('board-glider', {board: await life(glider, 0), status: window.statusBlank});
  const stepped = await life(glider, 1);
  await window.clickNext();
  await window.moveTo('background');
  await capture('board-stepped', {board: stepped, status: window.statusBlank});

  await window.clickOn('rules');
  await capture('card', {board: 'hidden'});
  await hover('status-card', point('card'));
  await window.clickOn('card');
  await capture('card-closed', {board: stepped});

  await window.clickCell(2, 2);
  await capture('alert', {board: `alert ${stepped}`});
  await capture('alert-gone', {board: stepped});

  await clickAndRest('show');
  await capture('board-hidden', {board: 'hidden', status: window.statusBlank});

  for (const spot of ['close', 'minimise']) {
    const [x, y] = point(spot);
    await window.move(x - 2, y);
    await window.move(x, y);
    await window.page.locator('#tooltip').waitFor({state: 'visible'});
    await capture(`tooltip-${spot}`, {tooltip: true});
    await window.moveOnPage(2, 2);
    await window.page.locator('#tooltip').waitFor({state: 'hidden'});
  }
  await window.close();
  await window.context.close();
  return shots;
}

test('the page shows the Linux program\'s pixels in every state at every ratio from 1 to 3', async (t) => {
  const folder = linuxPictures([...new Set(ratios.map(([, scale]) => scale))]);
  t.after(() => rmSync(folder, {recursive: true, force: true}));
  const states = readFileSync(join(folder, 'states'), 'utf8').split('\n').filter(Boolean);
  const linux = (scale, state) => decodePng(readFileSync(join(folder, String(scale), `${state}.png`)));
  const session = await startCheck(t);
  for (const [ratio, scale] of ratios) {
    const shots = await walk(session, ratio, (state) => linux(scale, state));
    for (const state of states.filter((s) => s.startsWith(`${scale}/`)).map((s) => s.slice(String(scale).length + 1))) {
      await t.test(`ratio ${ratio} (scale ${scale}): ${state}`, () => {
        const first = linux(scale, state), second = shots[state];
        assert.ok(second, `no picture of ${state}`);
        const {count, within, size} = exactDifference(first, second);
        if (count === 0) return;
        const stem = `parity-${ratio}-${state}`;
        savePicture(`${stem}-linux`, first);
        const page = savePicture(`${stem}-page`, second);
        assert.fail(size ? `${size}` : `${count} pixels differ, within ${within} (the pictures: ${page} and its -linux twin)`);
      });
    }
  }
});
