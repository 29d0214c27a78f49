#!/usr/bin/env python3
"""Gives the hand-made open locations an edge: low walls along the rim of the ground, so a walker
is stopped and a car bumps, and the "Below World" volume under it that brings the player's
character back to the spawn point and removes whatever else still falls off.

Run from the repository root: python3 tools/world_edges/add_edges.py
Each scene is rewritten only where an edge object is missing, so running it again changes nothing.
"""
import json
from pathlib import Path

SCENES = Path("content/Scenes")
# Scene name -> whether it gets rim walls. The walled locations only get the volume beneath; so
# does the fight club, whose rifle is aimed along the camera's ray: a wall at its rim would catch
# that ray beyond the ring and turn the shots off the opponent.
LOCATIONS = {"Playground": True, "City": True, "FightClub": False, "Arena": False, "NpcArena": False}
RIM_HEIGHT = 1.2
RIM_THICKNESS = 0.5
# The volume's top lies well below every ground; its width covers anything a blast can throw.
BELOW_WORLD_TOP = -20.0
BELOW_WORLD_SIZE = [4000.0, 40.0, 4000.0]
IGNORE_RAYCAST_LAYER = 2


def box(name, position, scale):
    return {
        "name": name,
        "position": position,
        "scale": scale,
        "components": [
            {"$type": "engine.MeshFilter", "primitive": 3},
            {"$type": "engine.MeshRenderer", "materials": ["Materials/Crate"]},
            {"$type": "engine.BoxCollider", "size": [1, 1, 1]},
            {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Wood"},
        ],
    }


def rim_walls(ground):
    half_x = ground["scale"][0] / 2.0
    half_z = ground["scale"][2] / 2.0
    top = ground.get("position", [0, 0, 0])[1] + ground["scale"][1] / 2.0
    y = top + RIM_HEIGHT / 2.0
    inset = RIM_THICKNESS / 2.0
    return [
        box("Rim North", [0, y, half_z - inset], [half_x * 2, RIM_HEIGHT, RIM_THICKNESS]),
        box("Rim South", [0, y, -half_z + inset], [half_x * 2, RIM_HEIGHT, RIM_THICKNESS]),
        box("Rim East", [half_x - inset, y, 0], [RIM_THICKNESS, RIM_HEIGHT, half_z * 2 - RIM_THICKNESS * 2]),
        box("Rim West", [-half_x + inset, y, 0], [RIM_THICKNESS, RIM_HEIGHT, half_z * 2 - RIM_THICKNESS * 2]),
    ]


def below_world():
    return {
        "name": "Below World",
        "layer": IGNORE_RAYCAST_LAYER,
        "position": [0, BELOW_WORLD_TOP - BELOW_WORLD_SIZE[1] / 2.0, 0],
        "components": [
            {"$type": "engine.BoxCollider", "size": BELOW_WORLD_SIZE, "isTrigger": True},
            {"$type": "bonebox.BelowWorldCatcher"},
        ],
    }


def object_text(obj):
    return "\n".join("  " + line for line in json.dumps(obj, indent=1).splitlines())


def add_edges(name, walls):
    path = SCENES / f"{name}.json"
    text = path.read_text()
    scene = json.loads(text)
    names = {o.get("name") for o in scene["objects"]}
    ground = next(o for o in scene["objects"] if o.get("name") == "Ground")
    added = [w for w in (rim_walls(ground) if walls else []) if w["name"] not in names]
    if "Below World" not in names:
        added.append(below_world())
    if not added:
        return
    end = text.rstrip().rfind("]")
    head = text[:end].rstrip()
    path.write_text(head + ",\n" + ",\n".join(object_text(o) for o in added) + "\n " + text[end:])
    json.loads(path.read_text())  # the scene must still parse
    print(f"{name}: added {', '.join(o['name'] for o in added)}")


if __name__ == "__main__":
    for scene_name, needs_walls in LOCATIONS.items():
        add_edges(scene_name, needs_walls)
