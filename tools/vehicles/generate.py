#!/usr/bin/env python3
"""Generates the cars of the catalogue from primitives.

- content/Entities/Vehicles/<Name>.json: the car entity (a body on four raycast wheels with its
  engine, dentable body panels with their colliders, windows that crack and shatter, tyres that
  burst (with a small blast) and come off, doors on joints, bumpers, lights, a siren where the car
  has one, the driver's seat and the camera root, the crash deformer and its sounds); the Stunt
  Coupe is built from the car package's parts (its damage controller, package glass panes and a
  REPAIR action);
- content/Entities/Vehicles/Presets/*.json: the tyre burst's blast reach, push and damage;
- content/Materials/Vehicles/*.json: the paints (the vehicle shader reads dents from the vertex
  colours), glass in its crack states, lights, tyres, siren;
- content/Sounds/Vehicles/*.wav: engine hum, crashes, glass, doors, siren, explosion, tyre burst;
- content/StaticData/Entities/Vehicles/<Name>.json: the catalogue records (their icons are rendered
  from the templates by tools/icons/render.py);
- content/Scenes/CarPark.json: the car park with its driving course, parked cars and the wall at
  its end.

Run from anywhere: python3 tools/vehicles/generate.py [repository root]
"""
import hashlib
import json
import math
import random
import struct
import sys
from pathlib import Path

RATE = 22050
CUBE, CYLINDER = 3, 2
LOCKED, LIMITED = 0, 1

# Records already in the catalogue keep their IDs (saves name them).
KNOWN_IDS = {"PoliceCar": "a4a7880220082983df904630b5e2e91a", "Pickup": "2b346ab8444786c06a013a470fb9930b"}

# name: shown name, paint, body (width, height, length), cabin (height, length, z offset, top
# taper x, z), wheel radius, wheelbase, mass, siren, pickup bed, seat z, engine torque scale, and
# optionally a machine-gun turret on the bed.
CARS = {
    "PoliceCar": dict(title="Police Car", paint="PoliceWhite", trim="PoliceBlack", body=(1.8, 0.7, 4.6),
                      cabin=(0.72, 2.3, -0.2, 0.85, 0.7), wheel=0.36, base=2.8, mass=1400, siren=True, bed=False,
                      seat=0.1, torque=1.1),
    "Pickup": dict(title="Pickup", paint="PickupRed", trim="Tyre", body=(1.9, 0.8, 5.0),
                   cabin=(0.75, 1.6, 0.55, 0.9, 0.75), wheel=0.42, base=3.1, mass=1800, siren=False, bed=True,
                   seat=0.7, torque=1.3),
    "ArmedPickup": dict(title="Armed Pickup", paint="PickupOlive", trim="Tyre", body=(1.9, 0.8, 5.0),
                        cabin=(0.75, 1.6, 0.55, 0.9, 0.75), wheel=0.42, base=3.1, mass=1950, siren=False, bed=True,
                        seat=0.7, torque=1.4, turret=True),
    "Sedan": dict(title="Sedan", paint="SedanBlue", trim="Tyre", body=(1.78, 0.66, 4.4),
                  cabin=(0.72, 2.2, -0.15, 0.85, 0.7), wheel=0.34, base=2.7, mass=1250, siren=False, bed=False,
                  seat=0.1, torque=1.0),
    # Built from the car package's parts: its damage controller dents it, its side windows are
    # package panes, and REPAIR puts it back together.
    "StuntCoupe": dict(title="Stunt Coupe", paint="StuntOrange", trim="Tyre", body=(1.8, 0.6, 4.2),
                       cabin=(0.62, 1.8, -0.3, 0.8, 0.6), wheel=0.35, base=2.6, mass=1150, siren=False, bed=False,
                       seat=0.0, torque=1.3, package=True),
    "Bus": dict(title="Bus", paint="BusYellow", trim="Tyre", body=(2.5, 1.2, 9.5),
                cabin=(1.35, 9.1, 0.0, 0.98, 0.99), wheel=0.5, base=5.6, mass=9000, siren=False, bed=False,
                seat=3.6, torque=4.5),
}

PAINTS = {"PoliceWhite": [0.92, 0.93, 0.95, 1], "PoliceBlack": [0.08, 0.09, 0.12, 1], "PickupRed": [0.7, 0.1, 0.08, 1],
          "PickupOlive": [0.33, 0.38, 0.2, 1],
          "SedanBlue": [0.12, 0.3, 0.68, 1], "BusYellow": [0.95, 0.72, 0.1, 1],
          "StuntOrange": [0.95, 0.42, 0.08, 1]}
OTHERS = {"Tyre": ("lit", [0.06, 0.06, 0.07, 1]), "Rim": ("lit", [0.7, 0.72, 0.75, 1]),
          "Headlight": ("lit", [1.0, 0.97, 0.8, 1]), "Taillight": ("lit", [0.85, 0.05, 0.05, 1]),
          "Bumper": ("lit", [0.18, 0.18, 0.2, 1]), "SirenOff": ("lit", [0.25, 0.1, 0.35, 1]),
          "SirenOn": ("lit", [0.3, 0.5, 1.0, 1]), "Interior": ("lit", [0.15, 0.15, 0.16, 1]),
          "Gunmetal": ("lit", [0.2, 0.21, 0.23, 1])}
GLASS = {"Glass": [0.2, 0.3, 0.38, 0.75], "GlassCracked1": [0.35, 0.42, 0.48, 0.8],
         "GlassCracked2": [0.55, 0.6, 0.64, 0.85], "GlassCracked3": [0.75, 0.78, 0.8, 0.9],
         "GlassBroken": [0.85, 0.88, 0.9, 0.35]}

MAT = "Materials/Vehicles/"
SND = "Sounds/Vehicles/"


def record_id(name):
    return KNOWN_IDS.get(name) or hashlib.md5(("bonebox vehicle " + name).encode()).hexdigest()


class Ids:
    """Object ids for one template: names for the ones referred to across the tree."""

    def __init__(self):
        self.next, self.named = 100, {}

    def __call__(self, name=None):
        if name and name in self.named:
            return self.named[name]
        self.next += 1
        if name:
            self.named[name] = self.next
        return self.next


def ref(i):
    return {"$ref": i}


def shape(name, primitive, position, scale, material, rotation=(0, 0, 0), collider=None, extra=(), oid=None):
    components = [{"$type": "engine.MeshFilter", "primitive": primitive},
                  {"$type": "engine.MeshRenderer", "materials": [MAT + material]}]
    if collider is not None:
        components.append({"$type": "engine.BoxCollider", "$id": collider, "material": "Materials/Physics/Metal"})
    node = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": components + list(extra)}
    if oid:
        node["$id"] = oid
    return node


def panel(name, ids, position, size, taper, paint):
    """A dentable body panel: a divided box, shown in the paint, with its own convex collider."""
    return {"name": name, "position": list(position), "components": [
        {"$type": "bonebox.PanelMesh", "size": list(size), "divisions": 6, "topTaper": list(taper)},
        {"$type": "engine.MeshFilter"},
        {"$type": "engine.MeshRenderer", "$id": ids(name + "Renderer"), "materials": [MAT + paint]},
        {"$type": "engine.MeshCollider", "$id": ids(name + "Collider"), "convex": True, "material": "Materials/Physics/Metal"}]}


def glass(name, ids, position, size, rotation):
    sender, renderer, collider = ids(name + "Sender"), ids(name + "Renderer"), ids(name + "Collider")
    states = [{"Health": 75 - 25 * i, "Materials": [MAT + f"GlassCracked{i + 1}"], "Clip": SND + "GlassCrack"} for i in range(3)]
    return {"name": name, "$id": ids(name), "position": list(position), "rotation": list(rotation), "scale": list(size),
            "components": [
                {"$type": "engine.MeshFilter", "primitive": CUBE},
                {"$type": "engine.MeshRenderer", "$id": renderer, "materials": [MAT + "Glass"]},
                {"$type": "engine.BoxCollider", "$id": collider, "material": "Materials/Physics/Glass"},
                {"$type": "bonebox.DamageSender", "$id": sender},
                {"$type": "engine.AudioSource", "$id": ids(name + "Source"), "playOnAwake": False, "spatialBlend": 1.0},
                {"$type": "bonebox.DamageableGlass", "$id": ids(name + "Glass"), "Health": 60,
                 "_glassRenderer": ref(renderer), "_glassSource": ref(ids(name + "Source")),
                 "_destroyGlassClips": [SND + "GlassShatter"], "_damageStates": states,
                 "_meshCollider": ref(collider), "_damageSender": ref(sender)}]}


def package_glass(name, ids, position, size, rotation):
    """A car-package pane: it breaks when crashes take its health, showing broken glass and shards."""
    shards = ids(name + "Shards")
    return {"name": name, "$id": ids(name), "position": list(position), "rotation": list(rotation), "scale": list(size),
            "components": [
                {"$type": "engine.MeshFilter", "primitive": CUBE},
                {"$type": "engine.MeshRenderer", "materials": [MAT + "Glass"]},
                {"$type": "engine.BoxCollider", "material": "Materials/Physics/Glass"},
                {"$type": "bonebox.Korvel.GlassDO", "$id": ids(name + "Glass"), "Health": 45,
                 "BrokenGlassMaterial": MAT + "GlassBroken", "ShardsParticles": ref(shards), "GlassMaterialIndex": 0,
                 "SoundShardsType": 0}],
            "children": [{"name": "Shards", "active": False, "components": [
                {"$type": "engine.ParticleSystem", "$id": shards, "loop": False, "playOnAwake": False, "duration": 0.2,
                 "startLifetime": 0.9, "startSpeed": 2.5, "startSize": 0.05, "startColor": [0.8, 0.9, 1.0, 0.9],
                 "gravityModifier": 1.0, "simulationSpace": 1, "maxParticles": 40, "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 30, "cycles": 1, "interval": 0.01}], "shape": 0, "radius": 0.3,
                 "material": "Effects/ParticleMaterials/Spark"}]}]}


def wheel(name, ids, position, radius, front, rear_drive, trim):
    view, loose, container = ids(name + "View"), ids(name + "Loose"), ids(name + "Colliders")
    trigger, sender = ids(name + "Trigger"), ids(name + "Sender")
    width = radius * 0.6
    tyre = shape("Tyre", CYLINDER, (0, 0, 0), (radius * 2, width / 2, radius * 2), "Tyre", rotation=(0, 0, 90))
    rim = shape("Rim", CYLINDER, (0.02 if position[0] > 0 else -0.02, 0, 0), (radius * 1.1, width / 2 + 0.01, radius * 1.1),
                "Rim", rotation=(0, 0, 90))
    node = {"name": name, "$id": ids(name), "position": list(position), "components": [
        {"$type": "engine.WheelCollider", "$id": ids(name + "Collider"), "radius": radius, "mass": 25,
         "suspensionDistance": 0.25, "suspensionSpring": {"spring": 45000 if radius < 0.45 else 220000,
                                                          "damper": 4500 if radius < 0.45 else 20000, "targetPosition": 0.5},
         "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8, "asymptoteValue": 0.6, "stiffness": 1.4},
         "sidewaysFriction": {"extremumSlip": 0.25, "extremumValue": 1.0, "asymptoteSlip": 0.6, "asymptoteValue": 0.7, "stiffness": 1.3}},
        {"$type": "bonebox.Wheel", "$id": ids(name + "Wheel"), "_physicalRoot": ref(loose), "_visualRoot": ref(view),
         "_visualParentAfterDetach": ref(loose), "_wheelCollider": ref(ids(name + "Collider")),
         "_wheelColliders": ref(container), "_damageSenders": [ref(sender)], "_detachClip": SND + "Detach",
         "_detachSource": ref(ids(name + "Source")), "_wheelColliderRadiusAfterExploded": round(radius * 0.72, 3),
         "_wheelCollidersScaleAfterExploded": [0.72, 0.72, 0.72], "_health": 60, "_mass": 25,
         "_explosion": tyre_burst(ids(name))},
        # The tyre's own source: a detach moves the source to the wheel before it plays.
        {"$type": "engine.AudioSource", "$id": ids(name + "Source"), "playOnAwake": False, "spatialBlend": 1.0},
        {"$type": "bonebox.DamageableWheel", "Health": 150, "SteerPercent": 1.0 if front else 0.0, "DriveWheel": rear_drive,
         "HandBrakeWheel": not front, "WheelView": ref(view), "MaxVisualDamageAngle": 5, "Wheel": ref(ids(name + "Wheel"))}],
        "children": [
            {"name": "View", "$id": view, "children": [tyre, rim]},
            {"name": "Loose", "$id": loose, "components": [
                {"$type": "bonebox.CollidersContainer", "$id": container, "_transformToFindColliders": ref(loose),
                 "_triggersInContainer": [ref(trigger)]},
                {"$type": "engine.SphereCollider", "$id": trigger, "radius": radius, "isTrigger": True,
                 "material": "Materials/Physics/Rubber"},
                {"$type": "bonebox.DamageSender", "$id": sender}]}]}
    controller_entry = {"collider": ref(ids(name + "Collider")), "view": ref(view), "steer": 1.0 if front else 0.0,
                        "drive": rear_drive, "handbrake": not front}
    return node, controller_entry


PRESETS = "Entities/Vehicles/Presets/"
IGNORE_RAYCAST_OFF = -5  # every layer but "ignore raycast", where the locomotion capsules live


def tyre_presets():
    """The small blast of a bursting tyre: a shove and a sting for whoever stands at the wheel."""
    return {"TyreBurstReach": {"$type": "bonebox.ExplosionParameters", "ExplodeRadius": 1.5, "CheckLandWhenExplode": True,
                               "ExplodeLayerMask": IGNORE_RAYCAST_OFF, "LandLayerMask": IGNORE_RAYCAST_OFF,
                               "CheckLandDistance": 1.0},
            "TyreBurstPush": {"$type": "bonebox.ForceParameters", "_force": 2, "_forceMode": 3},
            "TyreBurstDamage": {"$type": "bonebox.DamageParameters", "_damageCount": 8, "_damageType": 5}}


def tyre_burst(wheel_id):
    return {"$type": "bonebox.SphericalExplosion", "_explodePosition": ref(wheel_id),
            "_explosionParameters": PRESETS + "TyreBurstReach",
            "Reactors": [
                {"$type": "bonebox.explosions.ApplyForce", "_layerMask": IGNORE_RAYCAST_OFF,
                 "_addForceParameters": PRESETS + "TyreBurstPush"},
                {"$type": "bonebox.explosions.DealDamage", "_damageDistance": 1.5, "_damageParameters": PRESETS + "TyreBurstDamage"},
                {"$type": "bonebox.explosions.PlayAudio", "_audioSource": "Effects/Templates/AudioSource",
                 "_clip": SND + "TyreBurst", "_pitch": 1, "_volume": 1}]}


def door(name, ids, side, position, size, paint):
    """A front door on a vertical hinge at its front edge; it opens outwards."""
    oid, joint, source = ids(name), ids(name + "Joint"), ids("DoorSource")
    open_y = 65 if side < 0 else 295
    return {"name": name, "$id": oid, "position": list(position), "components": [
        {"$type": "engine.Rigidbody", "mass": 25, "angularDrag": 0.5, "interpolation": 1},
        {"$type": "engine.BoxCollider", "size": list(size), "material": "Materials/Physics/Metal"},
        {"$type": "engine.ConfigurableJoint", "$id": joint, "connectedBody": ref(2), "anchor": [0, 0, size[2] / 2],
         "axis": [0, 1, 0], "secondaryAxis": [0, 0, 1], "xMotion": LOCKED, "yMotion": LOCKED, "zMotion": LOCKED,
         "angularXMotion": LOCKED, "angularYMotion": LOCKED, "angularZMotion": LOCKED,
         "lowAngularXLimit": {"limit": -70}, "highAngularXLimit": {"limit": 70},
         "angularXDrive": {"positionSpring": 600, "positionDamper": 120, "maximumForce": 100000}},
        {"$type": "bonebox.PhysicalDoor", "$id": ids(name + "Door"), "Health": 90, "_doorRoot": ref(oid), "_joint": ref(joint),
         "openUp": False, "_doorSource": ref(source), "_openClip": SND + "DoorOpen", "_closeClip": SND + "DoorClose",
         "_detachClip": SND + "Detach", "_openAngles": [0, open_y, 0], "_closeAngles": [0, 0, 0]}],
        "children": [{"name": "Panel", "scale": list(size), "components": [
            {"$type": "engine.MeshFilter", "primitive": CUBE},
            {"$type": "engine.MeshRenderer", "$id": ids(name + "Renderer"), "materials": [MAT + paint]}]},
            {"name": "Handle", "position": [side * 0.03, 0.12, -size[2] * 0.3], "scale": [0.03, 0.04, 0.16],
             "components": [{"$type": "engine.MeshFilter", "primitive": CUBE},
                            {"$type": "engine.MeshRenderer", "materials": [MAT + "Bumper"]}]}]}


def car(name, design):
    ids = Ids()
    w, h, l = design["body"]
    ch, cl, cz, tx, tz = design["cabin"]
    r, base = design["wheel"], design["base"]
    floor = 0.3 + (r - 0.34)  # bottom of the body above the root
    body_y = floor + h / 2
    cabin_y = floor + h + ch / 2
    roof = floor + h + ch
    children, renderers, interactives = [], [], []

    children.append(panel("Body", ids, (0, body_y, 0), (w, h, l), (1, 1), design["paint"]))
    children.append(panel("Cabin", ids, (0, cabin_y, cz), (w * 0.93, ch, cl), (tx, tz), design["paint"]))
    renderers += [ids("BodyRenderer"), ids("CabinRenderer")]
    if design["bed"]:
        bed_len = l / 2 + cz - cl / 2 - 0.1
        bed_z = -l / 2 + bed_len / 2 + 0.05
        for i, (px, sx) in enumerate(((w / 2 - 0.05, 0.08), (-w / 2 + 0.05, 0.08))):
            children.append(shape(f"BedSide{i}", CUBE, (px, floor + h + 0.22, bed_z), (sx, 0.44, bed_len), design["paint"],
                                  collider=ids(f"BedSide{i}Collider")))
        children.append(shape("Tailgate", CUBE, (0, floor + h + 0.22, -l / 2 + 0.06), (w - 0.1, 0.44, 0.08), design["paint"],
                              collider=ids("TailgateCollider")))

    # Windows on the cabin faces: the front and back faces lean in by the taper.
    front_z = cz + cl / 2 * (1 + tz) / 2
    lean = math.degrees(math.atan2(cl / 2 * (1 - tz), ch))
    side_x = w * 0.93 / 2 * (1 + tx) / 2
    side_lean = math.degrees(math.atan2(w * 0.93 / 2 * (1 - tx), ch))
    glass_w = w * 0.93 * (1 + tx) / 2 - 0.15
    children.append(glass("Windscreen", ids, (0, cabin_y, front_z + 0.025), (glass_w, ch * 0.82 / math.cos(math.radians(lean)), 0.03), (-lean, 0, 0)))
    children.append(glass("RearWindow", ids, (0, cabin_y, cz - cl / 2 * (1 + tz) / 2 - 0.025), (glass_w, ch * 0.8 / math.cos(math.radians(lean)), 0.03), (lean, 0, 0)))
    side_len = cl * (1 + tz) / 2 - 0.35
    package = design.get("package", False)
    side_glass = package_glass if package else glass
    for i, sx in enumerate((1, -1)):
        children.append(side_glass(f"SideWindow{i}", ids, (sx * (side_x + 0.02), cabin_y + 0.03, cz), (0.03, ch * 0.7, side_len),
                              (0, 0, sx * side_lean)))
    glasses = ["Windscreen", "RearWindow", "SideWindow0", "SideWindow1"]

    # Bumpers and lights.
    bumpers = []
    for i, z in enumerate((l / 2 + 0.06, -l / 2 - 0.06)):
        bname = "FrontBumper" if i == 0 else "RearBumper"
        bid = ids(bname)
        children.append({"name": bname, "$id": bid, "position": [0, floor + 0.12, z], "components": [
            {"$type": "engine.BoxCollider", "size": [w + 0.04, 0.24, 0.16], "material": "Materials/Physics/Metal"},
            {"$type": "bonebox.PhysicalBumper", "$id": ids(bname + "Part"), "Health": 70, "_detachSource": ref(ids("CrashSource")),
             "_detachClip": SND + "Detach"}],
            "children": [shape("Bar", CUBE, (0, 0, 0), (w + 0.04, 0.24, 0.16), "Bumper")]})
        bumpers.append(ids(bname + "Part"))
    # Lights hang loose on a hinge along their top edge after a knock, then drop off.
    def light(name, position, size, material):
        hinge = {"hingeAnchor": [0, size[1] / 2, 0], "hingeAxis": [1, 0, 0], "useLimits": True, "minLimit": -80,
                 "maxLimit": 5, "bounciness": 0.2}
        return {"name": name, "position": list(position), "components": [
            {"$type": "engine.BoxCollider", "size": list(size), "material": "Materials/Physics/Glass"},
            {"$type": "bonebox.Korvel.DetachableObject", "Mass": 2, "LooseForce": 6, "BreakForce": 300, "Joints": [hinge],
             "DamageCheckPoints": [[0, 0, 0]]}],
            "children": [shape("Lens", CUBE, (0, 0, 0), size, material)]}
    for sx in (1, -1):
        children.append(light("Headlight", (sx * (w / 2 - 0.32), body_y + h * 0.2, l / 2 + 0.02), (0.34, 0.14, 0.04), "Headlight"))
        children.append(light("Taillight", (sx * (w / 2 - 0.25), body_y + h * 0.2, -l / 2 - 0.02), (0.26, 0.14, 0.04), "Taillight"))

    # Wheels: front steer, rear drive and handbrake.
    wheel_y = r + 0.17
    controller_wheels = []
    # The tyres stand a little proud of the body's sides.
    track = w / 2 - r * 0.2
    for label, x, z, front in (("WheelFL", -track, base / 2, True), ("WheelFR", track, base / 2, True),
                               ("WheelRL", -track, -base / 2, False), ("WheelRR", track, -base / 2, False)):
        node, entry = wheel(label, ids, (x, wheel_y, z), r, front, not front, design["trim"])
        children.append(node)
        controller_wheels.append(entry)

    # Doors on the driver's row.
    door_len = min(1.15, cl * 0.5)
    door_z = cz + cl / 2 - door_len / 2 - 0.1 if not design["bed"] else cz + 0.05
    doors = []
    if name != "Bus":
        for side, label in ((-1, "DoorLeft"), (1, "DoorRight")):
            children.append(door(label, ids, side, (side * (w / 2 + 0.03), body_y + 0.05, door_z), (0.05, h * 0.8, door_len), design["paint"]))
            doors.append(ids(label + "Door"))
            interactives.append(ref(ids(label + "Door")))

    siren_part = None
    if design["siren"]:
        sid = ids("Siren")
        siren_part = ids("SirenPart")
        children.append({"name": "Siren", "$id": sid, "position": [0, roof + 0.08, cz], "components": [
            {"$type": "engine.MeshFilter", "primitive": CUBE},
            {"$type": "engine.MeshRenderer", "$id": ids("SirenRenderer"), "materials": [MAT + "SirenOff"]},
            {"$type": "engine.BoxCollider", "material": "Materials/Physics/Glass"},
            {"$type": "engine.AudioSource", "$id": ids("SirenSource"), "clip": SND + "Siren", "loop": True,
             "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.7},
            {"$type": "bonebox.Siren", "$id": siren_part, "Health": 40, "_sirenRenderer": ref(ids("SirenRenderer")),
             "_disabledMaterial": MAT + "SirenOff", "_enabledMaterial": MAT + "SirenOn",
             "_sirenSource": ref(ids("SirenSource")), "_detachSource": ref(ids("CrashSource")), "_detachClip": SND + "Detach"}],
            "scale": [0.9, 0.14, 0.26]})
        interactives.append(ref(siren_part))

    if design.get("turret"):
        node, gun = turret(ids, (0, floor + h + 0.05, -l / 4))
        children.append(node)
        interactives.append(gun)

    # The driver's seat: the seated body hangs from it; hands on the wheel, feet on the pedals.
    seat_x, seat_z = -w / 2 + 0.55, design["seat"]
    seat_y = floor - 0.25
    points = {"SeatParent": (seat_x, seat_y, seat_z - 0.1), "BodyIK": (seat_x, floor + 0.45, seat_z - 0.1),
              "RightHandIK": (seat_x + 0.18, floor + 0.95, seat_z + 0.45), "LeftHandIK": (seat_x - 0.18, floor + 0.95, seat_z + 0.45),
              "RightFootIK": (seat_x + 0.12, floor + 0.1, seat_z + 0.9), "LeftFootIK": (seat_x - 0.12, floor + 0.1, seat_z + 0.9),
              "LeftHandBendIK": (seat_x - 0.45, floor + 0.8, seat_z), "RightHandBendIK": (seat_x + 0.45, floor + 0.8, seat_z),
              "ExitPoint": (-w / 2 - 1.2, 0.35, seat_z), "CameraRoot": (0, roof * 0.75, 0), "FirstPerson": (seat_x, floor + 1.2, seat_z),
              "DeformCenter": (0, body_y, 0)}
    for label, p in points.items():
        children.append({"name": label, "$id": ids(label), "position": list(p)})
    children.append({"name": "KnockOutDirection", "$id": ids("KnockOutDirection"), "position": [seat_x, floor + 0.9, seat_z],
                     "rotation": [-35, 0, 0]})
    children.append(shape("SteeringWheel", CYLINDER, (seat_x, floor + 0.95, seat_z + 0.5), (0.36, 0.02, 0.36), "Interior",
                          rotation=(60, 0, 0)))
    children.append({"name": "Core", "$id": ids("Core"), "position": [0, body_y, 0.3], "components": [
        {"$type": "bonebox.DamageableCore", "$id": ids("CorePart"), "Health": 320 if name != "Bus" else 900,
         "_damageableObjects": [ref(ids(g + "Glass")) for g in glasses] + ([ref(siren_part)] if siren_part else []),
         "_physicalDoors": [ref(d) for d in doors], "_physicalBumpers": [ref(b) for b in bumpers],
         "_deformer": ref(5), "_explosioParticles": ref(ids("Explosion")), "_explosionSource": ref(ids("ExplosionSource")),
         "_vehicleAudio": ref(7), "_randomDriving": ref(4)}],
        "children": [{"name": "Explosion", "components": [explosion_particles(ids("Explosion"))]}]})

    driver_data = {k: ref(ids(k)) for k in ("BodyIK", "RightHandIK", "LeftHandIK", "RightFootIK", "LeftFootIK",
                                             "LeftHandBendIK", "RightHandBendIK", "KnockOutDirection")}
    driver_data["Parent"] = ref(ids("SeatParent"))
    vehicle = {"$type": "bonebox.Vehicle", "VehicleController": ref(3), "RandomDriving": ref(4), "Rigidbody": ref(2),
               "_collisionObserver": ref(6), "_damageableCore": ref(ids("CorePart")), "_driverOutPosition": ref(ids("ExitPoint")),
               "DriverData": driver_data, "ForwardGlass": ref(ids("WindscreenGlass")), "WheelsRotateSmooth": 6,
               "KnockOutForce": 9000 * design["mass"] / 1300, "CameraRoot": ref(ids("CameraRoot")),
               "FPPOffset": [seat_x, floor + 1.2 - roof * 0.75, seat_z], "TPPOffset": [0, 1.5, -(l + 4)],
               "Reactors": [{"$type": "bonebox.PlayDriverAudio", "_doorSource": ref(ids("DoorSource")),
                             "_doorOpenClip": SND + "DoorOpen", "_doorCloseClip": SND + "DoorClose"}],
               "TargetAimRoot": ref(ids("CameraRoot")), "TargetRoot": ref(1), "Detectable": True, "TargetTags": [4]}
    torque = design["torque"]
    components = [
        {"$type": "engine.Rigidbody", "$id": 2, "mass": design["mass"], "drag": 0.05, "angularDrag": 0.3, "interpolation": 1},
        {"$type": "engine.VehicleController", "$id": 3, "wheels": controller_wheels, "maxSteerAngle": 34 if name != "Bus" else 30,
         "torqueCurve": [[800, 170 * torque], [3000, 270 * torque], [4500, 290 * torque], [6500, 210 * torque]],
         "maxBrakeTorque": 2600 * torque, "handbrakeTorque": 5000 * torque,
         "centerOfMass": [0, floor + 0.1, 0.1]},
        {"$type": "engine.RandomDriving", "$id": 4, "enabled": False},
        deformer(name, ids, package),
        {"$type": "bonebox.CollisionObserver", "$id": 6, "collidingLayerMask": -1, "_useCooldown": False},
        {"$type": "engine.VehicleAudio", "$id": 7, "engineSource": ref(ids("EngineSource"))},
        {"$type": "bonebox.VehiclePuppetCollision", "_rigidbody": ref(2)},
        {"$type": "engine.AudioSource", "$id": ids("EngineSource"), "clip": SND + "Engine", "loop": True, "playOnAwake": False,
         "spatialBlend": 1.0, "volume": 0.45},
        {"$type": "engine.AudioSource", "$id": ids("CrashSource"), "playOnAwake": False, "spatialBlend": 1.0},
        {"$type": "engine.AudioSource", "$id": ids("DoorSource"), "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
        {"$type": "engine.AudioSource", "$id": ids("ExplosionSource"), "clip": SND + "Explosion", "playOnAwake": False, "spatialBlend": 1.0},
        {"$type": "bonebox.DeformationAudio", "_vehicleDeformer": ref(5), "_crashSource": ref(ids("CrashSource")),
         "_collisionDamageClips": [SND + "CrashLight"], "_mediumCollisionDamageClips": [SND + "CrashMedium"],
         "_strongeCollisionDamageClips": [SND + "CrashStrong"], "_squeezeDamageClips": [SND + "Squeeze"]},
        {"$type": "bonebox.CollidersContainer", "$id": 8, "_transformToFindColliders": ref(1)},
        {"$type": "bonebox.MeshRenderersContainer", "$id": 9, "_renderersRoot": ref(1), "_renderers": [ref(i) for i in renderers]},
        {"$type": "bonebox.InteractableObject", "Root": ref(1), "Rigidbody": ref(2), "CollidersContainers": [ref(8)],
         "MeshRenderersContainers": [ref(9)], "Rigidbodies": [ref(2)], "Interactives": [vehicle] + interactives,
         "InteractiveActions": [{"$type": "bonebox.OpenVehicleDoorAction", "_physicalDoor": ref(d)} for d in doors] +
                               ([{"$type": "bonebox.SirenAction", "_siren": ref(siren_part)}] if siren_part else []) +
                               ([{"$type": "bonebox.Korvel.RepairAction", "_controller": ref(5)}] if package else [])},
        {"$type": "bonebox.ThudraObjectRigidbody", "material": "Effects/Materials/Metal"},
        {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": ref(9)},
    ]
    # A wrecked car counts for the crash-tester task, a police siren switched on for its own.
    components.append({"$type": "bonebox.CarExplodeTaskCounter", "_damageable": ref(ids("CorePart"))})
    if siren_part:
        components.append({"$type": "bonebox.PoliceCarSirenCounter", "_siren": ref(siren_part)})
    if package:
        components.append({"$type": "bonebox.Korvel.CarPackageSounds", "_source": ref(ids("CrashSource")),
                           "_glassShards": [SND + "GlassShatter"]})
    return {"name": name, "$id": 1, "layer": 0, "components": components, "children": children}


def deformer(name, ids, package):
    """The crash deformer: the game's own, or the car package's damage controller, which can repair."""
    wheels = [ref(ids(w)) for w in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")]
    if package:
        return {"$type": "bonebox.Korvel.VehicleDamageController", "$id": 5, "DamageFactor": 1.0,
                "IgnoreFindInChildsMeshesAndColliders": wheels, "MaxDeformRadiusInMaxMag": 4.0, "DeformMultiplier": 1.2,
                "SmoothRestoreSpeed": 1.0}
    return {"$type": "bonebox.VehicleDeformer", "$id": 5, "Center": ref(ids("DeformCenter")), "DamageFactor": 1.0,
            "IgnoreFindInChildsMeshesAndColliders": wheels,
            "MaxDeformRadiusInMaxMag": 4.0 if name != "Bus" else 5.0, "DeformMultiplier": 1.2}


def turret(ids, position):
    """A machine gun on a two-axis mount: the yaw ring turns about the car's up axis, the cradle
    pitches under it, and the muzzle sits at the barrel's end. Its view orbits a point above the
    ring; the car's own frame carries that point, so the view does not swing with the gun."""
    yaw, pitch, muzzle, camera = ids("TurretYaw"), ids("TurretPitch"), ids("Muzzle"), ids("GunCamera")
    x, y, z = position
    cradle = {"name": "TurretPitch", "$id": pitch, "position": [0, 0.8, 0], "children": [
        shape("Receiver", CUBE, (0, 0, 0), (0.3, 0.26, 0.55), "Gunmetal"),
        shape("Barrel", CYLINDER, (0, 0.02, 0.85), (0.09, 0.6, 0.09), "Gunmetal", rotation=(90, 0, 0)),
        shape("Shield", CUBE, (0, 0.08, 0.34), (0.8, 0.46, 0.04), "Bumper"),
        shape("Handles", CUBE, (0, -0.02, -0.36), (0.34, 0.05, 0.06), "Bumper"),
        {"name": "Muzzle", "$id": muzzle, "position": [0, 0.02, 1.48]}]}
    ring = {"name": "TurretYaw", "$id": yaw, "position": [x, y, z], "children": [
        shape("Ring", CYLINDER, (0, 0.08, 0), (0.75, 0.08, 0.75), "Bumper"),
        shape("Post", CUBE, (0, 0.45, 0), (0.16, 0.66, 0.16), "Gunmetal"),
        cradle]}
    gun = {"$type": "bonebox.VehicleTurret", "_shotLayerMask": -5, "ShotPosition": ref(muzzle),
           "FirearmParameters": {"Firerate": 600, "ShotDistance": 100, "ShotingType": 2},
           "CameraRoot": ref(camera), "CameraOffset": [0, 0.7, -3.8],
           "AimableParameters": {"CrosshairType": 0, "TPPAimOffset": [0, 0, 0]}, "UIShotButtonViewType": 6,
           "Reactors": [
               {"$type": "bonebox.ApplyForceAfterShot", "_hitForce": "Entities/Weapons/Presets/MinigunForce", "_applyForceMask": -1},
               {"$type": "bonebox.DealDamageAfterShot", "_damageParameters": "Entities/Weapons/Presets/MinigunDamage"},
               {"$type": "bonebox.RelaxAfterShot", "_unpin": 2500, "_force": 10, "_knockOut": False},
               {"$type": "bonebox.PlayHitEffectAfterShot", "_shotObject": ref(muzzle), "_bulletTag": {"value": 6}},
               {"$type": "bonebox.PlayMuzzleFlashAfterShot", "_muzzleEffect": "Effects/Templates/MetalParticles",
                "_muzzleAudioSource": "Effects/Templates/AudioSource", "_muzzleClip": "Sounds/Weapons/Minigun"}],
           "VehicleRoot": ref(1), "TurretHorizontalRoot": ref(yaw), "TurretVerticalRoot": ref(pitch),
           "HorizontalRotateSpeed": 6, "VerticalRotateSpeed": 6}
    return {"name": "Turret", "children": [ring, {"name": "GunCamera", "$id": camera, "position": [x, y + 0.8, z]}]}, gun


def explosion_particles(oid):
    return {"$type": "engine.ParticleSystem", "$id": oid, "loop": False, "playOnAwake": False, "duration": 0.4,
            "startLifetime": 1.2, "startSpeed": 6.0, "startSize": 0.5, "startColor": [1.0, 0.55, 0.15, 1], "gravityModifier": -0.2,
            "simulationSpace": 1, "maxParticles": 96, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 60, "cycles": 1, "interval": 0.01}], "shape": 0, "radius": 0.8,
            "material": "Effects/ParticleMaterials/Spark"}


def box(name, position, size, material, physics="Effects/Materials/Concrete"):
    return {"name": name, "position": list(position), "scale": list(size), "components": [
        {"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": [material]},
        {"$type": "engine.BoxCollider"}, {"$type": "bonebox.ThudraObjectSingleMaterial", "material": physics}]}


def carpark_scene():
    """A 160 m park: the course runs along +z from the origin to a wall 75 m ahead."""
    lines = [{"name": f"Bay{i}", "position": [-9.25 - 4.5 * i, 0.005, 6], "scale": [0.12, 0.01, 5.5], "components": [
        {"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": [MAT + "Headlight"]}]}
        for i in range(4)]
    return {"scene": "CarPark", "objects": [
        {"name": "Main Camera", "$id": 2, "tag": "MainCamera", "position": [0, 3.5, -9], "rotation": [12, 0, 0],
         "components": [{"$type": "engine.Camera", "fieldOfView": 60, "clearColor": [0.55, 0.7, 0.85, 1]},
                        {"$type": "engine.AudioListener"}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"$type": "engine.Light", "type": 0, "intensity": 1.1, "shadows": 1}]},
        {"name": "Ground", "tag": "ground", "scale": [16, 1, 16], "components": [
            {"$type": "engine.MeshFilter", "primitive": 4}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Ground"]},
            {"$type": "engine.BoxCollider", "center": [0, -0.05, 0], "size": [10, 0.1, 10]},
            {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Concrete"}]},
        box("Wall", (0, 1.5, 75), (40, 3, 1), "Materials/Crate"),
        *lines,
        {"name": "Course", "components": [{"$type": "bonebox.CarParkCourse", "_chaseCamera": ref(2), "_status": ref(3)}]},
        hint_canvas()]}


def hint_canvas():
    def line(name, y, text, oid=None):
        node = {"name": name, "components": [
            {"$type": "engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [12, y], "sizeDelta": [800, 22]},
            {"$type": "engine.Text", "text": text, "color": [1, 1, 1, 1], "raycastTarget": False}]}
        if oid:
            node["$id"] = oid
        return node
    return {"name": "Canvas", "components": [{"$type": "engine.Canvas", "referenceResolution": [1280, 720]}], "children": [
        {"name": "Hint", "components": [
            {"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [16, 16], "sizeDelta": [820, 86]},
            {"$type": "engine.Image", "color": [0.1, 0.12, 0.16, 0.8]}], "children": [
            line("Keys", -10, "Car park   A driver takes the police car round the course and into the wall"),
            line("Note", -34, "Then it is yours: W/S or the arrows drive and brake, A/D steer, Space: handbrake"),
            line("Status", -58, "", 3)]}]}


def tone(seconds, build):
    return [build(i / RATE, i) for i in range(int(RATE * seconds))]


def sounds():
    rng = random.Random(29)
    lp = [0.0]

    def noise(t, i, smooth):
        lp[0] += (rng.uniform(-1, 1) - lp[0]) * smooth
        return lp[0]

    def engine_hum(t, i):
        f = 55
        return sum(math.sin(2 * math.pi * f * k * t) / k for k in range(1, 6)) * 0.5 + noise(t, i, 0.05) * 0.3

    def crash(strength):
        return lambda t, i: noise(t, i, 0.3 + 0.4 * strength) * math.exp(-t * (14 - 8 * strength)) + \
            math.sin(2 * math.pi * (70 + 40 * strength) * t) * math.exp(-t * 9) * strength

    def squeeze(t, i):
        return math.sin(2 * math.pi * (300 + 80 * math.sin(t * 9)) * t) * 0.4 * math.sin(math.pi * t / 0.6) + noise(t, i, 0.2) * 0.2

    def glass_crack(t, i):
        return noise(t, i, 0.9) * math.exp(-t * 40) + math.sin(2 * math.pi * 2400 * t) * math.exp(-t * 30) * 0.4

    def glass_shatter(t, i):
        tinkle = sum(math.sin(2 * math.pi * f * t) for f in (2900, 3700, 4600)) * 0.2 * math.exp(-t * 6)
        return noise(t, i, 0.95) * math.exp(-t * 10) + tinkle

    def door(open_):
        return lambda t, i: math.sin(2 * math.pi * (120 if open_ else 90) * t) * math.exp(-t * 30) + noise(t, i, 0.5) * math.exp(-t * 45) * 0.6

    def detach(t, i):
        return math.sin(2 * math.pi * 180 * t) * math.exp(-t * 8) * 0.6 + noise(t, i, 0.4) * math.exp(-t * 12)

    def siren(t, i):
        f = 700 + 300 * math.sin(2 * math.pi * 0.5 * t)
        return math.sin(2 * math.pi * f * t) * 0.7

    def tyre_burst(t, i):
        # A sharp bang, then the air rushing out.
        return noise(t, i, 0.9) * math.exp(-t * 60) * 1.4 + noise(t, i, 0.6) * 0.35 * math.exp(-t * 3.5)

    def explosion(t, i):
        return noise(t, i, 0.15) * math.exp(-t * 2.5) * 1.5 + math.sin(2 * math.pi * 40 * t) * math.exp(-t * 3)

    return {"Engine": tone(1.0, engine_hum), "CrashLight": tone(0.35, crash(0.2)), "CrashMedium": tone(0.5, crash(0.6)),
            "CrashStrong": tone(0.8, crash(1.0)), "Squeeze": tone(0.6, squeeze), "GlassCrack": tone(0.25, glass_crack),
            "GlassShatter": tone(0.9, glass_shatter), "DoorOpen": tone(0.3, door(True)), "DoorClose": tone(0.3, door(False)),
            "Detach": tone(0.6, detach), "Siren": tone(2.0, siren), "Explosion": tone(2.0, explosion),
            "TyreBurst": tone(0.9, tyre_burst)}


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
    for folder in ("Entities/Vehicles", "Materials/Vehicles", "Sounds/Vehicles", "StaticData/Entities/Vehicles"):
        (content / folder).mkdir(parents=True, exist_ok=True)
    for name, colour in PAINTS.items():
        write_json(content / "Materials/Vehicles" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "vehicle", "floats": [{"name": "_DentDarkness", "value": 0.55}],
                    "colors": [{"name": "_Color", "value": colour}]})
    for name, (shader, colour) in OTHERS.items():
        write_json(content / "Materials/Vehicles" / f"{name}.json",
                   {"$type": "engine.Material", "shader": shader, "colors": [{"name": "_Color", "value": colour}]})
    for name, colour in GLASS.items():
        write_json(content / "Materials/Vehicles" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "transparent": True, "colors": [{"name": "_Color", "value": colour}]})
    (content / PRESETS).mkdir(parents=True, exist_ok=True)
    for name, preset in tyre_presets().items():
        write_json(content / PRESETS / f"{name}.json", preset)
    for name, samples in sounds().items():
        write_wav(content / "Sounds/Vehicles" / f"{name}.wav", samples)
    write_json(content / "Scenes" / "CarPark.json", carpark_scene())
    for name, design in CARS.items():
        write_json(content / "Entities/Vehicles" / f"{name}.json", car(name, design))
        write_json(content / "StaticData/Entities/Vehicles" / f"{name}.json",
                   {"$type": "bonebox.ResourceEntity", "ID": record_id(name), "_entityStatus": 0,
                    "_interactableObjectReference": f"Entities/Vehicles/{name}", "_entityType": 6, "_name": design["title"],
                    "_uiIcon": f"Icons/Entities/{name}", "Vehicle": True, "_entityPossibilities": [2]})


if __name__ == "__main__":
    main()
