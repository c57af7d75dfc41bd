#!/usr/bin/python3
"""Checks of the serve command (tools/serve_site.py) over a real socket on 127.0.0.1.

A small site of its own in a temporary folder, beside a secret file just outside it: each file's
type, the compressed copy a browser's Accept-Encoding asks for (and the file as it is when it asks
for none), 304 for what the browser holds, a folder's index.html, and no path of any spelling that
reaches the secret or anything else outside the folder.
"""

import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import serve_site  # noqa: E402


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.TemporaryDirectory()
        top = cls.top.name
        site = os.path.join(top, "site")
        os.makedirs(os.path.join(site, "sub"))
        with open(os.path.join(top, "secret.txt"), "w") as secret:
            secret.write("secret\n")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "link.txt"))
        cls.files = {
            "index.html": b"<!DOCTYPE html><title>top</title>" * 40,
            "sub/index.html": b"<!DOCTYPE html><title>sub</title>",
            "pelzuny.wasm": b"\0asm\1\0\0\0" + bytes(2000),
            "pelzuny.js": b"var x = 1;\n" * 100,
            "manifest.webmanifest": b'{"name": "Pelzuny"}',
            "pelzuny.png": b"\x89PNG\r\n\x1a\n",
        }
        for name, body in cls.files.items():
            with open(os.path.join(site, name), "wb") as file:
                file.write(body)
        # Copies as the build writes them (a brotli copy only for the wasm: its bytes are a stand-in).
        for name in ("index.html", "pelzuny.wasm", "pelzuny.js"):
            with open(os.path.join(site, name + ".gz"), "wb") as file:
                file.write(gzip.compress(cls.files[name]))
        with open(os.path.join(site, "pelzuny.wasm.br"), "wb") as file:
            file.write(b"brotli stand-in")
        cls.server = serve_site.make_server(site, port=0, quiet=True)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.top.cleanup()

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.putrequest(method, path, skip_accept_encoding=True)
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        connection.endheaders()
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_types(self):
        for path, kind in [("/", "text/html; charset=utf-8"), ("/pelzuny.wasm", "application/wasm"),
                           ("/pelzuny.js", "text/javascript; charset=utf-8"),
                           ("/manifest.webmanifest", "application/manifest+json"), ("/pelzuny.png", "image/png")]:
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)

    def test_encodings(self):
        # [Accept-Encoding, path, the encoding sent, the body sent].
        cases = [
            (None, "/pelzuny.wasm", None, self.files["pelzuny.wasm"]),
            ("gzip", "/pelzuny.wasm", "gzip", gzip.compress(self.files["pelzuny.wasm"])),
            ("gzip, deflate, br", "/pelzuny.wasm", "br", b"brotli stand-in"),
            ("br;q=0, gzip", "/pelzuny.wasm", "gzip", gzip.compress(self.files["pelzuny.wasm"])),
            ("br", "/pelzuny.js", None, self.files["pelzuny.js"]),
            ("gzip, br", "/manifest.webmanifest", None, self.files["manifest.webmanifest"]),
            ("gzip", "/", "gzip", gzip.compress(self.files["index.html"])),
        ]
        for accept, path, encoding, body in cases:
            with self.subTest(accept=accept, path=path):
                response, sent = self.get(path, {"Accept-Encoding": accept} if accept else {})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(gzip.decompress(sent) if encoding == "gzip" else sent,
                                 gzip.decompress(body) if encoding == "gzip" else body)
                self.assertEqual(int(response.getheader("Content-Length")), len(sent))

    def test_not_modified(self):
        response, _ = self.get("/pelzuny.wasm", {"Accept-Encoding": "gzip"})
        tag = response.getheader("ETag")
        again, body = self.get("/pelzuny.wasm", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual((again.status, body), (304, b""))
        # Another encoding is another body, and another tag.
        other, body = self.get("/pelzuny.wasm", {"Accept-Encoding": "br", "If-None-Match": tag})
        self.assertEqual((other.status, body), (200, b"brotli stand-in"))

    def test_folder_index_and_head(self):
        response, body = self.get("/sub/")
        self.assertEqual((response.status, body), (200, self.files["sub/index.html"]))
        response, body = self.get("/sub")
        self.assertEqual((response.status, response.getheader("Location")), (301, "/sub/"))
        response, body = self.get("//sub")
        self.assertEqual((response.status, response.getheader("Location")), (301, "/sub/"))
        response, body = self.get("/pelzuny.js", method="HEAD")
        self.assertEqual((response.status, body), (200, b""))
        self.assertEqual(int(response.getheader("Content-Length")), len(self.files["pelzuny.js"]))

    def test_nothing_outside_the_folder(self):
        for path in ["/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt",
                     "/..%5csecret.txt", "//../secret.txt", "/link.txt", "/missing.txt", "/secret.txt%00.html",
                     "/" + os.path.join(self.top.name, "secret.txt").lstrip("/")]:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"secret", body)

    def test_listens_on_loopback_unless_told(self):
        server = serve_site.make_server(self.server.root, port=0, quiet=True)
        try:
            self.assertEqual(server.server_address[0], "127.0.0.1")
        finally:
            server.server_close()


if __name__ == "__main__":
    unittest.main()
