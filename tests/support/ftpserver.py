#!/usr/bin/env python3
"""The private FTP server of the test command: the read-only mirror of a
test scans share.

    ftpserver.py SHARE_FOLDER ACCOUNT_FILE

Listens on 127.0.0.1 on a free port (passive data ports on the loopback
too), with one generated account that may list and read SHARE_FOLDER and
nothing else. Prints the port, and writes "port user password" to
ACCOUNT_FILE (readable by its owner only) once it listens; then serves until
it is stopped.
"""
import logging
import os
import secrets
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    share, account_file = sys.argv[1], sys.argv[2]
    user = "mirror" + secrets.token_hex(4)
    password = secrets.token_urlsafe(18)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, share, perm="elr")  # list and read only

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    tmp = account_file + ".new"
    fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write("%d %s %s\n" % (port, user, password))
    os.replace(tmp, account_file)
    print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
