#!/usr/bin/env python3
"""Speaks to a host of the game from raw sockets, by the wire's documented layout: hostile and
truncated datagrams of every magic first, then an honest hello, which must still be welcomed."""

import os
import random
import socket
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "support", "python"))
import sealed_wire  # noqa: E402

PROTOCOL = sealed_wire.PROTOCOL


def text(value):
    data = value.encode()[:255]
    return bytes([len(data)]) + data


def body(ack, reliable, unreliable=()):
    """A packet's body, from its ack on: what a sealed packet carries, or an older one in the clear."""
    out = struct.pack("<HB", ack, len(reliable))
    for seq, message in reliable:
        out += struct.pack("<HH", seq, len(message)) + message
    out += bytes([len(unreliable)])
    for message in unreliable:
        out += struct.pack("<H", len(message)) + message
    return out


def peer_packet(ack, reliable, unreliable=(), protocol=PROTOCOL):
    """A packet in the clear, as no one of this protocol sends it."""
    return b"ZV3N" + struct.pack("<H", protocol) + body(ack, reliable, unreliable)


def hello(name, protocol=PROTOCOL):
    return (bytes([1]) + struct.pack("<H", protocol) + text(name) + text("car") + bytes([0]) +
            text("0.9.5") + bytes([0]))


def hostile_datagrams():
    rng = random.Random(38)
    full = peer_packet(0, [(0, hello("Mallory"))])
    for magic in (b"ZV3N", b"ZV3P", b"ZV3S", b"TROV"):
        for cut in range(0, 24):
            yield (magic + full[4:])[:cut]
    yield b"TROV" + bytes(8) + full  # key 0
    yield peer_packet(0, [(0, hello("old", 5))], protocol=5)
    yield peer_packet(0, [(0, bytes([1]) + struct.pack("<H", PROTOCOL))])  # a cut hello
    yield peer_packet(0, [(0, bytes([4, 255]) + b"\xff" * 60000)])  # a roster from a stranger
    yield sealed_wire.knock(bytes(32))[:63]  # a knock cut short
    # Greetings with challenges the host never made.
    stray = sealed_wire.SealedLink()
    stray.take_challenge(sealed_wire.form_header(sealed_wire.CHALLENGE) + bytes(20) +
                         sealed_wire.keypair()[0])
    yield stray.packet(body(0, [(0, hello("Mallory"))]))
    for _ in range(10000):
        yield bytes(rng.getrandbits(8) for _ in range(rng.randrange(1, 40)))


def welcome_id(data):
    """The id of a welcome among a packet body's reliable messages, or None."""
    if data is None or len(data) < 3:
        return None
    at = 3
    for _ in range(data[2]):
        seq, length = struct.unpack_from("<HH", data, at)
        message = data[at + 4:at + 4 + length]
        at += 4 + length
        if message and message[0] == 2:
            return message[1]
    return None


def welcome_of(host, target):
    """Says hello until the host welcomes us, as a client resends what is not acknowledged. Only
    the test's own time limit ends a host that never answers; one that dies fails at once."""
    client = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    client.settimeout(0.2)  # how often the hello is said again, not how long we wait
    link = sealed_wire.SealedLink()
    while host.poll() is None:
        if link.cookie is None:
            client.sendto(link.knock(), target)
        else:
            client.sendto(link.packet(body(0, [(0, hello("Honest"))])), target)
        try:
            data, _ = client.recvfrom(65535)
        except socket.timeout:
            continue
        if link.take_challenge(data):
            continue
        welcomed = welcome_id(link.open(data))
        if welcomed is not None:
            return welcomed
    raise AssertionError(f"the host ended ({host.returncode}) before it welcomed anyone")


def main():
    host = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    port = int(host.stdout.readline().split()[1])
    target = ("127.0.0.1", port)

    stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    for datagram in hostile_datagrams():
        stranger.sendto(datagram, target)

    welcomed = welcome_of(host, target)
    out, _ = host.communicate("quit\n")
    lines = out.splitlines()
    assert welcomed is not None and 1 <= welcomed <= 15, f"no welcome ({welcomed})"
    assert "roster 2" in lines, lines
    assert any(line.endswith(" Honest") for line in lines), lines
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
