#!/usr/bin/env python3
"""Draws the fire-mode icons of the player's HUD (content/UI/FireModes/<UIShotButtonViewType>.png):
white marks with a dark rim, one picture per kind of shot a vehicle gun fires.

    python3 tools/ui/hud_icons.py
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "textures"))
from generate import picture, write_png  # noqa: E402  (the texture generator's PNG writer)

CONTENT = Path(__file__).resolve().parents[2] / "content"
SIZE = 64


def segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def bullets(x, y):
    return any(abs(x - cx) < 0.06 and (-0.05 < y < 0.25 or math.hypot(x - cx, y + 0.05) < 0.06)
               for cx in (-0.2, 0, 0.2))


def physical_ray(x, y):
    return segment(x, y, -0.38, 0.25, 0.38, -0.25) < 0.04 or math.hypot(x + 0.38, y - 0.25) < 0.09


def arrow(x, y):
    shaft = segment(x, y, -0.35, 0.35, 0.3, -0.3) < 0.035
    head = segment(x, y, 0.32, -0.32, 0.1, -0.3) < 0.04 or segment(x, y, 0.32, -0.32, 0.3, -0.1) < 0.04
    return shaft or head


def electrical(x, y):
    points = [(0.1, -0.4), (-0.15, 0.0), (0.12, 0.0), (-0.1, 0.4)]
    return any(segment(x, y, *points[i], *points[i + 1]) < 0.045 for i in range(3))


def pin(x, y):
    return math.hypot(x, y + 0.22) < 0.13 or (abs(x) < 0.03 and -0.1 < y < 0.4)


def rocket(x, y):
    body = abs(x) < 0.1 and -0.22 < y < 0.3
    nose = y <= -0.22 and abs(x) < 0.1 * (1 - (-0.22 - y) / 0.16) and y > -0.38
    fins = 0.16 < y < 0.36 and 0.1 <= abs(x) < 0.1 + (y - 0.16) * 0.8
    return body or nose or fins


def subgun(x, y):
    barrel = -0.38 < x < 0.3 and -0.12 < y < 0.0
    grip = -0.1 < x < 0.04 and 0.0 <= y < 0.3
    magazine = 0.12 < x < 0.22 and 0.0 <= y < 0.2
    return barrel or grip or magazine


def light_cannon(x, y):
    r = math.hypot(x, y)
    rays = r < 0.42 and any(abs(math.sin(math.atan2(y, x) - k * math.pi / 4)) * r < 0.03 for k in range(4))
    return r < 0.15 or (rays and r > 0.22)


# In the order of UIShotButtonViewType.
ICONS = {"Bullets": bullets, "PhysicalRay": physical_ray, "Arrow": arrow, "Electrical": electrical, "Pin": pin,
         "Rocket": rocket, "Subgun": subgun, "LightCannon": light_cannon}


def icon(mark):
    def shade(u, v):
        x, y = u - 0.5, v - 0.5
        if mark(x, y):
            return (255, 255, 255, 255)
        step = 1.5 / SIZE
        near = any(mark(x + du, y + dv) for du in (-step, 0, step) for dv in (-step, 0, step))
        return (10, 10, 12, 200) if near else (0, 0, 0, 0)

    return shade


def main():
    for name, mark in ICONS.items():
        path = CONTENT / "UI" / "FireModes" / f"{name}.png"
        write_png(path, SIZE, picture(SIZE, icon(mark)))
        print("wrote", path.relative_to(CONTENT.parent))


if __name__ == "__main__":
    main()
