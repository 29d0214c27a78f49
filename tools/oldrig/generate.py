#!/usr/bin/env python3
"""Generates the older player rig and the yard where it is played.

- content/OldPlayer.json: the older player object's template: the follow camera with a
  third-person camera on an arm behind it and a first-person camera at its centre, the two
  controllers (the first-person one carries the arms seen in first person);
- content/Physics/Forces/OldRigThrow.json: the first-person throw's force;
- content/Materials/OldRig/<Colour>.json: the colours of the arms and the yard's course;
- content/Scenes/OldRigYard.json: a walled yard with pillars, steps and a ramp to walk round, the
  player's spawn point and the location's installers (the older rig's own in place of the player's);
- content/StaticData/Locations/OldRigYard.json: its record in the locations list;
- content/Icons/Locations/OldRigYard.png: its picture there.

Run from anywhere: python3 tools/oldrig/generate.py [repository root]
"""
import hashlib
import json
import sys
from pathlib import Path
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

CUBE, PLANE = 3, 4
MAT = "Materials/OldRig/"
COLOURS = {"Sleeve": (0.2, 0.32, 0.55, 1), "Hand": (0.93, 0.75, 0.6, 1), "Pillar": (0.72, 0.52, 0.3, 1),
           "Step": (0.55, 0.57, 0.6, 1), "Wall": (0.62, 0.62, 0.6, 1), "Marker": (0.95, 0.78, 0.1, 1)}
# The catalogue records laid out in the yard.
CRATE, POLICE_CAR, DUMMY = "f691dca3f69988ce1c0cc2d0cdbe0b72", "a4a7880220082983df904630b5e2e91a", "0bfc20859dcb7f9369815d506b67a331"
# The third-person camera's place behind the follow camera: right of the shoulder, a little up.
TPP_ARM = [0.5, 0.6, -4.2]
# Pitched down a little so the whole body shows below the view's centre.
TPP_ARM_PITCH = [10, 0, 0]


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def camera(name, ident, enabled, position=(0, 0, 0)):
    component = {"$type": "engine.Camera", "$id": ident, "fieldOfView": 60, "nearClipPlane": 0.05,
                 "clearColor": [0.55, 0.7, 0.85, 1]}
    if not enabled:
        component["enabled"] = False
    return {"name": name, "tag": "MainCamera", "position": list(position), "components": [component]}


def box(name, position, scale, colour, collider=True, rotation=(0, 0, 0)):
    components = [{"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": [MAT + colour]}]
    if collider:
        components += [{"$type": "engine.BoxCollider"},
                       {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Concrete"}]
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale), "components": components}


def arm(side):
    """A sleeve and a hand reaching forward from the lower corner of the first-person view."""
    x = 0.22 * side
    return [box(("Right" if side > 0 else "Left") + "Sleeve", (x, -0.24, 0.3), (0.09, 0.09, 0.42), "Sleeve", collider=False, rotation=(-8, -6 * side, 0)),
            box(("Right" if side > 0 else "Left") + "Hand", (x - 0.015 * side, -0.21, 0.53), (0.08, 0.07, 0.1), "Hand", collider=False, rotation=(-8, -6 * side, 0))]


def detector():
    """The current player's detector, looking along the older rig's current camera, with its two
    collectors: the entity sphere where the view ray ends and the interactive ray at the body."""
    return ({"$type": "bonebox.PlayerDetector", "$id": 40, "_playerCamera": {"$ref": 2}, "_player": {"$ref": 1},
             "_interactableObjectCollector": {"$ref": 51}, "_interactiveObjectCollector": {"$ref": 61},
             "_raycastLayerMask": -5, "_raycastDistance": 2},
            [{"name": "InteractableObjectCollector", "components": [
                {"$type": "engine.RangeSensor", "$id": 50, "radius": 2, "bufferSize": 64, "pulsePeriod": 0.1},
                {"$type": "bonebox.InteractableObjectCollector", "$id": 51, "_itemSensor": {"$ref": 50}, "_highlight": False}]},
             {"name": "InteractiveObjectCollector", "components": [
                 {"$type": "bonebox.RaycastSensor", "$id": 60, "_checkPeriod": 0.1, "_checkDistance": 4},
                 {"$type": "bonebox.InteractiveObjectCollector", "$id": 61, "_raycastSensor": {"$ref": 60}}]}])


def old_player():
    finder, collectors = detector()
    return {"name": "OldPlayer", "components": [
        {"$type": "bonebox.legacy.OldPlayer", "$id": 1, "_camera": {"$ref": 2}, "_interactableDetector": {"$ref": 40},
         "_curentController": {"$ref": 20}, "_TPPController": {"$ref": 20}, "_FPPController": {"$ref": 30}},
        finder],
        "children": [
            {"name": "FollowCamera", "components": [
                {"$type": "bonebox.legacy.PlayerCamera", "$id": 2, "_lookAtObservePoint": False},
                {"$type": "engine.AudioListener"}],
             "children": [
                 {"name": "TPPArm", "position": TPP_ARM, "rotation": TPP_ARM_PITCH, "children": [camera("TPPCamera", 10, True)]},
                 dict(camera("FPPCamera", 11, False), children=[
                     {"name": "FPPArms", "active": False,
                      "components": [{"$type": "bonebox.legacy.FPPController", "$id": 30, "_camera": {"$ref": 11},
                                      "_objectsDetector": {"$ref": 40},
                                      "_hitDistance": 2, "_throwForce": "Physics/Forces/OldRigThrow"}],
                      "children": arm(1) + arm(-1)}])]},
            {"name": "TPPController", "components": [
                {"$type": "bonebox.legacy.TPPController", "$id": 20, "_camera": {"$ref": 10}, "_objectsDetector": {"$ref": 40}}]}]
        + collectors}


def text_line(name, y, text):
    return {"name": name, "components": [
        {"$type": "engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [12, y], "sizeDelta": [800, 22]},
        {"$type": "engine.Text", "text": text, "color": [1, 1, 1, 1], "raycastTarget": False}]}


def hint_panel():
    """The keys, in the lower left corner, clear of the banner strip at the top."""
    return {"name": "Canvas", "components": [{"$type": "engine.Canvas", "referenceResolution": [1280, 720]}], "children": [
        {"name": "Hint", "components": [
            {"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [16, 16], "sizeDelta": [820, 86]},
            {"$type": "engine.Image", "color": [0.1, 0.12, 0.16, 0.8]}], "children": [
            text_line("Title", -10, "Old Rig Yard   The older player rig: a follow camera in third and first person"),
            text_line("Keys", -34, "W A S D walk, mouse: look, Space: jump, hold C: crouch, X: first / third person, Esc: menu"),
            text_line("Acts", -58, "G: grab, F: throw / get in / get out, H: siren, P: take control, O: back to yourself")]}]}


def yard():
    objects = [
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"$type": "engine.Light", "type": 0, "intensity": 1.1, "shadows": 1}]},
        {"name": "Ground", "tag": "ground", "scale": [4, 1, 4],
         "components": [{"$type": "engine.MeshFilter", "primitive": PLANE}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Ground"]},
                        {"$type": "engine.BoxCollider", "center": [0, -0.05, 0], "size": [10, 0.1, 10]},
                        {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Concrete"}]},
        box("WallNorth", (0, 1, 20), (40, 2, 0.5), "Wall"), box("WallSouth", (0, 1, -20), (40, 2, 0.5), "Wall"),
        box("WallEast", (20, 1, 0), (0.5, 2, 40), "Wall"), box("WallWest", (-20, 1, 0), (0.5, 2, 40), "Wall"),
        box("StepLow", (6, 0.15, 4), (3, 0.3, 3), "Step"), box("StepHigh", (6, 0.35, 7), (3, 0.7, 3), "Step"),
        box("Ramp", (-6, 0.6, 6), (3, 0.2, 7), "Step", rotation=(-10, 0, 0)),
        box("Marker", (0, 0.02, 0), (1.5, 0.04, 1.5), "Marker", collider=False),
    ]
    for i, (x, z) in enumerate([(-8, -6), (-3, 12), (3, 12), (10, -4), (12, 10), (-12, 0)]):
        objects.append(box(f"Pillar{i}", (x, 1.5, z), (1, 3, 1), "Pillar"))
    objects.append(hint_panel())
    # Something to act on with the older rig: a crate to grab and a police car to drive (and sound
    # its siren) in view ahead of the spawn point, and a dummy to take control of off to the side,
    # clear of the car's way.
    objects.append({"name": "YardThings", "components": [{"$type": "bonebox.PropLayout", "placements": [
        {"id": CRATE, "position": [1.5, 0.5, -3.5], "name": "YardCrate"},
        {"id": POLICE_CAR, "position": [-4, 0.4, -1], "rotation": [0, 90, 0], "name": "YardPoliceCar"},
        {"id": DUMMY, "position": [8, 1, -14], "rotation": [0, -60, 0], "name": "YardDummy"}]}]})
    objects += [
        {"name": "SpawnPoint", "tag": "SpawnPoint", "$id": 900, "position": [0, 1, -6]},
        {"name": "Entities", "$id": 901},
        {"name": "LocationInstallers",
         "components": [{"$type": "bonebox.SceneRootsProvider", "$id": 902, "PlayerSpawnPoint": {"$ref": 900}, "EntitiesRoot": {"$ref": 901}},
                        {"$type": "bonebox.FactoriesInstaller"}, {"$type": "bonebox.EffectsFactoryInstaller"},
                        {"$type": "bonebox.LocationDataInstaller"}, {"$type": "bonebox.SceneRootsInstaller", "_sceneRootsProvider": {"$ref": 902}},
                        {"$type": "bonebox.legacy.OldPlayerInstaller", "_spawnPoint": {"$ref": 900}}]},
    ]
    return {"scene": "OldRigYard", "objects": objects}


def icon(width=240, height=160):
    """The yard from behind a walker: sky, ground, a pillar and the walker with the camera's view
    drawn as a frame round it."""
    def inside(u, v, x0, y0, x1, y1):
        return x0 <= u <= x1 and y0 <= v <= y1
    pixels = []
    for row in range(height):
        line = []
        for col in range(width):
            u, v = col / width, row / height
            colour = (int(140 + 60 * (1 - v)), int(180 + 40 * (1 - v)), 235, 255) if v < 0.55 else (96, 120, 84, 255)
            if inside(u, v, 0.72, 0.2, 0.8, 0.7):
                colour = (184, 133, 77, 255)
            if inside(u, v, 0.44, 0.38, 0.56, 0.78) or (u - 0.5) ** 2 * 2.25 + (v - 0.3) ** 2 <= 0.0064:
                colour = (51, 82, 140, 255)
            frame = inside(u, v, 0.3, 0.18, 0.7, 0.88) and not inside(u, v, 0.31, 0.195, 0.69, 0.865)
            if frame:
                colour = (242, 199, 26, 255)
            line.append(colour)
        pixels.append(line)
    return pixels


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for name, colour in COLOURS.items():
        write_json(content / "Materials" / "OldRig" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": list(colour)}]})
    # A throw leaves the hands at 12 m/s, whatever the thing weighs.
    write_json(content / "Physics" / "Forces" / "OldRigThrow.json", {"$type": "bonebox.ForceParameters", "_force": 12, "_forceMode": 3})
    write_json(content / "OldPlayer.json", old_player())
    write_json(content / "Scenes" / "OldRigYard.json", yard())
    write_json(content / "StaticData" / "Locations" / "OldRigYard.json",
               {"$type": "bonebox.LocationEntity", "ID": hashlib.md5(b"bonebox location OldRigYard").hexdigest(),
                "LocationType": 1, "LocationState": 0, "SceneAssetReference": "Scenes/OldRigYard", "SceneName": "Old Rig Yard",
                "Desctiption": "Walk the yard with the older player rig, in first and third person",
                "Icon": "Icons/Locations/OldRigYard"})
    write_png(content / "Icons" / "Locations" / "OldRigYard.png", (240, 160), icon())


if __name__ == "__main__":
    main()
