#!/usr/bin/env python3
"""Draws the picture of every location the location selection shows (content/Icons/Locations/
<Name>.png, 240x160): a sky, the location's ground and a few shapes that say what is there.

    python3 tools/ui/location_pictures.py
"""
import os
import sys
from pathlib import Path
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "Icons", "Locations")
W, H = 240, 160


class Canvas:
    def __init__(self, sky_top, sky_bottom, ground, horizon=0.62):
        self.rows = []
        for y in range(H):
            t = y / (H - 1)
            row = []
            for _ in range(W):
                if t < horizon:
                    k = t / horizon
                    c = [sky_top[i] + (sky_bottom[i] - sky_top[i]) * k for i in range(3)]
                else:
                    k = (t - horizon) / (1 - horizon)
                    c = [ground[i] * (1 - 0.35 * k) for i in range(3)]
                row.append(c)
            self.rows.append(row)
        self.horizon = int(horizon * H)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0)), min(H, int(y1))):
            for x in range(max(0, int(x0)), min(W, int(x1))):
                self.rows[y][x] = list(colour)

    def disc(self, cx, cy, r, colour, squash=1.0):
        for y in range(max(0, int(cy - r)), min(H, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r / squash)), min(W, int(cx + r / squash) + 1)):
                if ((x - cx) * squash) ** 2 + (y - cy) ** 2 <= r * r:
                    self.rows[y][x] = list(colour)

    def ring(self, cx, cy, r, width, colour, squash=1.0):
        for y in range(H):
            for x in range(W):
                d = (((x - cx) * squash) ** 2 + (y - cy) ** 2) ** 0.5
                if r - width <= d <= r:
                    self.rows[y][x] = list(colour)

    def hill(self, cx, height, spread, colour):
        for x in range(W):
            top = self.horizon - height * max(0.0, 1 - ((x - cx) / spread) ** 2)
            for y in range(int(top), H):
                if y >= 0:
                    self.rows[y][x] = list(colour)

    def figure(self, x, ground_y, scale, colour):
        """A ragdoll standing: head, body, legs."""
        self.disc(x, ground_y - 30 * scale, 5 * scale, colour)
        self.rect(x - 4 * scale, ground_y - 25 * scale, x + 4 * scale, ground_y - 10 * scale, colour)
        self.rect(x - 4 * scale, ground_y - 10 * scale, x - 1 * scale, ground_y, colour)
        self.rect(x + 1 * scale, ground_y - 10 * scale, x + 4 * scale, ground_y, colour)

    def save(self, name):
        pixels = [[(max(0, min(255, int(c[0]))), max(0, min(255, int(c[1]))), max(0, min(255, int(c[2]))), 255)
                   for c in row] for row in self.rows]
        write_png(os.path.join(OUT, name + ".png"), (W, H), pixels)
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png"), ROOT))


SKY = ((70, 120, 200), (170, 205, 235))


def playground():
    c = Canvas(*SKY, (90, 150, 70))
    c.rect(40, 70, 70, 100, (180, 130, 70))   # crates
    c.rect(55, 50, 85, 72, (170, 120, 60))
    c.rect(150, 80, 200, 100, (200, 60, 50))   # a ramp's block
    c.disc(120, 92, 9, (240, 200, 60))         # a ball
    c.figure(100, 112, 1.0, (235, 225, 205))
    c.save("Playground")


def city():
    c = Canvas((40, 70, 130), (230, 160, 110), (70, 70, 78), horizon=0.66)
    for x, w, h, shade in [(5, 30, 70, 60), (38, 24, 95, 80), (66, 34, 60, 70), (104, 28, 110, 90),
                           (136, 36, 80, 65), (176, 26, 100, 85), (206, 32, 65, 72)]:
        c.rect(x, c.horizon - h, x + w, c.horizon, (shade, shade, shade + 15))
        for wy in range(c.horizon - h + 8, c.horizon - 6, 12):
            for wx in range(x + 4, x + w - 4, 8):
                c.rect(wx, wy, wx + 4, wy + 5, (250, 220, 130))
    c.rect(0, 128, W, 132, (230, 230, 230))   # road line
    c.save("City")


def desert():
    c = Canvas((90, 140, 215), (240, 215, 170), (210, 175, 110))
    c.disc(190, 35, 16, (255, 240, 180))
    c.hill(60, 30, 90, (200, 160, 95))
    c.hill(180, 20, 80, (190, 150, 90))
    c.rect(100, 80, 106, 112, (70, 120, 60))   # a cactus
    c.rect(92, 88, 98, 100, (70, 120, 60))
    c.save("Desert")


def arena():
    c = Canvas((30, 30, 50), (90, 70, 90), (120, 95, 70))
    c.ring(120, 112, 90, 8, (160, 40, 40), squash=0.5)
    for x in (60, 120, 180):
        c.figure(x, 118, 1.1, (120, 170, 90))  # the waves
    c.figure(120, 140, 1.2, (235, 225, 205))
    c.save("Arena")


def fight_club():
    c = Canvas((25, 25, 30), (60, 55, 60), (95, 70, 55))
    c.rect(30, 60, 210, 64, (200, 30, 30))     # ropes
    c.rect(30, 76, 210, 80, (200, 30, 30))
    c.rect(28, 56, 34, 110, (220, 220, 220))   # posts
    c.rect(206, 56, 212, 110, (220, 220, 220))
    c.figure(95, 120, 1.2, (235, 225, 205))
    c.figure(145, 120, 1.2, (200, 120, 90))
    c.save("FightClub")


def main_menu():
    c = Canvas(*SKY, (100, 100, 110))
    c.rect(150, 72, 180, 100, (180, 130, 70))
    c.figure(100, 112, 1.3, (235, 225, 205))
    c.save("MainMenu")


def mission_shoot():
    c = Canvas(*SKY, (120, 140, 90))
    for x in (70, 120, 170):
        c.disc(x, 78, 14, (230, 230, 230))
        c.disc(x, 78, 9, (200, 40, 40))
        c.disc(x, 78, 4, (230, 230, 230))
    c.save("MissionShoot")


def mission_walk():
    c = Canvas(*SKY, (90, 150, 70))
    for i, x in enumerate(range(20, 230, 40)):
        c.rect(x, 100 - i * 8, x + 30, 104 - i * 8, (170, 120, 60))
    c.figure(30, 96, 0.9, (235, 225, 205))
    c.save("MissionWalk")


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (playground, city, desert, arena, fight_club, main_menu, mission_shoot, mission_walk):
        make()


if __name__ == "__main__":
    main()
