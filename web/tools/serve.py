#!/usr/bin/python3
"""Serves the built page on 127.0.0.1 only: serve.py FOLDER [PORT].

Every answer carries the page's own Content-Security-Policy (read from its index.html, so that it
is written once), which also binds the worker: a worker's policy comes from its own response.
Only the page's own files are served: nothing a symbolic link leads to outside the folder, and
no listing of a folder (anything else is 404). Port 0 picks a free port; the first line printed is
the page's address.
"""
import functools
import http
import http.server
import pathlib
import re
import sys


def page_policy(folder):
    html = (folder / "index.html").read_text(encoding="utf-8")
    match = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', html)
    return match.group(1)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".json": "application/json",
    }

    def __init__(self, *args, policy, **kwargs):
        self.policy = policy
        super().__init__(*args, **kwargs)

    def translate_path(self, path):
        # A name that resolves outside the folder (through a link or otherwise) names no file of
        # the page; an empty path makes the server answer 404.
        translated = pathlib.Path(super().translate_path(path))
        root = pathlib.Path(self.directory).resolve()
        resolved = translated.resolve()
        if resolved != root and root not in resolved.parents:
            return ""
        return str(translated)

    def list_directory(self, path):
        self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
        return None

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    folder = pathlib.Path(sys.argv[1]).resolve()
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(PageHandler, directory=str(folder), policy=page_policy(folder))
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
