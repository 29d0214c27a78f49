#!/usr/bin/env python3
"""Generates the creatures of the catalogue from primitives.

- content/Entities/Creatures/<Name>.json: the creature entity (body, colliders, look, shaking head,
  health and damage entry, its gun, senses and behaviour graph owner, death sound source);
- content/Materials/Creatures/*.json: the creatures' colours;
- content/Sounds/Creatures/<Name>Death.wav: each creature's death cry;
- content/StaticData/Entities/Creatures/<Name>.json: the catalogue records (the icons come from
  tools/textures/generate.py).

Run from anywhere: python3 tools/creatures/generate.py [repository root]
"""
import json
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050
CUBE, CYLINDER, SPHERE = 3, 2, 0
# The creatures' own colliders sit on a layer of their own, which their ground ray leaves out
# (with "ignore raycast"), so a creature never stands on itself; shots still hit it.
BODY_LAYER = 10
GROUND_MASK = -1 & ~((1 << 2) | (1 << BODY_LAYER))
# Alive, a creature walks by its own force, so its colliders do not grip the ground; dead, they
# take the dead-body material and come to rest.
SLIPPERY = "Materials/Creatures/Slippery"

COLOURS = {
    "Porcelain": [0.93, 0.94, 0.96, 1],
    "Skin": [0.86, 0.67, 0.55, 1],
    "Eye": [0.08, 0.08, 0.1, 1],
    "Feather": [0.97, 0.95, 0.88, 1],
    "Beak": [0.95, 0.6, 0.12, 1],
    "Comb": [0.85, 0.12, 0.12, 1],
    "Laser": [1.0, 0.15, 0.1, 1],
}

# Existing records keep their IDs (saves name them). Tags: the Skibidi is a Skibidi (11) and
# hunts fighters (3), soldiers (2) and the player (8); the chicken is a fighter and hunts
# Skibidis and zombies (0). A creature never carries a tag it hunts, or it would aim at itself.
CREATURES = {
    "Skibidi": dict(
        id="9d9b9bd75d4d2de9d1b4c3f7a618ee53", title="Toilet Head", kind="bonebox.Skibidi", graph="Behaviours/CreatureHunt",
        mass=2.5, health=1500, speed=2.5, jump=14, tags=[11], hunts=[3, 2, 8], possibilities=None,
        # (primitive, position, scale, material[, x rotation]) of the bowl and tank; the head is separate.
        body=[(CYLINDER, (0, 0.22, 0.05), (0.5, 0.22, 0.6), "Porcelain"), (CYLINDER, (0, 0.47, 0.05), (0.56, 0.03, 0.66), "Porcelain"),
              (CUBE, (0, 0.7, -0.3), (0.5, 0.55, 0.2), "Porcelain"), (CUBE, (0, 0.98, -0.3), (0.55, 0.04, 0.24), "Porcelain"),
              (CYLINDER, (0.2, 0.78, -0.05), (0.05, 0.12, 0.05), "Metal", 90)],
        colliders=[((0, 0.25, 0.05), (0.55, 0.5, 0.62)), ((0, 0.7, -0.3), (0.5, 0.6, 0.22))],
        head=dict(at=(0, 0.78, 0.08), parts=[(SPHERE, (0, 0, 0), (0.38, 0.44, 0.38), "Skin"), (SPHERE, (-0.08, 0.06, 0.17), (0.07, 0.07, 0.04), "Eye"),
                                            (SPHERE, (0.08, 0.06, 0.17), (0.07, 0.07, 0.04), "Eye"), (CUBE, (0, -0.1, 0.18), (0.12, 0.03, 0.02), "Eye")],
                  radius=0.2),
        muzzle=(0.2, 0.78, 0.45), gun="Rifle", cry=(0.9, 180)),
    "Chicken": dict(
        id="d42a087a4177fccd24d9e62106274821", title="Chicken", kind="bonebox.Chicken", graph="Behaviours/CreatureHunt",
        mass=1, health=400, speed=3.5, jump=6, tags=[3], hunts=[11, 0], possibilities=[7],
        body=[(SPHERE, (0, 0.35, 0), (0.36, 0.32, 0.46), "Feather"), (SPHERE, (0, 0.42, -0.22), (0.22, 0.26, 0.18), "Feather"),
              (CYLINDER, (-0.07, 0.1, 0), (0.025, 0.1, 0.025), "Beak"), (CYLINDER, (0.07, 0.1, 0), (0.025, 0.1, 0.025), "Beak")],
        colliders=[((0, 0.32, 0), (0.34, 0.44, 0.44))],
        head=dict(at=(0, 0.62, 0.16), parts=[(SPHERE, (0, 0, 0), (0.18, 0.2, 0.18), "Feather"), (CUBE, (0, -0.02, 0.11), (0.05, 0.04, 0.08), "Beak"),
                                            (CUBE, (0, 0.12, 0), (0.03, 0.08, 0.1), "Comb"), (SPHERE, (-0.06, 0.04, 0.07), (0.035, 0.035, 0.02), "Eye"),
                                            (SPHERE, (0.06, 0.04, 0.07), (0.035, 0.035, 0.02), "Eye")],
                  radius=0.1),
        muzzle=(0, 0.66, 0.4), gun="Pistol", cry=(0.5, 700)),
}


def shape(i, part, rid):
    primitive, position, scale, material = part[:4]
    rotation = [part[4], 0, 0] if len(part) > 4 else [0, 0, 0]
    return {"name": f"Part{i}", "position": list(position), "rotation": rotation, "scale": list(scale),
            "components": [{"$type": "engine.MeshFilter", "primitive": primitive},
                           {"$type": "engine.MeshRenderer", "$id": rid, "materials": ["Materials/Metal" if material == "Metal" else f"Materials/Creatures/{material}"]}]}


def laser_eyes(head):
    """Two beams starting at the eyes, off until something switches them on."""
    rays = []
    for i, x in enumerate((-0.06, 0.06)):
        rays.append({"name": f"Ray{i}", "$id": 70 + i, "position": [x, 0.04, 0.09], "components": [
            {"$type": "engine.LineRenderer", "$id": 72 + i, "enabled": False, "material": "Materials/Creatures/Laser",
             "startWidth": 0.03, "endWidth": 0.02, "positions": [[0, 0, 0], [0, 0, 10]]},
            {"$type": "bonebox.SkibidiRay", "$id": 74 + i, "LineRenderer": {"$ref": 72 + i}}]})
    eyes = {"$type": "bonebox.SkibidiRayEyes", "$id": 76, "leftSkibidiRay": {"$ref": 74}, "rightSkibidiRay": {"$ref": 75},
            "laserSource": {"$ref": 42}, "ShotPosition": {"$ref": 50}, "UIShotButtonViewType": 1}
    head["components"].append(eyes)
    head["children"].extend(rays)


def entity(name, design):
    renderers, visuals = [], []
    for i, part in enumerate(design["body"]):
        visuals.append(shape(i, part, 200 + i))
        renderers.append({"$ref": 200 + i})
    head_parts = []
    for i, part in enumerate(design["head"]["parts"]):
        head_parts.append(shape(i, part, 300 + i))
        renderers.append({"$ref": 300 + i})
    # The colliders sit on the root, beside the damage sender: a shot damages what its collider's
    # own object can take damage through.
    colliders, refs = [], []
    for i, (position, size) in enumerate(design["colliders"]):
        colliders.append({"$type": "engine.BoxCollider", "$id": 100 + i, "center": list(position), "size": list(size), "material": SLIPPERY})
        refs.append({"$ref": 100 + i})
    colliders.append({"$type": "engine.SphereCollider", "$id": 61, "center": list(design["head"]["at"]),
                      "radius": design["head"]["radius"], "material": SLIPPERY})
    refs.append({"$ref": 61})
    head = {"name": "Head", "$id": 60, "position": list(design["head"]["at"]), "components": [
        {"$type": "engine.LookAtIK", "$id": 62, "target": {"$ref": 63}, "head": {"$ref": 60}, "bodyWeight": 0, "maxAngle": 80}],
        "children": [{"name": "Look", "children": head_parts}]}
    chicken = design["kind"] == "bonebox.Chicken"
    if chicken:
        laser_eyes(head)
    gun = {"$type": "bonebox.Firearm", "_shotLayerMask": -5, "ShotPosition": {"$ref": 50},
           "FirearmParameters": {"Firerate": 600, "ShotDistance": 60, "ShotingType": 2}, "UIShotButtonViewType": 1 if chicken else 0,
           "Reactors": [
               {"$type": "bonebox.ApplyForceAfterShot", "_hitForce": f"Entities/Weapons/Presets/{design['gun']}Force", "_applyForceMask": -1},
               {"$type": "bonebox.DealDamageAfterShot", "_damageParameters": f"Entities/Weapons/Presets/{design['gun']}Damage"},
               {"$type": "bonebox.RelaxAfterShot", "_unpin": 3000, "_force": 12, "_knockOut": False},
               {"$type": "bonebox.PlayHitEffectAfterShot", "_shotObject": {"$ref": 50}, "_bulletTag": {"value": 6}},
               {"$type": "bonebox.PlayMuzzleFlashAfterShot", "_muzzleEffect": "Effects/Templates/MetalParticles",
                "_muzzleAudioSource": "Effects/Templates/AudioSource", "_muzzleClip": f"Sounds/Weapons/{design['gun']}"}]}
    creature = {"$type": design["kind"], "$id": 5, "_rigidbody": {"$ref": 2}, "_healthContainer": {"$ref": 6}, "Target": {"$ref": 63},
                "LookAtSolver": {"$ref": 62}, "Colliders": {"$ref": 3}, "DeadBodyMaterial": "Materials/Physics/Wood",
                "DamageSender": {"$ref": 7}, "HeadBone": {"$ref": 64}, "HeadCollider": {"$ref": 61}, "jumpCooldown": 0.8,
                "deadSource": {"$ref": 41}, "deadClip": f"Sounds/Creatures/{name}Death", "_jumpForce": design["jump"], "_rotationLerp": 6,
                "_shakeDuration": 1, "_strength": 0.03, "_vibrato": 12, "_randomless": 90,
                "FPPSetup": {"ObserveMode": 0, "Root": {"$ref": 60}, "Offset": [0, 0.1, 0.2]},
                "TPPSetup": {"ObserveMode": 1, "Root": {"$ref": 1}, "Offset": [0, 1.6, -3.2]},
                "TPPAimSetup": {"ObserveMode": 1, "Root": {"$ref": 1}, "Offset": [0.6, 1.4, -2.2]},
                "TargetAimRoot": {"$ref": 60}, "TargetRoot": {"$ref": 1}, "Detectable": True, "TargetTags": design["tags"],
                "moveSpeed": design["speed"], "groundDrag": 4, "airMultiplier": 0.4, "whatIsGround": GROUND_MASK}
    if chicken:
        creature["skibidiEyes"] = {"$ref": 76}
    else:
        creature["Shootables"] = [{"$ref": 4}]
        creature["ShotFromGuns"] = False
    # The head shakes inside a holder, so the look-at turns the holder and the shake moves the look.
    head["children"][0]["$id"] = 64
    return {
        "name": name, "$id": 1, "layer": BODY_LAYER,
        "components": colliders + [
            {"$type": "engine.Rigidbody", "$id": 2, "mass": design["mass"], "drag": 0.0, "angularDrag": 0.05, "interpolation": 1},
            {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 1}, "_collidersInContainer": refs},
            {"$type": "bonebox.MeshRenderersContainer", "$id": 8, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
            creature,
            {"$type": "bonebox.InteractableObject", "$id": 4, "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "CollidersContainers": [{"$ref": 3}],
             "MeshRenderersContainers": [{"$ref": 8}], "Rigidbodies": [{"$ref": 2}], "Interactives": [{"$ref": 5}, gun],
             # The toilet creature can be flushed from its action buttons: that ends its health.
             **({"InteractiveActions": [{"$type": "bonebox.FlushToilet", "_skibidi": {"$ref": 5}}]} if design["kind"] == "bonebox.Skibidi" else {})},
            {"$type": "bonebox.HealthContainer", "$id": 6, "_maxHealth": design["health"], "_curentHealth": design["health"]},
            {"$type": "bonebox.DamageSender", "$id": 7},
            {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "spatialBlend": 1.0, "volume": 1.0},
            {"$type": "engine.AudioSource", "$id": 42, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.6, "loop": True},
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": 9, "material": "Effects/Materials/Rubber"},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 9}},
            {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 8}},
            {"$type": "engine.BehaviourGraphOwner", "$id": 80, "enabled": False, "graph": design["graph"]},
        ],
        "children": [
            head,
            {"name": "Visual", "$id": 20, "children": visuals},
            {"name": "Muzzle", "$id": 50, "position": list(design["muzzle"])},
            # Where the head looks when it has nothing to look at: ahead, at its own height.
            {"name": "RestTarget", "$id": 63, "position": [0, design["head"]["at"][1], 3]},
            {"name": "Senses", "components": [
                {"$type": "engine.RangeSensor", "$id": 81, "enabled": False, "radius": 18.0, "bufferSize": 256, "pulseMode": 0, "pulsePeriod": 0.5},
                {"$type": "bonebox.TargetCollector", "$id": 82, "enabled": False, "_itemSensor": {"$ref": 81}, "AllowedTags": design["hunts"]}]},
        ],
    }


def cry(rng, length, pitch):
    n = int(RATE * length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        # A falling wail with a rough edge.
        f = pitch * (1.4 - 0.8 * t) * (1 + 0.05 * math.sin(2 * math.pi * 7 * t * length))
        phase += 2 * math.pi * f / RATE
        tone = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * rng.uniform(-1, 1)
        out.append(tone * math.sin(math.pi * t) ** 0.6 * (1 - t))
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
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for folder in ("Entities/Creatures", "Materials/Creatures", "Sounds/Creatures", "StaticData/Entities/Creatures"):
        (content / folder).mkdir(parents=True, exist_ok=True)
    for name, colour in COLOURS.items():
        write_json(content / "Materials" / "Creatures" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": colour}]})
    write_json(content / "Materials" / "Creatures" / "Slippery.json",
               {"$type": "engine.PhysicMaterial", "dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0,
                "frictionCombine": 1, "bounceCombine": 1})
    for name, design in CREATURES.items():
        write_json(content / "Entities" / "Creatures" / f"{name}.json", entity(name, design))
        write_wav(content / "Sounds" / "Creatures" / f"{name}Death.wav", cry(random.Random(name), *design["cry"]))
        record = {"$type": "bonebox.ResourceEntity", "ID": design["id"], "_entityStatus": 0,
                  "_interactableObjectReference": f"Entities/Creatures/{name}", "_entityType": 12,
                  "_name": design["title"], "_uiIcon": f"Icons/Entities/{name}"}
        if design["possibilities"]:
            record["_entityPossibilities"] = design["possibilities"]
        write_json(content / "StaticData" / "Entities" / "Creatures" / f"{name}.json", record)


if __name__ == "__main__":
    main()
