#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 as a player's browser gets it: each file from its brotli
(.br) or gzip (.gz) copy, made when the site was built, when the browser accepts that encoding;
a file compressed in its own format (a font, a PNG) always as it is.

    scripts/serve_site.py SITE_DIR [PORT]

PORT 0 (the default) takes a free port. The server says "port N" on its first line of output,
then one line a request on standard error: method, path, status, encoding and bytes sent
(head and body).
Only the site's own files are served: a path that leads outside SITE_DIR, to a hidden file or to
anything but a regular file is refused, and so is a compressed copy that is not one of the site's
own files (then the file itself is sent). A request line that cannot be read is answered 400, and
a connection that says nothing for IDLE_SECONDS is closed."""

import http.server
import os
import posixpath
import stat
import sys
import urllib.parse

CONTENT_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
}
# Files compressed in their own format, which another compression would only make larger.
COMPRESSED_ALREADY = ('.woff2', '.png')
# Icons, which the browser asks for more than once as it loads the page (for the tab, for the
# manifest): kept for a day rather than asked again each time.
ICONS = ('.svg', '.png')
ICON_CACHE = 'max-age=86400'
# Best first: what each copy's name ends with, and the encoding's name.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
# Long enough for any browser between two requests on one connection; a client that connects and
# says nothing gives its thread back after this.
IDLE_SECONDS = 5


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    accepted = set()
    for part in (header or '').split(','):
        name, _, params = part.strip().partition(';')
        name = name.strip().lower()
        quality = 1.0
        for param in params.split(';'):
            key, _, value = param.strip().partition('=')
            if key == 'q':
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            accepted.add(name)
    if '*' in accepted:
        accepted.update(name for name, _ in ENCODINGS)
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = 'TurfDash'
    # HTTP/1.1: the browser keeps a copy of an HTTP/1.0 answer marked no-cache only in memory,
    # so it could never ask whether the file is still the same.
    protocol_version = 'HTTP/1.1'
    # A request line that cannot be read is still answered with a status line and headers, which
    # a request taken for HTTP/0.9 would go without.
    default_request_version = 'HTTP/1.1'
    sys_version = ''
    site = ''
    timeout = IDLE_SECONDS

    def do_GET(self):
        self.serve(send_body=True)

    def do_HEAD(self):
        self.serve(send_body=False)

    def site_file(self):
        """The file the request names, or None when it names none of the site's."""
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path, errors='strict')
        if '\0' in path or '\\' in path or not path.startswith('/'):
            return None
        parts = [part for part in path.split('/') if part]
        if any(part.startswith('.') for part in parts):
            return None
        if not parts or path.endswith('/'):
            parts.append('index.html')
        name = posixpath.join(*parts)
        if os.path.splitext(name)[1] not in CONTENT_TYPES:
            return None
        return os.path.join(self.site, name)

    def open_in_site(self, name):
        """The open file and its stat when `name`, links followed, is a regular file inside the
        site and not a hidden one; otherwise None."""
        real = os.path.realpath(name)
        if os.path.commonpath([real, self.site]) != self.site:
            return None
        if any(part.startswith('.') for part in os.path.relpath(real, self.site).split(os.sep)):
            return None
        try:
            # The path has no link left in it: one put in its place since is not followed.
            descriptor = os.open(real, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK)
        except OSError:
            return None
        source = os.fdopen(descriptor, 'rb')
        status = os.fstat(descriptor)
        if not stat.S_ISREG(status.st_mode):
            source.close()
            return None
        return source, status

    def sent_copy(self, file):
        """The open copy of `file` to send, its stat and its encoding (None for the file itself),
        or None when the file is not the site's."""
        accepted = accepted_encodings(self.headers.get('Accept-Encoding'))
        if file.endswith(COMPRESSED_ALREADY):
            accepted = set()
        for encoding, suffix in ENCODINGS:
            if encoding in accepted:
                copy = self.open_in_site(file + suffix)
                if copy is not None:
                    return copy + (encoding,)
        plain = self.open_in_site(file)
        return None if plain is None else plain + (None,)

    def serve(self, send_body):
        try:
            file = self.site_file()
        except UnicodeDecodeError:
            file = None
        sent = None if file is None else self.sent_copy(file)
        if sent is None:
            self.send_error(404, 'Not found')
            return
        source, status, encoding = sent
        with source:
            self.answer(file, source, status, encoding, send_body)

    def answer(self, file, source, status, encoding, send_body):
        tag = '"%x-%x-%s"' % (status.st_mtime_ns, status.st_size, encoding or 'identity')
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            self.note(304, encoding, 0)
            return
        body = source.read()
        self.send_response(200)
        self.send_header('Content-Type', CONTENT_TYPES[os.path.splitext(file)[1]])
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('ETag', tag)
        # Asked again at every visit (icons aside), so a new build is seen at once; unchanged
        # files come back as "not modified".
        self.send_header('Cache-Control', ICON_CACHE if file.endswith(ICONS) else 'no-cache')
        self.end_headers()
        if send_body:
            self.wfile.write(body)
        self.note(200, encoding, len(body) if send_body else 0)

    def send_response(self, code, message=None):
        # Only what the browser uses: no Server line in every answer.
        self.send_response_only(code, message)
        self.send_header('Date', self.date_time_string())

    def end_headers(self):
        self.header_bytes = sum(len(line) for line in getattr(self, '_headers_buffer', []))
        super().end_headers()

    def handle_one_request(self):
        self.path = None  # until this request's line is read: no path from the one before
        super().handle_one_request()

    def parse_request(self):
        # A request line is a method, a path and a version; HTTP/0.9's, without the version, and a
        # line of nothing but blanks are answered like any other line that cannot be read.
        if len(self.raw_requestline.split()) != 3:
            self.command, self.requestline = None, ''
            self.request_version = self.default_request_version
            self.close_connection = True
            self.send_error(400, 'Bad request line')
            return False
        return super().parse_request()

    def note(self, status, encoding, size):
        # What went over the wire: the head and the body. A request whose line could not be read
        # has no method or path: "-" stands for each.
        size += getattr(self, 'header_bytes', 0)
        method = printable(self.command or '-')
        path = printable(self.path or '-')
        sys.stderr.write('%s %s %d %s %d\n' % (method, path, status, encoding or 'identity', size))
        sys.stderr.flush()

    def log_request(self, code='-', size='-'):
        pass  # each request is noted once, by `note`

    def log_error(self, format, *args):
        pass  # so are refusals

    def send_error(self, code, message=None, explain=None):
        super().send_error(code, message, explain)
        self.note(code, None, 0)


def printable(text):
    """`text` fit for one line of the log: blanks and control characters as %XX."""
    return ''.join(c if c.isprintable() and not c.isspace() else '%%%02X' % ord(c) for c in text)


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer is an everyday thing: one line, no traceback.
        error = sys.exc_info()[1]
        if isinstance(error, OSError):
            sys.stderr.write('connection from %s ended: %s\n' % (client_address[0], error))
            sys.stderr.flush()
        else:
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write('usage: serve_site.py SITE_DIR [PORT]\n')
        return 2
    SiteHandler.site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    server = SiteServer(('127.0.0.1', port), SiteHandler)
    print('Serving %s on 127.0.0.1 port %d' % (SiteHandler.site, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
