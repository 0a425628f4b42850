#!/usr/bin/env python3
"""Writes the demo project's picture files (demo/pictures/): four tank levels (PNG, the last one BMP)
for the picture display and a four-frame fan (animated GIF) for the GIF display. Run once; the files
are committed. Only the standard library is used."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo", "pictures")
SIZE = 64


def tank(level):
    """RGB rows of a tank filled to `level` quarters."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            wall = x < 6 or x >= SIZE - 6 or y >= SIZE - 6 or y < 2
            filled = y >= SIZE - 6 - level * (SIZE - 8) // 4
            row.append((60, 64, 72) if wall else (40, 120, 220) if filled else (235, 238, 242))
        rows.append(row)
    return rows


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def write_bmp(path, rows):
    stride = (SIZE * 3 + 3) & ~3
    pixels = b"".join(bytes(c for p in row for c in reversed(p)).ljust(stride, b"\0") for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def fan(frame):
    """Palette indices of a fan with three blades turned by `frame` eighths of a turn: 0 background,
    1 blade, 2 hub."""
    pixels = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            a = (math.atan2(dy, dx) - frame * math.pi / 6) % (2 * math.pi / 3)
            pixels.append(2 if r < 6 else 1 if r < 30 and a < 0.6 else 0)
    return pixels


def lzw_codes(pixels):
    """Uncompressed LZW: a clear code before the table would grow past 3-bit codes, so every code is
    one pixel at the initial code size of 3 bits (minimum code size 2)."""
    clear, end = 4, 5
    codes = []
    for i, p in enumerate(pixels):
        if i % 2 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits, value, out = 0, 0, bytearray()
    for code in codes:
        value |= code << bits
        bits += 3
        while bits >= 8:
            out.append(value & 0xFF)
            value >>= 8
            bits -= 8
    if bits:
        out.append(value & 0xFF)
    return bytes(out)


def write_gif(path, frames):
    palette = bytes([245, 245, 240, 30, 120, 220, 60, 64, 72, 0, 0, 0])
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0xF1, 0, 0) + palette)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for pixels in frames:
        data += b"\x21\xf9\x04\x00" + struct.pack("<H", 30) + b"\x00\x00"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
        data += b"\x02"
        body = lzw_codes(pixels)
        for i in range(0, len(body), 255):
            block = body[i:i + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3b"
    with open(path, "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
for level in range(3):
    write_png(os.path.join(OUT, "tank%d.png" % level), tank(level))
write_bmp(os.path.join(OUT, "tank3.bmp"), tank(4))
write_gif(os.path.join(OUT, "fan.gif"), [fan(f) for f in range(4)])
