#!/usr/bin/env python3
"""A database server that speaks the server's side of the handshake and asks
every client for one authentication method: what a client hands to a server,
or to whoever poses as one, is written down.

    authserver.py RECEIVED_FILE KEYS_DIR METHOD [--greeting NAME] [--tls] [--socket PATH]

Listens on 127.0.0.1 on a free port and prints the port once it listens;
with --socket, on that unix socket instead (as a relay to a server elsewhere
would), and prints 0.

For each connection the greeting names NAME (mysql_native_password, as an
honest MariaDB server's does, unless told) and offers TLS with --tls; once
the client has answered it, the server asks it to switch to METHOD, one of
mysql_native_password, client_ed25519, mysql_clear_password, dialog,
sha256_password, caching_sha2_password, and goes through that method as a
server of it would (caching_sha2_password's full authentication; the RSA key
of its own for sha256_password and caching_sha2_password without TLS, the
password it encrypts taken out again). Whatever comes, it then accepts the
login, answers SET and DO statements (and a ping) with OK and every other
command with an error: it holds no tables.

RECEIVED_FILE gets every byte received (inside TLS: as decrypted), flushed
at once, one line "connection N" before each connection's bytes, and a line
"recovered " followed by what an RSA-encrypted answer decrypts to.

KEYS_DIR holds the server's RSA key and, with --tls, its certificates, made
there when missing: ca.pem (the CA that signed server.pem, for 127.0.0.1),
server.pem, server-key.pem, and other-ca.pem, a CA that signed nothing.
"""
import os
import socket
import ssl
import struct
import subprocess
import sys
import threading

# CLIENT_LONG_PASSWORD, FOUND_ROWS, LONG_FLAG, CONNECT_WITH_DB, PROTOCOL_41,
# TRANSACTIONS, SECURE_CONNECTION, MULTI_RESULTS, PLUGIN_AUTH.
CAPABILITIES = 0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x2000 | 0x8000 | 0x20000 | 0x80000
CLIENT_SSL = 0x800

OK = b"\x00\x00\x00\x02\x00\x00\x00"
ERROR = b"\xff" + struct.pack("<H", 1146) + b"#42S02" + b"This server holds no tables"


def openssl(*args, data=None, folder=None):
    return subprocess.run(["openssl", *args], input=data, cwd=folder, capture_output=True, check=True).stdout


def make_keys(folder, tls):
    os.makedirs(folder, exist_ok=True)
    if not os.path.exists(os.path.join(folder, "rsa.pem")):
        openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", "rsa.pem", folder=folder)
        openssl("pkey", "-in", "rsa.pem", "-pubout", "-out", "rsa-public.pem", folder=folder)
    if tls and not os.path.exists(os.path.join(folder, "server.pem")):
        for ca in ("ca", "other-ca"):
            openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                    "/CN=Brannock fake server " + ca, "-keyout", ca + "-key.pem", "-out", ca + ".pem", folder=folder)
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server-key.pem",
                "-out", "server.csr", folder=folder)
        with open(os.path.join(folder, "server.ext"), "w") as f:
            f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
        openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca-key.pem", "-CAcreateserial",
                "-days", "2", "-extfile", "server.ext", "-out", "server.pem", folder=folder)
        for left in ("server.csr", "server.ext", "ca.srl"):
            os.remove(os.path.join(folder, left))


def packet(seq, payload):
    return struct.pack("<I", len(payload))[:3] + bytes([seq & 0xFF]) + payload


def scramble(n=20):
    return os.urandom(n).replace(b"\0", b"x")


def greeting(name, challenge, tls):
    caps = CAPABILITIES | (CLIENT_SSL if tls else 0)
    return (b"\x0a" + b"10.11.0-fake\0" + struct.pack("<I", 7) + challenge[:8] + b"\0"
            + struct.pack("<H", caps & 0xFFFF) + b"\x2d" + struct.pack("<H", 0x0002)
            + struct.pack("<H", caps >> 16) + bytes([21]) + b"\0" * 10 + challenge[8:] + b"\0"
            + name + b"\0")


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


class Link:
    """One client's connection: packets in and out, every byte received recorded."""

    def __init__(self, conn, recorder):
        self.conn = conn
        self.recorder = recorder
        self.seq = 0

    def read(self):
        head = self.exactly(4)
        length = head[0] | head[1] << 8 | head[2] << 16
        self.seq = head[3]
        return self.exactly(length)

    def exactly(self, n):
        data = b""
        while len(data) < n:
            chunk = self.conn.recv(n - len(data))
            if not chunk:
                raise EOFError
            self.recorder.write(chunk)
            data += chunk
        return data

    def send(self, payload):
        self.seq = (self.seq + 1) & 0xFF
        self.conn.sendall(packet(self.seq, payload))


def decrypt(keys, data, challenge):
    """What an RSA-encrypted password answer holds: the password (and its NUL) XOR the challenge."""
    for padding in ("oaep", "pkcs1"):
        try:
            plain = openssl("pkeyutl", "-decrypt", "-inkey", os.path.join(keys, "rsa.pem"), "-pkeyopt",
                            "rsa_padding_mode:" + padding, data=data)
        except subprocess.CalledProcessError:
            continue
        return bytes(b ^ challenge[i % len(challenge)] for i, b in enumerate(plain))
    return b""


def public_key(keys):
    with open(os.path.join(keys, "rsa-public.pem"), "rb") as f:
        return f.read()


def authenticate(link, method, keys, recorder):
    """Asks for method and goes through it; returns once the client has given its last answer."""
    challenge = scramble()
    name = method.encode()
    if method == "dialog":
        # A password question, the last one.
        link.send(b"\xfe" + name + b"\0" + b"\x05Password: ")
        link.read()
        return
    # ed25519's nonce is 32 bytes; every other method's challenge 20 and a NUL.
    link.send(b"\xfe" + name + b"\0" + (scramble(32) if method == "client_ed25519" else challenge + b"\0"))
    answer = link.read()
    if method == "caching_sha2_password":
        # Not in the cache: the full authentication.
        link.send(b"\x01\x04")
        answer = link.read()
    if method in ("sha256_password", "caching_sha2_password") and answer in (b"\x01", b"\x02"):
        link.send(b"\x01" + public_key(keys))
        recorder.write(b"\nrecovered " + decrypt(keys, link.read(), challenge) + b"\n")


def serve(conn, recorder, method, greeting_name, tls, keys):
    try:
        with conn:
            recorder.start()
            link = Link(conn, recorder)
            link.conn.sendall(packet(0, greeting(greeting_name, scramble(), tls)))
            answer = link.read()
            caps = struct.unpack("<I", answer[:4])[0] if len(answer) >= 4 else 0
            if tls and caps & CLIENT_SSL and len(answer) == 32:
                context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
                context.load_cert_chain(os.path.join(keys, "server.pem"), os.path.join(keys, "server-key.pem"))
                link.conn = context.wrap_socket(conn, server_side=True)
                link.read()
            authenticate(link, method, keys, recorder)
            link.send(OK)
            while True:
                command = link.read()
                if command[:1] == b"\x01":
                    return
                link.seq = 0
                # It holds no tables: only what needs none succeeds.
                statement = command[1:].lstrip().upper() if command[:1] == b"\x03" else b""
                link.send(OK if statement.startswith((b"SET ", b"DO ")) or command[:1] == b"\x0e" else ERROR)
    except (EOFError, OSError, ssl.SSLError):
        pass


def main():
    args = sys.argv[1:]
    received, keys, method = args[0], args[1], args[2]
    greeting_name = b"mysql_native_password"
    tls = False
    socket_path = None
    rest = args[3:]
    while rest:
        option = rest.pop(0)
        if option == "--greeting":
            greeting_name = rest.pop(0).encode()
        elif option == "--tls":
            tls = True
        elif option == "--socket":
            socket_path = rest.pop(0)
        else:
            sys.exit("authserver.py: unknown option " + option)
    make_keys(keys, tls)
    recorder = Recorder(received)
    if socket_path:
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(socket_path)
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
        threading.Thread(target=serve, args=(conn, recorder, method, greeting_name, tls, keys), daemon=True).start()


if __name__ == "__main__":
    main()
