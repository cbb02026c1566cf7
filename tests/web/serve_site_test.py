#!/usr/bin/env python3
"""scripts/serve_site.py against a small site of its own, no browser needed: every file it sends,
compressed copies included, is one of the site's own once links are followed; a request line it
cannot read is answered with one line of the log and no traceback; a connection that says nothing
is closed by the server.

    python3 tests/web/serve_site_test.py"""

import gzip
import http.client
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../scripts/serve_site.py')
SECRET = b'not for the browser'
PAGE = b'<p id="screen">the page</p>'
GAME = b'the game itself'
LOG_LINE = re.compile(r'^(\S+) (\S+) (\d+) (\S+) (\d+)$')
# Longer than the server waits on a silent connection, so that a server that never closes one
# fails here rather than holding the test up.
LONGEST_WAIT = 60

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def make_site(root):
    """A site beside a folder outside it, whose links point both ways."""
    site, outside = os.path.join(root, 'site'), os.path.join(root, 'outside')
    os.makedirs(os.path.join(site, '.private'))
    os.makedirs(outside)
    secret = os.path.join(outside, 'secret.txt')
    files = {
        'outside/secret.txt': SECRET,
        'site/index.html': PAGE,
        'site/index.html.gz': gzip.compress(PAGE),
        'site/turfdash.js': GAME,
        'site/.private/key.txt': SECRET,
    }
    for name, body in files.items():
        with open(os.path.join(root, name), 'wb') as file:
            file.write(body)
    links = {
        'index.html.br': secret,  # the best copy leads outside: the next one is sent
        'turfdash.js.gz': secret,
        'turfdash.js.br': '../outside/secret.txt',
        'turfdash.wasm': os.path.join(site, 'turfdash.js'),  # a link inside the site is its own
        'turfdash.wasm.gz': os.path.join(site, 'gone.gz'),
        'notes.txt': secret,
        'shown.txt': os.path.join(site, '.private/key.txt'),
        'linked': outside,
    }
    for name, target in links.items():
        os.symlink(target, os.path.join(site, name))
    return site


class Server:
    """serve_site.py on a free port, its log lines gathered as it writes them."""

    def __init__(self, site):
        self.process = subprocess.Popen([sys.executable, '-u', SERVER, site, '0'],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        first = self.process.stdout.readline().decode()
        found = re.search(r'port (\d+)', first)
        if not found:
            raise RuntimeError('the server did not say its port: %r' % first)
        self.port = int(found.group(1))
        self.log = []
        self.logged = threading.Condition()
        self.gatherer = threading.Thread(target=self.gather, daemon=True)
        self.gatherer.start()

    def gather(self):
        for line in self.process.stderr:
            with self.logged:
                self.log.append(line.decode(errors='replace').rstrip('\n'))
                self.logged.notify_all()

    def wait_for_log(self, lines):
        with self.logged:
            return self.logged.wait_for(lambda: len(self.log) >= lines, LONGEST_WAIT)

    def get(self, path, accept):
        connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=LONGEST_WAIT)
        try:
            connection.request('GET', path, headers={'Accept-Encoding': accept})
            response = connection.getresponse()
            return response.status, response.getheader('Content-Encoding'), response.read()
        finally:
            connection.close()

    def connect(self):
        return socket.create_connection(('127.0.0.1', self.port), timeout=LONGEST_WAIT)

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.gatherer.join()


def everything_from(connection):
    """All the server sends until it closes the connection; None if it never does."""
    received = b''
    try:
        while True:
            chunk = connection.recv(65536)
            if not chunk:
                return received
            received += chunk
    except ConnectionResetError:
        return received
    except socket.timeout:
        return None


def sends_only_the_sites_files(server):
    # path, Accept-Encoding, status, encoding sent, body (after decoding)
    cases = [
        ('/index.html', 'br, gzip', 200, 'gzip', PAGE),
        ('/index.html', 'br', 200, None, PAGE),
        ('/turfdash.js', 'gzip', 200, None, GAME),
        ('/turfdash.js', 'br', 200, None, GAME),
        ('/turfdash.wasm', 'gzip', 200, None, GAME),
        ('/notes.txt', 'identity', 404, None, None),
        ('/notes.txt', 'br, gzip', 404, None, None),
        ('/shown.txt', 'identity', 404, None, None),
        ('/linked/secret.txt', 'gzip', 404, None, None),
    ]
    for path, accept, status, encoding, body in cases:
        got_status, got_encoding, got_body = server.get(path, accept)
        case = '%s (Accept-Encoding: %s)' % (path, accept)
        check(SECRET not in got_body, '%s sent the file outside the site' % case)
        check(got_status == status, '%s answered %d, not %d' % (case, got_status, status))
        check(got_encoding == encoding,
              '%s sent encoding %s, not %s' % (case, got_encoding, encoding))
        if got_status == 200 and body is not None:
            if got_encoding == 'gzip':
                try:
                    got_body = gzip.decompress(got_body)
                except OSError:
                    pass  # not the body: said below
            check(got_body == body, '%s sent %r' % (case, got_body[:80]))
    # Each answer is logged just after it is sent: the log holds them all once it has as many lines.
    check(server.wait_for_log(len(cases)), 'the log lacks lines: %s' % server.log)


def answers_unreadable_requests(server):
    # The request line the client sends (the server reads no further), the status it gets. The
    # longest line the server reads is 65,536 bytes.
    cases = [
        (b'GARBAGE\r\n', 400),
        (b'GET\r\n', 400),
        (b'GET /index.html\r\n', 400),
        (b'   \r\n', 400),
        (b'\r\n', 400),
        (b'\x00\xff\xfe\x1b[2J\r\n', 400),
        (b'GET /index.html HTTP/1.1 extra\r\n', 400),
        (b'GET /index.html FOO/1.1\r\n', 400),
        (b'GET /index.html HTTP/1.x\r\n', 400),
        (b'GET /' + b'x' * (65537 - 5), 414),
    ]
    logged_before = len(server.log)
    for request, status in cases:
        with server.connect() as connection:
            connection.sendall(request)
            answer = everything_from(connection)
        case = repr(request[:40])
        check(answer is not None, '%s: the server never closed the connection' % case)
        first = (answer or b'').split(b'\r\n', 1)[0].decode(errors='replace')
        check(first.startswith('HTTP/1.1 %d ' % status), '%s was answered %r' % (case, first))
    # A good request last: once its line is in the log, so is every line before it.
    check(server.get('/index.html', 'identity')[0] == 200, 'the server stopped answering')
    server.wait_for_log(logged_before + len(cases) + 1)
    lines = server.log[logged_before:]
    expected = ['- - %d' % status for _, status in cases] + ['GET /index.html 200']
    seen = [' '.join(LOG_LINE.match(line).groups()[:3]) if LOG_LINE.match(line) else line
            for line in lines]
    check(seen == expected,
          'one line a request expected, the log reads:\n  %s' % '\n  '.join(lines))


def closes_idle_connections(server):
    # what the client says before it goes quiet
    cases = [
        b'',
        b'GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n',
    ]
    connections = []
    for said in cases:
        connection = server.connect()
        connection.sendall(said)
        connections.append(connection)
    for said, connection in zip(cases, connections):
        with connection:
            answer = everything_from(connection)
        check(answer is not None, 'a connection that said %r was kept open' % said)
        check(not answer,
              'a connection that said %r was answered %r' % (said, (answer or b'')[:80]))
    check(server.get('/index.html', 'identity')[0] == 200, 'the server stopped answering')


def main():
    with tempfile.TemporaryDirectory(prefix='turfdash-serve-') as root:
        server = Server(make_site(root))
        try:
            sends_only_the_sites_files(server)
            answers_unreadable_requests(server)
            closes_idle_connections(server)
        finally:
            server.stop()
        check(not any('Traceback' in line for line in server.log),
              'the server printed a traceback:\n%s' % '\n'.join(server.log))
    if failures:
        print('FAIL serve_site:\n  ' + '\n  '.join(failures))
        return 1
    print('PASS serve_site')
    return 0


if __name__ == '__main__':
    sys.exit(main())
