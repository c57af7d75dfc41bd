// Pelzuny's service worker: keeps one version of the site's files so that the page starts with no network, and takes a new version only when the page asks.
//
// The site's build (site_pack.mjs) writes sw.js as this file after two constants of the version it
// keeps: version (a digest of the files) and files ({name: SHA-256 in hex}, names relative to the
// worker, so the site works from any folder of a host). Every file of a start comes from this
// version's cache, the same cache for all, never partly from another version's. A new version
// installs beside the one in use and waits; it takes over only when the page sends it 'activate'
// (the user agreed), and then removes every other version's cache.
/* global version, files */
'use strict';

const cacheName = 'pelzuny-' + version;
const names = Object.keys(files);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// One file as this version has it: the browser's cache may answer (a page just loaded it), but a
// copy whose digest is not this version's is fetched again past that cache, and a second wrong
// one fails the install, so that the version before stays.
async function fetchChecked(name) {
  const url = new URL(name, self.location).href;
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(url, {cache: mode});
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest === files[name]) return response;
  }
  throw new Error(name + ' is not of version ' + version);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(names.map((name, i) => cache.put(new URL(name, self.location).href, responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('pelzuny-') && key !== cacheName) await caches.delete(key);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

// The site's files from this version's cache; the page at the folder's own address (and with a
// query, ?scale=2) is index.html. Anything else goes to the network as it would without a worker.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && event.request.mode === 'navigate') name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(files, name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(new URL(name, self.location).href);
    return kept || fetch(event.request);
  })());
});
