#!/usr/bin/env python3
"""Runs trov against stand-ins for the chat application and the relay server and judges what it
sends, from the documented frame and datagram layouts. Usage: judge_presence.py SCENARIO TROV"""

import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

TROV = sys.argv[2] if len(sys.argv) > 2 else "trov"
# Seconds a run may take before it counts as hanging: far beyond what a run takes on a machine
# whose every core is busy, so that only a hung run ever meets it.
PATIENCE = 240

OP_HANDSHAKE, OP_FRAME, OP_CLOSE, OP_PING, OP_PONG = range(5)
RELEASE = "https://example.invalid/r/download/v1/{asset}"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class FakeDiscord:
    """Listens at discord-ipc-0 in a folder of its own and records every frame with its time."""

    def __init__(self, folder, ready=True, ping_during_handshake=False):
        self.path = os.path.join(folder, "discord-ipc-0")
        self.ready = ready
        self.pinging = ping_during_handshake
        self.frames = []
        self.connections = 0
        self.closed_by_client = False
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(self.path)
        self.server.listen(4)
        self.server.settimeout(0.2)
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                connection, _ = self.server.accept()
            except socket.timeout:
                continue
            self.connections += 1
            self.talk(connection)

    def read_frame(self, connection):
        header = self.read_exactly(connection, 8)
        if header is None:
            return None
        op, length = struct.unpack("<II", header)
        payload = self.read_exactly(connection, length)
        if payload is None:
            return None
        self.frames.append((time.monotonic(), op, payload.decode("utf-8")))
        return op, payload

    def read_exactly(self, connection, size):
        data = b""
        while len(data) < size:
            try:
                chunk = connection.recv(size - len(data))
            except socket.timeout:
                if self.stopping:
                    return None
                continue
            if not chunk:
                self.closed_by_client = True
                return None
            data += chunk
        return data

    def send(self, connection, op, payload):
        data = payload.encode("utf-8")
        try:
            connection.sendall(struct.pack("<II", op, len(data)) + data)
        except OSError:
            pass

    def talk(self, connection):
        connection.settimeout(0.1)
        if self.read_frame(connection) is None:
            return
        if self.pinging:
            self.ping_forever(connection)
            return
        if self.ready:
            self.send(connection, OP_FRAME, '{"cmd":"DISPATCH","data":{"v":1},"evt":"READY"}')
        while not self.stopping and self.read_frame(connection) is not None:
            pass
        connection.close()

    def ping_forever(self, connection):
        while not self.stopping:
            self.send(connection, OP_PING, '{"n":1}')
            try:
                if connection.recv(4096) == b"":
                    self.closed_by_client = True
                    return
            except socket.timeout:
                pass
            except OSError:  # reset by the client
                self.closed_by_client = True
                return
            time.sleep(0.05)

    def stop(self):
        # The program has ended: what it sent last is read before the fake stops.
        limit = time.monotonic() + PATIENCE
        while self.connections and not self.closed_by_client and time.monotonic() < limit:
            time.sleep(0.01)
        self.stopping = True
        self.thread.join()
        self.server.close()


def versions_answer(latest, minimum, url, protocol=3):
    data = b"ZV3S" + struct.pack("<HB", protocol, 16)
    data += struct.pack("<3H", *latest) + struct.pack("<3H", *minimum)
    encoded = url.encode("utf-8")
    return data + bytes([len(encoded)]) + encoded


class FakeRelay:
    """Answers version queries on loopback, from its own port or, with `elsewhere`, another."""

    def __init__(self, answer, elsewhere=False):
        self.answer = answer
        self.queries = []
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.1)
        self.other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM) if elsewhere else None
        if self.other:
            self.other.bind(("127.0.0.1", 0))
        self.port = self.socket.getsockname()[1]
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                data, sender = self.socket.recvfrom(2048)
            except socket.timeout:
                continue
            self.queries.append(data)
            if self.answer:
                (self.other or self.socket).sendto(self.answer, sender)

    def stop(self):
        self.stopping = True
        self.thread.join()
        self.socket.close()


class Run:
    """One user data folder, and the program run in it on the setup screen without a display."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="trov-judge-")
        self.data = os.path.join(self.folder, "data")
        self.runtime = os.path.join(self.folder, "run")
        os.makedirs(self.data)
        os.makedirs(self.runtime)

    def write_config(self, text):
        with open(os.path.join(self.data, "config.ini"), "w") as out:
            out.write(text)

    def config(self):
        with open(os.path.join(self.data, "config.ini")) as config:
            return config.read()

    def log(self):
        with open(os.path.join(self.data, "trov.log")) as log:
            return log.read()

    def run(self, frames, variables=None, prefix=()):
        environment = dict(os.environ)
        for name in list(environment):
            if name.startswith("TROV_") or name in ("OSKADEL", "TMPDIR", "TMP", "TEMP"):
                del environment[name]
        environment.update({
            "SDL_VIDEO_DRIVER": "dummy",
            "TROV_DATA_DIR": self.data,
            "XDG_RUNTIME_DIR": self.runtime,
            "TROV_SHOT_FRAME": str(frames),
        })
        environment.update(variables or {})
        shot = os.path.join(self.folder, "shot.png")
        command = list(prefix) + [TROV, "--no-gpu", "--shot", shot]
        started = time.monotonic()
        try:
            result = subprocess.run(command, env=environment, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            raise Failure("trov did not close within %d s" % PATIENCE)
        self.seconds = time.monotonic() - started
        self.output = result.stdout.decode("utf-8", "replace")
        check(result.returncode == 0, "trov failed:\n" + self.output)
        return self

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def activities(frames):
    """The time and parsed command of every set-activity frame."""
    found = []
    for at, op, payload in frames:
        command = json.loads(payload)
        if op == OP_FRAME and command.get("cmd") == "SET_ACTIVITY":
            found.append((at, command))
    return found


def menus(run):
    run.write_config("[discord]\nstatus = on\napp_id = 42\n")
    fake = FakeDiscord(run.runtime)
    run.run(180, {"TROV_DISCORD": "1"})
    fake.stop()
    check(fake.frames, "the fake received nothing")
    for _, _, payload in fake.frames:
        json.loads(payload)  # every payload is JSON
    _, op, hello = fake.frames[0]
    check(op == OP_HANDSHAKE and json.loads(hello) == {"v": 1, "client_id": "42"},
          "handshake: %r" % hello)
    subscribe = json.loads(fake.frames[1][2])
    check(subscribe == {"cmd": "SUBSCRIBE", "evt": "ACTIVITY_JOIN", "args": {}, "nonce": "1"},
          "subscription: %r" % subscribe)
    sent = activities(fake.frames)
    check(len(sent) >= 2, "activities: %r" % sent)
    shown = sent[0][1]["args"]["activity"]
    check(shown["details"] == "In the menus", "details: %r" % shown)
    check(shown["assets"] == {"large_image": "logo", "large_text": "Trovale 0.9.5"},
          "assets: %r" % shown)
    check(shown["timestamps"]["start"] > 1600000000, "start: %r" % shown)
    check(sent[-1][1]["args"]["activity"] is None, "the last activity is not null")
    shown_times = [at for at, command in sent if command["args"]["activity"] is not None]
    for earlier, later in zip(shown_times, shown_times[1:]):
        check(later - earlier >= 4.9, "two activities within 5 s")
    check(fake.closed_by_client, "the connection stayed open")


def busy_handshake(run):
    run.write_config("[discord]\nstatus = on\napp_id = 42\n")
    fake = FakeDiscord(run.runtime, ping_during_handshake=True)
    run.run(30, {"TROV_DISCORD": "1"})  # a run that hangs fails here
    fake.stop()
    check(fake.connections >= 1, "no connection")
    check(fake.closed_by_client, "the connection was not closed")
    print("closed after %.1f s" % run.seconds)


def no_app_id(run):
    run.write_config("[discord]\nstatus = on\n")
    fake = FakeDiscord(run.runtime)
    run.run(30, {"TROV_DISCORD": "1"})
    fake.stop()
    check(fake.connections == 0, "a connection without an application id")
    check("Rich presence: no application id is set" in run.log(), "nothing logged")


def checked_run(run, relay, frames=120):
    run.write_config("[game]\nkeep = this\n[online]\nserver = 127.0.0.1:%d\n"
                     "release_host = example.invalid\n" % relay.port)
    run.run(frames, {"TROV_UPDATE_CHECK": "1"})
    relay.stop()
    return run.log()


def answer(run):
    relay = FakeRelay(versions_answer((1, 0, 0), (0, 0, 0), RELEASE))
    log = checked_run(run, relay)
    check(len(relay.queries) >= 1, "no query")
    query = relay.queries[0]
    check(query[:4] == b"ZV3S" and query[6] == 15, "query %r" % query[:8])
    check(struct.unpack("<3H", query[15:21]) == (0, 9, 5), "the query's version")
    check("Update check: this is 0.9.5; latest 1.0.0, online play needs any (update available)"
          in log, log)
    check("Update dialog: update available" in log, "the dialog did not open")
    config = run.config()
    for line in ("update_latest = 1.0.0", "update_url = " + RELEASE, "update_checked = ",
                 "keep = this"):
        check(line in config, "config.ini lacks %r:\n%s" % (line, config))

    # The next start opens the dialog at once; the notes button, then the download button.
    run.run(20, {"TROV_POINTER_SCRIPT": "wait:2; click:320 217; wait:2; click:240 189"})
    log = run.log()
    check("Windowless run: not opening https://example.invalid/r\n" in log, log)
    check("Windowless run: not opening "
          "https://example.invalid/r/download/v1/trov-linux-x86_64.tar.gz" in log, log)


def refusals(run):
    relay = FakeRelay(versions_answer((1, 0, 0), (0, 0, 0), RELEASE, protocol=2))
    check("Update check: the relay server is out of date" in checked_run(run, relay),
          "an old relay")
    relay = FakeRelay(versions_answer((1, 0, 0), (0, 9, 6), "https://example.invalid/a\nb"))
    log = checked_run(run, relay)
    check("online play needs 0.9.6 (update required)" in log, log)
    config = run.config().splitlines()
    check("update_url = " in config and "keep = this" in config and "b" not in config,
          "config.ini: %r" % config)


def silence(run):
    relay = FakeRelay(versions_answer((1, 0, 0), (0, 0, 0), RELEASE), elsewhere=True)
    log = checked_run(run, relay, frames=300)
    check(2 <= len(relay.queries) <= 3, "%d queries" % len(relay.queries))
    check("Update check: no answer from 127.0.0.1:%d" % relay.port in log, log)
    print("%d queries" % len(relay.queries))


def no_server(run):
    run.write_config("[online]\nupdate_check = on\n")
    strace = shutil.which("strace")
    if strace is None:
        print("skipped: no strace to watch the sockets")
        return
    trace = os.path.join(run.folder, "trace")
    # The leak check of a sanitizer build cannot run under a tracer.
    sanitizer = (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    run.run(30, {"TROV_UPDATE_CHECK": "1", "ASAN_OPTIONS": sanitizer},
            prefix=[strace, "-f", "-qq", "-e", "trace=socket", "-o", trace])
    with open(trace) as lines:
        datagram = [line for line in lines if "SOCK_DGRAM" in line and "AF_INET" in line]
    check(not datagram, "UDP sockets: %r" % datagram)
    check("Update check: no relay server is set" in run.log(), run.log())


SCENARIOS = {f.__name__: f for f in (menus, busy_handshake, no_app_id, answer, refusals, silence,
                                      no_server)}

if __name__ == "__main__":
    run = Run()
    try:
        SCENARIOS[sys.argv[1]](run)
    except Failure as failure:
        print("FAILED:", failure)
        print(getattr(run, "output", ""))
        sys.exit(1)
    finally:
        run.remove()
    print("passed")
