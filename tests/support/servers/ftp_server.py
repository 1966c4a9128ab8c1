# A file-transfer server for tests: serves ROOT to USER/PASSWORD on
# 127.0.0.1 at a free port. Prints "port N" once it listens, then
# "connect" and "disconnect" for every control connection.
# With "--slow-stor=PART:RATE" a file stored under a name holding PART is
# read at RATE bytes a second, or never with a RATE of 0: the server then
# never says the file has arrived.
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
slow_part, slow_rate = None, 0
for arg in sys.argv[4:]:
    if arg.startswith("--slow-stor="):
        slow_part, rate = arg[len("--slow-stor="):].rsplit(":", 1)
        slow_rate = int(rate)


class SlowStore(ThrottledDTPHandler):
    def enable_receiving(self, type, cmd):
        super().enable_receiving(type, cmd)
        name = os.path.basename(getattr(self.file_obj, "name", ""))
        if slow_part is None or slow_part not in name:
            return
        if slow_rate == 0:
            self.del_channel()  # nothing is read, so the transfer never ends
        else:
            self.read_limit = slow_rate
            self.ac_in_buffer_size = slow_rate


class Handler(FTPHandler):
    dtp_handler = SlowStore

    def on_connect(self):
        print("connect", flush=True)

    def on_disconnect(self):
        print("disconnect", flush=True)


logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmw")
Handler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), Handler)
print("port", server.address[1], flush=True)
server.serve_forever()
