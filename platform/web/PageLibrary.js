// The page's side of the web backend (PageCalls.h): queues the pointer's input, draws the window, tooltip and error box.
//
// Linked into the program as its JavaScript library (--js-library, ui/web.cmake). It works on the
// elements of the page (platform/web/site/index.html) by their ids, and tells the page's own
// script (site/page.js) what happens through the hooks it hands the module as `pelzunyPage`.
//
// The contract with the program's side (WebBackend.cpp):
// - Listeners only queue input and measure; they never call into the program. A listener that
//   queued input wakes a program waiting for it (pelzuny_page_wait), as its last step: waking
//   resumes the suspended program, which runs until it waits again and then comes back here.
// - Positions are desk pixels: device pixels from the desk's top-left corner, kept on the desk
//   as a screen keeps its pointer.
// - What reaches the window: presses over its element (#window, exactly the window's place; its
//   canvas, which may be padded past it, takes no pointer of its own), moves over it or while it
//   holds the pointer, releases of the buttons pressed on it wherever they happen, and the
//   pointer leaving it. Nothing while the error box is up (it covers the desk) or while the window
//   is minimised.
// - A press on the window holds the pointer until its buttons are all up, as a press does on X11
//   (and a touch does in every browser): a drag by any button keeps up past the window's and the
//   desk's edges. The program's own capture (SetCapture) is the same hold, taken again should the
//   press have ended it already; its end lets go only once no button pressed on the window is
//   held.

mergeInto(LibraryManager.library, {
  $PelzunyPage: {
    queue: [],         // entries of seven integers: kind, x, y, button, held, modifiers, time
    waiter: null,      // wakes the program suspended in pelzuny_page_wait
    listeners: [],     // [target, type, listener, options] to remove at the end
    ratio: 1,
    deskWidth: 1,
    deskHeight: 1,
    pointer: [0, 0],   // the pointer's latest place, desk pixels
    lastAt: [-1, -1],  // where the window saw the pointer last
    domHeld: 0,        // the DOM's mask of the buttons held, as of the last pointer event
    windowHeld: 0,     // of those, the ones pressed on the window: their releases reach it
    pointerId: null,   // the pointer the window may capture
    scale: 1,
    frameSize: [0, 0], // the window's size in its own pixels
    canvasPixel: 0,    // canvas pixels a window pixel takes each way (0 before the window is placed)
    scratch: null,     // a canvas off the page that a picture is scaled from
    windowCss: [0, 0, 0, 0],
    minimised: false,
    modal: false,
    layoutQueued: false,
    media: null,
    audio: null,
    elements: null,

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
      page.deskWidth = Math.max(1, Math.floor(desk.width * page.ratio));
      page.deskHeight = Math.max(1, Math.floor(desk.height * page.ratio));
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

    // Queues an entry; a move right behind a move of the same state replaces it.
    push: function(kind, at, button, held, modifiers, time) {
      var queue = PelzunyPage.queue;
      var last = queue.length ? queue[queue.length - 1] : null;
      if (kind === 0 && last && last[0] === 0 && last[4] === held && last[5] === modifiers) {
        last[1] = at[0];
        last[2] = at[1];
        last[6] = time;
        return;
      }
      queue.push([kind, at[0], at[1], button, held, modifiers, time]);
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
        page.queue.push([4, 0, 0, 0, 0, 0, 0]);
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

    // The DOM's held-buttons bits and the button numbers of their presses and releases.
    buttonBits: [[1, 0], [2, 2], [4, 1]],

    onPointer: function(event) {
      var page = PelzunyPage;
      if (!event.isPrimary) return;
      var at = page.deskPoint(event);
      page.pointer = at;
      if (event.type === 'pointerdown') page.unlockAudio();
      var held = event.type === 'pointercancel' ? 0 : event.buttons;
      var before = page.domHeld;
      page.domHeld = held;
      if (page.modal || page.minimised || !page.elements) return;
      var onWindow = event.target === page.elements.window;
      var modifiers = page.modifiers(event);
      var time = Math.round(event.timeStamp) >>> 0;
      if (onWindow || page.windowHeld) {
        if (onWindow && (at[0] !== page.lastAt[0] || at[1] !== page.lastAt[1])) {
          page.lastAt = at;
          page.push(0, at, 0, before, modifiers, time);
        }
        var state = before;
        page.buttonBits.forEach(function(bit) {
          var mask = bit[0];
          if ((held & mask) && !(before & mask) && onWindow) {
            state |= mask;
            page.windowHeld |= mask;
            page.pointerId = event.pointerId;
            page.hold();
            page.push(1, at, bit[1], state, modifiers, time);
          } else if (!(held & mask) && (before & mask)) {
            state &= ~mask;
            if (page.windowHeld & mask) {
              page.windowHeld &= ~mask;
              page.push(2, at, bit[1], state, modifiers, time);
            }
          }
        });
      }
      if (onWindow && event.type === 'pointerdown') event.preventDefault();
      if (page.queue.length) page.wake();
    },

    // Pointer capture on the window's element for the pointer of its presses, while one is held.
    hold: function() {
      var page = PelzunyPage;
      try {
        if (page.windowHeld && page.pointerId !== null) page.elements.window.setPointerCapture(page.pointerId);
      } catch (e) {
        // The pointer went up before the program asked: there is nothing to hold.
      }
    },
    letGo: function() {
      var page = PelzunyPage;
      var element = page.elements.window;
      try {
        if (page.pointerId !== null && element.hasPointerCapture(page.pointerId)) element.releasePointerCapture(page.pointerId);
      } catch (e) {}
    },

    onLeave: function(event) {
      var page = PelzunyPage;
      if (!event.isPrimary || page.modal || page.minimised) return;
      page.lastAt = [-1, -1];
      page.push(3, page.pointer, 0, page.domHeld, page.modifiers(event), Math.round(event.timeStamp) >>> 0);
      page.wake();
    },

    // A canvas's pixels from the program's memory.
    imageOf: function(width, height, rgba) {
      return new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    },

    // A picture drawn at the scale onto a canvas of the device size: every canvas pixel is one
    // device pixel, the rest of the canvas stays transparent.
    drawScaled: function(canvas, image, scale) {
      var picture = document.createElement('canvas');
      picture.width = image.width;
      picture.height = image.height;
      picture.getContext('2d').putImageData(image, 0, 0);
      var context = canvas.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.clearRect(0, 0, canvas.width, canvas.height);
      context.drawImage(picture, 0, 0, image.width * scale, image.height * scale);
    },

    // Puts a picture of window pixels (a canvas, or ImageData) on the window's canvas at (x, y),
    // window pixels, each of its pixels canvasPixel x canvasPixel canvas pixels: the canvas is of the
    // window's size, or of device pixels where the browser would resample that one (WindowCanvasOf
    // in DeskLayout.h). One canvas pixel a pixel is a plain copy; more are scaled without smoothing,
    // which gives every pixel a whole block.
    showPicture: function(picture, x, y) {
      var page = PelzunyPage;
      var context = page.elements.canvas.getContext('2d');
      var pixel = page.canvasPixel;
      if (pixel === 1 && picture instanceof ImageData) return context.putImageData(picture, x, y);
      var source = picture;
      if (picture instanceof ImageData) {
        source = page.scratch;
        if (source.width < picture.width || source.height < picture.height) {
          source.width = Math.max(source.width, picture.width);
          source.height = Math.max(source.height, picture.height);
        }
        source.getContext('2d').putImageData(picture, 0, 0);
      }
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, picture.width, picture.height, x * pixel, y * pixel, picture.width * pixel,
                        picture.height * pixel);
    },

    // The window's pixels as its canvas holds them, one a pixel, on a canvas off the page: each
    // is read from the middle of its block, which no smoothing mixes with another.
    windowPixels: function() {
      var page = PelzunyPage;
      var pixel = page.canvasPixel;
      var copy = document.createElement('canvas');
      copy.width = page.frameSize[0];
      copy.height = page.frameSize[1];
      var context = copy.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(page.elements.canvas, 0, 0, copy.width * pixel, copy.height * pixel, 0, 0, copy.width,
                        copy.height);
      return copy;
    },

    placeCss: function(element, left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    },

    end: function() {
      var page = PelzunyPage;
      page.listeners.forEach(function(entry) { entry[0].removeEventListener(entry[1], entry[2], entry[3]); });
      page.listeners = [];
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
    var windowElement = byId('window');
    var elements = {
      desk: byId('desk'),
      window: windowElement,
      canvas: windowElement ? windowElement.querySelector('canvas') : null,
      tooltip: byId('tooltip'),
      taskbar: byId('taskbar'),
      errorbox: byId('errorbox'),
      icon: byId('icon'),
    };
    for (var name in elements) {
      if (!elements[name]) return 0;
    }
    page.elements = elements;
    page.measure();
    page.watchRatio();
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
      page.listen(window, type, page.onPointer, true);
    });
    page.listen(elements.window, 'pointerleave', page.onLeave);
    page.listen(elements.window, 'lostpointercapture', function() { page.pointerId = page.windowHeld ? page.pointerId : null; });
    // The window's buttons are the program's: no menu, no middle-button scrolling, no dragging
    // of the picture, no text selection.
    page.listen(elements.desk, 'contextmenu', function(event) { event.preventDefault(); });
    page.listen(elements.window, 'mousedown', function(event) { event.preventDefault(); });
    page.listen(elements.window, 'dragstart', function(event) { event.preventDefault(); });
    page.listen(window, 'resize', page.queueLayout);
    var restore = elements.taskbar.querySelector('button') || elements.taskbar;
    page.listen(restore, 'click', function() {
      page.minimised = false;
      elements.taskbar.hidden = true;
      elements.window.hidden = false;
    });
    return 1;
  },

  pelzuny_page_close__deps: ['$PelzunyPage'],
  pelzuny_page_close: function() {
    var page = PelzunyPage;
    page.end();
    if (page.elements) {
      page.elements.window.hidden = true;
      page.elements.tooltip.hidden = true;
      page.elements.taskbar.hidden = true;
      page.elements.errorbox.hidden = true;
    }
    page.tell('ended');
  },

  // Measures anew: the backend asks when it lays the window out.
  pelzuny_page_ratio__deps: ['$PelzunyPage'],
  pelzuny_page_ratio: function() {
    PelzunyPage.measure();
    return PelzunyPage.ratio;
  },
  pelzuny_page_desk_width__deps: ['$PelzunyPage'],
  pelzuny_page_desk_width: function() { return PelzunyPage.deskWidth; },
  pelzuny_page_desk_height__deps: ['$PelzunyPage'],
  pelzuny_page_desk_height: function() { return PelzunyPage.deskHeight; },

  pelzuny_page_scale_parameter: function(buffer, capacity) {
    var value = new URLSearchParams(window.location.search).get('scale');
    if (value === null) return -1;
    stringToUTF8(value, buffer, capacity);
    return lengthBytesUTF8(value);
  },

  pelzuny_page_create_window__deps: ['$PelzunyPage'],
  pelzuny_page_create_window: function(title, width, height, iconRgba, iconWidth, iconHeight) {
    var page = PelzunyPage;
    page.frameSize = [width, height];
    page.scratch = document.createElement('canvas');
    // The canvas gets its size, and loses what an earlier run left on it, when the window is placed.
    page.canvasPixel = 0;
    document.title = UTF8ToString(title);
    if (iconRgba && iconWidth > 0 && iconHeight > 0) {
      var picture = document.createElement('canvas');
      picture.width = iconWidth;
      picture.height = iconHeight;
      picture.getContext('2d').putImageData(page.imageOf(iconWidth, iconHeight, iconRgba), 0, 0);
      var url = picture.toDataURL('image/png');
      page.elements.icon.href = url;
      var image = page.elements.taskbar.querySelector('img');
      if (image) image.src = url;
    }
  },

  pelzuny_page_place_window__deps: ['$PelzunyPage'],
  pelzuny_page_place_window: function(left, top, width, height, canvasCssWidth, canvasCssHeight, canvasWidth,
                                      canvasHeight, canvasPixel, scale) {
    var page = PelzunyPage;
    var canvas = page.elements.canvas;
    page.scale = scale;
    if (canvasPixel !== page.canvasPixel || canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      // A new size clears the canvas: what it showed is drawn again at its new pixel size.
      var shown = page.canvasPixel ? page.windowPixels() : null;
      page.canvasPixel = canvasPixel;
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      if (shown) page.showPicture(shown, 0, 0);
    }
    page.windowCss = [left, top, width, height];
    page.placeCss(page.elements.window, left, top, width, height);
    canvas.style.width = canvasCssWidth + 'px';
    canvas.style.height = canvasCssHeight + 'px';
    page.tell('scale', scale);
  },

  pelzuny_page_show_window__deps: ['$PelzunyPage'],
  pelzuny_page_show_window: function() {
    PelzunyPage.minimised = false;
    PelzunyPage.elements.taskbar.hidden = true;
    PelzunyPage.elements.window.hidden = false;
  },

  pelzuny_page_minimise__deps: ['$PelzunyPage'],
  pelzuny_page_minimise: function() {
    var page = PelzunyPage;
    page.minimised = true;
    page.windowHeld = 0;
    page.elements.window.hidden = true;
    page.elements.tooltip.hidden = true;
    page.elements.taskbar.hidden = false;
  },

  pelzuny_page_draw__deps: ['$PelzunyPage'],
  pelzuny_page_draw: function(x, y, width, height, rgba) {
    PelzunyPage.showPicture(PelzunyPage.imageOf(width, height, rgba), x, y);
  },

  pelzuny_page_first_frame__deps: ['$PelzunyPage'],
  pelzuny_page_first_frame: function(scale) { PelzunyPage.tell('firstFrame', scale); },

  pelzuny_page_show_tooltip__deps: ['$PelzunyPage'],
  pelzuny_page_show_tooltip: function(left, top, cssWidth, cssHeight, deviceWidth, deviceHeight, width, height, rgba,
                                      scale) {
    var tooltip = PelzunyPage.elements.tooltip;
    tooltip.width = deviceWidth;
    tooltip.height = deviceHeight;
    PelzunyPage.drawScaled(tooltip, PelzunyPage.imageOf(width, height, rgba), scale);
    PelzunyPage.placeCss(tooltip, left, top, cssWidth, cssHeight);
    tooltip.hidden = false;
  },

  pelzuny_page_hide_tooltip__deps: ['$PelzunyPage'],
  pelzuny_page_hide_tooltip: function() { PelzunyPage.elements.tooltip.hidden = true; },

  pelzuny_page_set_cursor__deps: ['$PelzunyPage'],
  pelzuny_page_set_cursor: function(hand) { PelzunyPage.elements.window.style.cursor = hand ? 'pointer' : 'default'; },

  pelzuny_page_capture__deps: ['$PelzunyPage'],
  pelzuny_page_capture: function(on) {
    if (on) PelzunyPage.hold();
    else if (!PelzunyPage.windowHeld) PelzunyPage.letGo();
  },

  pelzuny_page_next_input__deps: ['$PelzunyPage'],
  pelzuny_page_next_input: function(entry) {
    var next = PelzunyPage.queue.shift();
    if (!next) return 0;
    if (next[0] === 4) PelzunyPage.layoutQueued = false;
    for (var i = 0; i < 7; ++i) HEAP32[(entry >> 2) + i] = next[i];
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

  pelzuny_page_error_box__deps: ['$PelzunyPage'],
  pelzuny_page_error_box: function(title, left, top, cssWidth, cssHeight, deviceWidth, deviceHeight, width, height,
                                   rgba, pressedRgba, buttonLeft, buttonTop, buttonRight, buttonBottom, scale) {
    var page = PelzunyPage;
    var box = page.elements.errorbox;
    var frame = box.querySelector('.frame');
    var heading = box.querySelector('.title');
    var canvas = box.querySelector('canvas');
    var ok = box.querySelector('button');
    var titleText = UTF8ToString(title);
    var faces = [page.imageOf(width, height, rgba), page.imageOf(width, height, pressedRgba)];
    return Asyncify.handleSleep(function(wakeUp) {
      // One box pixel in CSS pixels: the box is drawn at the window's scale.
      var unit = scale / page.ratio;
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
      var face = -1;
      var show = function(pressed) {
        if (face !== pressed) page.drawScaled(canvas, faces[pressed], scale);
        face = pressed;
      };
      show(0);
      page.placeCss(canvas, left, top, cssWidth, cssHeight);
      // The frame and its title bar (22 box pixels, as WebBackend.cpp keeps room for) around it.
      page.placeCss(frame, left - 3 * unit, top - 22 * unit, (width + 6) * unit, (height + 25) * unit);
      heading.style.height = 19 * unit + 'px';
      heading.style.lineHeight = 19 * unit + 'px';
      heading.style.fontSize = 12 * unit + 'px';
      heading.style.paddingLeft = 6 * unit + 'px';
      heading.textContent = titleText;
      page.placeCss(ok, left + buttonLeft * unit, top + buttonTop * unit, (buttonRight - buttonLeft) * unit,
                    (buttonBottom - buttonTop) * unit);
      // The box takes the pointer: the window's hold ends, and its buttons' releases go nowhere.
      page.windowHeld = 0;
      page.letGo();
      page.modal = true;
      page.elements.tooltip.hidden = true;
      box.hidden = false;
      ok.focus({preventScroll: true});

      var pressed = false;
      var over = function(event) {
        var r = ok.getBoundingClientRect();
        return event.clientX >= r.left && event.clientX < r.right && event.clientY >= r.top && event.clientY < r.bottom;
      };
      var handlers = {
        pointerdown: function(event) {
          if (event.button !== 0) return;
          event.preventDefault();
          pressed = true;
          try { ok.setPointerCapture(event.pointerId); } catch (e) {}
          show(1);
        },
        pointermove: function(event) { if (pressed) show(over(event) ? 1 : 0); },
        pointerup: function(event) {
          if (!pressed || event.button !== 0) return;
          pressed = false;
          if (over(event)) dismiss();
          else show(0);
        },
        pointercancel: function() { pressed = false; show(0); },
        // The keyboard's activation of the button (Enter, Space).
        click: function(event) { if (event.detail === 0) dismiss(); },
      };
      var onKey = function(event) {
        if (event.key === 'Escape' || event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          dismiss();
        }
      };
      var dismiss = function() {
        for (var type in handlers) ok.removeEventListener(type, handlers[type]);
        document.removeEventListener('keydown', onKey, true);
        box.hidden = true;
        page.modal = false;
        wakeUp();
      };
      for (var type in handlers) ok.addEventListener(type, handlers[type]);
      document.addEventListener('keydown', onKey, true);
    });
  },
});
