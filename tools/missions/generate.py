#!/usr/bin/env python3
"""Generates the mission scenes of the catalogue from primitives.

- content/Scenes/MissionWalk.json: the obstacle course (Locomotion): a walkway over a drop, blocks
  that slide across its left half and a hammer swinging beside it; reaching the goal arch at its end
  wins, leaving the walkway (falling off) loses, and the player dying loses.
- content/Scenes/MissionShoot.json: the shooting range (Guns): a rifle at the player's feet and
  three targets straight down the lane, one behind the other; felling all three wins, stepping
  off the range loses.
- content/Sounds/Missions/{Complete,Fail}.wav: the jingles of the two endings.

Each scene reports its start and end as a numbered level (the course 1, the range 2).

Run from anywhere: python3 tools/missions/generate.py [repository root]
"""
import json
import math
import struct
import sys
from pathlib import Path

RATE = 22050
CUBE, CYLINDER = 3, 2
RIFLE = "bf77800763e080741d9a8051f2b17ae2"
IGNORE_RAYCAST = 2


def ref(i):
    return {"$ref": i}


def box(name, position, size, material, collider=True, oid=None, extra=(), rotation=(0, 0, 0)):
    components = [{"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": [material]}]
    if collider:
        components += [{"$type": "engine.BoxCollider"}, {"$type": "bonebox.ThudraObjectSingleMaterial",
                                                         "material": "Effects/Materials/Concrete"}]
    node = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(size),
            "components": components + list(extra)}
    if oid:
        node["$id"] = oid
    return node


def volume(name, oid, centre, size, components):
    """A trigger box on the ignore-raycast layer, so that shots and the camera pass through it."""
    return {"name": name, "$id": oid, "layer": IGNORE_RAYCAST, "position": list(centre), "components": [
        {"$type": "engine.BoxCollider", "size": list(size), "isTrigger": True}] + components}


def common(camera_z, spawn):
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, camera_z], "rotation": [12, 0, 0], "components": [
            {"$type": "engine.Camera", "fieldOfView": 60, "clearColor": [0.55, 0.7, 0.85, 1]}, {"$type": "engine.AudioListener"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"$type": "engine.Light", "type": 0, "intensity": 1.1, "shadows": 1}]},
        {"name": "SpawnPoint", "tag": "SpawnPoint", "$id": 900, "position": list(spawn)},
        {"name": "Entities", "$id": 901},
        {"name": "LocationInstallers", "components": [
            {"$type": "bonebox.SceneRootsProvider", "$id": 902, "PlayerSpawnPoint": ref(900), "EntitiesRoot": ref(901)},
            {"$type": "bonebox.FactoriesInstaller"}, {"$type": "bonebox.EffectsFactoryInstaller"},
            {"$type": "bonebox.LocationDataInstaller"}, {"$type": "bonebox.SceneRootsInstaller", "_sceneRootsProvider": ref(902)},
            {"$type": "bonebox.PlayerInstaller", "_spawnPoint": ref(900), "_prop": False, "_openLocationWindows": False}]},
    ]


def controller(complete, fails):
    return {"name": "Mission", "components": [
        {"$type": "engine.AudioSource", "$id": 950, "playOnAwake": False, "spatialBlend": 0.0},
        {"$type": "bonebox.MissionController", "_missionCompleteCondition": ref(complete),
         "_missionFailConditions": [ref(f) for f in fails], "_source": ref(950),
         "_failClip": "Sounds/Missions/Fail", "_completeClip": "Sounds/Missions/Complete"}]}


def level_analytics(level):
    """Reports the mission's start and, with the seconds played, its end."""
    return {"name": "Level Analytics", "components": [{"$type": "bonebox.LevelStartAnalitycs", "_levelID": level}]}


def walk_scene():
    objects = common(-7, (0.8, 0.1, 0))
    objects += [
        box("Drop Floor", (0, -12.5, 8), (80, 1, 80), "Materials/Ground"),
        box("Walkway", (0, -0.25, 8), (4, 0.5, 22), "Materials/Crate"),
        box("Goal Pad", (0, -0.2, 17.5), (3.6, 0.45, 2.6), "Materials/Vehicles/SirenOn", collider=False),
        box("Goal Post Left", (-1.9, 1.25, 17.5), (0.2, 2.5, 0.2), "Materials/Vehicles/SirenOn"),
        box("Goal Post Right", (1.9, 1.25, 17.5), (0.2, 2.5, 0.2), "Materials/Vehicles/SirenOn"),
        box("Goal Beam", (0, 2.6, 17.5), (4.0, 0.25, 0.25), "Materials/Vehicles/SirenOn", collider=False),
    ]
    # Blocks slide in from the left edge across the left half and back.
    for i, z in enumerate((5, 9.5, 13.5)):
        objects.append(box(f"Sliding Block {i + 1}", (-3.2, 0.5, z), (1.4, 1.0, 1.0), "Materials/Vehicles/PickupRed", oid=960 + i,
                           extra=[{"$type": "engine.Rigidbody", "$id": 970 + i, "isKinematic": True},
                                  {"$type": "bonebox.MovingBlock", "_rigidbody": ref(970 + i), "_moveForwardDuration": 1.2,
                                   "_moveBackwardDuration": 1.2, "_waitBetweenMove": 1.0 + 0.4 * i, "_waitBetweenMoveBack": 0.3,
                                   "_targetPosition": [2.3, 0, 0]}]))
    objects += [
        volume("Goal", 910, (0, 1.2, 17.5), (3.6, 2.4, 2.0), [{"$type": "bonebox.PlayerEnteredToTriggerCompleteCondition"}]),
        volume("Course Bounds", 911, (0, 2.0, 8), (5.0, 7.0, 24), [{"$type": "bonebox.PlayerOutOfBoundsFailCondition"},
                                                                  {"$type": "bonebox.OutOfBoundsCharacterKiller"}]),
        {"name": "Player Dead", "components": [{"$type": "bonebox.PlayerDeadFailCondition", "$id": 912}]},
        controller(910, [911, 912]),
        level_analytics(1),
        hint("Obstacle course: reach the arch at the end. Mind the sliding blocks and the drop."),
    ]
    # The conditions are components: the controller names the components, not their objects.
    fix_condition_refs(objects, {910: "bonebox.PlayerEnteredToTriggerCompleteCondition",
                                 911: "bonebox.PlayerOutOfBoundsFailCondition"})
    return {"scene": "MissionWalk", "objects": objects}


def target(name, oid, position):
    """A round board on a post that falls over backwards when hit; its hit sender is on the body."""
    board, face = oid + 1, oid + 2
    return {"name": name, "$id": oid, "position": list(position), "components": [
        {"$type": "engine.Rigidbody", "$id": oid + 3, "isKinematic": True},
        {"$type": "bonebox.HitSender", "$id": oid + 4},
        {"$type": "bonebox.StaticTarget", "$id": oid + 5, "_rigidbody": ref(oid + 3), "_hitSenders": [ref(oid + 4)],
         "_targetRoot": ref(board), "_targetCollidersRoot": ref(board)}],
        "children": [{"name": "Board", "$id": board, "components": [
            # The board and its post: a shot anywhere on the target counts.
            {"$type": "engine.BoxCollider", "center": [0, 1.0, 0], "size": [0.9, 2.0, 0.15]},
            {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Wood"}], "children": [
            {"name": "Post", "position": [0, 0.5, 0.04], "scale": [0.08, 1.0, 0.08], "components": [
                {"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Crate"]}]},
            {"name": "Face", "$id": face, "position": [0, 1.45, 0], "rotation": [90, 0, 0], "scale": [0.9, 0.03, 0.9], "components": [
                {"$type": "engine.MeshFilter", "primitive": CYLINDER},
                {"$type": "engine.MeshRenderer", "materials": ["Materials/Missions/TargetWhite"]}]},
            {"name": "Ring", "position": [0, 1.45, -0.035], "rotation": [90, 0, 0], "scale": [0.6, 0.02, 0.6], "components": [
                {"$type": "engine.MeshFilter", "primitive": CYLINDER},
                {"$type": "engine.MeshRenderer", "materials": ["Materials/Missions/TargetRed"]}]},
            {"name": "Bull", "position": [0, 1.45, -0.05], "rotation": [90, 0, 0], "scale": [0.25, 0.02, 0.25], "components": [
                {"$type": "engine.MeshFilter", "primitive": CYLINDER},
                {"$type": "engine.MeshRenderer", "materials": ["Materials/Missions/TargetWhite"]}]}]}]}


def shoot_scene():
    objects = common(-7, (0, 0.1, 0))
    objects += [
        box("Ground", (0, -0.5, 10), (30, 1, 40), "Materials/Ground"),
        box("Back Wall", (0, 2, 26), (16, 4, 0.5), "Materials/Crate"),
        box("Lane Left", (-3, 0.05, 12), (0.15, 0.1, 24), "Materials/Vehicles/Headlight", collider=False),
        box("Lane Right", (3, 0.05, 12), (0.15, 0.1, 24), "Materials/Vehicles/Headlight", collider=False),
        {"name": "Rifle Spawner", "position": [0.4, 0.3, 0.9], "components": [
            {"$type": "bonebox.EntitySpawner", "_resourceEntityID": RIFLE, "_spawnOnEnable": True, "_isProp": True}]},
    ]
    targets = []
    for i, z in enumerate((6, 9, 12)):
        oid = 1000 + 10 * i
        objects.append(target(f"Target {i + 1}", oid, (0, 0, z)))
        targets.append(oid + 5)
    objects += [
        {"name": "Targets", "components": [{"$type": "bonebox.AllTargetsHittedCompleteCondition", "$id": 913,
                                            "_targets": [ref(t) for t in targets]}]},
        volume("Range Bounds", 911, (0, 3, 10), (14, 8, 34), [{"$type": "bonebox.PlayerOutOfBoundsFailCondition"}]),
        controller(913, [911]),
        level_analytics(2),
        hint("Shooting range: pick up the rifle (G) and knock down all three targets (left mouse)."),
    ]
    fix_condition_refs(objects, {911: "bonebox.PlayerOutOfBoundsFailCondition"})
    return {"scene": "MissionShoot", "objects": objects}


def fix_condition_refs(objects, by_object):
    """Gives each named volume's condition component its object's id and the object a fresh one."""
    for o in objects:
        if o.get("$id") in by_object:
            kind = by_object[o["$id"]]
            for c in o["components"]:
                if c["$type"] == kind:
                    c["$id"] = o["$id"]
            o["$id"] = o["$id"] + 5000


def hint(text):
    """Top left, under the ad banner's strip and left of the mission HUD's buttons, where the
    on-screen controls at the bottom never cover it; its canvas sorts below the windows' canvas, so
    the pause menu and the ending windows dim it like the rest of the scene."""
    return {"name": "Canvas", "components": [{"$type": "engine.Canvas", "sortingOrder": 0,
                                              "referenceResolution": [1280, 720]}], "children": [
        {"name": "Hint", "components": [
            {"$type": "engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [16, -76], "sizeDelta": [860, 40]},
            {"$type": "engine.Image", "color": [0.1, 0.12, 0.16, 0.8], "raycastTarget": False}], "children": [
            {"name": "Text", "components": [
                {"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]},
                {"$type": "engine.Text", "text": text, "color": [1, 1, 1, 1], "fontSize": 18, "alignment": 3,
                 "raycastTarget": False}]}]}]}


def jingle(notes):
    samples = []
    for frequency, seconds in notes:
        for i in range(int(RATE * seconds)):
            t = i / RATE
            envelope = min(1.0, t * 40) * math.exp(-t * 3)
            samples.append(envelope * (math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)))
    return samples


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    data = b"".join(struct.pack("<h", int(s * scale)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1) + "\n")


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for folder in ("Scenes", "Sounds/Missions", "Materials/Missions"):
        (content / folder).mkdir(parents=True, exist_ok=True)
    for name, colour in {"TargetWhite": [0.95, 0.95, 0.92, 1], "TargetRed": [0.8, 0.1, 0.08, 1]}.items():
        write_json(content / "Materials/Missions" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": colour}]})
    write_json(content / "Scenes/MissionWalk.json", walk_scene())
    write_json(content / "Scenes/MissionShoot.json", shoot_scene())
    write_wav(content / "Sounds/Missions/Complete.wav", jingle([(523, 0.18), (659, 0.18), (784, 0.18), (1047, 0.6)]))
    write_wav(content / "Sounds/Missions/Fail.wav", jingle([(392, 0.3), (330, 0.3), (262, 0.8)]))


if __name__ == "__main__":
    main()
