// A static server of the site on 127.0.0.1 for the browser checks: each check starts its own and stops it.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {constants, gzipSync} from 'node:zlib';

// What a static host must send for each of the site's files; .wasm as application/wasm above all.
export const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves folder on a free port of 127.0.0.1 until close(). Returns {url, close}. A path of the
// site can be answered otherwise for a check of bad delivery: override(path) returns
// {status, type, headers, body}, {drop: true} to break the connection without an answer, or
// nothing. With {gzip: true} a file of text or code goes gzip-compressed
// (best compression, as a host sends files compressed ahead; a PNG is compressed already) to a
// request that accepts gzip, as Content-Encoding: gzip; the start-up measurement counts the
// bytes a page takes so.
export async function serveSite(folder, override = () => null, {gzip = false} = {}) {
  const root = normalize(folder);
  // Each file's compressed body, made once for the bytes it holds.
  const compressed = new Map();
  const gzipped = (file, body) => {
    const known = compressed.get(file);
    if (known && known.body.equals(body)) return known.packed;
    const packed = gzipSync(body, {level: constants.Z_BEST_COMPRESSION});
    compressed.set(file, {body, packed});
    return packed;
  };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const answer = override(path);
    if (answer?.drop) {
      request.socket.destroy();
      return;
    }
    if (answer) {
      response.writeHead(answer.status, {'Content-Type': answer.type || 'text/plain', ...answer.headers});
      response.end(answer.body || '');
      return;
    }
    // A folder's address is its page, as at the site's top (a copy of the site in a sub-folder).
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      const headers = {
        'Content-Type': contentTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      };
      const packs = gzip && extname(file) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      if (!packs) {
        response.writeHead(200, headers);
        response.end(body);
        return;
      }
      response.writeHead(200, {...headers, 'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'});
      response.end(gzipped(file, body));
    } catch {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const {port} = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}
