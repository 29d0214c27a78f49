#!/usr/bin/env python3
"""Draws the game's small generated pictures as RGBA PNGs.

- content/Effects/Textures: the looks of marks and particles (Blood, Scorch, BulletHole, Wear for
  decals; DustPuff, Spark, Fire, Smoke, Debris for particles), white or tinted so that a material's colour tints them,
  with soft alpha edges.
- content/UI/Shop and content/Icons/Shop: coins for the shop's notices, panels and coin packs;
  content/Icons/Tasks: a badge for every gameplay task's picture.
- content/Icons/Entities: a badge for every catalogue record's icon address, coloured by the
  record's category with a simple emblem of it (or of the thing itself, where EMBLEMS has one), for
  the records without a template (those with one get a rendered picture from tools/icons/render.py).

The noise is seeded, so running it again writes the same bytes.
Usage: python3 tools/textures/generate.py [repository root]
"""
import json
import math
import random
import sys
from pathlib import Path


def clamp(v):
    return max(0, min(255, int(round(v))))


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def value_noise(rng, cells):
    grid = [[rng.random() for _ in range(cells + 1)] for _ in range(cells + 1)]

    def at(u, v):
        x, y = u * cells, v * cells
        i, j = min(int(x), cells - 1), min(int(y), cells - 1)
        fx, fy = x - i, y - j
        a = grid[j][i] + (grid[j][i + 1] - grid[j][i]) * fx
        b = grid[j + 1][i] + (grid[j + 1][i + 1] - grid[j + 1][i]) * fx
        return a + (b - a) * fy

    return at


def picture(size, shade):
    return [[shade((x + 0.5) / size, (y + 0.5) / size) for x in range(size)] for y in range(size)]


# --- effect textures ------------------------------------------------------------------------------

def blood(rng):
    noise = value_noise(rng, 6)
    drops = [(rng.uniform(0.15, 0.85), rng.uniform(0.15, 0.85), rng.uniform(0.03, 0.08)) for _ in range(7)]

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        body = 1 - smooth(0.22 + 0.12 * noise(u, v), 0.3 + 0.12 * noise(u, v), r)
        for du, dv, dr in drops:
            body = max(body, 1 - smooth(dr * 0.7, dr, math.hypot(u - du, v - dv)))
        dark = 0.75 + 0.25 * noise(u * 0.7, v * 0.7)
        return (clamp(255 * dark), clamp(255 * dark), clamp(255 * dark), clamp(255 * body))

    return shade


def scorch(rng):
    noise = value_noise(rng, 8)

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        a = (1 - smooth(0.35, 1.0, r + 0.25 * (noise(u, v) - 0.5))) * 0.95
        g = 40 + 60 * r
        return (clamp(g), clamp(g * 0.9), clamp(g * 0.8), clamp(255 * a))

    return shade


def bullet_hole(rng):
    noise = value_noise(rng, 10)

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        hole = 1 - smooth(0.12, 0.18, r)
        ring = (1 - smooth(0.2, 0.55 + 0.2 * noise(u, v), r)) * 0.7
        g = 20 if hole > 0.5 else 90 + 60 * noise(u * 2, v * 2)
        return (clamp(g), clamp(g), clamp(g), clamp(255 * max(hole, ring)))

    return shade


def wear(rng):
    """A scuff left by a hard knock: streaks of lighter and darker grain."""
    noise = value_noise(rng, 12)

    def shade(u, v):
        r = math.hypot((u - 0.5) * 1.3, v - 0.5) * 2
        a = (1 - smooth(0.45, 1.0, r)) * (0.35 + 0.5 * noise(u * 3, v))
        g = 150 + 80 * noise(u, v * 3)
        return (clamp(g), clamp(g), clamp(g), clamp(255 * a))

    return shade


def dust_puff(rng):
    noise = value_noise(rng, 5)

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        a = (1 - smooth(0.3, 1.0, r)) * (0.6 + 0.4 * noise(u, v))
        return (255, 255, 255, clamp(200 * a))

    return shade


def spark(rng):
    def shade(u, v):
        dx, dy = abs(u - 0.5) * 2, abs(v - 0.5) * 2
        core = 1 - smooth(0.0, 0.35, math.hypot(dx, dy))
        rays = max(1 - smooth(0.0, 0.08, dy) - smooth(0.4, 1.0, dx), 1 - smooth(0.0, 0.08, dx) - smooth(0.4, 1.0, dy), 0)
        a = max(core, rays)
        return (255, clamp(230 + 25 * core), clamp(160 + 95 * core), clamp(255 * a))

    return shade


def fire(rng):
    noise = value_noise(rng, 5)

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        a = (1 - smooth(0.2 + 0.3 * noise(u, v), 1.0, r)) ** 1.5
        hot = 1 - smooth(0.0, 0.6, r)
        return (255, clamp(200 + 55 * hot), clamp(140 + 115 * hot), clamp(255 * a))

    return shade


def smoke(rng):
    noise = value_noise(rng, 7)
    fine = value_noise(rng, 16)

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        a = (1 - smooth(0.35, 1.0, r + 0.25 * (noise(u, v) - 0.5))) * (0.55 + 0.45 * fine(u, v))
        return (clamp(230 + 25 * fine(u, v)), clamp(230 + 25 * fine(u, v)), clamp(230 + 25 * fine(u, v)), clamp(230 * a))

    return shade


def debris(rng):
    corners = [(0.5 + math.cos(a) * rng.uniform(0.25, 0.45), 0.5 + math.sin(a) * rng.uniform(0.25, 0.45))
               for a in sorted(rng.uniform(0, 2 * math.pi) for _ in range(7))]

    def inside(u, v):
        hit = False
        for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
            if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    def shade(u, v):
        if not inside(u, v):
            return (255, 255, 255, 0)
        light = 0.75 + 0.25 * (1 - v)
        return (clamp(255 * light), clamp(255 * light), clamp(255 * light), 255)

    return shade


EFFECT_TEXTURES = {
    "Fire": fire,
    "Smoke": smoke,
    "Debris": debris,
    "Blood": blood,
    "Scorch": scorch,
    "BulletHole": bullet_hole,
    "Wear": wear,
    "DustPuff": dust_puff,
    "Spark": spark,
}

# --- entity icons ---------------------------------------------------------------------------------

# Entity categories as the catalogue numbers them, with a badge colour each.
CATEGORY_COLOURS = {0: (70, 120, 200), 1: (190, 140, 70), 2: (90, 90, 100), 3: (150, 60, 60), 6: (80, 150, 90),
                    7: (110, 110, 70), 8: (60, 140, 160), 12: (120, 90, 170)}


def inside_emblem(category, u, v):
    if category == 0:  # a figure: head and body
        return math.hypot(u - 0.5, v - 0.3) < 0.11 or (abs(u - 0.5) < 0.13 and 0.43 < v < 0.78)
    if category in (2, 3, 7):  # a weapon or tool: a bar with a grip
        return (abs(v - 0.45) < 0.06 and 0.2 < u < 0.8) or (abs(u - 0.32) < 0.06 and 0.45 < v < 0.7)
    if category == 6:  # a vehicle: a body on two wheels
        return (0.2 < u < 0.8 and 0.45 < v < 0.62) or math.hypot(u - 0.32, v - 0.66) < 0.08 or math.hypot(u - 0.68, v - 0.66) < 0.08
    if category == 8:  # an aircraft: a cabin under a rotor
        return (abs(v - 0.3) < 0.03 and 0.15 < u < 0.85) or (abs(u - 0.5) < 0.03 and 0.3 < v < 0.42) or math.hypot(u - 0.5, v - 0.58) < 0.16
    if category == 12:  # a creature: a round body with eyes
        return math.hypot(u - 0.5, v - 0.55) < 0.22 and not (math.hypot(u - 0.42, v - 0.5) < 0.04 or math.hypot(u - 0.58, v - 0.5) < 0.04)
    return 0.3 < u < 0.7 and 0.3 < v < 0.7  # a prop: a box


# Emblems of their own for things a category badge would not tell apart, by icon name.
EMBLEMS = {
    # a drum with two bands
    "Barrel": lambda u, v: 0.3 < u < 0.7 and 0.22 < v < 0.78 and not (abs(v - 0.4) < 0.025 or abs(v - 0.6) < 0.025),
    # a flat disc with a trigger
    "Mine": lambda u, v: (abs(v - 0.6) < 0.07 and abs(u - 0.5) < 0.3) or (abs(u - 0.5) < 0.06 and 0.47 < v < 0.55),
    # an egg with a lever
    "Grenade": lambda u, v: math.hypot((u - 0.5) / 0.8, v - 0.58) < 0.2 or (0.5 < u < 0.62 and 0.28 < v < 0.4),
    # a stick and its wick
    "Dynamite": lambda u, v: (abs(u - 0.5) < 0.08 and 0.35 < v < 0.8) or (abs(u - 0.5 - (0.35 - v) * 0.5) < 0.02 and 0.2 < v < 0.35),
    # a tall bottle with a valve
    "GasCylinder": lambda u, v: (abs(u - 0.5) < 0.12 and 0.3 < v < 0.82) or math.hypot(u - 0.5, v - 0.3) < 0.12
    or (abs(u - 0.5) < 0.04 and 0.14 < v < 0.2),
    # a gun and its beam
    "GravityGun": lambda u, v: (abs(v - 0.55) < 0.07 and 0.15 < u < 0.5) or (abs(u - 0.25) < 0.05 and 0.55 < v < 0.78)
    or (0.5 < u < 0.85 and abs(v - 0.55) < 0.02 + 0.12 * (u - 0.5)),
    # a gun and its spark
    "Taser": lambda u, v: (abs(v - 0.55) < 0.07 and 0.15 < u < 0.5) or (abs(u - 0.25) < 0.05 and 0.55 < v < 0.78)
    or (0.55 < u < 0.85 and abs(v - 0.55 - 0.08 * math.sin((u - 0.55) * 40)) < 0.025),
}


def icon(category, emblem=None):
    base = CATEGORY_COLOURS.get(category, (120, 120, 120))
    inside = emblem or (lambda u, v: inside_emblem(category, u, v))

    def shade(u, v):
        # A rounded badge: corners cut off by distance to the inner square.
        cx, cy = max(abs(u - 0.5) - 0.38, 0), max(abs(v - 0.5) - 0.38, 0)
        a = 1 - smooth(0.08, 0.1, math.hypot(cx, cy))
        if inside(u, v):
            return (245, 245, 240, clamp(255 * a))
        light = 1.1 - 0.3 * v
        return (clamp(base[0] * light), clamp(base[1] * light), clamp(base[2] * light), clamp(255 * a))

    return shade


# --- skin icons -----------------------------------------------------------------------------------

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "humanoid"))
import skins  # noqa: E402  (the humanoid's kits: one palette per skin ID)
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402


def skin_icon(skin_id):
    """The kit's figure on a badge: hair over the face, shirt, trousers and shoes in its colours."""
    _, palette, _ = skins.KITS[skin_id]
    colour = {slot: tuple(clamp(255 * c) for c in skins.COLOURS[name]) for slot, name in palette.items()}

    def shade(u, v):
        cx, cy = max(abs(u - 0.5) - 0.38, 0), max(abs(v - 0.5) - 0.38, 0)
        alpha = clamp(255 * (1 - smooth(0.08, 0.1, math.hypot(cx, cy))))
        head = math.hypot(u - 0.5, v - 0.24) < 0.1
        if head:
            return colour["hair"] + (alpha,) if v < 0.2 else colour["skin"] + (alpha,)
        if abs(u - 0.5) < 0.14 and 0.35 < v < 0.6:
            return colour["shirt"] + (alpha,)
        if 0.19 < abs(u - 0.5) < 0.24 and 0.36 < v < 0.58:  # arms, bare
            return colour["skin"] + (alpha,)
        if 0.02 < abs(u - 0.5) < 0.13 and 0.6 <= v < 0.8:
            return colour["trousers"] + (alpha,)
        if 0.02 < abs(u - 0.5) < 0.15 and 0.8 <= v < 0.86:
            return colour["shoes"] + (alpha,)
        light = 1.1 - 0.3 * v
        return (clamp(120 * light), clamp(90 * light), clamp(170 * light), alpha)

    return shade


# --- crosshairs -------------------------------------------------------------------------------------

def crosshair(kind):
    """White marks with a dark rim, so they read on sky and on ground alike."""
    def mark(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        if kind == "Dot":
            return r < 0.09
        if kind == "Round":
            return abs(r - 0.3) < 0.05
        if kind == "Cross":
            return (abs(x) < 0.045 and 0.12 < abs(y) < 0.42) or (abs(y) < 0.045 and 0.12 < abs(x) < 0.42)
        if kind == "Arrow":  # a chevron under the centre
            return abs(y - (0.08 + abs(x))) < 0.05 and abs(x) < 0.3
        if kind == "ArrowStack":
            return any(abs(y - (o + abs(x))) < 0.04 and abs(x) < 0.26 for o in (0.02, 0.16, 0.3))
        return False

    def shade(u, v):
        if mark(u, v):
            return (255, 255, 255, 255)
        step = 1.5 / 64
        near = any(mark(u + du, v + dv) for du in (-step, 0, step) for dv in (-step, 0, step))
        return (10, 10, 12, 200) if near else (0, 0, 0, 0)

    return shade


CROSSHAIRS = ["Dot", "Round", "Arrow", "ArrowStack", "Cross"]


# --- shop coins and task badges -----------------------------------------------------------------------

def coins(centres):
    """Gold coins with a rim and a shine, drawn back to front at the given (u, v, radius)."""
    def shade(u, v):
        for cu, cv, r in reversed(centres):
            d = math.hypot(u - cu, (v - cv) * 1.25)
            if d < r:
                rim = d > r * 0.78
                shine = 1.25 if (u - cu) + (v - cv) < -r * 0.3 else 1.0
                base = (200, 150, 30) if rim else (245, 200, 60)
                return (clamp(base[0] * shine), clamp(base[1] * shine), clamp(base[2] * shine * 0.9), 255)
        return (0, 0, 0, 0)
    return shade


COIN_PICTURES = {
    "UI/Shop/LowCoins": [(0.5, 0.5, 0.34)],
    "UI/Shop/BigCoins": [(0.3, 0.62, 0.24), (0.7, 0.62, 0.24), (0.5, 0.5, 0.26), (0.5, 0.3, 0.24)],
    "Icons/Shop/Coins100": [(0.35, 0.58, 0.26), (0.65, 0.58, 0.26), (0.5, 0.4, 0.28)],
}


def task_badge(name):
    """A round badge in a colour of the task's own, with a star."""
    rng = random.Random(name)
    base = (rng.randint(60, 200), rng.randint(60, 200), rng.randint(60, 200))

    def star(u, v):
        x, y = u - 0.5, v - 0.52
        angle = math.atan2(y, x)
        r = math.hypot(x, y)
        return r < 0.14 + 0.12 * (0.5 + 0.5 * math.cos(5 * angle + math.pi / 2))

    def shade(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        alpha = clamp(255 * (1 - smooth(0.46, 0.48, r)))
        if star(u, v):
            return (250, 220, 90, alpha)
        if r > 0.42:
            return (235, 235, 230, alpha)
        light = 1.1 - 0.3 * v
        return (clamp(base[0] * light), clamp(base[1] * light), clamp(base[2] * light), alpha)

    return shade


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for name, make in EFFECT_TEXTURES.items():
        write_png(content / "Effects" / "Textures" / f"{name}.png", 64, picture(64, make(random.Random(name))))
    for record_path in sorted((content / "StaticData" / "Entities").rglob("*.json")):
        record = json.loads(record_path.read_text())
        address = record.get("_uiIcon", "")
        if address.startswith("Icons/Entities/") and not record.get("_interactableObjectReference"):
            emblem = EMBLEMS.get(address.rsplit("/", 1)[-1])
            write_png(content / f"{address}.png", 64, picture(64, icon(record.get("_entityType", 1), emblem)))
    for kind in CROSSHAIRS:
        write_png(content / "UI" / "Crosshairs" / f"{kind}.png", 64, picture(64, crosshair(kind)))
    for address, centres in COIN_PICTURES.items():
        write_png(content / f"{address}.png", 64, picture(64, coins(centres)))
    for record_path in sorted((content / "StaticData" / "GameplayTasks").glob("*.json")):
        address = json.loads(record_path.read_text()).get("TaskImage", "")
        if address.startswith("Icons/Tasks/"):
            write_png(content / f"{address}.png", 64, picture(64, task_badge(address.rsplit("/", 1)[-1])))
    for record_path in sorted((content / "StaticData" / "Skins").glob("*.json")):
        record = json.loads(record_path.read_text())
        address = record.get("_uiIcon", "")
        if address.startswith("Icons/Skins/"):
            write_png(content / f"{address}.png", 64, picture(64, skin_icon(record.get("SkinID", 0))))


if __name__ == "__main__":
    main()
