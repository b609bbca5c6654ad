#!/usr/bin/env python3
"""Works out the salt generator's bytes from its description alone, for RandomPoolTest.cpp.

Shares no code with the generator: SHA-1's compression is written out here from FIPS 180
and checked against hashlib. Run it and paste what it prints into the test's tables.
"""
import hashlib

POOL_SIZE = 260
MASK = 0xFFFFFFFF


def rol(x, n):
    return ((x << n) | (x >> (32 - n))) & MASK


def compress(chain, block):
    """One SHA-1 compression of a 64-byte block into five chaining words."""
    w = [int.from_bytes(block[4 * i:4 * i + 4], "big") for i in range(16)]
    for i in range(16, 80):
        w.append(rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1))
    a, b, c, d, e = chain
    for i in range(80):
        if i < 20:
            f, k = (b & c) | (~b & d), 0x5A827999
        elif i < 40:
            f, k = b ^ c ^ d, 0x6ED9EBA1
        elif i < 60:
            f, k = (b & c) | (b & d) | (c & d), 0x8F1BBCDC
        else:
            f, k = b ^ c ^ d, 0xCA62C1D6
        a, b, c, d, e = (rol(a, 5) + (f & MASK) + e + k + w[i]) & MASK, a, rol(b, 30), c, d
    return [(x + y) & MASK for x, y in zip(chain, (a, b, c, d, e))]


def check_compress():
    block = b"abc" + b"\x80" + bytes(52) + (24).to_bytes(8, "big")
    chain = compress([0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0], block)
    assert b"".join(x.to_bytes(4, "big") for x in chain) == hashlib.sha1(b"abc").digest()


def mix(buf):
    """Thirteen slices of 20 bytes, each chained to the slice rewritten just before it."""
    for i in range(0, POOL_SIZE, 20):
        previous = buf[i - 20:i] if i else buf[POOL_SIZE - 20:]
        chain = [int.from_bytes(previous[4 * j:4 * j + 4], "little") for j in range(5)]
        block = bytes(buf[(i + j) % POOL_SIZE] for j in range(64))
        new = compress(chain, block)
        buf[i:i + 20] = b"".join(x.to_bytes(4, "little") for x in new)


class Generator:
    def __init__(self, source):
        self.source = source
        self.pool = bytearray(POOL_SIZE)
        self.output = bytearray(POOL_SIZE)
        self.read_pos = 0
        self.update()
        for _ in range(20):
            mix(self.pool)
        self.update()

    def update(self):
        self.output[:] = self.pool
        filled = 0
        while filled < POOL_SIZE:
            piece = self.source(POOL_SIZE - filled)
            self.pool[filled:filled + len(piece)] = piece
            filled += len(piece)
        for i in range(POOL_SIZE):
            self.pool[i] ^= ~self.output[i] & 0xFF
        mix(self.pool)
        mix(self.output)

    def serve(self, length):
        data = bytearray()
        while length > 0:
            n = min(length, POOL_SIZE - self.read_pos)
            data += self.output[self.read_pos:self.read_pos + n]
            self.read_pos += n
            length -= n
            if self.read_pos == POOL_SIZE:
                self.update()
                self.read_pos = 0
        return bytes(data)


def steady_source(length):
    """Fills all it is asked for with 0x42."""
    return bytes([0x42]) * length


def counter_source():
    """Like the clock: at most 8 bytes of a 64-bit reading, little-endian; each call reads one more."""
    calls = 0

    def read(length):
        nonlocal calls
        value = (0x1122334455667788 + calls) & 0xFFFFFFFFFFFFFFFF
        calls += 1
        return value.to_bytes(8, "little")[:min(length, 8)]

    return read


def main():
    check_compress()
    mixed = bytearray(i % 256 for i in range(POOL_SIZE))
    mix(mixed)
    print("RandomMix of bytes 0, 1, 2 ...:")
    for start in (0, 20, 240):
        print(f"  bytes {start} to {start + 19}: {mixed[start:start + 20].hex()}")
    for name, source in (("SteadySource", steady_source), ("CounterSource", counter_source())):
        served = Generator(source).serve(270)
        print(f"{name}: first 16 {served[:16].hex()}  250 to 269 {served[250:270].hex()}")


if __name__ == "__main__":
    main()
