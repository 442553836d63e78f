"""A joiner's side of the game's sealed peer packets, from the wire's documented layout, over the
system's libsodium: the knock, the host's challenge, the greeting that echoes it, and packets
sealed under the keys the two sides agreed, each with the next packet number as its nonce."""

import ctypes
import ctypes.util
import struct

PROTOCOL = 8
KNOCK, CHALLENGE, GREETING, SEALED = 1, 2, 3, 4
KNOCK_SIZE = 64
COOKIE_SIZE = 20
KEY_SIZE = 32
TAG_SIZE = 16

_sodium = ctypes.CDLL(ctypes.util.find_library("sodium") or "libsodium.so.23")
if _sodium.sodium_init() < 0:
    raise RuntimeError("libsodium cannot start")


def _buffer(size):
    return ctypes.create_string_buffer(size)


def keypair():
    public, secret = _buffer(KEY_SIZE), _buffer(KEY_SIZE)
    _sodium.crypto_kx_keypair(public, secret)
    return public.raw, secret.raw


def joiner_keys(public, secret, host):
    """What the joiner opens with, and what it seals with."""
    receive, send = _buffer(KEY_SIZE), _buffer(KEY_SIZE)
    if _sodium.crypto_kx_client_session_keys(receive, send, public, secret, host) != 0:
        raise ValueError("no keys agree with that host key")
    return receive.raw, send.raw


def _nonce(number):
    return struct.pack("<Q", number) + bytes(4)


def seal(key, number, header, body):
    """The header, the packet number, then the body encrypted; the seal proves all of it."""
    proved = header + struct.pack("<Q", number)
    out = _buffer(len(body) + TAG_SIZE)
    length = ctypes.c_ulonglong()
    _sodium.crypto_aead_chacha20poly1305_ietf_encrypt(
        out, ctypes.byref(length), body, ctypes.c_ulonglong(len(body)), proved,
        ctypes.c_ulonglong(len(proved)), None, _nonce(number), key)
    return proved + out.raw[:length.value]


def open_sealed(key, packet, header_size):
    """(number, body) of a packet sealed after its first header_size bytes, or None."""
    at = header_size + 8
    if len(packet) < at + TAG_SIZE:
        return None
    number = struct.unpack_from("<Q", packet, header_size)[0]
    cipher = packet[at:]
    out = _buffer(len(cipher))
    length = ctypes.c_ulonglong()
    if _sodium.crypto_aead_chacha20poly1305_ietf_decrypt(
            out, ctypes.byref(length), None, cipher, ctypes.c_ulonglong(len(cipher)),
            packet[:at], ctypes.c_ulonglong(at), _nonce(number), key) != 0:
        return None
    return number, out.raw[:length.value]


def form_header(form):
    return b"ZV3N" + struct.pack("<HB", PROTOCOL, form)


def knock(public):
    """Framed as older programs frame a first hello, padded to KNOCK_SIZE bytes."""
    message = bytes([1]) + struct.pack("<H", PROTOCOL) + public
    padding = KNOCK_SIZE - 7 - 6 - len(message) - 1
    message += bytes(padding)
    return form_header(KNOCK) + bytes([0, 1]) + struct.pack("<HH", 0, len(message)) + message + \
        bytes([0])


class SealedLink:
    """One joiner's link: knocks until the challenge comes, greets until the host's first sealed
    packet opens, then seals alone."""

    def __init__(self):
        self.public, self.secret = keypair()
        self.cookie = None
        self.receive = self.send = None
        self.number = 0
        self.confirmed = False
        self.seen = set()

    def knock(self):
        return knock(self.public)

    def take_challenge(self, data):
        if len(data) != 7 + COOKIE_SIZE + KEY_SIZE or data[:7] != form_header(CHALLENGE):
            return False
        self.cookie = data[7:7 + COOKIE_SIZE]
        if self.send is None:
            self.receive, self.send = joiner_keys(self.public, self.secret, data[7 + COOKIE_SIZE:])
        return True

    def packet(self, body):
        """The body, from its ack on, sealed as the link's next packet."""
        if self.confirmed:
            header = form_header(SEALED)
        else:
            header = form_header(GREETING) + self.cookie + self.public
        packet = seal(self.send, self.number, header, body)
        self.number += 1
        return packet

    def open(self, data):
        """The body of a sealed packet from the host, from its ack on, or None."""
        if self.receive is None or data[:7] != form_header(SEALED):
            return None
        opened = open_sealed(self.receive, data, 7)
        if opened is None or opened[0] in self.seen:
            return None
        self.seen.add(opened[0])
        self.confirmed = True
        return opened[1]
