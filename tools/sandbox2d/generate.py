#!/usr/bin/env python3
"""Writes the flat sandbox's content: the side-view playground scene with its staircase
(content/Scenes/Sandbox2D.json), the 2D player and controller templates, the scene's materials,
the location record and its icon.

    python3 tools/sandbox2d/generate.py

The play plane is z = 0.5 (the 2D spawner and the depth fixer hold things there); every solid
of the scene is 4 deep around it, so ragdolls, which are not held on the plane, keep their
footing when they tumble a little out of it.
"""
import json
from pathlib import Path
import sys
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
PLANE_Z = 0.5
DEPTH = 4.0
LOCATION_ID = "5f3b2d7c9a1e4b60a8d2c4e6f8a0b1c3"

# The staircase: a platform at the top on the left, five one-metre steps down to the floor.
PLATFORM = {"x": (-16, -6), "top": 6}
STEPS = [{"x": (-6 + 2 * i, -4 + 2 * i), "top": 5 - i} for i in range(5)]


def write_json(relative, data):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def material(color):
    return {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": color}]}


def solid(name, centre, size, mat, effect, tag=None):
    o = {"name": name, "position": centre, "scale": size, "components": [
        {"$type": "engine.MeshFilter", "primitive": 3},
        {"$type": "engine.MeshRenderer", "materials": [mat]},
        {"$type": "engine.BoxCollider", "size": [1, 1, 1]},
        {"$type": "bonebox.ThudraObjectSingleMaterial", "material": effect},
    ]}
    if tag:
        o["tag"] = tag
    return o


def block(name, x, bottom, top, mat, effect="Effects/Materials/Concrete"):
    return solid(name, [(x[0] + x[1]) / 2, (bottom + top) / 2, PLANE_Z], [x[1] - x[0], top - bottom, DEPTH], mat, effect)


def scene():
    objects = [
        {"name": "Sun", "rotation": [38, 25, 0], "components": [
            {"$type": "engine.Light", "type": 0, "intensity": 1.15, "shadows": 1}]},
        # Deep enough that no zoom shows its underside.
        solid("Ground", [7, -15, PLANE_Z], [90, 30, DEPTH], "Sandbox2D/Materials/Floor", "Effects/Materials/Dirt", "ground"),
        solid("Grass", [7, -0.05, PLANE_Z - 0.01], [90, 0.1, DEPTH + 0.02], "Sandbox2D/Materials/Grass",
              "Effects/Materials/Dirt"),
        block("Platform", PLATFORM["x"], 0, PLATFORM["top"], "Sandbox2D/Materials/Platform"),
    ]
    for i, step in enumerate(STEPS):
        objects.append(block("Step %d" % (i + 1), step["x"], 0, step["top"], "Sandbox2D/Materials/Steps"))
        # A darker tread on each step, so the flight reads as stairs from the side.
        objects.append(solid("Tread %d" % (i + 1), [(step["x"][0] + step["x"][1]) / 2, step["top"] - 0.05, PLANE_Z - 0.01],
                             [step["x"][1] - step["x"][0], 0.1, DEPTH + 0.02], "Sandbox2D/Materials/Tread",
                             "Effects/Materials/Concrete"))
    objects += [
        block("Left Wall", (-17, -16), 0, 14, "Sandbox2D/Materials/Wall"),
        block("Right Wall", (30, 31), 0, 14, "Sandbox2D/Materials/Wall"),
        block("Ramp Foot", (14, 20), 0, 0.6, "Sandbox2D/Materials/Platform"),
        {"name": "SpawnPoint", "tag": "SpawnPoint", "$id": 900, "position": [2, 5, 0]},
        {"name": "Entities", "$id": 901},
        {"name": "LocationInstallers", "components": [
            {"$type": "bonebox.SceneRootsProvider", "$id": 902, "PlayerSpawnPoint": {"$ref": 900},
             "EntitiesRoot": {"$ref": 901}},
            {"$type": "bonebox.FactoriesInstaller"},
            {"$type": "bonebox.EffectsFactoryInstaller"},
            {"$type": "bonebox.LocationDataInstaller"},
            {"$type": "bonebox.SceneRootsInstaller", "_sceneRootsProvider": {"$ref": 902}},
            {"$type": "bonebox.Sandbox2DBoxPlayerInstaller", "_spawnPoint": {"$ref": 900}},
            {"$type": "bonebox.SandboxController2DInstaller", "_spawnPoint": {"$ref": 900}},
        ]},
        {"name": "Sandbox2D", "components": [{"$type": "bonebox.Sandbox2D"}]},
    ]
    return {"scene": "Sandbox2D", "objects": objects}


def controller():
    """The 2D controller with its tools, the camera rig it pans and the sandbox camera entity."""
    return {
        "name": "SandboxController2D",
        "components": [
            {"$type": "bonebox.SandboxController2D", "_sandboxCamera": {"$ref": 11}, "_moveTransform": {"$ref": 10},
             "_speed": 0.0025, "SpawnerTool": {"$ref": 3}, "DragTool": {"$ref": 4}},
            {"$type": "bonebox.Spawner2DTool", "$id": 3, "_viewRoot": {"$ref": 20}, "_propsLayerMask": -517,
             "_buildingsLayerMask": -517, "_spawnMaterial": "Sandbox/Materials/Spawn",
             "_spawnBuildingMaterial": "Sandbox/Materials/SpawnBuilding", "_lockedMaterial": "Sandbox/Materials/Locked"},
            {"$type": "bonebox.DragTool", "$id": 4, "_dragObjectsLayerMask": -517, "speed": 20},
        ],
        "children": [
            {"name": "CameraRig", "$id": 10, "components": [
                {"$type": "bonebox.InteractableObject", "$id": 11, "Root": {"$ref": 10},
                 "Interactives": [{"$type": "bonebox.Indestructible"}]}],
             "children": [
                 {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -20], "components": [
                     {"$type": "engine.Camera", "orthographic": True, "orthographicSize": 7, "farClipPlane": 100,
                      "clearColor": [0.6, 0.76, 0.92, 1]},
                     {"$type": "engine.AudioListener"}]}]},
            {"name": "SpawnMarker", "$id": 20, "active": False, "scale": [0.2, 0.2, 0.2], "components": [
                {"$type": "engine.MeshFilter", "primitive": 0},
                {"$type": "engine.MeshRenderer", "materials": ["Sandbox/Materials/Spawn"]}]},
        ],
    }


def player():
    return {"name": "PlayerSandbox2D", "components": [{"$type": "bonebox.Sandbox2DPlayer"}]}


def location():
    return {"$type": "bonebox.LocationEntity", "ID": LOCATION_ID, "LocationType": 1, "LocationState": 0,
            "SceneAssetReference": "Scenes/Sandbox2D", "SceneName": "Flat Sandbox",
            "Desctiption": "A side-view playground with a staircase: spawn things and drag them on the plane",
            "Icon": "Icons/Locations/FlatSandbox"}


def icon(size=64):
    """A staircase seen from the side under a blue sky, a ragdoll figure tumbling down it."""
    sky, stairs, tread, figure = (150, 194, 235, 255), (150, 150, 158, 255), (96, 96, 104, 255), (230, 120, 40, 255)
    rows = []
    for py in range(size):
        y = (size - 1 - py) / size * 8  # 0 at the bottom, 8 at the top
        row = []
        for px in range(size):
            x = px / size * 8
            top = 6 - int(x) if x < 6 else 0.6  # one step per unit, down to the floor
            colour = sky
            if y < top:
                colour = tread if top - y < 0.25 else stairs
            # the figure: a head and a slanted body on the fourth step
            hx, hy = 4.6, 4.4
            if (x - hx) ** 2 + (y - hy) ** 2 < 0.12:
                colour = figure
            if 3.6 < x < 4.5 and abs((y - 3.4) - (x - 4.0) * 0.8) < 0.22:
                colour = figure
            row.append(colour)
        rows.append(row)
    write_png(CONTENT / "Icons" / "Locations" / "FlatSandbox.png", size, rows)


def main():
    write_json("Scenes/Sandbox2D.json", scene())
    write_json("SandboxController2D.json", controller())
    write_json("PlayerSandbox2D.json", player())
    write_json("StaticData/Locations/Sandbox2D.json", location())
    colours = {"Floor": [0.5, 0.4, 0.3, 1], "Platform": [0.55, 0.5, 0.44, 1], "Steps": [0.62, 0.62, 0.66, 1],
               "Tread": [0.36, 0.36, 0.4, 1], "Wall": [0.5, 0.42, 0.36, 1], "Grass": [0.36, 0.6, 0.3, 1]}
    for name, colour in colours.items():
        write_json("Sandbox2D/Materials/%s.json" % name, material(colour))
    icon()


if __name__ == "__main__":
    main()
