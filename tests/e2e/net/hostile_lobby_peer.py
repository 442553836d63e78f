#!/usr/bin/env python3
"""A hostile player in the real game's lobby, speaking the wire's documented layout from a raw
socket: it joins a scripted host, changes its livery's hash with every record it sends, readies
up and then changes its record once more. The host must ask for one livery download however often
the hash changes, and a record changed after ready must make the player not ready.

Every wait is for what the host sends, never for a time; only the test's own limit ends a host
that never answers."""

import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "support", "python"))
import sealed_wire  # noqa: E402

PROTOCOL = sealed_wire.PROTOCOL
HELLO, WELCOME, ROSTER, CAR_AND_READY, CAR_RECORD, PACKAGE_REQUEST = 1, 2, 4, 6, 17, 18
PLACEHOLDER = b"a" * 64
CHANGES = 120
MOST_IN_FLIGHT = 32


def text(value):
    data = value.encode()[:255]
    return bytes([len(data)]) + data


def hello(name):
    return (bytes([HELLO]) + struct.pack("<H", PROTOCOL) + text(name) + text("arden_coupe_99") +
            bytes([0]) + text("0.9.5") + bytes([0]) + bytes([1]) + text("zv3") +
            text("a Duvaro 3 release"))


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, count):
        piece = self.data[self.at:self.at + count]
        if len(piece) != count:
            raise ValueError("cut")
        self.at += count
        return piece

    def u8(self):
        return self.take(1)[0]

    def u16(self):
        return struct.unpack("<H", self.take(2))[0]

    def str(self):
        return self.take(self.u8()).decode(errors="replace")


class Peer:
    """One link to the host: a knock until the host's challenge comes, then reliable messages in
    order, each resent until the host acknowledges it, and the host's own taken in order and
    acknowledged, every packet sealed."""

    def __init__(self, target):
        self.target = target
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.settimeout(0.02)
        self.next_seq = 0
        self.outbox = []
        self.expected = 0
        self.link = sealed_wire.SealedLink()

    def send(self, message):
        self.outbox.append((self.next_seq, message))
        self.next_seq += 1

    def flush(self):
        if self.link.cookie is None:
            self.sock.sendto(self.link.knock(), self.target)
            return
        reliable = self.outbox[:MOST_IN_FLIGHT]
        body = struct.pack("<HB", self.expected, len(reliable))
        for seq, message in reliable:
            body += struct.pack("<HH", seq, len(message)) + message
        self.sock.sendto(self.link.packet(body + bytes([0])), self.target)

    def pump(self):
        """Sends what waits and hands back the host's messages that arrived, in order."""
        self.flush()
        messages = []
        try:
            while True:
                data, _ = self.sock.recvfrom(65535)
                messages += self.take_packet(data)
        except socket.timeout:
            pass
        return messages

    def take_packet(self, data):
        if self.link.take_challenge(data):
            return []
        body = self.link.open(data)
        if body is None:
            return []
        reader = Reader(body)
        acked = reader.u16()
        self.outbox = [(seq, m) for seq, m in self.outbox if (seq - acked) % 65536 < 32768]
        messages = []
        for _ in range(reader.u8()):
            seq, length = reader.u16(), reader.u16()
            message = reader.take(length)
            if seq == self.expected:
                self.expected = (self.expected + 1) % 65536
                messages.append(message)
        return messages


def ready_in(message, player):
    """Our ready flag in a roster message, or None when we are not in it."""
    reader = Reader(message[1:])
    for _ in range(reader.u8()):
        pid = reader.u8()
        reader.str()
        reader.str()
        reader.u8()
        flags = reader.u8()
        reader.u16()
        for _ in range(reader.u8()):
            reader.str()
        if pid == player:
            return bool(flags & 1)
    return None


class Session:
    def __init__(self, peer, host):
        self.peer, self.host = peer, host
        self.player = None
        self.requests = []
        self.ready = None

    def until(self, done):
        while not done():
            if self.host.poll() is not None:
                raise AssertionError(f"the host ended ({self.host.returncode})")
            for message in self.peer.pump():
                self.take(message)

    def take(self, message):
        if message[0] == WELCOME:
            self.player = message[1]
        elif message[0] == ROSTER and self.player is not None:
            self.ready = ready_in(message, self.player)
        elif message[0] == PACKAGE_REQUEST:
            self.requests.append(Reader(message[1:]).str())


def car_record(template, number):
    return bytes([CAR_RECORD]) + template.replace(PLACEHOLDER, b"%064x" % number)


def car_and_ready(ready):
    return bytes([CAR_AND_READY]) + text("arden_coupe_99") + bytes([0, 1 if ready else 0])


def free_port():
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def start_host(trov, disc, data, port):
    with open(os.path.join(data, "config.ini"), "w") as config:
        config.write(f"[online]\nport = {port}\n")
    # Three players are never all there, so the host stays in its lobby, which needs no display;
    # it says yes to every download question.
    env = dict(os.environ, TROV_DATA_DIR=data, SDL_VIDEO_DRIVER="dummy",
               TROV_ONLINE="host,name=A,course=kartbay,players=3,accept")
    host = subprocess.Popen([trov, disc, "--screen", "online", "--no-gpu"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = os.path.join(data, "trov.log")
    while not (os.path.exists(log) and f"hosting on UDP port {port}" in open(log).read()):
        if host.poll() is not None:
            raise AssertionError("the host ended before it hosted")
        time.sleep(0.05)
    return host


def main():
    trov, disc, record_tool = sys.argv[1:4]
    template = bytes.fromhex(subprocess.check_output([record_tool], text=True).strip())
    assert template.count(PLACEHOLDER) == 1
    with tempfile.TemporaryDirectory() as data:
        port = free_port()
        host = start_host(trov, disc, data, port)
        try:
            session = Session(Peer(("127.0.0.1", port)), host)
            session.peer.send(hello("Mallory"))
            session.until(lambda: session.player is not None)
            for number in range(1, CHANGES + 1):
                session.peer.send(car_record(template, number))
                session.until(lambda: not session.peer.outbox)
            session.peer.send(car_and_ready(True))
            session.until(lambda: session.ready is True)
            asked = list(session.requests)
            session.peer.send(car_record(template, CHANGES + 1))
            session.until(lambda: session.ready is False)
        finally:
            host.send_signal(signal.SIGTERM)
            host.wait()
        log = open(os.path.join(data, "trov.log")).read()
    assert len(asked) == 1, f"{len(asked)} livery requests for {CHANGES} changes: {asked[:3]}"
    assert asked[0] in {"%064x" % n for n in range(1, CHANGES + 1)}, asked
    assert "Closed normally" in log, log[-2000:]
    print(f"1 livery request for {CHANGES} changes; a changed record made Mallory not ready")


if __name__ == "__main__":
    main()
