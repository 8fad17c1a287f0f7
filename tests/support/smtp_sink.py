#!/usr/bin/python3
"""A local SMTP server for the tests: listens on 127.0.0.1, writes each message
it receives into FOLDER (N.eml, with N.env holding the sender, the recipients
and the user that authenticated), and stops when its standard input closes.

    smtp_sink.py FOLDER PORT_FILE [USER PASSWORD]

The port it chose is written into PORT_FILE once it accepts connections. With
USER and PASSWORD it offers AUTH (also without TLS: it listens on the loopback
only) and refuses other credentials.
"""
import logging
import os
import socket
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        user = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else ""
        with open(base + ".env", "w") as f:
            f.write("from " + envelope.mail_from + "\n")
            for rcpt in envelope.rcpt_tos:
                f.write("to " + rcpt + "\n")
            f.write("user " + user + "\n")
        return "250 OK"


class Checker:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == self.user
              and auth_data.password == self.password)
        if not ok:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=True, auth_data=auth_data)


def main():
    # AUTH without TLS is meant here (the loopback): no warning about it.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    folder, port_file = sys.argv[1], sys.argv[2]
    auth = {}
    if len(sys.argv) > 4:
        auth = dict(authenticator=Checker(sys.argv[3], sys.argv[4]), auth_require_tls=False,
                    auth_required=True)
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    controller = Controller(Sink(folder), hostname="127.0.0.1", port=port, ready_timeout=30, **auth)
    controller.start()
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(port_file + ".tmp", port_file)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
