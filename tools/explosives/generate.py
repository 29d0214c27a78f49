#!/usr/bin/env python3
"""Generates the explosive props, the blast effects and the two special tools from primitives.

- content/Effects/Templates/Explosion.json, Blast.json: the pooled blast effect (a fireball, a
  column of smoke, debris that bounces off the ground and sparks), large and small;
- content/Effects/ParticleMaterials/Fire.json, Smoke.json, Debris.json: their looks (the pictures
  come from tools/textures/generate.py);
- content/Sounds/Explosions/*.wav: the blasts, the fuse, the gravity gun's and the taser's sounds;
- content/Entities/Props/<Name>.json and Entities/Props/Explosives/*: the explosive props and
  the presets their reactors name (reach, push, damage, detach);
- content/Entities/Tools/GravityGun.json, Taser.json: the two held tools with their beams;
- content/Materials/Explosives/*.json, content/Materials/Tools/*.json: the paints, beams and
  overlays;
- content/StaticData/Entities/...: the catalogue records (the barrel and the mine keep their IDs).

Run from anywhere: python3 tools/explosives/generate.py [repository root]
"""
import hashlib
import json
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050
SPHERE, CYLINDER, CUBE = 0, 2, 3
IGNORE_RAYCAST_OFF = -5  # every layer but "ignore raycast", where the locomotion capsules live

# Existing records keep their IDs (saves name them).
KNOWN_IDS = {"ExplosiveBarrel": "20fd048ba1948696605d529c63e8a24c", "LandMine": "1e5cb4c6b2f98f83f51049286f3cd03e"}

COLOURS = {
    "Explosives/BarrelRed": [0.72, 0.1, 0.08, 1], "Explosives/HazardYellow": [0.95, 0.78, 0.1, 1],
    "Explosives/Olive": [0.3, 0.36, 0.18, 1], "Explosives/DarkSteel": [0.18, 0.19, 0.2, 1],
    "Explosives/DynamiteRed": [0.85, 0.2, 0.15, 1], "Explosives/Wick": [0.85, 0.8, 0.65, 1],
    "Explosives/GasGreen": [0.15, 0.45, 0.25, 1], "Explosives/Brass": [0.75, 0.6, 0.25, 1],
    "Tools/GravityOrange": [0.95, 0.45, 0.1, 1], "Tools/GunGrey": [0.3, 0.3, 0.33, 1],
    "Tools/TaserYellow": [0.95, 0.8, 0.15, 1], "Tools/Black": [0.08, 0.08, 0.09, 1],
}

# name: record name, mass, health (0: no health), fuse seconds (0: none), contact trigger, grab,
# reach radius, push (velocity change at the centre), damage, damage distance, effect, sound,
# colliders [(centre, size)], parts [(primitive, position, scale, material)], centre height.
PROPS = {
    "ExplosiveBarrel": dict(title="Explosive Barrel", mass=18, health=30, fuse=0, contact=False, grab="TwoHands",
                            radius=6, push=11, damage=60, damage_distance=4, effect="Explosion", sound="Explosion",
                            colliders=[((0, 0, 0), (0.41, 0.88, 0.41), 0), ((0, 0, 0), (0.41, 0.88, 0.41), 45)],
                            parts=[(CYLINDER, (0, 0, 0), (0.6, 0.44, 0.6), "Explosives/BarrelRed"),
                                   (CYLINDER, (0, 0.18, 0), (0.61, 0.05, 0.61), "Explosives/HazardYellow"),
                                   (CYLINDER, (0, -0.18, 0), (0.61, 0.05, 0.61), "Explosives/HazardYellow")],
                            centre=0.2, icon="Barrel"),
    "GasCylinder": dict(title="Gas Cylinder", mass=25, health=20, fuse=0, contact=False, grab="TwoHands",
                        radius=7, push=16, damage=70, damage_distance=5, effect="Explosion", sound="Explosion",
                        colliders=[((0, 0, 0), (0.3, 1.3, 0.3), 0), ((0, 0, 0), (0.3, 1.3, 0.3), 45)],
                        parts=[(CYLINDER, (0, 0, 0), (0.36, 0.6, 0.36), "Explosives/GasGreen"),
                               (SPHERE, (0, 0.58, 0), (0.36, 0.2, 0.36), "Explosives/GasGreen"),
                               (CYLINDER, (0, 0.74, 0), (0.08, 0.06, 0.08), "Explosives/Brass")],
                        centre=0.3, icon="GasCylinder"),
    "Grenade": dict(title="Grenade", mass=0.4, health=5, fuse=4, contact=False, grab="OneHand",
                    radius=5, push=12, damage=50, damage_distance=3.5, effect="Blast", sound="Blast",
                    colliders=[((0, 0, 0), (0.1, 0.12, 0.1), 0)],
                    parts=[(SPHERE, (0, 0, 0), (0.1, 0.12, 0.1), "Explosives/Olive"),
                           (CYLINDER, (0, 0.07, 0), (0.03, 0.02, 0.03), "Explosives/DarkSteel"),
                           (CUBE, (0.025, 0.055, 0), (0.015, 0.06, 0.02), "Explosives/DarkSteel")],
                    centre=0.0, icon="Grenade"),
    "Dynamite": dict(title="Dynamite", mass=0.5, health=5, fuse=5, contact=False, grab="OneHand",
                     radius=6, push=14, damage=60, damage_distance=4, effect="Explosion", sound="Explosion",
                     colliders=[((0, 0, 0), (0.05, 0.3, 0.05), 0)],
                     parts=[(CYLINDER, (0, 0, 0), (0.05, 0.15, 0.05), "Explosives/DynamiteRed"),
                            (CYLINDER, (0, 0.18, 0), (0.008, 0.04, 0.008), "Explosives/Wick")],
                     centre=0.0, icon="Dynamite", spark=(0, 0.22, 0)),
    "LandMine": dict(title="Land Mine", mass=3, health=0, fuse=0, contact=True, grab=None,
                     radius=4, push=16, damage=80, damage_distance=2.5, effect="Blast", sound="Blast",
                     colliders=[((0, 0.04, 0), (0.36, 0.08, 0.36), 0)],
                     parts=[(CYLINDER, (0, 0.04, 0), (0.36, 0.04, 0.36), "Explosives/DarkSteel"),
                            (CYLINDER, (0, 0.085, 0), (0.1, 0.01, 0.1), "Explosives/HazardYellow")],
                     centre=0.1, icon="Mine"),
}

PRESETS = "Entities/Props/Explosives"


def record_id(name):
    return KNOWN_IDS.get(name) or hashlib.md5(("bonebox explosive " + name).encode()).hexdigest()


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


# --- sounds -----------------------------------------------------------------------------------------

def boom(rng, length, low):
    out, lp, lp2 = [], 0.0, 0.0
    for i in range(int(RATE * length)):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        lp += (noise - lp) * 0.08
        lp2 += (lp - lp2) * 0.08
        thump = math.sin(2 * math.pi * low * t * (1 - 0.4 * min(t, 1))) * math.exp(-t * 5)
        crack = noise * math.exp(-t * 40)
        rumble = lp2 * 6 * math.exp(-t * 2.2)
        crackle = (noise if rng.random() < 0.02 else 0) * math.exp(-t * 3) * 0.5
        out.append(thump * 0.9 + crack * 0.6 + rumble + crackle)
    return out


def hiss(rng, length):
    out, lp = [], 0.0
    for i in range(int(RATE * length)):
        noise = rng.uniform(-1, 1)
        lp += (noise - lp) * 0.6
        crackle = rng.uniform(-1, 1) if rng.random() < 0.004 else 0
        out.append((noise - lp) * 0.4 + crackle)
    return out


def hum(rng, length, base, buzz):
    """A loop: whole cycles of the base so it repeats without a click."""
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 1 + 0.3 * math.sin(2 * math.pi * 4 * t)
        tone = math.sin(2 * math.pi * base * t) + 0.5 * math.sin(2 * math.pi * base * 2 * t) * wobble
        square = (1 if math.sin(2 * math.pi * base * 0.5 * t) > 0 else -1) * buzz
        out.append(tone * 0.6 + square * 0.4 + rng.uniform(-1, 1) * 0.1 * buzz)
    return out


def chirp(rng, length, start, end, noisy=0.0):
    out, phase = [], 0.0
    n = int(RATE * length)
    for i in range(n):
        t = i / n
        f = start + (end - start) * t
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * t) ** 0.5
        out.append((math.sin(phase) + noisy * rng.uniform(-1, 1)) * env)
    return out


def click(rng, length):
    return [rng.uniform(-1, 1) * math.exp(-i / RATE * 80) for i in range(int(RATE * length))]


def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.9 * 32767 / peak
    data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s * scale)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


SOUNDS = {
    "Explosion": lambda r: boom(r, 2.4, 48),
    "Blast": lambda r: boom(r, 1.5, 70),
    "Fuse": lambda r: hiss(r, 1.0),
    "GravityHum": lambda r: hum(r, 1.0, 110, 0.2),
    "GravityCatch": lambda r: chirp(r, 0.35, 200, 900),
    "GravityMiss": lambda r: chirp(r, 0.15, 500, 300, 0.3),
    "GravityStop": lambda r: chirp(r, 0.3, 800, 150),
    "TaserBuzz": lambda r: hum(r, 1.0, 60, 1.0),
    "TaserShot": lambda r: click(r, 0.2),
    "TaserStop": lambda r: chirp(r, 0.12, 300, 100, 0.5),
}

# --- effects ----------------------------------------------------------------------------------------

def particles(name, material, texture, **values):
    system = {"$type": "engine.ParticleSystem", "loop": False, "playOnAwake": False, "simulationSpace": 1,
              "rateOverTime": 0, "shape": 0, "material": f"Effects/ParticleMaterials/{material}"}
    system.update(values)
    return {"name": name, "components": [system, {"$type": "bonebox.EffectTexture", "texture": f"Effects/Textures/{texture}"}]}


def blast_effect(name, scale):
    """A fireball on the root, smoke, debris and sparks below it; all burst at once."""
    fireball = particles(name, "Fire", "Fire", duration=0.3, startLifetime=0.8 * scale, startSpeed=3.5 * scale,
                         startSize=1.9 * scale, startColor=[1.0, 0.5, 0.12, 1], gravityModifier=-0.3, radius=0.5 * scale,
                         maxParticles=80, bursts=[{"time": 0, "count": 50, "cycles": 1, "interval": 0.01}])
    fireball["active"] = True
    fireball["components"].insert(1, {"$type": "bonebox.ThudraParticles", "rotationMode": 0, "axis": 1, "poolSize": 6,
                                      "poolFallbackMode": 1})
    core = particles("Core", "Fire", "Fire", duration=0.1, startLifetime=0.4 * scale, startSpeed=1.0,
                     startSize=3.2 * scale, startColor=[1.0, 0.9, 0.55, 1], radius=0.2, maxParticles=12,
                     bursts=[{"time": 0, "count": 6, "cycles": 1, "interval": 0.01}])
    smoke = particles("Smoke", "Smoke", "Smoke", duration=0.5, startLifetime=2.8 * scale, startSpeed=1.6 * scale,
                      startSize=2.0 * scale, startColor=[0.32, 0.31, 0.3, 0.8], gravityModifier=-0.12,
                      radius=0.7 * scale, maxParticles=60, bursts=[{"time": 0.05, "count": 30, "cycles": 1, "interval": 0.01}])
    debris = particles("Debris", "Debris", "Debris", duration=0.1, startLifetime=1.8, startSpeed=9 * scale,
                       startSize=0.09, startColor=[0.22, 0.18, 0.13, 1], gravityModifier=1.0, radius=0.3,
                       maxParticles=60, collisionEnabled=True, bounce=0.3, dampen=0.3, sendCollisionMessages=False,
                       bursts=[{"time": 0, "count": 40, "cycles": 1, "interval": 0.01}])
    sparks = particles("Sparks", "Spark", "Spark", duration=0.1, startLifetime=0.7, startSpeed=13 * scale,
                       startSize=0.06, startColor=[1.0, 0.8, 0.35, 1], gravityModifier=0.8, radius=0.2,
                       maxParticles=80, bursts=[{"time": 0, "count": 50, "cycles": 1, "interval": 0.01}])
    fireball["children"] = [core, smoke, debris, sparks]
    return fireball


# --- props ------------------------------------------------------------------------------------------

def visual(parts, start_id):
    children, renderers = [], []
    for i, (primitive, position, scale, material) in enumerate(parts):
        rid = start_id + i
        renderers.append({"$ref": rid})
        children.append({"name": f"Part{i}", "position": list(position), "scale": list(scale),
                         "components": [{"$type": "engine.MeshFilter", "primitive": primitive},
                                        {"$type": "engine.MeshRenderer", "$id": rid, "materials": [f"Materials/{material}"]}]})
    return children, renderers


def explosive_interactive(name, design):
    base = f"{PRESETS}/{name}"
    return {"$type": "bonebox.SphericalExplosion", "_explodePosition": {"$ref": 60}, "_explosionParameters": base + "Reach",
            "Reactors": [
                {"$type": "bonebox.explosions.ApplyForce", "_layerMask": IGNORE_RAYCAST_OFF, "_addForceParameters": base + "Push"},
                {"$type": "bonebox.explosions.DealDamage", "_damageDistance": design["damage_distance"],
                 "_damageParameters": base + "Damage"},
                {"$type": "bonebox.explosions.DetachLimb", "_detachParameters": f"{PRESETS}/Detach"},
                {"$type": "bonebox.explosions.RelaxRagdoll"},
                # A full-strength dent (the force is capped at the deformer's maximum) on every car in reach.
                {"$type": "bonebox.explosions.DeformVehicle", "_deformForce": 30, "_deformRadius": 1, "_deformMultiplier": 1,
                 "_massFactor": 1},
                {"$type": "bonebox.explosions.PlayAudio", "_audioSource": "Effects/Templates/AudioSource",
                 "_clip": f"Sounds/Explosions/{design['sound']}", "_pitch": 1, "_volume": 1},
                {"$type": "bonebox.explosions.PlayEffect", "_effect": f"Effects/Templates/{design['effect']}"},
            ]}


def prop(name, design, presets):
    presets[name + "Reach"] = {"$type": "bonebox.ExplosionParameters", "ExplodeRadius": design["radius"],
                               "CheckLandWhenExplode": True, "ExplodeLayerMask": IGNORE_RAYCAST_OFF,
                               "LandLayerMask": IGNORE_RAYCAST_OFF, "CheckLandDistance": 1.5}
    presets[name + "Push"] = {"$type": "bonebox.ForceParameters", "_force": design["push"], "_forceMode": 3}
    presets[name + "Damage"] = {"$type": "bonebox.DamageParameters", "_damageCount": design["damage"], "_damageType": 5}
    vis, renderers = visual(design["parts"], 200)
    colliders, refs, senders = [], [], []
    for i, (centre, size, turn) in enumerate(design["colliders"]):
        cid, sid = 100 + i, 120 + i
        refs.append({"$ref": cid})
        senders.append({"$ref": sid})
        colliders.append({"name": f"Collider{i}", "position": list(centre), "rotation": [0, turn, 0],
                          "components": [{"$type": "engine.BoxCollider", "$id": cid, "size": list(size),
                                          "material": "Materials/Physics/Metal"},
                                         {"$type": "bonebox.DamageSender", "$id": sid}]})
    interactives = [explosive_interactive(name, design)]
    if design["grab"]:
        interactives.append({"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
                             "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
                             "GrabbableParameters": f"Entities/Props/Grab/{design['grab']}",
                             "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 40},
                                           "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]})
    body = {"$type": "engine.Rigidbody", "$id": 2, "mass": design["mass"], "drag": 0.0, "angularDrag": 0.05, "interpolation": 1}
    if design["contact"]:
        # Lies still where it is put: only what moves onto it makes a contact.
        body["isKinematic"] = True
    components = [
        body,
        {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10}, "_collidersInContainer": refs},
        {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
        {"$type": "bonebox.InteractableObject", "$id": 9, "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
         "CollidersContainers": [{"$ref": 3}], "MeshRenderersContainers": [{"$ref": 4}], "Rigidbodies": [{"$ref": 2}],
         "Interactives": interactives},
        {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": "Effects/Materials/Metal"},
        {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
        {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
        {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}},
    ]
    if name == "LandMine":
        # Every mine that goes off counts for the sapper task.
        components.append({"$type": "bonebox.ExplodeMineTaskCounter", "_interactable": {"$ref": 9}})
    if design["health"]:
        components += [
            {"$type": "bonebox.HealthContainer", "$id": 6, "_maxHealth": design["health"], "_curentHealth": design["health"]},
            {"$type": "bonebox.DamageApplyer", "_healthContainer": {"$ref": 6}, "_damageSenders": senders},
            {"$type": "bonebox.ExplodeWhenHealthEnds", "_healthContainer": {"$ref": 6}},
        ]
    if design["fuse"]:
        components.append({"$type": "bonebox.ExplodeAfterFuse", "_fuseSeconds": design["fuse"]})
    if design["contact"]:
        components.append({"$type": "bonebox.ExplodeWhenCollide"})
    children = [
        {"name": "Physical", "$id": 10, "children": colliders},
        {"name": "Visual", "$id": 20, "children": vis},
        {"name": "RightHandHandle", "$id": 30, "position": [0.2, 0, 0]},
        {"name": "LeftHandHandle", "$id": 31, "position": [-0.2, 0, 0]},
        {"name": "Centre", "$id": 60, "position": [0, design["centre"], 0]},
    ]
    if "spark" in design:
        # The burning wick: sparks and a hiss for as long as the fuse burns.
        children.append({"name": "Wick", "position": list(design["spark"]), "rotation": [-90, 0, 0], "components": [
            {"$type": "engine.ParticleSystem", "loop": True, "playOnAwake": True, "duration": 1, "startLifetime": 0.3,
             "startSpeed": 1.2, "startSize": 0.03, "startColor": [1.0, 0.75, 0.3, 1], "gravityModifier": 0.5,
             "simulationSpace": 1, "maxParticles": 40, "rateOverTime": 60, "shape": 1, "radius": 0.005, "angle": 40,
             "material": "Effects/ParticleMaterials/Spark"},
            {"$type": "bonebox.EffectTexture", "texture": "Effects/Textures/Spark"},
            {"$type": "engine.AudioSource", "playOnAwake": True, "loop": True, "spatialBlend": 1.0, "volume": 0.5,
             "clip": "Sounds/Explosions/Fuse"}]})
    return {"name": name, "$id": 1, "layer": 0, "components": components, "children": children}


# --- tools ------------------------------------------------------------------------------------------

def beam(line_material, width, points):
    """The beam's line and its control points, each a child of the tool."""
    refs = [{"$ref": 70 + i} for i in range(points)]
    nodes = [{"name": f"BeamPoint{i}", "$id": 70 + i, "active": False} for i in range(points)]
    line = {"name": "Beam", "components": [
        {"$type": "engine.LineRenderer", "$id": 80, "enabled": False, "startWidth": width, "endWidth": width,
         "material": f"Materials/Tools/{line_material}"},
        {"$type": "bonebox.BezierLine", "$id": 81, "_lineRenderer": {"$ref": 80}, "_controlPoints": refs}]}
    return [line] + nodes


def tool(name, interactive, parts, muzzle_z, extra_children, hum_clip):
    vis, renderers = visual(parts, 200)
    refs, colliders = [], []
    for i, (primitive, position, scale, _) in enumerate(parts):
        size = [scale[0], scale[1] * 2, scale[2]] if primitive == CYLINDER else list(scale)
        rotation = [90, 0, 0] if primitive == CYLINDER else [0, 0, 0]
        refs.append({"$ref": 100 + i})
        colliders.append({"name": f"Box{i}", "position": list(position), "rotation": rotation, "components": [
            {"$type": "engine.BoxCollider", "$id": 100 + i, "size": size, "material": "Materials/Physics/Metal"}]})
    # Cylinders of the look lie along the aim.
    for child in vis:
        if child["components"][0]["primitive"] == CYLINDER:
            child["rotation"] = [90, 0, 0]
    grab = {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
            "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
            "GrabbableParameters": "Entities/Props/Grab/OneHand",
            "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 41},
                          "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]}
    return {
        "name": name, "$id": 1, "layer": 0,
        "components": [
            {"$type": "engine.Rigidbody", "$id": 2, "mass": 3, "drag": 0.0, "angularDrag": 0.05, "interpolation": 1},
            {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10}, "_collidersInContainer": refs},
            {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
            {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "CollidersContainers": [{"$ref": 3}],
             "MeshRenderersContainers": [{"$ref": 4}], "Rigidbodies": [{"$ref": 2}], "Interactives": [interactive, grab]},
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": "Effects/Materials/Metal"},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
            {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "loop": True, "spatialBlend": 1.0, "volume": 0.7,
             "clip": f"Sounds/Explosions/{hum_clip}"},
            {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
            {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}},
        ],
        "children": [
            {"name": "Physical", "$id": 10, "children": colliders},
            {"name": "Visual", "$id": 20, "children": vis},
            {"name": "RightHandHandle", "$id": 30, "position": [0, -0.05, -0.1]},
            {"name": "LeftHandHandle", "$id": 31, "position": [0, -0.05, 0.15]},
            # Just past the barrel, so the beam starts clear of the tool's own colliders.
            {"name": "Muzzle", "$id": 50, "position": [0, 0, muzzle_z]},
        ] + extra_children,
    }


def gravity_gun():
    interactive = {
        "$type": "bonebox.GravityGun", "ShotPosition": {"$ref": 50}, "RayStart": {"$ref": 70}, "RayNear": {"$ref": 71},
        "RayMiddle": {"$ref": 72}, "RayEnd": {"$ref": 73}, "Ray": {"$ref": 81}, "Effect": {"$ref": 90},
        "_rayLayerMask": IGNORE_RAYCAST_OFF, "FirearmParameters": {"Firerate": 60, "ShotDistance": 30, "ShotingType": 0},
        "UIShotButtonViewType": 1, "_rayMaterial": "Materials/Tools/GravityHighlight",
        "_shotParticle": {"$ref": 91}, "_shotEndParticle": {"$ref": 92}, "_gunSource": {"$ref": 40},
        "_catchClip": "Sounds/Explosions/GravityCatch", "_missClip": "Sounds/Explosions/GravityMiss",
        "_stopClip": "Sounds/Explosions/GravityStop", "speed": 20}
    parts = [(CUBE, (0, 0, -0.05), (0.1, 0.12, 0.3), "Tools/GunGrey"),
             (CYLINDER, (0, 0, 0.2), (0.09, 0.1, 0.09), "Tools/GravityOrange"),
             (CUBE, (0, -0.1, -0.1), (0.05, 0.12, 0.06), "Tools/Black"),
             (CYLINDER, (0, 0, 0.33), (0.05, 0.03, 0.05), "Tools/GunGrey")]
    glow = {"name": "Glow", "$id": 90, "active": False, "position": [0, 0, 0.38], "scale": [0.08, 0.08, 0.08], "components": [
        {"$type": "engine.MeshFilter", "primitive": SPHERE},
        {"$type": "engine.MeshRenderer", "materials": ["Materials/Tools/GravityGlow"]}]}
    burst = lambda name, rid: {"name": name, "components": [
        {"$type": "engine.ParticleSystem", "$id": rid, "loop": False, "playOnAwake": False, "duration": 0.2, "startLifetime": 0.35,
         "startSpeed": 2.5, "startSize": 0.05, "startColor": [0.45, 0.85, 1.0, 1], "simulationSpace": 1, "maxParticles": 30,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": 16, "cycles": 1, "interval": 0.01}], "shape": 0, "radius": 0.05,
         "material": "Effects/ParticleMaterials/Spark"},
        {"$type": "bonebox.EffectTexture", "texture": "Effects/Textures/Spark"}]}
    muzzle_burst = burst("ShotParticle", 91)
    muzzle_burst["position"] = [0, 0, 0.38]
    extras = beam("GravityBeam", 0.05, 4) + [glow, muzzle_burst, burst("HitParticle", 92)]
    return tool("GravityGun", interactive, parts, 0.42, extras, "GravityHum")


def taser():
    interactive = {
        "$type": "bonebox.Taser", "ShotPosition": {"$ref": 50}, "_rayLayerMask": IGNORE_RAYCAST_OFF,
        "FirearmParameters": {"Firerate": 60, "ShotDistance": 12, "ShotingType": 0}, "UIShotButtonViewType": 3,
        "_taserAudio": {"$ref": 40}, "_shotClip": "Sounds/Explosions/TaserShot", "_stopClip": "Sounds/Explosions/TaserStop",
        "_taserRay": {"$ref": 81}, "_taserRayStart": {"$ref": 70}, "_taserRayBeforeEnd": {"$ref": 72},
        "_taserRayEnd": {"$ref": 73}, "_maxRayDistance": 10, "_maxLowerPointDistance": 1.2,
        "_electroMaterial": "Materials/Tools/Electro"}
    parts = [(CUBE, (0, 0, 0), (0.07, 0.09, 0.22), "Tools/TaserYellow"),
             (CUBE, (0, -0.08, -0.06), (0.045, 0.11, 0.05), "Tools/Black"),
             (CUBE, (0, 0.0, 0.12), (0.06, 0.05, 0.03), "Tools/Black")]
    extras = beam("TaserWire", 0.015, 4)
    # The second point stays just ahead of the muzzle, so the wire leaves the gun straight.
    extras[2]["position"] = [0, 0, 0.6]
    return tool("Taser", interactive, parts, 0.16, extras, "TaserBuzz")


def materials(root):
    for name, colour in COLOURS.items():
        write_json(root / "content" / "Materials" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": colour}]})
    extra = {
        "Tools/GravityBeam": {"$type": "engine.Material", "shader": "line", "colors": [{"name": "_Color", "value": [0.4, 0.85, 1.0, 1]}]},
        "Tools/TaserWire": {"$type": "engine.Material", "shader": "line", "colors": [{"name": "_Color", "value": [0.75, 0.9, 1.0, 1]}]},
        "Tools/GravityGlow": {"$type": "engine.Material", "shader": "unlit", "colors": [{"name": "_Color", "value": [0.5, 0.9, 1.0, 1]}]},
        "Tools/GravityHighlight": {"$type": "engine.Material", "shader": "unlit", "transparent": True,
                                   "colors": [{"name": "_Color", "value": [0.35, 0.8, 1.0, 0.35]}]},
        "Tools/Electro": {"$type": "engine.Material", "shader": "unlit", "transparent": True,
                          "colors": [{"name": "_Color", "value": [0.6, 0.8, 1.0, 0.45]}]},
    }
    for name, material in extra.items():
        write_json(root / "content" / "Materials" / f"{name}.json", material)
    for name in ("Fire", "Smoke", "Debris"):
        write_json(root / "content" / "Effects" / "ParticleMaterials" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "particle", "transparent": True})


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    materials(root)
    for name, make in SOUNDS.items():
        write_wav(content / "Sounds" / "Explosions" / f"{name}.wav", make(random.Random(name)))
    write_json(content / "Effects" / "Templates" / "Explosion.json", blast_effect("Explosion", 1.0))
    write_json(content / "Effects" / "Templates" / "Blast.json", blast_effect("Blast", 0.7))
    presets = {"Detach": {"$type": "bonebox.DetachParameters", "LimbDetachType": 1, "LimbDetachRadius": 0.3}}
    records = content / "StaticData" / "Entities"
    for name, design in PROPS.items():
        write_json(content / "Entities" / "Props" / f"{name}.json", prop(name, design, presets))
        record = {"$type": "bonebox.ResourceEntity", "ID": record_id(name), "_entityStatus": 0,
                  "_interactableObjectReference": f"Entities/Props/{name}", "_entityType": 1, "_name": design["title"],
                  "_uiIcon": f"Icons/Entities/{design['icon']}", "_entityPossibilities": [0]}
        if design["grab"]:
            record["Grabbale"] = True
        file = {"ExplosiveBarrel": "Barrel", "LandMine": "Mine"}.get(name, name)
        write_json(records / "Props" / f"{file}.json", record)
    for name, preset in presets.items():
        write_json(content / "Entities" / "Props" / "Explosives" / f"{name}.json", preset)
    for name, template, possibilities in (("GravityGun", gravity_gun(), []), ("Taser", taser(), [4])):
        write_json(content / "Entities" / "Tools" / f"{name}.json", template)
        write_json(records / "Tools" / f"{name}.json",
                   {"$type": "bonebox.ResourceEntity", "ID": record_id(name), "_entityStatus": 0,
                    "_interactableObjectReference": f"Entities/Tools/{name}", "_entityType": 7,
                    "_name": "Gravity Gun" if name == "GravityGun" else name, "_uiIcon": f"Icons/Entities/{name}",
                    "_entityPossibilities": possibilities, "Grabbale": True})


if __name__ == "__main__":
    main()
