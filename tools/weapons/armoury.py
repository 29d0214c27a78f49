#!/usr/bin/env python3
"""Generates the armoury: content/Scenes/Armoury.json and its location record.

A floor with a long rack of every gun of the catalogue along the left of the lane, three target
characters and crates down range, and the firing stand of the older guns to the right. The
scene's ground, light, camera and installers follow the fight club's.

Run from anywhere: python3 tools/weapons/armoury.py [repository root]
"""
import copy
import json
import sys
from pathlib import Path

from generate import record_id

LOCATION_ID = "6f1f3c1f0e3b4a8e9d2c7b5a4e3d2c1b"
CHARACTER = "0bfc20859dcb7f9369815d506b67a331"
LARGE_CRATE = "2d63d5f438ac7efc898a831ff87c554b"
WOODEN_CRATE = "f691dca3f69988ce1c0cc2d0cdbe0b72"
# name: catalogue record ID (the old ones keep theirs)
RACK = [("Railgun", record_id("Railgun")), ("Balloon Gun", "c25d6df343afad770fc93e4a78fa7680"),
        ("Plunger", record_id("Plunger")), ("Weld Gun", record_id("WeldGun")), ("Circular Saw", record_id("CircularSaw")),
        ("Blank Carbine", record_id("BlankCarbine")), ("Minigun", record_id("Minigun")), ("Rifle", record_id("Rifle")),
        ("Pistol", record_id("Pistol")), ("Shotgun", record_id("Shotgun"))]
# The rack runs along the left of the lane, out of the spawn's reach; the guns point across it.
RACK_X, RACK_HEIGHT = -2.4, 0.8


def spot(name, record, position, look_at):
    return {"Name": name, "Record": record, "Position": position, "LookAt": look_at}


def box(name, position, scale, material):
    return {"name": name, "position": position, "scale": scale, "components": [
        {"$type": "engine.MeshFilter", "primitive": 3}, {"$type": "engine.MeshRenderer", "materials": [material]},
        {"$type": "engine.BoxCollider", "size": [1, 1, 1]},
        {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Wood"}]}


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    ring = json.loads((root / "content" / "Scenes" / "FightClub.json").read_text())
    keep = {"Main Camera", "Sun", "Ground", "Navigation", "SpawnPoint", "Entities", "LocationInstallers"}
    objects = [copy.deepcopy(o) for o in ring["objects"] if o["name"] in keep]
    width = 0.55 * (len(RACK) - 1)
    objects.append(box("Rack", [RACK_X, RACK_HEIGHT / 2, width / 2], [0.9, RACK_HEIGHT, width + 0.8], "Materials/Props/DarkWood"))
    objects.append(box("Firing Stand", [4.5, 0.5, 0.5], [1.2, 1.0, 0.6], "Materials/Tools/GunGrey"))
    objects.append(box("Back Wall", [0, 1.5, 14], [20, 3, 0.4], "Materials/Props/Concrete"))
    guns = [spot(name, record, [RACK_X, RACK_HEIGHT + 0.12, round(0.55 * i, 3)], [5, RACK_HEIGHT + 0.12, round(0.55 * i, 3)])
            for i, (name, record) in enumerate(RACK)]
    targets = [spot(f"Target {i + 1}", CHARACTER, [x, 0, 8], [x, 0, 0]) for i, x in enumerate((-2.5, 0, 2.5))]
    # Crate A stands in the lane, where a thrown plunger lands; B and C are a pair to weld.
    props = [spot("Crate A", LARGE_CRATE, [0, 0.5, 3.6], [0, 0.5, 0]), spot("Crate B", LARGE_CRATE, [-1.6, 0.5, 5], [-1.6, 0.5, 0]),
             spot("Crate C", LARGE_CRATE, [1.6, 0.5, 5], [1.6, 0.5, 0]), spot("Crate D", WOODEN_CRATE, [4.5, 0.4, 6], [4.5, 0.4, 0])]
    host = {"name": "Armoury", "components": [{
        "$type": "bonebox.Armoury", "_guns": guns, "_targets": targets, "_props": props,
        "_standGuns": ["Entities/Weapons/Older/OldRifle", "Entities/Weapons/Older/OldLauncher"],
        "_standPosition": [4.5, 0, 0.5], "_burstSeconds": 1.0}]}
    objects.append(host)
    scene = {"scene": "Armoury", "objects": objects}
    (root / "content" / "Scenes" / "Armoury.json").write_text(json.dumps(scene, indent=1) + "\n")
    location = {"$type": "bonebox.LocationEntity", "ID": LOCATION_ID, "LocationType": 1, "LocationState": 0,
                "SceneAssetReference": "Scenes/Armoury", "SceneName": "Armoury",
                "Desctiption": "Every gun on one rack, targets down range and the old guns' firing stand",
                "Icon": "Icons/Entities/Railgun"}
    (root / "content" / "StaticData" / "Locations" / "Armoury.json").write_text(json.dumps(location, indent=1) + "\n")


if __name__ == "__main__":
    main()
