#!/usr/bin/env python3
"""Draws the pictures of the two cars the community vote offers (content/Icons/Vote/<Key>.png,
160x120, clear background), seen from the side: the Camaro a long-hooded yellow muscle coupe with
black stripes, the Aventador a low orange wedge of a supercar. The vote window and the main menu's
vote banner show them.

    python3 tools/ui/vote_pictures.py
"""
import os
import sys
from pathlib import Path
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "Icons", "Vote")
W, H = 160, 120
SAMPLES = 3  # per axis: the edges are smoothed by averaging 3x3 samples per pixel
GROUND = 92


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


class Picture:
    """Shapes painted in order, later over earlier; each sample keeps the colour of the last
    shape that covers it."""

    def __init__(self):
        self.shapes = []

    def polygon(self, points, colour):
        self.shapes.append((lambda x, y, p=points: inside_polygon(x, y, p), colour))

    def disc(self, cx, cy, r, colour, squash=1.0):
        self.shapes.append((lambda x, y: ((x - cx) / squash) ** 2 + (y - cy) ** 2 <= r * r, colour))

    def render(self):
        rows = []
        for py in range(H):
            row = []
            for px in range(W):
                total = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = px + (sx + 0.5) / SAMPLES
                        y = py + (sy + 0.5) / SAMPLES
                        colour = None
                        for test, c in self.shapes:
                            if test(x, y):
                                colour = c
                        if colour:
                            alpha = colour[3] if len(colour) > 3 else 255
                            for i in range(3):
                                total[i] += colour[i] * alpha
                            total[3] += alpha
                n = SAMPLES * SAMPLES
                a = total[3] / n
                if total[3] > 0:
                    row.append(tuple(int(total[i] / total[3]) for i in range(3)) + (int(a),))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
        return rows


def wheels(picture, xs, r=13):
    for x in xs:
        picture.disc(x, GROUND - r + 4, r, (24, 24, 28))
        picture.disc(x, GROUND - r + 4, r * 0.5, (170, 170, 180))
        picture.disc(x, GROUND - r + 4, r * 0.18, (60, 60, 66))


def camaro():
    p = Picture()
    p.disc(80, GROUND + 2, 5, (0, 0, 0, 70), squash=14)  # the shadow on the ground
    body = [(10, 86), (10, 70), (30, 64), (54, 49), (88, 47), (106, 61), (146, 64), (152, 72), (152, 86)]
    p.polygon(body, (232, 182, 22))
    p.polygon([(10, 78), (152, 80), (152, 86), (10, 86)], (190, 140, 12))  # the shaded sill
    p.polygon([(58, 52), (86, 50), (100, 61), (52, 62)], (40, 50, 66))  # side windows
    p.polygon([(71, 50), (73, 50), (74, 62), (72, 62)], (232, 182, 22))  # the pillar between them
    p.polygon([(106, 61), (146, 64), (146, 66.5), (106, 63.5)], (20, 20, 20))  # bonnet stripes
    p.polygon([(10, 70), (30, 64), (30, 66.5), (10, 72.5)], (20, 20, 20))
    p.polygon([(146, 68), (152, 72), (152, 76), (146, 74)], (250, 240, 200))  # headlight
    p.polygon([(10, 72), (14, 72), (14, 76), (10, 76)], (200, 30, 30))  # tail light
    wheels(p, (36, 124), 14)
    return p


def aventador():
    p = Picture()
    p.disc(80, GROUND + 2, 5, (0, 0, 0, 70), squash=14)
    body = [(8, 84), (8, 70), (24, 64), (62, 50), (82, 50), (154, 76), (154, 84)]
    p.polygon(body, (240, 118, 18))
    p.polygon([(8, 78), (154, 80), (154, 84), (8, 84)], (190, 84, 10))  # the shaded sill
    p.polygon([(62, 53), (80, 53), (114, 65), (58, 65)], (34, 40, 52))  # the raked glass
    p.polygon([(38, 70), (62, 68), (50, 80)], (30, 30, 34))  # the side air intake
    p.polygon([(4, 62), (24, 60), (24, 64), (6, 66)], (30, 30, 34))  # the rear wing
    p.polygon([(138, 72), (154, 78), (152, 80), (138, 76)], (250, 240, 200))  # headlight
    wheels(p, (34, 124), 14)
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in (("Camaro", camaro), ("Aventador", aventador)):
        path = os.path.join(OUT, name + ".png")
        write_png(path, (W, H), draw().render())
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
