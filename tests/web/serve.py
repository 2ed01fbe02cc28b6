#!/usr/bin/env python3
"""Serves one folder over HTTP on 127.0.0.1, for the web page and its tests.

usage: serve.py FOLDER [--port N] [--query TEXT]
Port 0 (the default) takes a free one. Prints "serving http://127.0.0.1:PORT/" once it
listens (with ?TEXT after it when a query is given), then serves until stopped. Only files
inside FOLDER are served.
"""
import argparse
import functools
import http.server
import sys
import urllib.parse


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        # Always the files as they are now: a rebuilt page is never mixed with an old one.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serves one folder on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--query", default="", help="the game's argument, for the address shown")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler) as server:
        query = "?" + urllib.parse.quote(options.query, safe="/&") if options.query else ""
        address = f"http://127.0.0.1:{server.server_address[1]}/{query}"
        print(f"serving {address} (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
