"""Serves on a free port, which it writes into the file "port". A posted form goes into the file "form": its body, then
each name and value as decoded, separated by NULs. The query's "status" is the status of the answer."""

import os
from http.server import BaseHTTPRequestHandler, HTTPServer
from pathlib import Path
from urllib.parse import parse_qsl, urlsplit


def publish(name, text):
    Path("pending").write_bytes(text.encode("latin-1"))
    os.rename("pending", name)


class FormHandler(BaseHTTPRequestHandler):
    def do_POST(self):
        assert self.headers["Content-Type"] == "application/x-www-form-urlencoded"
        body = self.rfile.read(int(self.headers["Content-Length"])).decode("latin-1")
        fields = parse_qsl(body, keep_blank_values=True, strict_parsing=True, encoding="latin-1")
        publish("form", "\0".join([body, *(part for field in fields for part in field)]))
        self.do_GET()

    def do_GET(self):
        self.send_response(int(dict(parse_qsl(urlsplit(self.path).query))["status"]))
        self.send_header("Location", "/form?status=200")
        self.send_header("Content-Length", "0")
        self.end_headers()


server = HTTPServer(("127.0.0.1", 0), FormHandler)
publish("port", str(server.server_port))
server.serve_forever()
