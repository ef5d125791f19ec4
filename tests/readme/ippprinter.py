#!/usr/bin/env python3
"""A page printer that speaks IPP Everywhere, as far as a queue is made of it.

It answers Get-Printer-Attributes on http://HOST:PORT/ipp/print with what
`lpadmin -m everywhere` reads to make the queue's model (PDF and PWG raster
at 300 dpi, A4 and Letter), and refuses every other operation: docs/site.md's
page printer, for tests/readme/realserver.sh, where no real one answers.

    ippprinter.py HOST PORT READY-FILE   (READY-FILE is written once it listens)
"""
import http.server
import struct
import sys

# Value tags (RFC 8010).
INTEGER, BOOLEAN, ENUM = 0x21, 0x22, 0x23
RESOLUTION = 0x32
TEXT, NAME, KEYWORD, URI, CHARSET, LANGUAGE, MIME = 0x41, 0x42, 0x44, 0x45, 0x47, 0x48, 0x49


def attribute(tag, name, *values):
    out = b""
    for i, value in enumerate(values):
        if tag in (INTEGER, ENUM):
            data = struct.pack(">i", value)
        elif tag == BOOLEAN:
            data = bytes([1 if value else 0])
        elif tag == RESOLUTION:
            data = struct.pack(">iib", value, value, 3)  # dots per inch
        else:
            data = value.encode()
        label = name.encode() if i == 0 else b""
        out += struct.pack(">bh", tag, len(label)) + label + struct.pack(">h", len(data)) + data
    return out


def printer(uri):
    return b"".join([
        attribute(URI, "printer-uri-supported", uri),
        attribute(KEYWORD, "uri-security-supported", "none"),
        attribute(KEYWORD, "uri-authentication-supported", "none"),
        attribute(NAME, "printer-name", "PagePrinter"),
        attribute(TEXT, "printer-make-and-model", "Office Page Printer"),
        attribute(ENUM, "printer-state", 3),
        attribute(KEYWORD, "printer-state-reasons", "none"),
        attribute(BOOLEAN, "printer-is-accepting-jobs", True),
        attribute(KEYWORD, "ipp-versions-supported", "1.1", "2.0"),
        attribute(ENUM, "operations-supported", 0x02, 0x04, 0x08, 0x09, 0x0A, 0x0B),
        attribute(CHARSET, "charset-supported", "utf-8"),
        attribute(CHARSET, "charset-configured", "utf-8"),
        attribute(LANGUAGE, "natural-language-configured", "en"),
        attribute(LANGUAGE, "generated-natural-language-supported", "en"),
        attribute(MIME, "document-format-supported", "application/pdf", "image/pwg-raster"),
        attribute(MIME, "document-format-default", "application/pdf"),
        attribute(RESOLUTION, "pwg-raster-document-resolution-supported", 300),
        attribute(KEYWORD, "pwg-raster-document-type-supported", "sgray_8", "srgb_8"),
        attribute(KEYWORD, "pwg-raster-document-sheet-back", "normal"),
        attribute(RESOLUTION, "printer-resolution-supported", 300),
        attribute(RESOLUTION, "printer-resolution-default", 300),
        attribute(KEYWORD, "media-supported", "iso_a4_210x297mm", "na_letter_8.5x11in"),
        attribute(KEYWORD, "media-default", "iso_a4_210x297mm"),
        attribute(KEYWORD, "media-ready", "iso_a4_210x297mm"),
        attribute(BOOLEAN, "color-supported", False),
        attribute(KEYWORD, "sides-supported", "one-sided"),
        attribute(KEYWORD, "sides-default", "one-sided"),
        attribute(ENUM, "print-quality-supported", 4),
        attribute(ENUM, "print-quality-default", 4),
        attribute(KEYWORD, "print-color-mode-supported", "monochrome"),
        attribute(KEYWORD, "print-color-mode-default", "monochrome"),
        attribute(INTEGER, "copies-default", 1),
        attribute(KEYWORD, "output-bin-supported", "face-down"),
        attribute(KEYWORD, "output-bin-default", "face-down"),
    ])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        operation, request_id = struct.unpack(">hi", body[2:8])
        uri = "ipp://%s/ipp/print" % self.headers.get("Host", "localhost")
        status = 0x0000 if operation == 0x0B else 0x0501  # Get-Printer-Attributes, else not supported
        answer = struct.pack(">bbhi", 2, 0, status, request_id) + b"\x01"
        answer += attribute(CHARSET, "attributes-charset", "utf-8")
        answer += attribute(LANGUAGE, "attributes-natural-language", "en")
        if status == 0:
            answer += b"\x04" + printer(uri)
        answer += b"\x03"
        self.send_response(200)
        self.send_header("Content-Type", "application/ipp")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


def main():
    host, port, ready = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    server = http.server.HTTPServer((host, port), Handler)
    with open(ready, "w") as f:
        f.write("listening\n")
    server.serve_forever()


if __name__ == "__main__":
    main()
