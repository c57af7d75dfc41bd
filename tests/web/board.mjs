// The board as the browser checks see it: a Life of their own on the cut-cornered board, and the colony read back off a picture of the window.
//
// The JavaScript twin of tests/e2e/board.py, which the X checks use: the same rules, the same
// reading of the board panel (against the board's own background picture), the same view states.
// Colonies are written as there: "column,row" (1-based) separated by spaces, sorted by column,
// then row; "-" is the empty colony.
import {createHash} from 'node:crypto';
import {cellRect, rect} from './places.mjs';

export const columns = 38, rows = 22;
const live = [0x20, 0x2d, 0x72];  // every pixel of the creature sprite
// Decoder rounding between the program's JPEG decode and the browser's decode of the same file.
export const tolerance = 8;

// --- Life ---------------------------------------------------------------------------------------
// The cells cut off by the board's frame never hold a creature.
export const outside = (c, r) => c - r >= 33 || c + r >= 56 || (c <= 5 && r >= 19);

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

export function step(cells) {
  const counts = new Map();
  for (const key of cells) {
    const [c, r] = key.split(',').map(Number);
    for (let dc = -1; dc <= 1; ++dc)
      for (let dr = -1; dr <= 1; ++dr)
        if (dc || dr) counts.set(`${c + dc},${r + dr}`, (counts.get(`${c + dc},${r + dr}`) || 0) + 1);
  }
  const next = new Set();
  for (const [key, n] of counts) {
    const [c, r] = key.split(',').map(Number);
    if (c >= 1 && c <= columns && r >= 1 && r <= rows && !outside(c, r) && (n === 3 || (n === 2 && cells.has(key))))
      next.add(key);
  }
  return next;
}

// The colony written as text after some generations.
export function life(text, generations) {
  let cells = parseColony(text);
  for (let i = 0; i < generations; ++i) cells = step(cells);
  return showColony(cells);
}

// --- pictures -----------------------------------------------------------------------------------
// A picture is {width, height, data}: RGBA bytes, rows top to bottom.
export function crop(picture, [left, top, width, height]) {
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * picture.width + left) * 4;
    data.set(picture.data.subarray(from, from + width * 4), y * width * 4);
  }
  return {width, height, data};
}

// The grey level PIL gives a difference picture (ITU-R 601-2 luma, as board.py's convert("L")).
const luma = (r, g, b) => (r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16;

// Per pixel, whether two pictures of one size differ by more than the decoders' rounding.
export function differing(a, b) {
  const out = new Uint8Array(a.width * a.height);
  for (let p = 0; p < out.length; ++p) {
    const i = p * 4;
    out[p] = luma(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
      Math.abs(a.data[i + 2] - b.data[i + 2])) > tolerance ? 1 : 0;
  }
  return out;
}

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

// Whether the window shows a picture at (x, y), within the decoders' rounding (a thousandth of
// its pixels may differ).
export function looks(window, picture, x, y) {
  const seen = differing(crop(window, [x, y, picture.width, picture.height]), picture);
  return seen.reduce((n, v) => n + v, 0) <= Math.floor((picture.width * picture.height) / 1000);
}

// --- the board panel ----------------------------------------------------------------------------
const boardRect = rect('board');
// Rectangles in board pixels.
const labelRect = rect('board_label');
const alertRect = rect('board_alert');

// The window's regions the checks digest.
export const regions = {
  label: [boardRect[0] + labelRect[0], boardRect[1] + labelRect[1], labelRect[2], labelRect[3]],
  status: rect('status'),
};

const overlaps = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];

// Red text on an opaque white line.
function alertShown(board) {
  const line = crop(board, alertRect);
  let white = 0, red = 0;
  for (let p = 0; p < line.width * line.height; ++p) {
    const [r, g, b] = line.data.subarray(p * 4, p * 4 + 3);
    if (r === 255 && g === 255 && b === 255) ++white;
    else if (r === 255 && g === 0 && b === 0) ++red;
  }
  return white > Math.floor((line.width * line.height) / 2) && red >= 50;
}

// What the board panel of a window picture (its own pixels) shows, against the board's background
// picture: "hidden" when the panel is not on screen, otherwise the live cells, after "alert" when
// the alert is up; "garbled: ..." when a cell is neither creature nor background, or the board
// around the cells is not the background.
export function readBoard(window, background) {
  const board = crop(window, boardRect);
  const differs = differing(board, background);
  const alert = alertShown(board);
  const hidden = [labelRect, ...(alert ? [alertRect] : [])];
  const mask = new Uint8Array(board.width * board.height).fill(1);
  const clear = ([left, top, width, height]) => {
    for (let y = top; y < top + height; ++y) mask.fill(0, y * board.width + left, y * board.width + left + width);
  };
  hidden.forEach(clear);
  for (let c = 1; c <= columns; ++c)
    for (let r = 1; r <= rows; ++r) clear(cellRect(c, r));
  let wrong = 0, total = 0, box = null;
  for (let p = 0; p < mask.length; ++p) {
    if (!mask[p]) continue;
    ++total;
    if (differs[p]) {
      ++wrong;
      const x = p % board.width, y = Math.floor(p / board.width);
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
    }
  }
  if (wrong > Math.floor(total / 2)) return 'hidden';
  if (wrong) return `garbled: ${wrong} pixels around the cells differ from the board, within ${box}`;

  const cells = new Set(), garbled = [];
  for (let c = 1; c <= columns; ++c) {
    for (let r = 1; r <= rows; ++r) {
      const at = cellRect(c, r);
      if (hidden.some((part) => overlaps(at, part))) continue;
      let creature = true, changed = false;
      for (let y = at[1]; y < at[1] + at[3]; ++y) {
        for (let x = at[0]; x < at[0] + at[2]; ++x) {
          const p = y * board.width + x;
          const [red, green, blue] = board.data.subarray(p * 4, p * 4 + 3);
          if (red !== live[0] || green !== live[1] || blue !== live[2]) creature = false;
          if (differs[p]) changed = true;
        }
      }
      if (creature) cells.add(`${c},${r}`);
      else if (changed) garbled.push(`${c},${r}`);
    }
  }
  if (garbled.length) return `garbled: cells neither creature nor background: ${garbled.join(' ')}`;
  return (alert ? 'alert ' : '') + showColony(cells);
}

// The view state a window picture shows: A nothing open, B board on ("B with <cells>"), C card
// open, D card open over a board that is on, "?" none of these; with what told it. pictures:
// the board's background (board), the card (card) and the show face (show).
export function readView(window, pictures) {
  const seen = readBoard(window, pictures.board);
  const card = looks(window, pictures.card, ...rect('card').slice(0, 2)) ? 'yes' : 'no';
  const face = looks(window, pictures.show, ...rect('show_face').slice(0, 2)) ? 'yes' : 'no';
  let state;
  if (seen === 'hidden') state = {'no yes': 'A', 'yes yes': 'C', 'yes no': 'D'}[`${card} ${face}`] || '?';
  else state = card === 'no' && face === 'no' ? `B with ${seen}` : '?';
  return {state, told: `board ${seen}, card ${card}, show face ${face}`};
}
