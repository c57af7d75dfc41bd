// Pelzuny's page: starts the program, says so in the page when it cannot, shows its end and starts it again.
//
// What a check of the page may rely on (and nothing else of its insides):
//
//   #desk              fills the browser's window; the screen the window stands on
//   #window            the program's window: exactly its place, 719N x 539N device pixels
//                      (N = pelzunyPage.scale), at whole device pixels (first shown at whole CSS
//                      pixels too, where the ratio has a small grid of both); it takes the
//                      window's pointer (its capture, its cursor)
//   #window canvas     the window's picture, from its top-left corner: at a scale of at least the
//                      ratio 719 x 539 canvas pixels, each shown N device pixels; at a scale below
//                      the ratio its pixels N x N canvas pixels each on a canvas of 719N x 539N
//                      device pixels padded to the grid (a few more transparent columns and rows),
//                      shown one canvas pixel a device pixel
//   #tooltip           the tooltip, a canvas above everything, shown at the window's scale
//   #taskbar button    the minimised window's taskbar button (icon and "Pelzuny"); a click
//                      restores the window
//   #errorbox          the modal error box over the desk: its picture (canvas), its title
//                      (.title) and its OK (button, over the OK drawn in the picture; Enter,
//                      Space and Escape dismiss the box too)
//   #ended             shown once the program has ended; its button starts it again
//   #message           shown when the page cannot run the program (opened from a file, no
//                      WebAssembly, pelzuny.wasm or pelzuny.js not loaded, the program failed),
//                      in Polish (p[lang=pl]) and English (p[lang=en])
//   document.title     the program's title; link#icon is its icon
//
// and window.pelzunyPage, read-only:
//
//   state       'loading' until the first frame is on the window's canvas, then 'running';
//               'ended' once the program has ended, 'failed' when #message tells why it cannot run
//   firstFrame  performance.now() when the first frame of this run was put on the canvas, or null
//   scale       the window's scale N (0 before the window is made)
//   beeps       how many beeps the program has sounded since the page was loaded
//   runs        how many times the program has been started (1 at first, 2 after one restart)
//
// Every element is hidden while it does not apply ([hidden]).
'use strict';

(function() {
  var status = {state: 'loading', firstFrame: null, scale: 0, beeps: 0, runs: 0};
  var view = {};
  Object.keys(status).forEach(function(name) {
    Object.defineProperty(view, name, {enumerable: true, get: function() { return status[name]; }});
  });
  Object.defineProperty(window, 'pelzunyPage', {value: Object.freeze(view)});

  var texts = {
    file: [
      'Pelzuny nie działa ze strony otwartej z pliku: przeglądarka nie wczyta wtedy programu (pelzuny.wasm). ' +
        'Podaj ten katalog przez serwer HTTP, np. „python3 -m http.server --bind 127.0.0.1 8000”, ' +
        'i otwórz http://127.0.0.1:8000/.',
      'Pelzuny does not run from a page opened as a file: the browser will not load the program (pelzuny.wasm) ' +
        'then. Serve this folder over HTTP, for example with "python3 -m http.server --bind 127.0.0.1 8000", ' +
        'and open http://127.0.0.1:8000/.',
    ],
    webassembly: [
      'Ta przeglądarka nie obsługuje WebAssembly, a Pelzuny go potrzebuje. Otwórz stronę w nowszej przeglądarce.',
      'This browser has no WebAssembly, which Pelzuny needs. Open the page in a newer browser.',
    ],
    load: [
      'Nie udało się wczytać programu (pelzuny.js, pelzuny.wasm). Serwer musi podawać pelzuny.wasm ' +
        'jako application/wasm. Odśwież stronę, by spróbować ponownie.',
      'The program (pelzuny.js, pelzuny.wasm) could not be loaded. The server must send pelzuny.wasm as ' +
        'application/wasm. Reload the page to try again.',
    ],
    failed: [
      'Pelzuny zakończył się błędem.',
      'Pelzuny stopped with an error.',
    ],
  };

  var errors = [];

  function element(id) { return document.getElementById(id); }

  function fail(reason, detail) {
    if (status.state === 'failed') return;
    status.state = 'failed';
    var message = element('message');
    message.querySelector('p[lang="pl"]').textContent = texts[reason][0];
    message.querySelector('p[lang="en"]').textContent = texts[reason][1];
    var lines = errors.slice(-5);
    if (detail) lines.push(String(detail));
    message.querySelector('.detail').textContent = lines.join('\n');
    ['window', 'tooltip', 'taskbar', 'errorbox', 'ended'].forEach(function(id) { element(id).hidden = true; });
    message.hidden = false;
  }

  // What the program's backend tells the page (platform/web/PageLibrary.js).
  var hooks = {
    firstFrame: function(scale) {
      status.firstFrame = performance.now();
      status.scale = scale;
      status.state = 'running';
    },
    scale: function(scale) { status.scale = scale; },
    beep: function() { status.beeps += 1; },
    ended: function() {
      if (status.state === 'failed') return;
      // A program that ends before its first frame could not start: its reason is on stderr.
      if (status.firstFrame === null) return fail('failed');
      status.state = 'ended';
      element('ended').hidden = false;
    },
  };

  function start() {
    errors = [];
    status.state = 'loading';
    status.firstFrame = null;
    status.runs += 1;
    element('ended').hidden = true;
    // Until the runtime is up a failure is one of loading; after it, the program's own.
    var loaded = false;
    window.createPelzuny({
      pelzunyPage: hooks,
      print: function(line) { console.log(line); },
      printErr: function(line) {
        console.error(line);
        errors.push(line);
      },
      onRuntimeInitialized: function() { loaded = true; },
      onAbort: function(what) { fail(loaded ? 'failed' : 'load', what); },
    }).catch(function(error) {
      fail(loaded ? 'failed' : 'load', error);
    });
  }

  function load() {
    if (window.location.protocol === 'file:') return fail('file');
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return fail('webassembly');
    var script = document.createElement('script');
    script.src = 'pelzuny.js';
    script.onload = function() {
      if (typeof window.createPelzuny !== 'function') return fail('load', 'pelzuny.js');
      start();
    };
    script.onerror = function() { fail('load', 'pelzuny.js'); };
    document.head.appendChild(script);
  }

  element('ended').querySelector('button').addEventListener('click', start);
  load();
})();
