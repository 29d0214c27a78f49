#!/usr/bin/env python3
"""Draws the catalogue icon of every location record that names one under Icons/Locations/
(content/Icons/Locations/<name>.png, 128 px): a small landscape, its sky and ground tinted from the
location's name, with a few crates on the ground. The load window shows it for a save without a
picture of its own (an automatic save).

    python3 tools/ui/location_icons.py
"""
import hashlib
import json
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # nothing left behind in the tool folder it borrows from
sys.path.insert(0, str(ROOT / "tools" / "textures"))
from generate import clamp, write_png  # noqa: E402

SIZE = 128
HORIZON = 80


def tint(name, index):
    """A number in 0..1 taken from the name, different for each index."""
    return hashlib.sha1(f"{name}/{index}".encode()).digest()[0] / 255


def icon(name):
    sky_top = (60 + 60 * tint(name, 0), 110 + 60 * tint(name, 1), 190 + 50 * tint(name, 2))
    ground = (50 + 70 * tint(name, 3), 80 + 60 * tint(name, 4), 40 + 40 * tint(name, 5))
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if y < HORIZON:
                k = y / HORIZON
                row.append(tuple(clamp(c * (0.75 + 0.35 * k)) for c in sky_top) + (255,))
            else:
                k = (y - HORIZON) / (SIZE - HORIZON)
                row.append(tuple(clamp(c * (1.0 - 0.35 * k)) for c in ground) + (255,))
        pixels.append(row)
    # Crates standing on the ground, a darker edge on each.
    for i in range(3):
        width = 14 + int(14 * tint(name, 10 + i))
        left = 10 + i * 40 + int(10 * tint(name, 20 + i))
        top = HORIZON + 6 - width + int(8 * tint(name, 30 + i))
        wood = (150 + 50 * tint(name, 40 + i), 100 + 30 * tint(name, 50 + i), 50)
        for y in range(max(0, top), min(SIZE, top + width)):
            for x in range(left, min(SIZE, left + width)):
                edge = x in (left, left + width - 1) or y in (top, top + width - 1)
                pixels[y][x] = tuple(clamp(c * (0.6 if edge else 1.0)) for c in wood) + (255,)
    return pixels


def main():
    wrote = 0
    for record_path in sorted((ROOT / "content" / "StaticData" / "Locations").glob("*.json")):
        record = json.loads(record_path.read_text())
        address = record.get("Icon", "")
        if not address.startswith("Icons/Locations/"):
            continue
        path = ROOT / "content" / (address + ".png")
        write_png(path, SIZE, icon(record.get("SceneName", address)))
        wrote += 1
        print("wrote", os.path.relpath(path, ROOT))
    print(wrote, "location icons")


if __name__ == "__main__":
    main()
