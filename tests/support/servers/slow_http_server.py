# Answers every request with FILE, slowly, on 127.0.0.1 at a free port:
# the headers at once, then RATE bytes a second; with a RATE of 0, half of
# the file and then nothing more, the connection held open.
# Prints "port N" once it listens.
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

path, rate = sys.argv[1], int(sys.argv[2])
with open(path, "rb") as f:
    body = f.read()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        try:
            if rate == 0:
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                time.sleep(3600)
            for i in range(0, len(body), rate):
                self.wfile.write(body[i : i + rate])
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass

    def log_message(self, *args):
        pass


ThreadingHTTPServer.daemon_threads = True
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("port", server.server_address[1], flush=True)
server.serve_forever()
