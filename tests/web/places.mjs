// The window's places for the browser checks: tests/e2e/places.txt, as places.py reads it for the X checks too.
//
// Window pixels are the unscaled window's own pixels; board pixels count from the board panel's
// top-left corner. Cells are 1-based (column, row), as in the X checks.
import {execFileSync} from 'node:child_process';

// places.py reads places.txt, for the browser checks as for every other language of the checks:
// {rects: {name: [left, top, width, height]}, points: {name: [x, y]}, cells: [left, top, pitch, size]}.
const placesPy = new URL('../e2e/places.py', import.meta.url).pathname;
export const {rects, points, cells} = JSON.parse(execFileSync('/usr/bin/python3', [placesPy, '--json'], {encoding: 'utf8'}));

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
