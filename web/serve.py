#!/usr/bin/env python3
"""serve.py -- serves the built page on this machine: serve.py FOLDER [PORT].

Any static web server will do; this one only makes sure the wasm goes out as application/wasm
(which the browser needs to compile it while it downloads), listens on localhost only, and
says where once it listens (port 0 picks a free one), so a test can start it.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass  # quiet: a page load is some dozen requests


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8050
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Serving {folder} at http://localhost:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
