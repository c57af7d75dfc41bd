#!/usr/bin/python3
"""Serves the browser build's site (build-web/site/) over HTTP, as a static host should.

    /usr/bin/python3 tools/serve_site.py [--bind 127.0.0.1] [--port 8000] [DIRECTORY]

Python's standard library only.  Listens on 127.0.0.1 unless told another address (--bind
0.0.0.0 shows the site to the network), on port 8000 unless told another (0: a free one), and
prints the address to open.  Each file goes with its type (application/wasm for the program,
text/javascript, application/manifest+json for the manifest) and, to a browser that accepts it
(Accept-Encoding), as the copy the build compressed beside it: NAME.br (brotli) before NAME.gz
(gzip), with Content-Encoding and Vary: Accept-Encoding; a file without a copy goes as it is.
A folder's address is its index.html (one named without its slash is sent to it with the slash).  Nothing outside the folder is ever sent: a path that
leads out of it (.., an absolute path, a link to elsewhere) is answered 404, like a file that
is not there.  Responses carry an ETag and Cache-Control: no-cache, so that the browser asks
again each time and is answered 304 Not Modified for what it holds already.
"""

import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".txt": "text/plain; charset=utf-8",
}

# The compressed copies, in the order they are preferred, by their Content-Encoding.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for item in (header or "").split(","):
        name, _, parameters = item.strip().partition(";")
        quality = parameters.strip()
        if quality.startswith("q="):
            try:
                if float(quality[2:]) == 0:
                    continue
            except ValueError:
                continue
        if name:
            allowed.add(name.strip().lower())
    return allowed


def site_file(root, url_path):
    """The file under root for a request's path, or None when there is none or it is outside."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
    if "\0" in path or "\\" in path:
        return None
    parts = [part for part in path.split("/") if part not in ("", ".")]
    if ".." in parts:
        return None
    candidate = os.path.join(root, *parts)
    if path.endswith("/") or os.path.isdir(candidate):
        candidate = os.path.join(candidate, "index.html")
    real = os.path.realpath(candidate)
    if os.path.commonpath([real, root]) != root or not os.path.isfile(real):
        return None
    return real


class SiteHandler(http.server.BaseHTTPRequestHandler):
    """Answers GET and HEAD with the site's files; the folder is the server's root."""

    server_version = "PelzunySite"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        root = self.server.root
        file = site_file(root, self.path)
        if file is None:
            return self.refuse(404, "not found")
        path = urllib.parse.urlsplit(self.path).path
        if os.path.basename(file) == "index.html" and not path.endswith(("/", "index.html")):
            # A folder named without its slash: its page's relative paths need the slash. The
            # address is rebuilt from its parts, so that it never names another host (//host).
            parts = [part for part in urllib.parse.unquote(path).split("/") if part not in ("", ".")]
            return self.moved("/" + "".join(urllib.parse.quote(part) + "/" for part in parts))
        kind = TYPES.get(os.path.splitext(file)[1], "application/octet-stream")
        sent, encoding = file, None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(file + suffix):
                sent, encoding = file + suffix, name
                break
        status = os.stat(sent)
        tag = '"%s"' % hashlib.sha256(
            ("%s:%d:%d" % (os.path.basename(sent), status.st_size, status.st_mtime_ns)).encode()).hexdigest()[:24]
        fresh = tag in [value.strip() for value in (self.headers.get("If-None-Match") or "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Content-Type", kind)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(status.st_mtime, usegmt=True))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", "0" if fresh else str(status.st_size))
        self.end_headers()
        if send_body and not fresh:
            with open(sent, "rb") as body:
                self.wfile.write(body.read())

    def moved(self, location):
        self.send_response(301)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def refuse(self, code, text):
        body = (text + "\n").encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def make_server(directory, bind="127.0.0.1", port=8000, quiet=False):
    """A server of directory on bind:port (0: a free port), not yet serving."""
    server = http.server.ThreadingHTTPServer((bind, port), SiteHandler)
    server.root = os.path.realpath(directory)
    server.quiet = quiet
    return server


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves the browser build's site over HTTP.")
    parser.add_argument("directory", nargs="?", default=os.path.join(here, "..", "build-web", "site"))
    parser.add_argument("--bind", default="127.0.0.1", help="the address to listen on (127.0.0.1)")
    parser.add_argument("--port", type=int, default=8000, help="the port (8000; 0 for a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line for each request")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.directory, "index.html")):
        sys.exit("%s has no index.html: build the site first (cmake --build --preset web)" % arguments.directory)
    server = make_server(arguments.directory, arguments.bind, arguments.port, arguments.quiet)
    host, port = server.server_address[:2]
    print("Serving %s at http://%s:%d/ (Ctrl+C stops)" % (server.root, host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
