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
//   #update            shown when a new version of the site is ready (its service worker, sw.js,
//                      installed and waiting); the program runs on as it is until its button
//                      starts the new version (the page loaded again, all of it of that version)
//   #message           shown when the page cannot run the program (opened from a file, no
//                      WebAssembly, pelzuny.wasm or pelzuny.js missing, of the wrong type, refused
//                      by the page's policy or cut off on the way, the program failed), naming
//                      the file and why, in Polish (p[lang=pl]) and English (p[lang=en])
//   document.title     the program's title; link#icon is its icon
//   'pelzuny-describe' an event on document whenever the window's description for the access
//                      layer changes, the description (DescriptionJson, Accessible.h) its detail
//   #access            the access layer (access.js) in #window: a part of the window a button
//                      (or the board a grid of cells) named by aria-label, described by
//                      aria-description, where the part stands; hidden while the part is
//   #said, #alerted    the live regions: what the status line and the generation label say as
//                      they change (politely), the alert (at once)
//
// and window.pelzunyPage, read-only:
//
//   state       'loading' until the first frame is on the window's canvas, then 'running';
//               'ended' once the program has ended, 'failed' when #message tells why it cannot run
//   firstFrame  performance.now() when the first frame of this run was put on the canvas, or null
//   scale       the window's scale N as shown (0 before the window is made): on a touch screen
//               two fingers and a double-tap on the desk zoom it from the one that fits the desk
//               up, whole steps of N
//   beeps       how many beeps the program has sounded since the page was loaded
//   runs        how many times the program has been started (1 at first, 2 after one restart)
//   inputs      how many entries of pointer and key input the page has queued for the program
//               since the page was loaded (the page's own gestures are none of them)
//
// Every element is hidden while it does not apply ([hidden]).
'use strict';

(function() {
  var status = {state: 'loading', firstFrame: null, scale: 0, beeps: 0, runs: 0, inputs: 0};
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
    offline: [
      'Nie udało się wczytać programu (pelzuny.js, pelzuny.wasm): przeglądarka nie ma połączenia z siecią, ' +
        'a ta strona nie była jeszcze otwarta z połączeniem. Połącz się i odśwież stronę; potem Pelzuny ' +
        'uruchomi się także bez sieci.',
      'The program (pelzuny.js, pelzuny.wasm) could not be loaded: the browser is offline, and this page has not ' +
        'been opened online before. Connect and reload the page; from then on Pelzuny starts offline too.',
    ],
    // Why the program's files did not load, as the page learns it (diagnose): what the message
    // names comes from what the browser saw.
    missing: function(file, status) {
      return ['Nie udało się wczytać programu: serwer nie ma pliku ' + file + ' (odpowiedział kodem ' + status + '). ' +
        'Sprawdź, czy wszystkie pliki strony leżą na serwerze obok index.html, i odśwież stronę.',
      'The program could not be loaded: the server has no ' + file + ' (it answered ' + status + '). ' +
        "Check that all the page's files are on the server beside index.html, and reload the page."];
    },
    server: function(file, status) {
      return ['Nie udało się wczytać programu: serwer odpowiedział na ' + file + ' błędem ' + status + '. ' +
        'Odśwież stronę, by spróbować ponownie.',
      'The program could not be loaded: the server answered ' + file + ' with the error ' + status + '. ' +
        'Reload the page to try again.'];
    },
    type: function(file, sent, wanted) {
      return ['Nie udało się wczytać programu: serwer podaje ' + file + ' jako ' + (sent || '(bez typu)') +
        ', a musi jako ' + wanted + '.',
      'The program could not be loaded: the server sends ' + file + ' as ' + (sent || '(no type)') +
        '; it must send it as ' + wanted + '.'];
    },
    blocked: function(what) {
      return ['Przeglądarka nie pozwoliła uruchomić programu: zabrania tego polityka bezpieczeństwa treści ' +
        '(Content-Security-Policy) tej strony (' + what + "). Strona potrzebuje script-src 'self' 'wasm-unsafe-eval'.",
      "The browser refused to run the program: the page's Content-Security-Policy forbids it (" + what + '). ' +
        "The page needs script-src 'self' 'wasm-unsafe-eval'."];
    },
    network: function(file) {
      return ['Nie udało się wczytać programu: połączenie z serwerem zostało przerwane albo serwer jest ' +
        'nieosiągalny (' + file + '). Sprawdź połączenie i odśwież stronę.',
      'The program could not be loaded: the connection to the server broke or the server cannot be reached (' +
        file + '). Check the connection and reload the page.'];
    },
    load: function(file) {
      return ['Nie udało się uruchomić programu z ' + file + ': plik jest uszkodzony albo nie pasuje do reszty ' +
        'strony. Odśwież stronę, by spróbować ponownie.',
      'The program could not be started from ' + file + ': the file is damaged or does not match the rest of ' +
        'the page. Reload the page to try again.'];
    },
    failed: [
      'Pelzuny zakończył się błędem.',
      'Pelzuny stopped with an error.',
    ],
  };

  var errors = [];

  function element(id) { return document.getElementById(id); }

  // What the page's policy refused, as the browser reports it: a refusal names the program's
  // failure to load.
  var refused = [];
  document.addEventListener('securitypolicyviolation', function(event) {
    refused.push(event.effectiveDirective + ' ' + (event.blockedURI || 'inline'));
  });

  // Shows a message: a reason of texts, or the two lines of one ([Polish, English]).
  function fail(reason, detail) {
    if (status.state === 'failed') return;
    status.state = 'failed';
    var lines = typeof reason === 'string' ? texts[reason] : reason;
    var message = element('message');
    message.querySelector('p[lang="pl"]').textContent = lines[0];
    message.querySelector('p[lang="en"]').textContent = lines[1];
    var details = errors.slice(-5);
    if (detail) details.push(String(detail));
    message.querySelector('.detail').textContent = details.join('\n');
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
    input: function() { status.inputs += 1; },
    ended: function() {
      if (status.state === 'failed') return;
      // A program that ends before its first frame could not start: its reason is on stderr.
      if (status.firstFrame === null) return fail('failed');
      status.state = 'ended';
      element('ended').hidden = false;
    },
  };

  // The types a file of the program must come as: a script's for pelzuny.js, WebAssembly's for
  // pelzuny.wasm (which loads otherwise only the slow way, and never when it is not the program).
  var types = {'pelzuny.js': [/^(text|application)\/(x-)?(javascript|ecmascript)\b/, 'text/javascript'],
    'pelzuny.wasm': [/^application\/wasm\b/, 'application/wasm']};

  // Asks for a file that did not load again to learn why: the policy refused it, it is missing,
  // the server failed, it came as another type, the browser is offline (on a first visit, before
  // the site is kept) or the connection broke; else it came but did not run. The refusal is looked at last, once the browser has surely reported it.
  function diagnose(file, error) {
    var asked = window.fetch(file, {cache: 'no-store'}).then(function(response) {
      if (response.body) response.body.cancel();
      var type = (response.headers.get('Content-Type') || '').trim().toLowerCase();
      if (response.status === 404 || response.status === 410) return texts.missing(file, response.status);
      if (!response.ok) return texts.server(file, response.status);
      if (!types[file][0].test(type)) return texts.type(file, type, types[file][1]);
      return texts.load(file);
    }, function() { return navigator.onLine === false ? texts.offline : texts.network(file); });
    asked.then(function(lines) { fail(refused.length ? texts.blocked(refused.join(', ')) : lines, error); });
  }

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
      onAbort: function(what) { loaded ? fail('failed', what) : diagnose('pelzuny.wasm', what); },
    }).catch(function(error) {
      loaded ? fail('failed', error) : diagnose('pelzuny.wasm', error);
    });
  }

  function load() {
    if (window.location.protocol === 'file:') return fail('file');
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return fail('webassembly');
    var script = document.createElement('script');
    script.src = 'pelzuny.js';
    script.onload = function() {
      if (typeof window.createPelzuny !== 'function') return fail(texts.load('pelzuny.js'));
      start();
    };
    script.onerror = function() { diagnose('pelzuny.js'); };
    document.head.appendChild(script);
  }

  // The site kept for use with no network (sw.js) on a page served over HTTP(S). A new version
  // waits until the user starts it from #update; then the page loads again, all of it that
  // version's. Until then, and in every other page of the site still open, every file stays of the
  // version the page started with, so a page another one updated starts again by loading anew.
  // Registered once the page has loaded, so that the worker finds the page's files in the
  // browser's cache rather than asking the network for them twice.
  var renewed = false;
  function keepForOffline() {
    if (!/^https?:$/.test(window.location.protocol) || !('serviceWorker' in navigator)) return;
    var workers = navigator.serviceWorker, agreed = false;
    var offer = function(registration) {
      var update = element('update');
      update.hidden = false;
      update.querySelector('button').onclick = function() {
        agreed = true;
        if (registration.waiting) registration.waiting.postMessage('activate');
        else window.location.reload();
      };
    };
    workers.addEventListener('controllerchange', function() {
      if (agreed) return window.location.reload();
      renewed = true;
      workers.getRegistration().then(offer);
    });
    workers.register('sw.js').then(function(registration) {
      var waiting = function() { if (registration.waiting && workers.controller) offer(registration); };
      waiting();
      registration.addEventListener('updatefound', function() {
        var installing = registration.installing;
        installing.addEventListener('statechange', waiting);
      });
    }).catch(function(error) { console.warn('sw.js:', error); });
  }

  element('ended').querySelector('button').addEventListener('click', function() {
    if (renewed) window.location.reload();
    else start();
  });
  window.addEventListener('load', keepForOffline);
  load();
})();
