// Pelzuny's access layer: the window's parts for the keyboard and a screen reader, over the window, from the window's description.
//
// The window itself takes no key: the page, as the system the window runs on, gives the keyboard
// what a desktop's mouse keys give and a screen reader the window's parts. The program describes
// its window whenever that changes (a 'pelzuny-describe' event on the document, its detail the
// description: the parts in the window's tab order with their names, hints, places in the window's
// own pixels and whether they show; the board's cells; the status line, the generation label, the
// alert and the rules card's words). From it this layer keeps, in #window (so that it moves, zooms
// and turns with the window), one element a part at the part's place:
//
//   #access                the layer; it takes no pointer, so mouse and touch reach the window
//                          as ever, and it draws nothing but the focus ring (page.css)
//   [role=grid]            the board: rows of cells named "kolumna c, wiersz r" (from 1), their
//                          state a description ("żywy pełzun", "pusta", "poza planszą"; those
//                          outside the outline aria-disabled); one cell in the tab order at a time
//   button                 each button, hot spot and the rules card, named and described (the
//                          status line's hint) as the description says
//   .words                 the words the window shows (the status line, the generation, the
//                          alert, the rules card's text, the title strip), for reading
//
// and says in #said (politely) the status line when it changes and the generation after a step,
// in #alerted (at once) the alert. Elements of parts that do not show are hidden, so never focused.
//
// Keys: Tab and Shift+Tab go through the window's parts in its own order; Enter or Space on a part
// is a left click at its middle; in the board the arrows go a cell, Home and End to the row's ends,
// Ctrl+Home and Ctrl+End to the board's first and last cell, and Enter or Space clicks the cell.
// A part that takes the focus has the pointer moved onto it, so its hint shows as when hovering.
// The pointer's moves and clicks are the page's own (a 'pelzuny-pointer' event on the document,
// PageLibrary.js), queued as a mouse's are: the alert's pause, the double-click rule and queued
// input treat them as a mouse's. A screen reader's own click on a part (its default action) is a
// click there too.
'use strict';

(function() {
  var layer = null, grid = null, said = null, alerted = null;
  var parts = [];          // an element for each item of the description, in its order
  var cards = null;        // the rules card's words
  var cells = [];          // the cells' elements, row after row
  var board = null;        // the board's columns, rows and the cells as last described
  var current = -1;        // the cell in the tab order
  var told = null;         // the description last applied
  var keyboardHad = false; // the keyboard, not a pointer, was used last
  var holder = null;       // the page's control the keyboard brought the focus to, while it has it
  var restoring = false;   // keepFocus is moving the focus
  var lastFocus = [];      // the layer's elements focused last, the latest at the end
  var keysDown = {};       // the keys held, by their key

  var states = {'#': 'żywy pełzun', '.': 'pusta', ' ': 'poza planszą'};

  function element(tag, className, parent) {
    var made = document.createElement(tag);
    if (className) made.className = className;
    if (parent) parent.appendChild(made);
    return made;
  }

  function place(target, rect) {
    target.style.left = rect[0] + 'px';
    target.style.top = rect[1] + 'px';
    target.style.width = rect[2] + 'px';
    target.style.height = rect[3] + 'px';
  }

  // Moves the pointer to the middle of a rectangle of the window's pixels, and clicks there when
  // press: the point is given to the page's input as a point of the page, the middle of that
  // window pixel, wherever and at whatever scale the window stands.
  function pointAt(rect, press, event) {
    var shown = document.getElementById('window');
    var box = shown.getBoundingClientRect(), pixel = box.width / (shown.offsetWidth || 1);
    var x = rect[0] + Math.floor(rect[2] / 2) + 0.5, y = rect[1] + Math.floor(rect[3] / 2) + 0.5;
    var modifiers = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    document.dispatchEvent(new CustomEvent('pelzuny-pointer', {detail: {clientX: box.left + x * pixel,
      clientY: box.top + y * pixel, press: press, time: event.timeStamp, modifiers: modifiers}}));
  }

  // The window's pixels of a layer's element: a part's or a cell's.
  function rectOf(target) {
    if (target.dataset.cell === undefined) return JSON.parse(target.dataset.rect);
    var index = Number(target.dataset.cell), pitch = board.rect[2] / board.columns;
    return [board.rect[0] + (index % board.columns) * pitch, board.rect[1] + Math.floor(index / board.columns) * pitch,
      pitch, pitch];
  }

  // ---- the board's grid ----

  function buildGrid(description) {
    var columns = description.board.columns, rows = description.board.rows;
    grid.textContent = '';
    cells = [];
    for (var r = 0; r < rows; ++r) {
      var row = element('div', 'row', grid);
      row.setAttribute('role', 'row');
      row.setAttribute('aria-label', 'wiersz ' + (r + 1));
      for (var c = 0; c < columns; ++c) {
        var cell = element('div', 'cell', row);
        cell.setAttribute('role', 'gridcell');
        cell.setAttribute('aria-label', 'kolumna ' + (c + 1) + ', wiersz ' + (r + 1));
        cell.tabIndex = -1;
        cell.dataset.cell = String(r * columns + c);
        cells.push(cell);
      }
    }
    // The focus first comes into the board at the middle of the cells where creatures may be placed.
    var placeable = description.board.placeable;
    rovingTo(Math.floor((placeable[1] + placeable[3]) / 2) * columns + Math.floor((placeable[0] + placeable[2]) / 2));
    board = {columns: columns, rows: rows, cells: null, rect: null};
  }

  function rovingTo(index) {
    if (current >= 0 && cells[current]) cells[current].tabIndex = -1;
    current = index;
    cells[current].tabIndex = 0;
  }

  function applyBoard(description) {
    var described = description.board;
    if (!board || board.columns !== described.columns || board.rows !== described.rows) buildGrid(description);
    board.rect = described.rect;
    place(grid, described.rect);
    var pitch = described.rect[2] / described.columns;
    if (grid.dataset.pitch !== String(pitch)) {
      grid.dataset.pitch = String(pitch);
      Array.prototype.forEach.call(grid.children, function(row, r) {
        place(row, [0, r * pitch, described.rect[2], pitch]);
        Array.prototype.forEach.call(row.children, function(cell, c) { place(cell, [c * pitch, 0, pitch, pitch]); });
      });
    }
    for (var i = 0; i < cells.length; ++i) {
      var state = described.cells.charAt(i) || ' ';
      if (board.cells !== null && board.cells.charAt(i) === state) continue;
      cells[i].setAttribute('aria-description', states[state] || states[' ']);
      if (state === ' ') cells[i].setAttribute('aria-disabled', 'true');
      else cells[i].removeAttribute('aria-disabled');
    }
    board.cells = described.cells;
  }

  function onGridKey(event) {
    var index = Number(event.target.dataset.cell), columns = board.columns;
    var c = index % columns, r = Math.floor(index / columns);
    var moves = {ArrowLeft: [c - 1, r], ArrowRight: [c + 1, r], ArrowUp: [c, r - 1], ArrowDown: [c, r + 1],
      Home: event.ctrlKey ? [0, 0] : [0, r], End: event.ctrlKey ? [columns - 1, board.rows - 1] : [columns - 1, r]};
    var to = moves[event.key];
    if (!to) return false;
    event.preventDefault();
    to = [Math.min(Math.max(to[0], 0), columns - 1), Math.min(Math.max(to[1], 0), board.rows - 1)];
    rovingTo(to[1] * columns + to[0]);
    cells[current].focus();
    return true;
  }

  // ---- the parts ----

  // Whether an item is a part the keyboard reaches: a button, the board, or words the window
  // takes a click on (the rules card, whose hint says so).
  function focusable(item) {
    return item.role === 'button' || item.role === 'grid' || (item.role === 'text' && item.description !== '');
  }

  function makePart(item) {
    if (item.role === 'grid') {
      grid = element('div', 'grid');
      grid.setAttribute('role', 'grid');
      return grid;
    }
    if (focusable(item)) {
      var button = element('button');
      button.type = 'button';
      return button;
    }
    return element('div', 'words');
  }

  function applyParts(description) {
    var items = description.items;
    var same = parts.length === items.length && items.every(function(item, i) { return parts[i].dataset.role === item.role; });
    if (!same) {
      layer.textContent = '';
      parts = items.map(function(item) {
        var part = makePart(item);
        part.dataset.role = item.role;
        layer.appendChild(part);
        // The rules card's words follow the card.
        if (item.role === 'text' && item.description !== '') {
          cards = element('div', 'words', layer);
        }
        return part;
      });
      board = null;
    }
    items.forEach(function(item, i) {
      var part = parts[i];
      part.dataset.rect = JSON.stringify(item.rect);
      place(part, item.rect);
      part.hidden = !item.shown || (part.className === 'words' && item.name === '');
      if (part.className === 'words') {
        if (part.textContent !== item.name) part.textContent = item.name;
        return;
      }
      part.setAttribute('aria-label', item.name);
      if (item.description) part.setAttribute('aria-description', item.description);
      else part.removeAttribute('aria-description');
      if (item.role === 'text' && cards) {
        cards.hidden = part.hidden || description.card === '';
        place(cards, item.rect);
        showWords(cards, cards.hidden ? '' : description.card);
      }
    });
    if (grid) applyBoard(description);
  }

  // Words a paragraph a line.
  function showWords(target, text) {
    if (target.dataset.text === text) return;
    target.dataset.text = text;
    target.textContent = '';
    text.split('\n').forEach(function(line) { if (line) element('p', '', target).textContent = line; });
  }

  // ---- what is said ----

  function say(description) {
    if (told) {
      var words = [];
      if (description.generation !== told.generation && description.generation) words.push(description.generation);
      if (description.status !== told.status && description.status) words.push(description.status);
      if (words.length) said.textContent = words.join('. ');
    }
    if (!told || description.alert !== told.alert) alerted.textContent = description.alert;
  }

  // ---- the focus ----

  // Where the keyboard's focus goes when the element it was on went (hidden with its part, the
  // window minimised, restored or ended, the error box gone): back to the part focused before if
  // it shows again, else the first part that shows; the taskbar button while the window is
  // minimised; the button that starts the program again once it has ended. Only when the
  // keyboard had brought the focus to the element that went: the layer never takes the focus by
  // itself, nor from a pointer.
  function keepFocus() {
    if (!holder || !lastFocus.length) return;
    var active = document.activeElement;
    if (active && active !== document.body && isShown(active)) return;
    var candidates = lastFocus.slice().reverse().concat(parts.filter(function(part) { return part.tabIndex >= 0; }));
    if (grid) candidates.push(cells[current]);
    candidates.push(document.querySelector('#taskbar button'), document.querySelector('#ended button'));
    for (var i = 0; i < candidates.length; ++i) {
      var target = candidates[i];
      if (target && isShown(target) && target.dataset.role !== 'grid') {
        restoring = true;
        target.focus({preventScroll: true});
        restoring = false;
        if (document.activeElement === target) return;
      }
    }
  }

  function isShown(target) {
    return target.isConnected && target.getClientRects().length > 0;
  }

  // The page's controls whose going the focus follows (keepFocus).
  function followed(target) {
    return layer.contains(target) || (target.matches && target.matches('#taskbar button, #ended button, #errorbox button'));
  }

  function onFocus(event) {
    var target = event.target;
    holder = (keyboardHad || restoring) && followed(target) ? target : null;
    if (!layer.contains(target)) return;
    if (target.dataset.cell !== undefined) rovingTo(Number(target.dataset.cell));
    lastFocus = lastFocus.filter(function(seen) { return seen !== target; }).slice(-7);
    lastFocus.push(target);
    pointAt(rectOf(target), false, event);
  }

  // The focus taken from a control that still shows (by a pointer's press, or by the browser's
  // window losing it) is the user's doing: nothing brings it back.
  function onBlur(event) {
    if (event.target === holder && isShown(holder)) holder = null;
  }

  function onKey(event) {
    var target = event.target;
    if (!layer.contains(target) || event.metaKey || event.altKey) return;
    if (target.dataset.cell !== undefined && onGridKey(event)) return;
    if (event.key !== 'Enter' && event.key !== ' ') return;
    // The key's own default (a button's click) is not taken: the click goes to the window.
    event.preventDefault();
    if (!event.repeat) pointAt(rectOf(target), true, event);
  }

  // A click from no key and no pointer (the layer takes none): a screen reader's default action.
  // A click while Enter or Space is down is that key's own (on the part the key was on, or on the
  // part the focus came to as the key went down: the error box's OK dismissed by it), never a
  // click of the window's.
  function onClick(event) {
    if (keysDown.Enter || keysDown[' ']) return event.preventDefault();
    var target = event.target.closest('button, [role=gridcell]');
    if (!target || !layer.contains(target)) return;
    event.preventDefault();
    pointAt(rectOf(target), true, event);
  }

  function describe(event) {
    var description = event.detail;
    if (!description || !description.items) return;
    applyParts(description);
    say(description);
    told = description;
    keepFocus();
  }

  function start() {
    var shown = document.getElementById('window');
    said = document.getElementById('said');
    alerted = document.getElementById('alerted');
    if (!shown || !said || !alerted) return;
    layer = element('div', '', shown);
    layer.id = 'access';
    layer.addEventListener('keydown', onKey);
    layer.addEventListener('keyup', function(event) { if (event.key === ' ') event.preventDefault(); });
    layer.addEventListener('click', onClick);
    document.addEventListener('focusin', onFocus);
    document.addEventListener('focusout', onBlur);
    // A press of a pointer puts the ring away until the keyboard is used again, and leaves the
    // focus where the pointer put it.
    document.addEventListener('keydown', function(event) {
      keyboardHad = true;
      keysDown[event.key] = true;
      layer.classList.remove('pointing');
    }, true);
    document.addEventListener('keyup', function(event) { delete keysDown[event.key]; }, true);
    window.addEventListener('blur', function() { keysDown = {}; });
    window.addEventListener('pointerdown', function() {
      keyboardHad = false;
      layer.classList.add('pointing');
    }, true);
    document.addEventListener('pelzuny-describe', describe);
    // The window, its taskbar button, the error box and the end come and go by the program; the
    // keyboard's focus follows.
    var watch = new MutationObserver(function() {
      keepFocus();
      // Once the program has ended nothing it said stands; a new start says nothing of the old.
      if (!document.getElementById('ended').hidden && told) {
        said.textContent = alerted.textContent = '';
        told = null;
      }
    });
    ['window', 'taskbar', 'errorbox', 'ended'].forEach(function(id) {
      var target = document.getElementById(id);
      if (target) watch.observe(target, {attributes: true, attributeFilter: ['hidden']});
    });
  }

  start();
})();
