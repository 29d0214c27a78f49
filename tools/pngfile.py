"""The generators' PNG writer: 8-bit RGBA, no interlace, rows top to bottom, zlib level 9, so that
every generator writes the same bytes for the same picture.

`size` is the side of a square picture or a (width, height) pair; each row holds (r, g, b, a)
tuples."""
import struct
import zlib
from pathlib import Path


def write_png(path, size, pixels):
    width, height = (size, size) if isinstance(size, int) else size

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
