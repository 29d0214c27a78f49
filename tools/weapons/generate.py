#!/usr/bin/env python3
"""Generates the weapons of the catalogue from primitives.

- content/Entities/Weapons/<Name>.json: the weapon entity (body, colliders, look, grab handles,
  the firearm or melee weapon with its reactors, its sound source);
- content/Entities/Weapons/Presets: the damage and force presets the reactors name;
- content/Sounds/Weapons/<Name>.wav: each weapon's own shot or swing;
- content/StaticData/Entities/Weapons/<Name>.json: the catalogue records (the icons come from
  tools/textures/generate.py, which draws a badge for every record's icon address, and are
  rendered from the templates by tools/icons/render.py);
- the special guns (railgun, balloon gun, plunger, circular saw, weld gun, the blank carbine)
  with their beams, sounds and materials, and the two older guns of the armoury's firing stand
  (content/Entities/Weapons/Older, not in the catalogue: nothing holds them in hand).

Run from anywhere: python3 tools/weapons/generate.py [repository root]
"""
import hashlib
import json
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050
CUBE, CYLINDER, SPHERE = 3, 2, 0

# Existing records keep their IDs (saves name them).
KNOWN_IDS = {
    "Pistol": "e5bc370924697b8e40a8b1ef55257057",
    "Rifle": "bf77800763e080741d9a8051f2b17ae2",
    "Katana": "a1c71876981b0fe9e034992da03a5106",
}

# name: rounds per minute, shooting type, damage, push, unpin, knock-out, parts, muzzle z,
# sound (length s, low Hz, crack).
FIREARMS = {
    "Pistol": dict(rate=300, auto=0, damage=20, force=12, unpin=3000, knock=False, sound=(0.35, 90, 0.9),
                   parts=[(CUBE, (0, 0.02, 0.05), (0.04, 0.07, 0.2), "Metal"), (CUBE, (0, -0.06, -0.02), (0.035, 0.12, 0.05), "Red")],
                   muzzle=0.16),
    "Revolver": dict(rate=150, auto=0, damage=35, force=18, unpin=5000, knock=False, sound=(0.5, 70, 1.0),
                     parts=[(CYLINDER, (0, 0.03, 0.1), (0.025, 0.12, 0.025), "Metal", 90), (CYLINDER, (0, 0.02, 0), (0.06, 0.03, 0.06), "Metal", 90),
                            (CUBE, (0, -0.06, -0.05), (0.035, 0.12, 0.05), "Crate")],
                     muzzle=0.23),
    "Rifle": dict(rate=600, auto=2, damage=15, force=15, unpin=4000, knock=False, sound=(0.3, 110, 0.8),
                  parts=[(CUBE, (0, 0.03, 0.15), (0.05, 0.08, 0.5), "Metal"), (CUBE, (0, 0.01, -0.22), (0.05, 0.1, 0.25), "Crate"),
                         (CUBE, (0, -0.07, 0.05), (0.04, 0.14, 0.05), "Metal"), (CYLINDER, (0, 0.03, 0.48), (0.02, 0.1, 0.02), "Metal", 90)],
                  muzzle=0.58),
    "Shotgun": dict(rate=70, auto=0, damage=60, force=60, unpin=20000, knock=True, sound=(0.7, 55, 1.0),
                    parts=[(CYLINDER, (0, 0.04, 0.25), (0.045, 0.35, 0.045), "Metal", 90), (CUBE, (0, 0.01, -0.2), (0.05, 0.1, 0.3), "Crate"),
                           (CUBE, (0, 0.0, 0.25), (0.06, 0.05, 0.2), "Crate")],
                    muzzle=0.6),
    "SniperRifle": dict(rate=40, auto=0, damage=100, force=40, unpin=15000, knock=True, sound=(0.9, 60, 1.0),
                        parts=[(CYLINDER, (0, 0.03, 0.35), (0.02, 0.45, 0.02), "Metal", 90), (CUBE, (0, 0.01, -0.15), (0.05, 0.1, 0.45), "Crate"),
                               (CYLINDER, (0, 0.11, 0.05), (0.03, 0.13, 0.03), "Metal", 90)],
                        muzzle=0.81),
    "Minigun": dict(rate=1800, auto=2, damage=8, force=10, unpin=2500, knock=False, sound=(0.12, 130, 0.7),
                    parts=[(CYLINDER, (0.03, 0.03, 0.3), (0.015, 0.35, 0.015), "Metal", 90), (CYLINDER, (-0.03, 0.03, 0.3), (0.015, 0.35, 0.015), "Metal", 90),
                           (CYLINDER, (0, -0.02, 0.3), (0.015, 0.35, 0.015), "Metal", 90), (CUBE, (0, 0, -0.15), (0.16, 0.16, 0.25), "Metal"),
                           (CUBE, (0, 0.12, -0.1), (0.03, 0.08, 0.15), "Red")],
                    muzzle=0.66),
}

# name: damage, type (Cut 3, Hit 1), push, unpin, knock-out, detach, parts (the last is the blade,
# which the sweep reads), sound (length, pitch).
MELEE = {
    "Knife": dict(damage=25, type=3, force=5, unpin=2000, knock=False, detach=False, sound=(0.18, 2.2),
                  parts=[(CUBE, (0, -0.06, 0), (0.025, 0.1, 0.03), "Red"), (CUBE, (0, 0.08, 0), (0.008, 0.18, 0.035), "Metal")]),
    "Bat": dict(damage=30, type=1, force=30, unpin=20000, knock=True, detach=False, sound=(0.3, 1.0),
                parts=[(CYLINDER, (0, -0.2, 0), (0.035, 0.2, 0.035), "Crate"), (CYLINDER, (0, 0.25, 0), (0.06, 0.28, 0.06), "Crate")]),
    "Axe": dict(damage=45, type=3, force=25, unpin=15000, knock=True, detach=True, sound=(0.35, 0.8),
                parts=[(CYLINDER, (0, 0, 0), (0.03, 0.4, 0.03), "Crate"), (CUBE, (0.08, 0.32, 0), (0.18, 0.14, 0.02), "Metal")]),
    "Katana": dict(damage=40, type=3, force=10, unpin=8000, knock=False, detach=True, sound=(0.25, 1.6),
                   parts=[(CYLINDER, (0, -0.3, 0), (0.025, 0.14, 0.025), "Red"), (CUBE, (0, -0.15, 0), (0.08, 0.01, 0.08), "Metal"),
                          (CUBE, (0, 0.3, 0), (0.01, 0.85, 0.035), "Metal")]),
    "Sledgehammer": dict(damage=60, type=1, force=60, unpin=30000, knock=True, detach=False, sound=(0.45, 0.6),
                         parts=[(CYLINDER, (0, 0, 0), (0.03, 0.5, 0.03), "Crate"), (CUBE, (0, 0.52, 0), (0.26, 0.12, 0.12), "Metal")]),
}


def record_id(name):
    return KNOWN_IDS.get(name) or hashlib.md5(("bonebox weapon " + name).encode()).hexdigest()


def visual(parts, start_id):
    children, renderers = [], []
    for i, part in enumerate(parts):
        primitive, position, scale, material = part[:4]
        rotation = [part[4], 0, 0] if len(part) > 4 else [0, 0, 0]
        rid = start_id + i
        renderers.append({"$ref": rid})
        children.append({"name": f"Part{i}", "position": list(position), "rotation": rotation, "scale": list(scale),
                         "components": [{"$type": "engine.MeshFilter", "primitive": primitive},
                                        {"$type": "engine.MeshRenderer", "$id": rid, "materials": [f"Materials/{material}"]}]})
    return children, renderers


def colliders(parts, start_id):
    """A box per visible part, sized like it (cylinders by their bounding box)."""
    children, refs = [], []
    for i, part in enumerate(parts):
        primitive, position, scale = part[0], part[1], part[2]
        rotation = [part[4], 0, 0] if len(part) > 4 else [0, 0, 0]
        size = list(scale)
        if primitive == CYLINDER:
            size = [scale[0], scale[1] * 2, scale[2]]
        cid = start_id + i
        refs.append({"$ref": cid})
        children.append({"name": f"Box{i}", "position": list(position), "rotation": rotation,
                         "components": [{"$type": "engine.BoxCollider", "$id": cid, "size": size,
                                         "material": "Materials/Physics/Metal" if part[3] == "Metal" else "Materials/Physics/Wood"}]})
    return children, refs


def entity(name, parts, interactive, handle_z, mass, material):
    vis, renderers = visual(parts, 200)
    phys, refs = colliders(parts, 100)
    grab = {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
            "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
            "GrabbableParameters": "Entities/Props/Grab/OneHand",
            "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 41},
                          "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]}
    return {
        "name": name, "$id": 1, "layer": 0,
        "components": [
            {"$type": "engine.Rigidbody", "$id": 2, "mass": mass, "drag": 0.0, "angularDrag": 0.05, "interpolation": 1},
            {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10}, "_collidersInContainer": refs},
            {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
            {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "CollidersContainers": [{"$ref": 3}],
             "MeshRenderersContainers": [{"$ref": 4}], "Rigidbodies": [{"$ref": 2}], "Interactives": [interactive, grab]},
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": f"Effects/Materials/{material}"},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
            {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0, "volume": 1.0},
            {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
            {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}},
        ],
        "children": [
            {"name": "Physical", "$id": 10, "children": phys},
            {"name": "Visual", "$id": 20, "children": vis},
            {"name": "RightHandHandle", "$id": 30, "position": [0, 0, handle_z]},
            {"name": "LeftHandHandle", "$id": 31, "position": [0, 0, handle_z + 0.25]},
        ] + ([{"name": "Muzzle", "$id": 50, "position": [0, 0.03, 0]}] if interactive["$type"] == "bonebox.Firearm" else []),
    }


def firearm(name, design, presets):
    presets[f"{name}Damage"] = {"$type": "bonebox.DamageParameters", "_damageCount": design["damage"], "_damageType": 6}
    presets[f"{name}Force"] = {"$type": "bonebox.ForceParameters", "_force": design["force"], "_forceMode": 1}
    base = f"Entities/Weapons/Presets/{name}"
    interactive = {
        "$type": "bonebox.Firearm", "_shotLayerMask": -5, "ShotPosition": {"$ref": 50},
        "FirearmParameters": {"Firerate": design["rate"], "ShotDistance": 100, "ShotingType": design["auto"]},
        "UIShotButtonViewType": 6 if name == "Minigun" else 0,
        "Reactors": [
            {"$type": "bonebox.ApplyForceAfterShot", "_hitForce": base + "Force", "_applyForceMask": -1},
            {"$type": "bonebox.DealDamageAfterShot", "_damageParameters": base + "Damage"},
            # The body flinches as from a blow of the shot's weight; the wound shows where it hit.
            {"$type": "bonebox.ApplyHitAfterShot", "_hitForce": 0 if design["damage"] < 30 else 1 if design["damage"] < 60 else 2},
            {"$type": "bonebox.PaintDecalAfterShot", "_decalsByMaterial": [
                [0, ["Entities/Gore/Decals/BulletWound"]], [3, ["Entities/Gore/Decals/ClothWound"]],
                [1, ["Entities/Gore/Decals/BulletHole"]]]},
            {"$type": "bonebox.RelaxAfterShot", "_unpin": design["unpin"], "_force": design["force"], "_knockOut": design["knock"]},
            {"$type": "bonebox.PlayHitEffectAfterShot", "_shotObject": {"$ref": 50}, "_bulletTag": {"value": 6}},
            {"$type": "bonebox.PlayMuzzleFlashAfterShot", "_muzzleEffect": "Effects/Templates/MetalParticles",
             "_muzzleAudioSource": "Effects/Templates/AudioSource", "_muzzleClip": f"Sounds/Weapons/{name}"},
        ],
    }
    template = entity(name, design["parts"], interactive, 0.0, 2.5 if name != "Minigun" else 12, "Metal")
    # Just past the barrel, so the shot's sphere starts clear of the gun's own colliders.
    template["children"][-1]["position"][2] = design["muzzle"] + 0.08
    if name == "Minigun":
        spin_barrels(template, 3)
    return template


def spin_barrels(template, count):
    """Gathers the first `count` visual parts under one barrel that spins about its own z axis
    while the gun fires (its pivot the parts' centre), driven by a MinigunBarrel."""
    visual_root = template["children"][1]
    parts = visual_root["children"][:count]
    centre = [sum(p["position"][a] for p in parts) / count for a in range(3)]
    centre[2] = 0.3
    for p in parts:
        p["position"] = [round(p["position"][a] - centre[a], 4) for a in range(3)]
    barrel = {"name": "Barrel", "$id": 21, "position": [round(c, 4) for c in centre], "children": parts}
    visual_root["children"] = [barrel] + visual_root["children"][count:]
    for component in template["components"]:
        if component["$type"] == "bonebox.InteractableObject":
            component["$id"] = 6
    template["components"].append({"$type": "bonebox.MinigunBarrel", "interactableObject": {"$ref": 6},
                                   "barrel": {"$ref": 21}, "duration": 0.3})


def melee(name, design, presets):
    presets[f"{name}Damage"] = {"$type": "bonebox.DamageParameters", "_damageCount": design["damage"], "_damageType": design["type"]}
    presets[f"{name}Force"] = {"$type": "bonebox.ForceParameters", "_force": design["force"], "_forceMode": 1}
    base = f"Entities/Weapons/Presets/{name}"
    reactors = [
        {"$type": "bonebox.weapons.ApplyForce", "_forceParameters": base + "Force"},
        {"$type": "bonebox.weapons.DealDamage", "_damageParameters": base + "Damage"},
        {"$type": "bonebox.weapons.PlayEffect", "_effectSender": {"$ref": 1}, "_thudraTagMask": {"value": 7 if design["type"] == 3 else 1}},
        {"$type": "bonebox.weapons.RelaxRagdoll", "_unpin": design["unpin"], "_force": design["force"], "_knockOut": design["knock"]},
    ]
    if design["detach"]:
        reactors.append({"$type": "bonebox.weapons.Detach", "_detachType": 1})
    interactive = {"$type": "bonebox.MeleeWeapon", "_rigidbody": {"$ref": 2}, "_hitCollider": {"$ref": 100 + len(design["parts"]) - 1},
                   "_test": False, "_testLength": 0.1, "Reactors": reactors}
    return entity(name, design["parts"], interactive, -0.2, 1.5 if name != "Sledgehammer" else 6, "Wood" if name == "Bat" else "Metal")


def gunshot(rng, length, low, crack):
    n = int(RATE * length)
    out, lp = [], 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        lp += (noise - lp) * 0.25
        body = math.sin(2 * math.pi * low * t) * math.exp(-t * 18)
        snap = noise * math.exp(-t * 60) * crack
        tail = lp * math.exp(-t * 9) * 0.5
        out.append(body * 0.8 + snap + tail)
    return out


def swing(rng, length, pitch):
    n = int(RATE * length)
    out, lp, bp = [], 0.0, 0.0
    for i in range(n):
        t = i / n
        noise = rng.uniform(-1, 1)
        cutoff = 0.05 + 0.25 * pitch * math.sin(math.pi * t)
        lp += (noise - lp) * min(cutoff, 0.9)
        bp += (lp - bp) * 0.3
        out.append((lp - bp) * math.sin(math.pi * t) ** 2)
    return out


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.85 * 32767 / peak
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s * scale)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1) + "\n")


def main():
    import special_guns  # beside this file; it takes the helpers above
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    entities = root / "content" / "Entities" / "Weapons"
    (entities / "Presets").mkdir(parents=True, exist_ok=True)
    sounds = root / "content" / "Sounds" / "Weapons"
    sounds.mkdir(parents=True, exist_ok=True)
    records = root / "content" / "StaticData" / "Entities" / "Weapons"
    # Weapons the player unlocks with ads first (their unlock records are under StaticData/ShopCards).
    LOCKED = {"Minigun": 1}
    presets = {}
    for kind, table, build in (("firearm", FIREARMS, firearm), ("melee", MELEE, melee)):
        for name, design in table.items():
            write_json(entities / f"{name}.json", build(name, design, presets))
            rng = random.Random(name)
            samples = gunshot(rng, *design["sound"]) if kind == "firearm" else swing(rng, *design["sound"])
            write_wav(sounds / f"{name}.wav", samples)
            record = {"$type": "bonebox.ResourceEntity", "ID": record_id(name), "_entityStatus": LOCKED.get(name, 0),
                      "_interactableObjectReference": f"Entities/Weapons/{name}",
                      "_entityType": 2 if kind == "firearm" else 3,
                      "_name": "Sniper Rifle" if name == "SniperRifle" else name,
                      "_uiIcon": f"Icons/Entities/{name}", "Grabbale": True}
            if kind == "firearm" and design["auto"] == 2:
                record["_entityPossibilities"] = [1]
            if kind == "melee":
                record["_entityPossibilities"] = [3]
            write_json(records / f"{name}.json", record)
    special_guns.write_all(root, presets)
    for name, preset in presets.items():
        write_json(entities / "Presets" / f"{name}.json", preset)


if __name__ == "__main__":
    main()
