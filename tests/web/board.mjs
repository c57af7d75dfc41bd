// The board as the browser checks see it: the checks' Life and the colony and view state read off a picture of the window, all by tests/e2e/board.py.
//
// board.py's reading is the X checks' and the scenarios' too: one long-lived board.py --serve
// answers this process's requests in order, the pictures (RGBA, as the page's screenshots and the
// browser's decodes come) sent along, the pictures the window is compared against kept there after
// their first use. The reading allows for the rounding between the program's JPEG decode and
// Chromium's (board.py's TOLERANCE). Colonies are written as there: "column,row" (1-based)
// separated by spaces, sorted by column, then row; "-" is the empty colony.
import {spawn} from 'node:child_process';
import {createHash} from 'node:crypto';
import {createInterface} from 'node:readline';
import {rect} from './places.mjs';

// --- board.py ------------------------------------------------------------------------------------
const boardPy = new URL('../e2e/board.py', import.meta.url).pathname;
const reader = spawn('/usr/bin/python3', [boardPy, '--serve'], {stdio: ['pipe', 'pipe', 'inherit']});
const waiting = [];  // the requests' resolvers, in the order they went
let ended = null, hello = null;
const greeted = new Promise((resolve, reject) => { hello = {resolve, reject}; });
reader.on('exit', (code, signal) => {
  ended = new Error(`board.py --serve ended (${signal || code})`);
  for (const {reject} of [...(hello ? [hello] : []), ...waiting.splice(0)]) reject(ended);
});
createInterface({input: reader.stdout}).on('line', (line) => {
  if (hello) {
    hello.resolve(JSON.parse(line));
    hello = null;
    return;
  }
  const {resolve, reject} = waiting.shift();
  const answer = JSON.parse(line);
  if ('error' in answer) reject(new Error(`board.py: ${answer.error}`));
  else resolve(answer.ok);
});
// board.py keeps the check's process alive only while it owes an answer.
const idle = () => {
  reader.unref();
  reader.stdin.unref();
  reader.stdout.unref();
};
const busy = () => reader.stdout.ref();

function ask(request) {
  if (ended) return Promise.reject(ended);
  busy();
  return new Promise((resolve, reject) => {
    waiting.push({resolve, reject});
    reader.stdin.write(JSON.stringify(request) + '\n');
  }).finally(() => {
    if (!waiting.length) idle();
  });
}

// A picture as a request carries it; a picture kept (the browser's decodes) goes once.
const keptIds = new WeakMap();
let nextKept = 0;
function sent(picture, keep = false) {
  if (keptIds.has(picture)) return {kept: keptIds.get(picture)};
  const given = {width: picture.width, height: picture.height, rgba: Buffer.from(picture.data.buffer,
    picture.data.byteOffset, picture.data.byteLength).toString('base64')};
  if (!keep) return given;
  keptIds.set(picture, nextKept++);
  return {...given, keep: keptIds.get(picture)};
}

export const {columns, rows} = await greeted;
idle();

// --- colonies ------------------------------------------------------------------------------------
export function parseColony(text) {
  const cells = new Set();
  for (const item of text.split(/\s+/).filter(Boolean))
    if (item !== '-') cells.add(item);
  return cells;
}

export function showColony(cells) {
  const sorted = [...cells].map((key) => key.split(',').map(Number)).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  return sorted.map(([c, r]) => `${c},${r}`).join(' ') || '-';
}

// The colony written as text after some generations.
export const life = (text, generations) => ask({op: 'life', colony: text, generations});

// --- pictures ------------------------------------------------------------------------------------
// A picture is {width, height, data}: RGBA bytes, rows top to bottom.
export function crop(picture, [left, top, width, height]) {
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * picture.width + left) * 4;
    data.set(picture.data.subarray(from, from + width * 4), y * width * 4);
  }
  return {width, height, data};
}

// How many pixels of two pictures of one size differ by more than the decoders' rounding.
export const differing = (a, b) => ask({op: 'differing', a: sent(a), b: sent(b)});

// How many pixels of two pictures differ at all, in any channel; and their bounding rectangle.
export function exactDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return {count: -1, size: `${a.width}x${a.height} against ${b.width}x${b.height}`};
  let count = 0, left = a.width, top = a.height, right = -1, bottom = -1;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
        ++count;
        left = Math.min(left, x);
        top = Math.min(top, y);
        right = Math.max(right, x);
        bottom = Math.max(bottom, y);
      }
    }
  }
  return {count, within: count ? [left, top, right - left + 1, bottom - top + 1] : null};
}

// A digest of a region of a picture: equal pixels, equal digests.
export function digest(picture, region) {
  const part = region ? crop(picture, region) : picture;
  const rgb = Buffer.alloc(part.width * part.height * 3);
  for (let p = 0; p < part.width * part.height; ++p) {
    rgb[p * 3] = part.data[p * 4];
    rgb[p * 3 + 1] = part.data[p * 4 + 1];
    rgb[p * 3 + 2] = part.data[p * 4 + 2];
  }
  return createHash('sha1').update(rgb).digest('hex').slice(0, 16);
}

// --- the board panel -----------------------------------------------------------------------------
const boardRect = rect('board');
const labelRect = rect('board_label');  // board pixels

// The window's regions the checks digest.
export const regions = {
  label: [boardRect[0] + labelRect[0], boardRect[1] + labelRect[1], labelRect[2], labelRect[3]],
  status: rect('status'),
};

// What the board panel of a window picture (its own pixels) shows, against the board's background
// picture: "hidden" when the panel is not on screen, otherwise the live cells, after "alert" when
// the alert is up; "garbled: ..." when a cell is neither creature nor background, or the board
// around the cells is not the background.
export const readBoard = (window, background) => ask({op: 'read', window: sent(window), board: sent(background, true)});

// The view state a window picture shows: A nothing open, B board on ("B with <cells>"), C card
// open, D card open over a board that is on, "?" none of these; with what told it ({state, told}).
// pictures: the board's background (board), the card (card) and the show face (show).
export const readView = (window, pictures) => ask({op: 'view', window: sent(window), board: sent(pictures.board, true),
  card: sent(pictures.card, true), show: sent(pictures.show, true)});
