// Measures the bytes a first visit to the page takes on the wire, served by Python's plain http.server and by the project's serve command (tools/serve_site.py), and a second visit's.
//
//   node bench/measure_wire_web.mjs [site]      (default build-web/site; after npm ci in tests/web/)
//
// Each server serves the site on a free port of 127.0.0.1 behind a small relay of this script's
// that counts every byte of every connection each way, headers and all, as the network would
// carry them. Debian's Chromium opens the page in a fresh context (nothing cached) and the visit
// counts until the window's first frame is shown and the site's service worker is active (its
// install's requests done); a second visit opens the page again in the same context. Prints one
// line a server and visit, beside the goal of at most 400 kB (400,000 bytes) for a first visit.
// Judges nothing.
import {spawn} from 'node:child_process';
import {createServer, connect} from 'node:net';
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {launchBrowser, timeout, waitForFirstFrame} from '../tests/web/browser.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const site = process.argv[2] || `${root}build-web/site`;
if (!existsSync(`${site}/pelzuny.wasm`)) {
  console.error(`measure_wire_web: no site at ${site} (cmake --preset web && cmake --build --preset web)`);
  process.exit(1);
}

// Starts a server that prints its port, and returns {port, stop}.
function startServer(args, portPattern) {
  // Their logs of requests (http.server's on its standard error) are left out.
  const child = spawn('/usr/bin/python3', ['-u', ...args], {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    let seen = '';
    child.stdout.on('data', (data) => {
      seen += data;
      const match = portPattern.exec(seen);
      if (match) resolve({port: Number(match[1]), stop: () => child.kill()});
    });
    child.on('exit', (code) => reject(new Error(`${args.join(' ')} ended (${code}): ${seen}`)));
  });
}

// A relay on a free port of 127.0.0.1 to the server's port, counting bytes: {port, counts, close}.
async function startRelay(target) {
  const counts = {down: 0, up: 0};
  const sockets = new Set();
  const relay = createServer((client) => {
    const server = connect(target, '127.0.0.1');
    for (const socket of [client, server]) {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
      socket.on('error', () => {});
    }
    client.on('data', (data) => { counts.up += data.length; });
    server.on('data', (data) => { counts.down += data.length; });
    client.pipe(server);
    server.pipe(client);
  });
  await new Promise((resolve) => relay.listen(0, '127.0.0.1', resolve));
  return {port: relay.address().port, counts, close: () => {
    for (const socket of sockets) socket.destroy();
    relay.close();
  }};
}

// Opens the page and waits for its first frame and its service worker to be active (a site without
// one, as built before it had one, counts to the first frame).
const worker = existsSync(`${site}/sw.js`);
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await waitForFirstFrame(page);
  if (worker) await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => new Promise((resolve) => {
    const worker = registration.active;
    if (worker.state === 'activated') return resolve();
    worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
  })), null, {timeout});
  await page.close();
}

const servers = [
  ['python3 -m http.server', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', site, '0'],
    /port (\d+)/],
  ['tools/serve_site.py', [`${root}tools/serve_site.py`, '--quiet', '--port', '0', site], /:(\d+)\//],
];
const browser = await launchBrowser();
console.log(`site ${site}`);
for (const [name, args, pattern] of servers) {
  const server = await startServer(args, pattern);
  const relay = await startRelay(server.port);
  const context = await browser.newContext();
  const url = `http://127.0.0.1:${relay.port}/`;
  for (const which of ['first', 'second']) {
    const before = {...relay.counts};
    await visit(context, url);
    const down = relay.counts.down - before.down, up = relay.counts.up - before.up;
    const goal = which === 'first' ? ` (goal: at most 400000; ${down <= 400000 ? 'within' : 'over'})` : '';
    console.log(`${which} visit, ${name}: ${down} bytes received, ${up} sent${goal}`);
  }
  await context.close();
  relay.close();
  server.stop();
}
await browser.close();
