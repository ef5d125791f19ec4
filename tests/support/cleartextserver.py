#!/usr/bin/env python3
"""A database server that offers no TLS and asks every client for its
password in clear text: it speaks the server's side of the handshake and
nothing more, to show what a client hands to such a server.

    cleartextserver.py RECEIVED_FILE GREETING [UNIX_SOCKET]

Listens on 127.0.0.1 on a free port and prints the port once it listens;
with UNIX_SOCKET, on that unix socket instead (as a relay to a server
elsewhere would), and prints 0.
For each connection: the greeting offers no TLS and names GREETING as its
method (mysql_clear_password, or mysql_native_password, as an honest server
would before it switches); whatever the client answers, the server asks it
to switch to mysql_clear_password, and accepts whatever comes next. Every byte received
is appended to RECEIVED_FILE (flushed at once), and one line
"connection N" goes before each connection's bytes. Serves until stopped.
"""
import os
import socket
import struct
import sys
import threading

CLEAR = b"mysql_clear_password"

# CLIENT_LONG_PASSWORD, FOUND_ROWS, LONG_FLAG, CONNECT_WITH_DB, PROTOCOL_41,
# TRANSACTIONS, SECURE_CONNECTION, MULTI_RESULTS, PLUGIN_AUTH: no CLIENT_SSL.
CAPABILITIES = 0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x20000 | 0x80000


def packet(seq, payload):
    return struct.pack("<I", len(payload))[:3] + bytes([seq & 0xFF]) + payload


def greeting(method):
    scramble = os.urandom(20).replace(b"\0", b"x")
    return (b"\x0a" + b"10.11.0-cleartext\0" + struct.pack("<I", 7) + scramble[:8] + b"\0"
            + struct.pack("<H", CAPABILITIES & 0xFFFF) + b"\x2d" + struct.pack("<H", 0x0002)
            + struct.pack("<H", CAPABILITIES >> 16) + bytes([21]) + b"\0" * 10 + scramble[8:] + b"\0"
            + method + b"\0")


OK = b"\x00\x00\x00\x02\x00\x00\x00"


class Recorder:
    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.count = 0

    def start(self):
        with self.lock:
            self.count += 1
            self.write(b"connection %d\n" % self.count)

    def write(self, data):
        with open(self.path, "ab") as f:
            f.write(data)


def read_packet(conn, recorder):
    head = b""
    while len(head) < 4:
        chunk = conn.recv(4 - len(head))
        if not chunk:
            return None, None
        recorder.write(chunk)
        head += chunk
    length = head[0] | head[1] << 8 | head[2] << 16
    body = b""
    while len(body) < length:
        chunk = conn.recv(length - len(body))
        if not chunk:
            return None, None
        recorder.write(chunk)
        body += chunk
    return head[3], body


def serve(conn, recorder, method):
    with conn:
        recorder.start()
        conn.sendall(packet(0, greeting(method)))
        seq, _ = read_packet(conn, recorder)
        if seq is None:
            return
        conn.sendall(packet(seq + 1, b"\xfe" + CLEAR + b"\0" + os.urandom(20).replace(b"\0", b"x") + b"\0"))
        seq, _ = read_packet(conn, recorder)
        if seq is None:
            return
        conn.sendall(packet(seq + 1, OK))
        while read_packet(conn, recorder)[0] is not None:
            pass


def main():
    recorder = Recorder(sys.argv[1])
    method = sys.argv[2].encode()
    if len(sys.argv) > 3:
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(sys.argv[3])
        port = 0
    else:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", 0))
        port = listener.getsockname()[1]
    listener.listen(8)
    print(port, flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, recorder, method), daemon=True).start()


if __name__ == "__main__":
    main()
