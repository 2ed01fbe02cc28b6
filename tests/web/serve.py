#!/usr/bin/env python3
"""Serves one folder over HTTP on 127.0.0.1, for the web page and its tests.

usage: serve.py FOLDER [--port N] [--query TEXT] [--until-stdin-ends]
Port 0 (the default) takes a free one. Prints "serving http://127.0.0.1:PORT/" once it
listens (with ?TEXT after it when a query is given), then serves until Ctrl+C, SIGTERM or
SIGHUP, or with --until-stdin-ends until its standard input ends: a program that starts it
with a pipe there never leaves it running, however that program ends. Only files inside
FOLDER are served.
"""
import argparse
import functools
import signal
import http.server
import os
import sys
import threading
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


class PageServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A page that closed while a file was on its way is no fault of the server.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Stop(Exception):
    pass


def stop(signum, frame):
    # Whatever the starter left this signal's handling at (an ignored SIGTERM is inherited).
    raise Stop


def stop_when_stdin_ends(server):
    def watch():
        # os.read, not sys.stdin: a buffered reader's lock held here would stall the exit.
        while os.read(sys.stdin.fileno(), 65536):
            pass
        server.shutdown()

    threading.Thread(target=watch, daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description="Serves one folder on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--query", default="", help="the game's argument, for the address shown")
    parser.add_argument("--until-stdin-ends", action="store_true",
                        help="stop once standard input reaches its end")
    options = parser.parse_args()
    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, stop)
    handler = functools.partial(PageHandler, directory=options.folder)
    try:
        with PageServer(("127.0.0.1", options.port), handler) as server:
            query = "?" + urllib.parse.quote(options.query, safe="/&") if options.query else ""
            address = f"http://127.0.0.1:{server.server_address[1]}/{query}"
            print(f"serving {address} (Ctrl+C stops)", flush=True)
            if options.until_stdin_ends:
                stop_when_stdin_ends(server)
            server.serve_forever()
    except (Stop, KeyboardInterrupt):
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
