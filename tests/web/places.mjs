// The window's places for the browser checks, read from tests/e2e/places.txt, the file the X checks read too.
//
// Window pixels are the unscaled window's own pixels; board pixels count from the board panel's
// top-left corner. Cells are 1-based (column, row), as in the X checks.
import {readFileSync} from 'node:fs';

export const placesFile = new URL('../e2e/places.txt', import.meta.url);

// Parses places.txt: {rects: {name: [left, top, width, height]}, points: {name: [x, y]},
// cells: [left, top, pitch, size]}.
export function parsePlaces(text) {
  const rects = {}, points = {};
  let cells = null;
  for (const line of text.split('\n')) {
    const words = line.split('#', 1)[0].trim().split(/\s+/).filter(Boolean);
    if (!words.length) continue;
    const [kind, ...values] = words;
    if (kind === 'rect') rects[values[0]] = values.slice(1, 5).map(Number);
    else if (kind === 'point') points[values[0]] = values.slice(1, 3).map(Number);
    else if (kind === 'cells') cells = values.slice(0, 4).map(Number);
    else throw new Error(`places.txt: unknown line: ${line.trim()}`);
  }
  return {rects, points, cells};
}

export const {rects, points, cells} = parsePlaces(readFileSync(placesFile, 'utf8'));

export function point(name) {
  const at = points[name];
  if (!at) throw new Error(`no point "${name}" in places.txt`);
  return at;
}

export function rect(name) {
  const at = rects[name];
  if (!at) throw new Error(`no rect "${name}" in places.txt`);
  return at;
}

export const inside = (r, x, y) => r[0] <= x && x < r[0] + r[2] && r[1] <= y && y < r[1] + r[3];

// Where cell (column, row) shows, in board pixels: [left, top, width, height].
export function cellRect(column, row) {
  const [left, top, pitch, size] = cells;
  return [left + pitch * column, top + pitch * row, size, size];
}

// The window point at the middle of cell (column, row).
export function cellPoint(column, row) {
  const [x, y, size] = cellRect(column, row);
  const board = rect('board');
  return [board[0] + x + (size >> 1), board[1] + y + (size >> 1)];
}

// Whether a press on cell (column, row) toggles it (else it alerts).
export const inPlacementArea = (column, row) => inside(rect('placement'), column, row);
