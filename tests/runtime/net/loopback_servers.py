#!/usr/bin/env python3
"""Loopback servers for the transfer object tests.

    loopback_servers.py ftp ROOT LOG [--tls] [--slow] [--no-mlsd]
    loopback_servers.py http ROOT LOG [--tls]

Binds a free port on 127.0.0.1, prints "PORT <n>" and serves until killed.
The FTP server knows one user, "rep" with the password "s3cret-Pw", whose
home is ROOT; every command it receives is written to LOG (one verb a line)
so that tests can tell passive from active transfers and see what was sent.
--slow limits transfers to 64 KB a second; --tls offers TLS with a
self-signed certificate made on the spot beside LOG; --no-mlsd answers MLSD as an old
server does ("500 Command not understood"). The HTTP server serves:
  GET  /files/<name>   the file from ROOT
  GET  /slow/<name>    the same, 64 KB a second
  GET  /status/<n>     status n with the body "status <n>"
  GET  /silent         never answers
  POST /echo           the request parsed by Python's own email and urllib
                       parsers, answered as JSON
"""
import hashlib
import json
import os
import ssl
import subprocess
import sys
import time
import urllib.parse
from email import policy
from email.parser import BytesParser
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

USER = "rep"
PASSWORD = "s3cret-Pw"
SLOW_RATE = 64 * 1024


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
         "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def announce(port):
    print("PORT %d" % port, flush=True)


def serve_ftp(root, log_path, tls, slow, no_mlsd):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer

    base = FTPHandler
    if tls:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
    log = open(log_path, "a", buffering=1)

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            log.write(cmd + "\n")
            return super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(USER, PASSWORD, root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.banner = "kwanta test server"
    if no_mlsd:
        Handler.proto_cmds = {k: v for k, v in base.proto_cmds.items() if k != "MLSD"}
    if tls:
        Handler.certfile, Handler.keyfile = make_certificate(os.path.dirname(log_path))
    if slow:
        dtp = ThrottledDTPHandler
        dtp.read_limit = SLOW_RATE
        dtp.write_limit = SLOW_RATE
        Handler.dtp_handler = dtp
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    announce(server.address[1])
    server.serve_forever()


def parse_post(content_type, body):
    if content_type.startswith("multipart/form-data"):
        message = BytesParser(policy=policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
        fields, files = {}, {}
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition")
            data = part.get_payload(decode=True)
            filename = part.get_filename()
            if filename is None:
                fields[name] = data.decode("latin-1")
            else:
                files[name] = {"filename": filename, "size": len(data),
                               "sha256": hashlib.sha256(data).hexdigest()}
        return {"kind": "multipart", "fields": fields, "files": files}
    pairs = urllib.parse.parse_qsl(body.decode("ascii"), keep_blank_values=True, encoding="latin-1")
    return {"kind": "form", "fields": dict(pairs), "files": {}}


def serve_http(root, log_path, tls):
    log = open(log_path, "a", buffering=1)

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, status, body, content_type="application/octet-stream"):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            log.write("GET " + self.path + "\n")
            if self.path == "/silent":
                time.sleep(3600)
                return
            if self.path.startswith("/status/"):
                code = int(self.path.rsplit("/", 1)[1])
                return self.answer(code, ("status %d" % code).encode())
            for prefix, rate in (("/files/", None), ("/slow/", SLOW_RATE)):
                if self.path.startswith(prefix):
                    name = urllib.parse.unquote(self.path[len(prefix):])
                    path = os.path.join(root, name)
                    if not os.path.isfile(path):
                        return self.answer(404, b"missing")
                    data = open(path, "rb").read()
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(data)))
                    self.end_headers()
                    step = rate // 10 if rate else len(data) or 1
                    for at in range(0, len(data), step):
                        self.wfile.write(data[at:at + step])
                        self.wfile.flush()
                        if rate:
                            time.sleep(0.1)
                    return
            self.answer(404, b"missing")

        def do_POST(self):
            log.write("POST " + self.path + "\n")
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            if self.path != "/echo":
                return self.answer(404, b"missing")
            parsed = parse_post(self.headers.get("Content-Type", ""), body)
            self.answer(200, json.dumps(parsed).encode(), "application/json")

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if tls:
        cert, key = make_certificate(os.path.dirname(log_path))
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    announce(server.server_address[1])
    server.serve_forever()


def main():
    mode, root, log_path = sys.argv[1:4]
    flags = sys.argv[4:]
    if mode == "ftp":
        serve_ftp(root, log_path, "--tls" in flags, "--slow" in flags, "--no-mlsd" in flags)
    elif mode == "http":
        serve_http(root, log_path, "--tls" in flags)
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
