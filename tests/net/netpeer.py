#!/usr/bin/python3
"""Test peers for the net tests: real FTP, HTTP, SMTP and HTTP-proxy servers on loopback,
with the faults a test asks for.

    netpeer.py ftp|http|smtp|proxy|silent [options]

Each server binds a free port on --host (127.0.0.x only), prints "READY <port>" once it
accepts connections, then one "EVENT ..." line per thing a test may check (commands,
logins, stored files and mails; never a password). It stops when its standard input
closes, so it cannot outlive the test that started it.
"""

import argparse
import asyncio
import base64
import ipaddress
import os
import sys
import threading

_print_lock = threading.Lock()


def event(*words):
    with _print_lock:
        print("EVENT", *words, flush=True)


def ready(port):
    with _print_lock:
        print("READY", port, flush=True)


def exit_when_stdin_closes():
    def watch():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()


def loopback(host):
    if not ipaddress.ip_address(host).is_loopback:
        sys.exit("netpeer: only loopback addresses, not " + host)
    return host


def accounts(pairs):
    return dict(pair.split(":", 1) for pair in pairs or [])


# --- FTP -------------------------------------------------------------------------------


def run_ftp(args):
    import logging

    sys.modules["OpenSSL"] = None  # pyftpdlib's FTPS needs it; skipping it halves start-up
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.WARNING)

    uses = {}

    def hits(kind, path):
        """Whether the faults of `kind` ("data", "size", "short") hit this use of the file:
        its name ends with --fault-file (any name without it), and within its first
        --fault-times uses of that kind (all without it)."""
        name = os.path.basename(path)
        if args.fault_file and not name.endswith(args.fault_file):
            return False
        uses[kind, name] = uses.get((kind, name), 0) + 1
        return args.fault_times is None or uses[kind, name] <= args.fault_times

    class FaultFS(AbstractedFS):
        def getsize(self, path):
            size = super().getsize(path)
            return size + args.size_delta if args.size_delta and hits("size", path) else size

    class FaultDTP(DTPHandler):
        def _faulty(self):
            # decided once per transfer, when its file is known
            if not hasattr(self, "_fault") and self.file_obj is not None:
                self._fault = hits("data", self.file_obj.name)
            return getattr(self, "_fault", False)

        def _drop(self):
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()

        def handle_read(self):
            if args.drop_after is not None and self.tot_bytes_received >= args.drop_after \
                    and self._faulty():
                self._drop()
                return
            super().handle_read()

        handle_read_event = handle_read  # the base class binds its own handle_read here

        def send(self, data):
            if args.drop_after is not None and self.tot_bytes_sent >= args.drop_after \
                    and self._faulty():
                self._drop()
                return 0
            return super().send(data)

        def _stalled(self):
            if args.stall_after is None or self.receive \
                    or self.tot_bytes_sent < args.stall_after:
                return False
            self.modify_ioloop_events(0)  # keeps the connection open, sends no more
            return True

        def initiate_send(self):
            if not self._stalled():
                super().initiate_send()

        def writable(self):
            return not self._stalled() and super().writable()

        def close(self):
            if not self._closed and self.receive and self._resp \
                    and self._resp[0].startswith("226") and self._faulty():
                if args.stor_silent:
                    self._resp = ()
                elif args.stor_reply:
                    self._resp = (args.stor_reply, logging.debug)
            super().close()

    class Handler(FTPHandler):
        def handle(self):
            if args.no_greeting:
                self.on_connect()  # accepts the connection, then says nothing
                return
            super().handle()

        def pre_process_command(self, line, cmd, arg):
            event("CMD", cmd, "***" if cmd == "PASS" else (arg or ""))
            if cmd in (args.no_reply_to or []):
                return  # heard, never answered
            return super().pre_process_command(line, cmd, arg)

        def ftp_PASS(self, line):
            self._typed_password = line
            super().ftp_PASS(line)

        def respond(self, resp, logfun=logging.debug):
            # a careless server names the password it was given in its login reply
            if args.echo_password and resp[:3] in ("230", "530") \
                    and hasattr(self, "_typed_password"):
                resp = "%s (password %s)" % (resp, self._typed_password)
            super().respond(resp, logfun)

        def on_connect(self):
            event("CONNECT")

        def on_disconnect(self):
            event("DISCONNECT")

        def on_login(self, username):
            event("LOGIN", username)

        def on_login_failed(self, username, password):
            event("LOGINFAILED", username)

        def on_file_received(self, file):
            if args.short_by and hits("short", file):
                # stored short, yet answered 226 like a whole file
                os.truncate(file, max(0, os.path.getsize(file) - args.short_by))
            event("RECEIVED", os.path.basename(file))
            if args.take_set_on and file.endswith(args.take_set_on):
                # the intake takes the whole set away as its last file arrives
                for name in os.listdir(args.root):
                    os.remove(os.path.join(args.root, name))
                event("TAKEN", os.path.basename(file))

        def on_incomplete_file_received(self, file):
            event("INCOMPLETE", os.path.basename(file))

    authorizer = DummyAuthorizer()
    for user, password in accounts(args.user).items():
        authorizer.add_user(user, password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.abstracted_fs = FaultFS
    Handler.dtp_handler = FaultDTP
    Handler.use_sendfile = False
    Handler.banner = "netpeer ready"
    Handler.auth_failed_timeout = 0  # answer a refused login at once
    server = FTPServer((args.host, args.port), Handler)
    ready(server.address[1])
    server.serve_forever(handle_exit=False)


# --- HTTP ------------------------------------------------------------------------------


def run_http(args):
    import urllib.parse
    from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *unused):
            pass

        def reply(self, status, body, headers=()):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            event("GET", self.path)
            parts = self.path.split("/", 2)
            kind = parts[1] if len(parts) > 1 else ""
            rest = urllib.parse.unquote(parts[2]) if len(parts) > 2 else ""
            if kind == "downloads":
                # the maker's web server: /downloads/version/<name> and /downloads/<name>
                for name in ("User-Agent", "Accept", "Cache-Control"):
                    event("HEADER", name, self.headers.get(name, "-"))
                name = rest[len("version/"):] if rest.startswith("version/") else rest
                status = dict(r.split("=", 1) for r in args.reply or []).get(name)
                path = os.path.join(args.root, name)
                if status and status.startswith("3"):
                    self.reply(int(status), b"moved", [("Location", "/files/" + name)])
                elif status:
                    self.reply(int(status), b"error page " + status.encode())
                elif "/" in name or not os.path.isfile(path):
                    self.reply(404, b"no such file")
                else:
                    with open(path, "rb") as f:
                        self.reply(200, f.read())
            elif kind == "files":
                path = os.path.join(args.root, rest)
                if "/" in rest or not os.path.isfile(path):
                    self.reply(404, b"no such file")
                    return
                with open(path, "rb") as f:
                    self.reply(200, f.read())
            elif kind == "status":
                self.reply(int(rest), b"error page " + rest.encode())
            elif kind == "headers":
                self.reply(200, str(self.headers).encode())
            elif kind == "setcookie":
                self.reply(200, b"ok", [("Set-Cookie", "session=" + rest + "; Path=/")])
            elif kind == "redirect":
                self.reply(302, b"moved", [("Location", "/files/" + rest)])
            elif kind == "unsized":
                # a file sent without Content-Length: its size shows only as it arrives
                path = os.path.join(args.root, rest)
                self.send_response(200)
                self.end_headers()
                with open(path, "rb") as f:
                    self.wfile.write(f.read())
            elif kind in ("short", "stall"):
                # announces a body, then sends part of it and closes, or goes quiet
                self.send_response(200)
                self.send_header("Content-Length", "100000")
                self.end_headers()
                if kind == "short":
                    self.wfile.write(b"x" * 1000)
                else:
                    self.wfile.flush()
                    self.rfile.read()  # until the client gives up and closes
            else:
                self.reply(404, b"unknown")

    server = ThreadingHTTPServer((args.host, 0), Handler)
    server.daemon_threads = True
    ready(server.server_address[1])
    server.serve_forever()


# --- SMTP ------------------------------------------------------------------------------


class SmtpSession:
    def __init__(self, args, reader, writer, tls_context):
        self.args = args
        self.reader = reader
        self.writer = writer
        self.tls_context = tls_context
        self.tls = args.implicit_tls
        self.users = accounts(args.user)
        self.authenticated = False
        self.sender = None
        self.recipients = []

    async def say(self, line):
        self.writer.write(line.encode() + b"\r\n")
        await self.writer.drain()

    async def line(self):
        data = await self.reader.readline()
        if not data:
            raise ConnectionError
        return data.decode("utf-8", "replace").rstrip("\r\n")

    async def run(self):
        await self.say("220 netpeer ESMTP")
        while True:
            text = await self.line()
            verb, _, rest = text.partition(" ")
            verb = verb.upper()
            event("CMD", verb, "***" if verb == "AUTH" else rest)
            handler = getattr(self, "do_" + verb, None)
            if handler is None:
                await self.say("502 Command not implemented")
            elif await handler(rest) == "quit":
                return

    async def do_EHLO(self, rest):
        lines = ["netpeer"]
        if self.tls_context and not self.tls and not self.args.no_starttls:
            lines.append("STARTTLS")
        if self.users and not self.args.no_auth and (self.tls or not self.tls_context):
            lines.append("AUTH PLAIN LOGIN")
        for i, text in enumerate(lines):
            await self.say(("250-" if i + 1 < len(lines) else "250 ") + text)

    async def do_HELO(self, rest):
        await self.say("250 netpeer")

    async def do_NOOP(self, rest):
        await self.say("250 OK")

    async def do_RSET(self, rest):
        self.sender, self.recipients = None, []
        await self.say("250 OK")

    async def do_QUIT(self, rest):
        event("QUIT")
        await self.say("221 Bye")
        return "quit"

    async def do_STARTTLS(self, rest):
        if not self.tls_context or self.tls or self.args.no_starttls:
            await self.say("502 Not available")
            return
        if self.args.refuse_starttls:
            event("STARTTLSREFUSED")
            await self.say("454 TLS not available due to temporary reason")
            return
        await self.say("220 Go ahead")
        await self.writer.start_tls(self.tls_context)
        self.tls = True
        event("STARTTLS")

    async def do_AUTH(self, rest):
        mechanism, _, initial = rest.partition(" ")
        mechanism = mechanism.upper()
        if mechanism == "PLAIN":
            if not initial:
                await self.say("334 ")
                initial = await self.line()
            _, user, password = base64.b64decode(initial).decode().split("\0")
        elif mechanism == "LOGIN":
            if initial:
                user = base64.b64decode(initial).decode()
            else:
                await self.say("334 VXNlcm5hbWU6")
                user = base64.b64decode(await self.line()).decode()
            await self.say("334 UGFzc3dvcmQ6")
            password = base64.b64decode(await self.line()).decode()
        else:
            await self.say("504 Unrecognized authentication type")
            return
        if self.users.get(user) == password and user not in (self.args.refuse_user or []):
            self.authenticated = True
            event("AUTH", user)
            await self.say("235 Authentication successful")
        else:
            event("AUTHFAILED", user)
            await self.say("535 Authentication credentials invalid")

    async def do_MAIL(self, rest):
        if self.users and not self.authenticated:
            await self.say("530 Authentication required")
            return
        self.sender = rest.partition(":")[2].strip().strip("<>")
        self.recipients = []
        event("MAIL", self.sender)
        await self.say("250 OK")

    async def do_RCPT(self, rest):
        address = rest.partition(":")[2].strip().strip("<>")
        if address in (self.args.reject_rcpt or []):
            event("RCPTREFUSED", address)
            await self.say("550 No such user")
            return
        self.recipients.append(address)
        event("RCPT", address)
        await self.say("250 OK")

    async def do_DATA(self, rest):
        if not self.sender or not self.recipients:
            await self.say("503 Bad sequence of commands")
            return
        await self.say("354 End data with <CR><LF>.<CR><LF>")
        lines = []
        while True:
            data = await self.reader.readline()
            if not data:
                raise ConnectionError
            if data in (b".\r\n", b".\n"):
                break
            lines.append(data[1:] if data.startswith(b".") else data)
        if self.args.reject_data:
            event("DATAREFUSED")
            await self.say("554 Message rejected")
            return
        self.store(b"".join(lines))
        await self.say("250 OK queued")

    def store(self, raw):
        import email
        import email.policy

        spool = self.args.spool
        number = len(os.listdir(spool)) + 1
        with open(os.path.join(spool, "msg-%d.eml" % number), "wb") as f:
            f.write(raw)
        message = email.message_from_bytes(raw, policy=email.policy.default)
        event("STORED", number, self.sender, ",".join(self.recipients))
        for name in ("From", "To", "Cc", "Bcc", "Reply-To", "Subject"):
            if message[name] is not None:
                event("HEADER", name, str(message[name]))
        for part in message.walk():
            if part.is_multipart():
                event("PART", part.get_content_type())
                continue
            payload = part.get_payload(decode=True) or b""
            event("PART", part.get_content_type(), part.get_filename() or "-", len(payload),
                  payload.decode("utf-8", "replace").replace("\r\n", "\\n")
                  .replace("\n", "\\n")[:200])


def run_smtp(args):
    import ssl

    tls_context = None
    if args.cert:
        tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls_context.load_cert_chain(args.cert, args.key)

    async def serve(reader, writer):
        event("CONNECT")
        session = SmtpSession(args, reader, writer, tls_context)
        try:
            await session.run()
        except (ConnectionError, ssl.SSLError, asyncio.IncompleteReadError):
            pass
        finally:
            writer.close()

    async def main():
        server = await asyncio.start_server(
            serve, args.host, args.port, ssl=tls_context if args.implicit_tls else None)
        ready(server.sockets[0].getsockname()[1])
        await server.serve_forever()

    asyncio.run(main())


# --- HTTP proxy (CONNECT) and a server that never answers ------------------------------


def run_proxy(args):
    expected = "Basic " + base64.b64encode(args.auth.encode()).decode() if args.auth else None

    async def pipe(reader, writer):
        try:
            while data := await reader.read(65536):
                writer.write(data)
                await writer.drain()
        except ConnectionError:
            pass
        finally:
            writer.close()

    async def serve(reader, writer):
        request = (await reader.readline()).decode().split()
        headers = {}
        while (line := (await reader.readline()).decode().strip()):
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        target = request[1] if len(request) > 1 else ""
        host, _, port = target.rpartition(":")
        if expected and headers.get("proxy-authorization") != expected:
            event("PROXYDENIED", target)
            writer.write(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                         b"Proxy-Authenticate: Basic realm=\"netpeer\"\r\n"
                         b"Content-Length: 0\r\n\r\n")
            await writer.drain()
            writer.close()
            return
        if request[0] != "CONNECT" or not ipaddress.ip_address(host).is_loopback:
            writer.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
            await writer.drain()
            writer.close()
            return
        event("TUNNEL", target)
        upstream_reader, upstream_writer = await asyncio.open_connection(host, int(port))
        writer.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        await writer.drain()
        await asyncio.gather(pipe(reader, upstream_writer), pipe(upstream_reader, writer))

    async def main():
        server = await asyncio.start_server(serve, args.host, 0)
        ready(server.sockets[0].getsockname()[1])
        await server.serve_forever()

    asyncio.run(main())


def run_silent(args):
    async def serve(reader, writer):
        event("CONNECT")
        await reader.read()

    async def main():
        server = await asyncio.start_server(serve, args.host, 0)
        ready(server.sockets[0].getsockname()[1])
        await server.serve_forever()

    asyncio.run(main())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["ftp", "http", "smtp", "proxy", "silent"])
    parser.add_argument("--host", default="127.0.0.1", type=loopback)
    parser.add_argument("--root", help="FTP home and HTTP files folder")
    parser.add_argument("--port", type=int, default=0, help="the FTP or SMTP port; 0: a free one")
    parser.add_argument("--user", action="append", help="NAME:PASSWORD (FTP, SMTP)")
    # FTP faults
    parser.add_argument("--stor-reply", help="the reply after a STOR instead of 226")
    parser.add_argument("--stor-silent", action="store_true", help="no reply after a STOR")
    parser.add_argument("--reply", action="append",
                        help="NAME=STATUS: the web server answers NAME with STATUS")
    parser.add_argument("--size-delta", type=int, default=0, help="added to a SIZE")
    parser.add_argument("--short-by", type=int, help="a stored file loses its last N bytes")
    parser.add_argument("--fault-file",
                        help="the file faults hit only names ending with this (all without it)")
    parser.add_argument("--fault-times", type=int,
                        help="the file faults hit each name N times (every time without it)")
    parser.add_argument("--drop-after", type=int, help="close a data connection after N bytes")
    parser.add_argument("--stall-after", type=int, help="a RETR goes quiet after N bytes")
    parser.add_argument("--echo-password", action="store_true",
                        help="the login replies name the password given")
    parser.add_argument("--no-greeting", action="store_true",
                        help="accept connections and never send the 220 greeting")
    parser.add_argument("--no-reply-to", action="append",
                        help="CMD: the command is received and never answered")
    parser.add_argument("--take-set-on",
                        help="a stored file whose name ends with this empties the folder")
    # SMTP
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit-tls", action="store_true")
    parser.add_argument("--no-starttls", action="store_true")
    parser.add_argument("--refuse-starttls", action="store_true",
                        help="offer STARTTLS, then refuse it with 454")
    parser.add_argument("--no-auth", action="store_true", help="offer no AUTH")
    parser.add_argument("--refuse-user", action="append")
    parser.add_argument("--reject-rcpt", action="append")
    parser.add_argument("--reject-data", action="store_true")
    parser.add_argument("--spool", help="folder for received mails")
    # proxy
    parser.add_argument("--auth", help="NAME:PASSWORD the proxy requires")
    args = parser.parse_args()
    exit_when_stdin_closes()
    {"ftp": run_ftp, "http": run_http, "smtp": run_smtp, "proxy": run_proxy,
     "silent": run_silent}[args.kind](args)


if __name__ == "__main__":
    main()
