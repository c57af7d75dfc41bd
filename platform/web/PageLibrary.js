// The page's side of the web backend (PageCalls.h): queues the page's input, and places, sizes, draws and shows its elements.
//
// Linked into the program as its JavaScript library (--js-library, ui/web.cmake). It works on the
// elements of the page (platform/web/site/index.html), found by their selectors, and tells the
// page's own script (site/page.js) what happens through the hooks it hands the module as
// `pelzunyPage`. What an element shows, where it stands and when it is shown is the backend's
// (WebBackend.cpp): nothing here decides a place or keeps a picture.
//
// The contract with the program's side:
// - Listeners only queue input and measure; they never call into the program. A listener that
//   queued input wakes a program waiting for it (pelzuny_page_wait), as its last step: waking
//   resumes the suspended program, which runs until it waits again and then comes back here.
// - Positions are desk pixels: device pixels from the desk's top-left corner, kept on the desk
//   as a screen keeps its pointer.
// - Input is for one of two surfaces, named in its entry. The window (surface 0) gets presses
//   over its element (#window, exactly the window's place; its canvas, which may be padded past
//   it, takes no pointer of its own), moves over it or while it holds the pointer, releases of the
//   buttons pressed on it wherever they happen, the pointer leaving it, and the moves and clicks
//   the page's access layer makes for the keyboard (onAccessPointer); nothing while it is
//   minimised. The error box's layer (surface 1), while it is shown, covers the desk and gets
//   every press, move, release of a button pressed on it, and key; the window then gets nothing.
// - A press on a surface holds the pointer for it until its buttons are all up, as a press does
//   on X11 (and a touch does in every browser): a drag by any button keeps up past the window's
//   and the desk's edges. The program's own capture (SetCapture) is the window's same hold, taken
//   again should the press have ended it already; its end lets go only once no button pressed on
//   the window is held.

mergeInto(LibraryManager.library, {
  $PelzunyPage: {
    queue: [],         // entries of eight integers: kind, x, y, button, held, modifiers, time, surface
    waiter: null,      // wakes the program suspended in pelzuny_page_wait
    listeners: [],     // [target, type, listener, options] to remove at the end
    ratio: 1,
    deskWidth: 1,
    deskHeight: 1,
    safeInsets: [0, 0, 0, 0],  // the screen's safe area in from the desk's left, top, right, bottom
    safeWatch: null,   // the ResizeObserver of the safe area's element
    pointer: [0, 0],   // the pointer's latest place, desk pixels
    lastAt: [[-1, -1], [-1, -1]],  // where each surface saw the pointer last
    domHeld: 0,        // the DOM's mask of the buttons held, as of the last pointer event
    holder: -1,        // the surface the buttons pressed on it hold the pointer for, or -1
    holderHeld: 0,     // those buttons: their releases reach it
    pointerId: null,   // the pointer the holder may capture
    sidePressed: 0,    // the side buttons (8 back, 16 forward) last pressed over a surface
    scratch: null,     // a canvas off the page that a picture is scaled from
    layoutQueued: false,
    // One finger is the mouse; two at once are a gesture of the page's, which the program never
    // sees. A finger's first events wait (held) until it is known to be alone: it lifts (a tap:
    // its press and release go together, at once), or touchAlone ms pass with no second finger
    // (a press held or a drag: its events so far go at once, the rest as they come). A second
    // finger meanwhile makes all of it a gesture, of which nothing reaches the program until
    // every finger is up.
    touchAlone: 80,
    touches: {},       // the fingers down, by pointer id: their latest places, CSS pixels of the page
    touchesDown: 0,
    touchHeld: null,   // the lone finger's events held back, or null
    touchTimer: 0,
    touchGesture: false,
    touchLive: null,   // the finger whose events go to the program as they come
    touchLast: null,   // the finger that went to the program last (its pointerleave follows its lift)
    // Two fingers of a gesture zoom and pan the window, and a double-tap on the desk steps its
    // zoom: the page queues them as gestures (kind 7), which the backend takes itself and never
    // gives the program (WebBackend::TakeGesture).
    pinch: null,       // the ids of the two fingers of the pinch under way, or null
    deskTap: null,     // the lone finger down on the desk: {id, at, time}, until it lifts
    media: null,
    audio: null,
    elements: null,    // the page's elements by name
    numbered: null,    // the elements the backend names by number (PageElement)

    // The elements of PageElement (PageCalls.h), in its order.
    selectors: ['#window', '#window canvas', '#tooltip', '#errorbox', '#errorbox .frame', '#errorbox .title',
                '#errorbox canvas', '#errorbox button', '#errorbox .message'],

    hooks: function() { return Module['pelzunyPage'] || {}; },
    tell: function(name, value) {
      var hook = PelzunyPage.hooks()[name];
      if (hook) hook(value);
    },

    listen: function(target, type, listener, options) {
      target.addEventListener(type, listener, options);
      PelzunyPage.listeners.push([target, type, listener, options]);
    },

    measure: function() {
      var page = PelzunyPage;
      page.ratio = window.devicePixelRatio || 1;
      var desk = page.elements.desk.getBoundingClientRect();
      page.deskWidth = Math.max(1, page.devicePixels(desk.width));
      page.deskHeight = Math.max(1, page.devicePixels(desk.height));
      // The safe area's insets, whole device pixels inward.
      var safe = page.elements.safe ? window.getComputedStyle(page.elements.safe) : null;
      page.safeInsets = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].map(function(side) {
        var css = safe ? parseFloat(safe[side]) || 0 : 0;
        return Math.max(0, Math.ceil(css * page.ratio - 1e-3));
      });
    },

    // The whole device pixels of a CSS length: the ratio comes as a float, and 1280 CSS pixels at
    // 1.925 come to 2463.99994, which are the screen's 2464.
    devicePixels: function(css) {
      var device = css * PelzunyPage.ratio;
      var whole = Math.round(device);
      return Math.abs(device - whole) < 1e-3 ? whole : Math.floor(device);
    },

    // The desk pixel a pointer event is at, on the desk.
    deskPoint: function(event) {
      var page = PelzunyPage;
      var desk = page.elements.desk.getBoundingClientRect();
      var x = Math.floor((event.clientX - desk.left) * page.ratio);
      var y = Math.floor((event.clientY - desk.top) * page.ratio);
      return [Math.min(Math.max(x, 0), page.deskWidth - 1), Math.min(Math.max(y, 0), page.deskHeight - 1)];
    },

    modifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    },

    // Queues an entry of the program's input; a move right behind a move of the same state
    // replaces it. The page's script counts them.
    push: function(kind, at, button, held, modifiers, time, surface) {
      var queue = PelzunyPage.queue;
      PelzunyPage.tell('input');
      var last = queue.length ? queue[queue.length - 1] : null;
      if (kind === 0 && last && last[0] === 0 && last[4] === held && last[5] === modifiers && last[7] === surface) {
        last[1] = at[0];
        last[2] = at[1];
        last[6] = time;
        return;
      }
      queue.push([kind, at[0], at[1], button, held, modifiers, time, surface]);
    },

    wake: function() {
      var waiter = PelzunyPage.waiter;
      if (waiter) {
        PelzunyPage.waiter = null;
        waiter();
      }
    },

    queueLayout: function() {
      var page = PelzunyPage;
      page.watchRatio();
      if (!page.layoutQueued) {
        page.layoutQueued = true;
        page.queue.push([4, 0, 0, 0, 0, 0, 0, 0]);
      }
      page.wake();
    },

    // A media query that changes when the ratio does (the browser's zoom, another screen).
    watchRatio: function() {
      var page = PelzunyPage;
      if (page.media) page.media.removeEventListener('change', page.queueLayout);
      page.media = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      page.media.addEventListener('change', page.queueLayout);
    },

    // Sound may only start from a user's gesture: the context is made, or woken, on every press.
    unlockAudio: function() {
      var page = PelzunyPage;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        if (!page.audio) page.audio = new Context();
        if (page.audio.state === 'suspended') page.audio.resume();
      } catch (e) {
        page.audio = null;
      }
    },

    // The surface a pointer event is for: the box's layer while it is shown (it covers the desk),
    // else the window when the event is over its element; -1 for neither.
    surfaceOf: function(event) {
      var elements = PelzunyPage.elements;
      if (!elements.box.hidden) return 1;
      return event.target === elements.window ? 0 : -1;
    },

    // The element that holds the pointer for a surface.
    holdingElement: function(surface) {
      return surface === 1 ? PelzunyPage.elements.box : PelzunyPage.elements.window;
    },

    // The DOM's held-buttons bits and the button numbers of their presses and releases.
    buttonBits: [[1, 0], [2, 2], [4, 1]],

    // Whether a pointer event goes on now (true), or is held back or dropped by the rule of the
    // fingers (touchAlone); a mouse's and a pen's always go on.
    passTouch: function(event) {
      var page = PelzunyPage;
      if (event.pointerType !== 'touch') return true;
      var id = event.pointerId;
      if (event.type === 'pointerdown') {
        page.unlockAudio();
        page.touches[id] = [event.clientX, event.clientY];
        page.touchesDown += 1;
        if (page.touchesDown === 1 && !page.touchGesture) {
          page.touchHeld = [event];
          page.touchTimer = setTimeout(page.touchesAlone, page.touchAlone);
          page.deskTap = event.target === page.elements.desk ? {id: id, at: page.deskPoint(event), time: event.timeStamp} : null;
          return false;
        }
        // A second finger: whatever the first did waits no more for the program, nor goes to it.
        if (page.touchHeld) page.dropHeldTouches();
        if (page.touchLive === null) page.touchGesture = true;
        page.deskTap = null;
        if (page.touchGesture) page.followFingers(event);
        return false;
      }
      var up = event.type === 'pointerup' || event.type === 'pointercancel';
      if (page.touches[id]) {
        if (up) {
          delete page.touches[id];
          page.touchesDown -= 1;
        } else {
          page.touches[id] = [event.clientX, event.clientY];
        }
        if (page.touchGesture) page.followFingers(event);
      }
      if (event.type === 'pointerup' && page.deskTap && page.deskTap.id === id) page.tapDesk();
      if (page.touchHeld && page.touchHeld[0].pointerId === id) {
        page.touchHeld.push(event);
        if (up) page.touchesAlone();
        return false;
      }
      if (up && !page.touchesDown) page.touchGesture = false;
      var live = page.touchLive === id;
      if (live && up) {
        page.touchLast = id;
        page.touchLive = null;
      }
      return live;
    },
    dropHeldTouches: function() {
      var page = PelzunyPage;
      clearTimeout(page.touchTimer);
      page.touchHeld = null;
    },
    // Whether the page zooms the window now: it is shown, with no error box over it.
    canZoom: function() {
      var elements = PelzunyPage.elements;
      return !!elements && elements.box.hidden && !elements.window.hidden;
    },
    // Queues a gesture: its phase (PageInput::GesturePhase), the point it is about and the fingers'
    // distance, desk pixels. A move right behind a move replaces it.
    pushGesture: function(phase, at, distance, time) {
      var page = PelzunyPage;
      var queue = page.queue;
      var last = queue.length ? queue[queue.length - 1] : null;
      var stamp = Math.round(time) >>> 0;
      if (phase === 1 && last && last[0] === 7 && last[3] === 1) {
        last[1] = at[0];
        last[2] = at[1];
        last[4] = distance;
        last[6] = stamp;
      } else {
        queue.push([7, at[0], at[1], phase, distance, 0, stamp, 0]);
      }
      page.wake();
    },
    // The pinch follows the first two fingers of a gesture: it starts as the second lands, moves
    // with them, and ends as one of them lifts (another two still down start one anew).
    followFingers: function(event) {
      var page = PelzunyPage;
      var pinch = page.pinch;
      var fingers = page.touches;
      if (pinch && (!fingers[pinch[0]] || !fingers[pinch[1]])) {
        page.pushGesture(2, [0, 0], 0, event.timeStamp);
        page.pinch = pinch = null;
      }
      var ids = Object.keys(fingers);
      var phase = 1;
      if (!pinch) {
        if (ids.length < 2 || !page.canZoom()) return;
        page.pinch = pinch = [ids[0], ids[1]];
        phase = 0;
      }
      // The middle and the distance from the fingers' own CSS places, rounded once.
      var a = fingers[pinch[0]], b = fingers[pinch[1]];
      var middle = page.deskPoint({clientX: (a[0] + b[0]) / 2, clientY: (a[1] + b[1]) / 2});
      var distance = Math.round(Math.hypot(a[0] - b[0], a[1] - b[1]) * page.ratio);
      page.pushGesture(phase, middle, Math.max(1, distance), event.timeStamp);
    },
    // A lone finger lifted from the desk: the backend decides whether it ended a double-tap.
    tapDesk: function() {
      var page = PelzunyPage;
      var tap = page.deskTap;
      page.deskTap = null;
      if (page.canZoom()) page.pushGesture(3, tap.at, 0, tap.time);
    },

    // The lone finger's events held back go to the program, and from now on its events as they come.
    touchesAlone: function() {
      var page = PelzunyPage;
      var held = page.touchHeld;
      if (!held) return;
      page.dropHeldTouches();
      page.touchLive = held[0].pointerId;
      held.forEach(function(event) { page.onPointerNow(event); });
      var last = held[held.length - 1];
      if (last.type === 'pointerup' || last.type === 'pointercancel') {
        page.touchLast = page.touchLive;
        page.touchLive = null;
      }
    },

    onPointer: function(event) {
      var page = PelzunyPage;
      if (page.passTouch(event)) page.onPointerNow(event);
      // Nothing a finger does scrolls or zooms the page (page.css), nor makes a mouse's events.
      if (event.pointerType === 'touch' && event.type === 'pointerdown' && page.surfaceOf(event) >= 0)
        event.preventDefault();
    },

    onPointerNow: function(event) {
      var page = PelzunyPage;
      if (!event.isPrimary) return;
      var at = page.deskPoint(event);
      page.pointer = at;
      if (event.type === 'pointerdown') page.unlockAudio();
      var held = event.type === 'pointercancel' ? 0 : event.buttons;
      var before = page.domHeld;
      page.domHeld = held;
      if (!page.elements) return;
      var over = page.surfaceOf(event);
      var surface = page.holderHeld ? page.holder : over;
      if (surface < 0) return;
      var modifiers = page.modifiers(event);
      var time = Math.round(event.timeStamp) >>> 0;
      var seen = page.lastAt[surface];
      if (over === surface && (at[0] !== seen[0] || at[1] !== seen[1])) {
        page.lastAt[surface] = at;
        page.push(0, at, 0, before, modifiers, time, surface);
      }
      var state = before;
      page.buttonBits.forEach(function(bit) {
        var mask = bit[0];
        if ((held & mask) && !(before & mask) && over === surface) {
          state |= mask;
          page.holder = surface;
          page.holderHeld |= mask;
          page.pointerId = event.pointerId;
          page.hold();
          page.push(1, at, bit[1], state, modifiers, time, surface);
        } else if (!(held & mask) && (before & mask)) {
          state &= ~mask;
          if (page.holderHeld & mask) {
            page.holderHeld &= ~mask;
            page.push(2, at, bit[1], state, modifiers, time, surface);
          }
        }
      });
      if (over === surface && event.type === 'pointerdown') event.preventDefault();
      if (page.queue.length) page.wake();
    },

    // What a surface's input would do to the page is not done: it is the program's (the box's
    // layer, while it is shown, covers the desk).
    keepForSurface: function(event) {
      if (PelzunyPage.surfaceOf(event) >= 0) event.preventDefault();
    },

    // The mouse's side buttons (3 back, 4 forward) take the tab to the page before or after when
    // they are let go. Pressed or let go over a surface, or while one holds the pointer, they do
    // nothing, as on the desktop, where the program has no use for them. A press comes as a
    // pointerdown, or a pointermove while another button is held (a release likewise as a
    // pointerup or a pointermove), with the button's bit (8 back, 16 forward) in buttons.
    onSideButton: function(event) {
      if (event.button !== 3 && event.button !== 4) return;
      var page = PelzunyPage;
      var mask = event.button === 3 ? 8 : 16;
      var over = page.surfaceOf(event) >= 0;
      if (event.buttons & mask) {
        page.sidePressed = over ? page.sidePressed | mask : page.sidePressed & ~mask;
        return;
      }
      if (over || page.holderHeld || (page.sidePressed & mask)) event.preventDefault();
    },

    // The box's layer, while it is shown, takes the keys.
    onKey: function(event) {
      var page = PelzunyPage;
      if (page.elements.box.hidden) return;
      page.push(5, page.pointer, event.keyCode, page.domHeld, page.modifiers(event), Math.round(event.timeStamp) >>> 0,
                1);
      page.wake();
    },

    // The page's access layer (site/access.js) moves the pointer and clicks the left button for the
    // keyboard, as a desktop's mouse keys do: a 'pelzuny-pointer' event on the document whose detail
    // names a point of the page (clientX, clientY, CSS pixels), whether to click there (press) and
    // the key's time stamp and modifiers. The window's input queue gets the move there, and the
    // click's press and release, as a mouse's; nothing while the window is not on the desk, while
    // the box is up or while a button pressed on the window is held.
    onAccessPointer: function(event) {
      var page = PelzunyPage, asked = event.detail || {};
      if (!page.elements.box.hidden || page.elements.window.hidden || page.holderHeld) return;
      var at = page.deskPoint(asked);
      var time = Math.round(asked.time || 0) >>> 0, modifiers = asked.modifiers || 0;
      page.pointer = at;
      var seen = page.lastAt[0];
      if (at[0] !== seen[0] || at[1] !== seen[1]) {
        page.lastAt[0] = at;
        page.push(0, at, 0, 0, modifiers, time, 0);
      }
      if (asked.press) {
        page.unlockAudio();
        page.push(1, at, 0, 1, modifiers, time, 0);
        page.push(2, at, 0, 0, modifiers, time, 0);
      }
      page.wake();
    },

    // Pointer capture on the holder's element for the pointer of its presses, while one is held.
    hold: function() {
      var page = PelzunyPage;
      try {
        if (page.holderHeld && page.pointerId !== null) page.holdingElement(page.holder).setPointerCapture(page.pointerId);
      } catch (e) {
        // The pointer went up before the program asked: there is nothing to hold.
      }
    },
    letGo: function() {
      var page = PelzunyPage;
      [page.elements.window, page.elements.box].forEach(function(element) {
        try {
          if (page.pointerId !== null && element.hasPointerCapture(page.pointerId)) element.releasePointerCapture(page.pointerId);
        } catch (e) {}
      });
    },
    // A surface that goes (hidden, or covered by the box) loses its hold: the releases of the
    // buttons pressed on it go nowhere.
    endHold: function(surface) {
      var page = PelzunyPage;
      if (page.holder !== surface) return;
      page.holderHeld = 0;
      page.holder = -1;
      page.letGo();
    },

    onLeave: function(event) {
      var page = PelzunyPage;
      if (!event.isPrimary || !page.elements.box.hidden || page.elements.window.hidden) return;
      // A finger leaves the window as it lifts: only one whose events went to the program leaves it.
      if (event.pointerType === 'touch' && event.pointerId !== page.touchLive && event.pointerId !== page.touchLast)
        return;
      page.lastAt[0] = [-1, -1];
      page.push(3, page.pointer, 0, page.domHeld, page.modifiers(event), Math.round(event.timeStamp) >>> 0, 0);
      page.wake();
    },

    end: function() {
      var page = PelzunyPage;
      page.listeners.forEach(function(entry) { entry[0].removeEventListener(entry[1], entry[2], entry[3]); });
      page.listeners = [];
      page.sidePressed = 0;
      if (page.safeWatch) page.safeWatch.disconnect();
      page.safeWatch = null;
      page.dropHeldTouches();
      page.touches = {};
      page.touchesDown = 0;
      page.pinch = page.deskTap = null;
      page.touchGesture = false;
      page.touchLive = page.touchLast = null;
      if (page.media) page.media.removeEventListener('change', page.queueLayout);
      page.media = null;
      page.waiter = null;
      page.queue = [];
      if (page.audio) {
        try { page.audio.close(); } catch (e) {}
        page.audio = null;
      }
    },
  },

  pelzuny_page_open__deps: ['$PelzunyPage'],
  pelzuny_page_open: function() {
    var page = PelzunyPage;
    var byId = function(id) { return document.getElementById(id); };
    var numbered = page.selectors.map(function(selector) { return document.querySelector(selector); });
    var elements = {desk: byId('desk'), window: numbered[0], box: numbered[3], taskbar: byId('taskbar'), icon: byId('icon')};
    for (var name in elements) {
      if (!elements[name]) return 0;
    }
    if (numbered.indexOf(null) >= 0) return 0;
    page.elements = elements;
    elements.safe = byId('safe');  // a page without it has no safe area to keep to
    page.numbered = numbered;
    page.scratch = document.createElement('canvas');
    page.measure();
    page.watchRatio();
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
      page.listen(window, type, page.onPointer, true);
    });
    page.listen(document, 'keydown', page.onKey, true);
    page.listen(document, 'pelzuny-pointer', page.onAccessPointer);
    page.listen(elements.window, 'pointerleave', page.onLeave);
    [elements.window, elements.box].forEach(function(element) {
      page.listen(element, 'lostpointercapture', function() { page.pointerId = page.holderHeld ? page.pointerId : null; });
    });
    // The window's buttons are the program's: no menu, no middle-button scrolling, no dragging
    // of the picture, no text selection, no going back or forward by the mouse's side buttons.
    // The rest of the desk keeps the page's menu.
    page.listen(document, 'contextmenu', page.keepForSurface, true);
    ['pointerdown', 'pointermove', 'pointerup', 'mouseup', 'auxclick'].forEach(function(type) {
      page.listen(window, type, page.onSideButton, true);
    });
    page.listen(elements.window, 'mousedown', function(event) { event.preventDefault(); });
    page.listen(elements.window, 'dragstart', function(event) { event.preventDefault(); });
    page.listen(window, 'resize', page.queueLayout);
    // The safe area may change with no resize (a browser's bar shown or hidden over a notch): its
    // element's padding, and so its content box, changes with it.
    if (elements.safe && window.ResizeObserver) {
      page.safeWatch = new ResizeObserver(function() { page.queueLayout(); });
      page.safeWatch.observe(elements.safe);
    }
    // A touch screen's browser may start sound only from a touch's end, not from its start.
    page.listen(window, 'touchend', page.unlockAudio, true);
    var restore = elements.taskbar.querySelector('button') || elements.taskbar;
    page.listen(restore, 'click', function() {
      elements.taskbar.hidden = true;
      elements.window.hidden = false;
      // The backend learns of it to describe the window's parts as shown again.
      page.queue.push([6, 0, 0, 0, 0, 0, 0, 0]);
      page.wake();
    });
    return 1;
  },

  pelzuny_page_close__deps: ['$PelzunyPage'],
  pelzuny_page_close: function() {
    var page = PelzunyPage;
    page.end();
    if (page.elements) {
      [page.elements.window, page.numbered[2], page.elements.taskbar, page.elements.box].forEach(function(element) {
        element.hidden = true;
      });
    }
    page.tell('ended');
  },

  // Measures anew: the backend asks when it lays the window out.
  pelzuny_page_ratio__deps: ['$PelzunyPage'],
  pelzuny_page_ratio: function() {
    PelzunyPage.measure();
    return PelzunyPage.ratio;
  },

  pelzuny_page_desk_safe_area__deps: ['$PelzunyPage'],
  pelzuny_page_desk_safe_area: function(ltrb) {
    var page = PelzunyPage, insets = page.safeInsets;
    var left = Math.min(insets[0], page.deskWidth - 1), top = Math.min(insets[1], page.deskHeight - 1);
    HEAP32[ltrb >> 2] = left;
    HEAP32[(ltrb >> 2) + 1] = top;
    HEAP32[(ltrb >> 2) + 2] = Math.max(left + 1, page.deskWidth - insets[2]);
    HEAP32[(ltrb >> 2) + 3] = Math.max(top + 1, page.deskHeight - insets[3]);
  },

  pelzuny_page_scale_parameter: function(buffer, capacity) {
    var value = new URLSearchParams(window.location.search).get('scale');
    if (value === null) return -1;
    stringToUTF8(value, buffer, capacity);
    return lengthBytesUTF8(value);
  },

  pelzuny_page_name__deps: ['$PelzunyPage'],
  pelzuny_page_name: function(title, iconRgba, iconWidth, iconHeight) {
    var page = PelzunyPage;
    document.title = UTF8ToString(title);
    if (!iconRgba || iconWidth <= 0 || iconHeight <= 0) return;
    var picture = document.createElement('canvas');
    picture.width = iconWidth;
    picture.height = iconHeight;
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(iconRgba, iconRgba + iconWidth * iconHeight * 4));
    picture.getContext('2d').putImageData(new ImageData(pixels, iconWidth, iconHeight), 0, 0);
    var url = picture.toDataURL('image/png');
    page.elements.icon.href = url;
    var image = page.elements.taskbar.querySelector('img');
    if (image) image.src = url;
  },

  pelzuny_page_place__deps: ['$PelzunyPage'],
  pelzuny_page_place: function(element, left, top, width, height) {
    var style = PelzunyPage.numbered[element].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  pelzuny_page_place_pixels__deps: ['$PelzunyPage'],
  pelzuny_page_place_pixels: function(element, left, top, width, height, pixel) {
    var style = PelzunyPage.numbered[element].style;
    style.left = '0px';
    style.top = '0px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.transformOrigin = '0 0';
    style.transform = 'translate(' + left + 'px, ' + top + 'px) scale(' + pixel + ')';
  },

  pelzuny_page_size_canvas__deps: ['$PelzunyPage'],
  pelzuny_page_size_canvas: function(element, width, height) {
    var canvas = PelzunyPage.numbered[element];
    canvas.width = width;
    canvas.height = height;
  },

  // One canvas pixel a pixel is a plain copy; more are scaled without smoothing from the scratch
  // canvas, which gives every pixel a whole block.
  pelzuny_page_draw__deps: ['$PelzunyPage'],
  pelzuny_page_draw: function(element, x, y, width, height, rgba, pixel) {
    var page = PelzunyPage;
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    var context = page.numbered[element].getContext('2d');
    if (pixel === 1) return context.putImageData(image, x, y);
    var scratch = page.scratch;
    if (scratch.width < width || scratch.height < height) {
      scratch.width = Math.max(scratch.width, width);
      scratch.height = Math.max(scratch.height, height);
    }
    scratch.getContext('2d').putImageData(image, 0, 0);
    context.imageSmoothingEnabled = false;
    context.drawImage(scratch, 0, 0, width, height, x * pixel, y * pixel, width * pixel, height * pixel);
  },

  pelzuny_page_show__deps: ['$PelzunyPage'],
  pelzuny_page_show: function(element, shown) {
    var page = PelzunyPage;
    var target = page.numbered[element];
    target.hidden = !shown;
    if (target !== page.elements.box) return;
    // The box's layer takes the pointer from the window and the keyboard's focus for its button;
    // gone, it holds nothing.
    page.endHold(shown ? 0 : 1);
    page.lastAt[1] = [-1, -1];
    if (shown) page.numbered[7].focus({preventScroll: true});
  },

  pelzuny_page_set_text__deps: ['$PelzunyPage'],
  pelzuny_page_set_text: function(element, text, fontSize, lineHeight, indent) {
    var target = PelzunyPage.numbered[element];
    target.style.height = lineHeight + 'px';
    target.style.lineHeight = lineHeight + 'px';
    target.style.fontSize = fontSize + 'px';
    target.style.paddingLeft = indent + 'px';
    target.textContent = UTF8ToString(text);
  },

  pelzuny_page_set_words__deps: ['$PelzunyPage'],
  pelzuny_page_set_words: function(element, text) { PelzunyPage.numbered[element].textContent = UTF8ToString(text); },

  pelzuny_page_set_cursor__deps: ['$PelzunyPage'],
  pelzuny_page_set_cursor: function(hand) { PelzunyPage.elements.window.style.cursor = hand ? 'pointer' : 'default'; },

  pelzuny_page_minimise__deps: ['$PelzunyPage'],
  pelzuny_page_minimise: function() {
    var page = PelzunyPage;
    page.endHold(0);
    page.elements.window.hidden = true;
    page.elements.taskbar.hidden = false;
  },

  // The window's description for the page's access layer: kept as PelzunyPage.description (the
  // latest, for a listener that comes late) and told to the document's listeners as the detail of
  // a 'pelzuny-describe' event. The backend sends it only when it changed.
  pelzuny_page_describe__deps: ['$PelzunyPage'],
  pelzuny_page_describe: function(json) {
    var description = JSON.parse(UTF8ToString(json));
    PelzunyPage.description = description;
    document.dispatchEvent(new CustomEvent('pelzuny-describe', {detail: description}));
  },

  pelzuny_page_tell_scale__deps: ['$PelzunyPage'],
  pelzuny_page_tell_scale: function(scale) { PelzunyPage.tell('scale', scale); },
  pelzuny_page_tell_first_frame__deps: ['$PelzunyPage'],
  pelzuny_page_tell_first_frame: function(scale) { PelzunyPage.tell('firstFrame', scale); },

  pelzuny_page_capture__deps: ['$PelzunyPage'],
  pelzuny_page_capture: function(on) {
    var page = PelzunyPage;
    if (page.holder !== 0) return;
    if (on) page.hold();
    else if (!page.holderHeld) page.letGo();
  },

  pelzuny_page_next_input__deps: ['$PelzunyPage'],
  pelzuny_page_next_input: function(entry) {
    var next = PelzunyPage.queue.shift();
    if (!next) return 0;
    if (next[0] === 4) PelzunyPage.layoutQueued = false;
    for (var i = 0; i < 8; ++i) HEAP32[(entry >> 2) + i] = next[i];
    return 1;
  },

  pelzuny_page_pointer__deps: ['$PelzunyPage'],
  pelzuny_page_pointer: function(xy) {
    HEAP32[xy >> 2] = PelzunyPage.pointer[0];
    HEAP32[(xy >> 2) + 1] = PelzunyPage.pointer[1];
  },

  pelzuny_page_beep__deps: ['$PelzunyPage'],
  pelzuny_page_beep: function() {
    var page = PelzunyPage;
    page.tell('beep');
    var audio = page.audio;
    if (!audio || audio.state !== 'running') return;
    // A short tone that fades in and out, so that it does not click.
    var now = audio.currentTime;
    var tone = audio.createOscillator();
    var gain = audio.createGain();
    tone.type = 'sine';
    tone.frequency.value = 880;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(0.2, now + 0.01);
    gain.gain.setValueAtTime(0.2, now + 0.12);
    gain.gain.linearRampToValueAtTime(0, now + 0.15);
    tone.connect(gain).connect(audio.destination);
    tone.start(now);
    tone.stop(now + 0.16);
  },

  pelzuny_page_wait__deps: ['$PelzunyPage'],
  pelzuny_page_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      var page = PelzunyPage;
      if (page.queue.length) return wakeUp();
      var timer = 0;
      var waiter = function() {
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      page.waiter = waiter;
      if (timeoutMs >= 0) {
        timer = setTimeout(function() {
          timer = 0;
          if (page.waiter === waiter) {
            page.waiter = null;
            wakeUp();
          }
        }, timeoutMs);
      }
    });
  },

  pelzuny_page_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, milliseconds); });
  },
});
