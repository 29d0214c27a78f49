#!/usr/bin/env python3
"""Generates the sandbox's props, buildings, decor, mechanisms and the balloon from primitives.

- content/Entities/{Props,Buildings,Decor,Mechanisms}/<Name>.json: the entity templates (body,
  colliders sized like the visible parts, look, grab handles for props, the surface's effects);
- content/Materials/Props/<Colour>.json: the colours the parts wear;
- content/StaticData/Entities/{Props,Buildings,Decor,Mechanisms}/<Name>.json: the catalogue records;
- content/StaticData/ShopCards/<Name>Unlock.json: the unlock progress of the things one unlocks by
  watching ads (the piano), with its placeholder's template and record;
- content/Icons/Props/<Name>.png: each thing's icon, its parts drawn from the front.

The records of things that existed before keep their IDs (saves name them).
Run from anywhere: python3 tools/props/generate.py [repository root]
"""
import hashlib
import json
import math
import struct
import sys
from pathlib import Path
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

SPHERE, CAPSULE, CYLINDER, CUBE = 0, 1, 2, 3
PROP, BUILDING, DECOR, MECHANISM = 1, 4, 5, 10

# Colour name: (r, g, b, a), and the shader when it is not lit.
COLOURS = {
    "Pine": (0.78, 0.6, 0.38, 1), "DarkWood": (0.42, 0.27, 0.15, 1), "Rubber": (0.12, 0.12, 0.13, 1),
    "White": (0.9, 0.91, 0.9, 1), "Black": (0.07, 0.07, 0.08, 1), "Ivory": (0.95, 0.93, 0.85, 1),
    "Dumpster": (0.18, 0.42, 0.25, 1), "Orange": (0.95, 0.45, 0.1, 1), "Concrete": (0.62, 0.62, 0.6, 1),
    "Brick": (0.66, 0.3, 0.22, 1), "Roof": (0.35, 0.16, 0.14, 1), "Bark": (0.38, 0.25, 0.15, 1),
    "Leaves": (0.25, 0.55, 0.22, 1), "Steel": (0.55, 0.57, 0.6, 1), "Lamp": (1.0, 0.93, 0.6, 1, "unlit"),
    "Hazard": (0.95, 0.78, 0.1, 1), "Blade": (0.8, 0.82, 0.86, 1), "Window": (0.55, 0.75, 0.9, 1),
    "BalloonRed": (0.9, 0.15, 0.15, 1), "BalloonBlue": (0.2, 0.4, 0.95, 1), "BalloonYellow": (0.98, 0.85, 0.15, 1),
    "BalloonGreen": (0.25, 0.8, 0.3, 1), "BalloonPink": (0.95, 0.45, 0.75, 1),
    "Locked": (0.45, 0.7, 1.0, 0.45),
}

# The surface of a thing: its collider friction and bounce, and the effects it plays when hit.
SURFACES = {"Wood": ("Materials/Physics/Wood", "Effects/Materials/Wood"),
            "Metal": ("Materials/Physics/Metal", "Effects/Materials/Metal"),
            "Rubber": ("Materials/Physics/Rubber", "Effects/Materials/Rubber"),
            "Concrete": ("Materials/Physics/Wood", "Effects/Materials/Concrete")}

# Records that existed before keep their IDs.
KNOWN_IDS = {"Balloon": "fda3f410d64eff658af0636cc5f3df4f"}


def part(primitive, position, scale, colour, rotation=(0, 0, 0), collide=True):
    return dict(primitive=primitive, position=list(position), scale=list(scale), colour=colour,
                rotation=list(rotation), collide=collide)


def legs(x, z, height, thickness, colour, top=0.0):
    return [part(CUBE, (sx * x, top + height / 2, sz * z), (thickness, height, thickness), colour)
            for sx in (-1, 1) for sz in (-1, 1)]


# name: display name, category, mass, surface, parts, handle spread (props), grabbable, extras.
THINGS = {
    # --- props ---
    "SmallCrate": dict(title="Small Crate", kind=PROP, mass=8, surface="Wood",
                       parts=[part(CUBE, (0, 0, 0), (0.5, 0.5, 0.5), "Pine"),
                              part(CUBE, (0, 0, 0.252), (0.42, 0.06, 0.01), "DarkWood", collide=False)]),
    "LargeCrate": dict(title="Large Crate", kind=PROP, mass=60, surface="Wood",
                       parts=[part(CUBE, (0, 0, 0), (1.4, 1.4, 1.4), "Pine"),
                              part(CUBE, (0, 0, 0.702), (1.3, 0.12, 0.01), "DarkWood", collide=False),
                              part(CUBE, (0, 0, -0.702), (1.3, 0.12, 0.01), "DarkWood", collide=False)]),
    "Tyre": dict(title="Tyre", kind=PROP, mass=12, surface="Rubber",
                 parts=[part(CYLINDER, (0, 0, 0), (0.7, 0.12, 0.7), "Rubber", rotation=(0, 0, 90)),
                        part(CYLINDER, (0, 0, 0), (0.35, 0.125, 0.35), "Steel", rotation=(0, 0, 90), collide=False)]),
    "Table": dict(title="Table", kind=PROP, mass=25, surface="Wood",
                  parts=[part(CUBE, (0, 0.75, 0), (1.4, 0.06, 0.8), "Pine")] + legs(0.62, 0.32, 0.72, 0.07, "DarkWood")),
    "TrafficCone": dict(title="Traffic Cone", kind=PROP, mass=2, surface="Rubber",
                        parts=[part(CUBE, (0, 0.02, 0), (0.42, 0.04, 0.42), "Orange"),
                               part(CYLINDER, (0, 0.2, 0), (0.26, 0.16, 0.26), "Orange"),
                               part(CYLINDER, (0, 0.42, 0), (0.17, 0.07, 0.17), "White", collide=False),
                               part(CYLINDER, (0, 0.55, 0), (0.1, 0.08, 0.1), "Orange")]),
    "Fridge": dict(title="Fridge", kind=PROP, mass=70, surface="Metal",
                   parts=[part(CUBE, (0, 0.9, 0), (0.7, 1.8, 0.65), "White"),
                          part(CUBE, (0.25, 1.3, 0.335), (0.04, 0.35, 0.03), "Steel", collide=False),
                          part(CUBE, (0, 1.15, 0.327), (0.68, 0.01, 0.01), "Steel", collide=False)]),
    "Piano": dict(title="Piano", kind=PROP, mass=250, surface="Wood", grab=False, unlockedByAds=True,
                  parts=[part(CUBE, (0, 0.65, 0), (1.5, 1.3, 0.6), "Black"),
                         part(CUBE, (0, 0.75, 0.45), (1.4, 0.08, 0.3), "Ivory"),
                         part(CUBE, (0, 0.8, 0.45), (1.4, 0.04, 0.12), "Black", collide=False),
                         part(CUBE, (-0.68, 0.35, 0.4), (0.08, 0.7, 0.3), "Black"),
                         part(CUBE, (0.68, 0.35, 0.4), (0.08, 0.7, 0.3), "Black")]),
    "Dumpster": dict(title="Dumpster", kind=PROP, mass=200, surface="Metal", grab=False,
                     parts=[part(CUBE, (0, 0.08, 0), (1.8, 0.16, 1.1), "Dumpster"),
                            part(CUBE, (0, 0.65, 0.53), (1.8, 1.0, 0.05), "Dumpster"),
                            part(CUBE, (0, 0.65, -0.53), (1.8, 1.0, 0.05), "Dumpster"),
                            part(CUBE, (0.88, 0.65, 0), (0.05, 1.0, 1.1), "Dumpster"),
                            part(CUBE, (-0.88, 0.65, 0), (0.05, 1.0, 1.1), "Dumpster"),
                            part(CUBE, (0, 1.17, -0.3), (1.82, 0.04, 0.6), "Rubber")]),
    "Bench": dict(title="Bench", kind=PROP, mass=30, surface="Wood",
                  parts=[part(CUBE, (0, 0.45, 0), (1.6, 0.06, 0.45), "Pine"),
                         part(CUBE, (0, 0.75, -0.2), (1.6, 0.3, 0.05), "Pine")] + legs(0.7, 0.17, 0.42, 0.06, "Steel")),
    # --- buildings: kinematic, they stay where they are placed ---
    "Ramp": dict(title="Ramp", kind=BUILDING, mass=500, surface="Concrete", static=True,
                 parts=[part(CUBE, (0, 0.6, 0), (2.5, 0.2, 4.2), "Concrete", rotation=(-16, 0, 0))]),
    "Stairs": dict(title="Stairs", kind=BUILDING, mass=500, surface="Concrete", static=True,
                   parts=[part(CUBE, (0, 0.15 + 0.3 * i, 0.4 * i - 1.0), (2.0, 0.3, 0.4 * (6 - i)), "Concrete")
                          for i in range(6)]),
    "Wall": dict(title="Wall", kind=BUILDING, mass=800, surface="Concrete", static=True,
                 parts=[part(CUBE, (0, 1.25, 0), (4.0, 2.5, 0.3), "Brick"),
                        part(CUBE, (0, 2.55, 0), (4.1, 0.1, 0.4), "Concrete")]),
    "SmallHouse": dict(title="Small House", kind=BUILDING, mass=5000, surface="Concrete", static=True,
                       parts=[part(CUBE, (0, 0.05, 0), (5.0, 0.1, 4.0), "Concrete"),
                              part(CUBE, (0, 1.5, -1.9), (5.0, 2.8, 0.2), "Brick"),
                              part(CUBE, (-2.4, 1.5, 0), (0.2, 2.8, 4.0), "Brick"),
                              part(CUBE, (2.4, 1.5, 0), (0.2, 2.8, 4.0), "Brick"),
                              part(CUBE, (-1.6, 1.5, 1.9), (1.8, 2.8, 0.2), "Brick"),
                              part(CUBE, (1.6, 1.5, 1.9), (1.8, 2.8, 0.2), "Brick"),
                              part(CUBE, (0, 2.6, 1.9), (1.4, 0.6, 0.2), "Brick"),
                              part(CUBE, (1.6, 1.6, 2.01), (0.9, 0.8, 0.02), "Window", collide=False),
                              part(CUBE, (-1.6, 1.6, 2.01), (0.9, 0.8, 0.02), "Window", collide=False),
                              part(CUBE, (0, 3.35, -1.0), (5.4, 0.15, 2.4), "Roof", rotation=(-25, 0, 0)),
                              part(CUBE, (0, 3.35, 1.0), (5.4, 0.15, 2.4), "Roof", rotation=(25, 0, 0))]),
    # --- decor ---
    "LampPost": dict(title="Lamp Post", kind=DECOR, mass=400, surface="Metal", static=True, light=(0, 3.6, 0.5),
                     parts=[part(CYLINDER, (0, 0.1, 0), (0.35, 0.1, 0.35), "Concrete"),
                            part(CYLINDER, (0, 1.9, 0), (0.12, 1.8, 0.12), "Steel"),
                            part(CUBE, (0, 3.72, 0.25), (0.1, 0.1, 0.6), "Steel", collide=False),
                            part(SPHERE, (0, 3.6, 0.5), (0.3, 0.3, 0.3), "Lamp", collide=False)]),
    "Tree": dict(title="Tree", kind=DECOR, mass=1000, surface="Wood", static=True,
                 parts=[part(CYLINDER, (0, 1.2, 0), (0.35, 1.2, 0.35), "Bark"),
                        part(SPHERE, (0, 3.0, 0), (2.4, 2.2, 2.4), "Leaves", collide=False),
                        part(SPHERE, (0.6, 3.6, 0.3), (1.4, 1.3, 1.4), "Leaves", collide=False)]),
    "PineTree": dict(title="Pine Tree", kind=DECOR, mass=1000, surface="Wood", static=True,
                     parts=[part(CYLINDER, (0, 0.8, 0), (0.3, 0.8, 0.3), "Bark"),
                            part(CYLINDER, (0, 2.0, 0), (2.2, 0.5, 2.2), "Leaves", collide=False),
                            part(CYLINDER, (0, 3.0, 0), (1.6, 0.5, 1.6), "Leaves", collide=False),
                            part(CYLINDER, (0, 3.9, 0), (0.9, 0.45, 0.9), "Leaves", collide=False)]),
}


def record_id(name):
    return KNOWN_IDS.get(name) or hashlib.md5(("bonebox prop " + name).encode()).hexdigest()


class Ids:
    """Local ids of one template: components and objects numbered from 100 up."""

    def __init__(self):
        self.next = 100

    def __call__(self):
        self.next += 1
        return self.next


def visual_children(parts, ids):
    children, renderers = [], []
    for i, p in enumerate(parts):
        rid = ids()
        renderers.append({"$ref": rid})
        children.append({"name": f"Part{i}", "position": p["position"], "rotation": p["rotation"], "scale": p["scale"],
                         "components": [{"$type": "engine.MeshFilter", "primitive": p["primitive"]},
                                        {"$type": "engine.MeshRenderer", "$id": rid, "materials": [f"Materials/Props/{p['colour']}"]}]})
    return children, renderers


def collider_children(parts, surface, ids):
    """A box per solid part, sized like it; spheres get a sphere, upright cylinders a box."""
    children, refs = [], []
    for i, p in enumerate(parts):
        if not p["collide"]:
            continue
        cid = ids()
        refs.append({"$ref": cid})
        size = list(p["scale"])
        if p["primitive"] == CYLINDER:
            size = [p["scale"][0], p["scale"][1] * 2, p["scale"][2]]
        if p["primitive"] == SPHERE:
            collider = {"$type": "engine.SphereCollider", "$id": cid, "radius": max(p["scale"]) / 2, "material": surface}
        else:
            collider = {"$type": "engine.BoxCollider", "$id": cid, "size": size, "material": surface}
        children.append({"name": f"Collider{i}", "position": p["position"], "rotation": p["rotation"], "components": [collider]})
    return children, refs


def body(mass, kinematic):
    rb = {"$type": "engine.Rigidbody", "$id": 2, "mass": mass, "drag": 0.0, "angularDrag": 0.05, "interpolation": 1}
    if kinematic:
        rb["isKinematic"] = True
    return rb


PAINTABLE_ID = 90
PAINT_METALL = 1  # PaintMaterialType (game/entities/interactive/PaintMaterialType.h)


def paint_target(design, vis):
    """Hard props take bullet holes: the largest piece gets a paintable, the body the paint target
    that shots find (it keeps the hard-surface decals and leaves the blood meant for skin)."""
    if design["kind"] != PROP or design["surface"] not in ("Wood", "Metal") or not vis:
        return []
    volumes = [p["scale"][0] * p["scale"][1] * p["scale"][2] for p in design["parts"]]
    largest = vis[volumes.index(max(volumes))]
    largest["components"].append({"$type": "engine.Paintable", "$id": PAINTABLE_ID,
                                  "textures": [{"width": 128, "height": 128}]})
    return [{"$type": "bonebox.MaterialPaintable", "_materialType": PAINT_METALL, "_paintable": {"$ref": PAINTABLE_ID}}]


def entity(name, design, interactives=None, actions=None, extra_components=None, extra_children=None):
    """The common entity: body, colliders and renderers containers, effects, outline."""
    ids = Ids()
    physics, surface = SURFACES[design["surface"]]
    vis, renderers = visual_children(design["parts"], ids)
    phys, colliders = collider_children(design["parts"], physics, ids)
    interactives = list(interactives or [])
    top = max(p["position"][1] + p["scale"][1] / 2 for p in design["parts"])
    if design["kind"] == PROP and design.get("grab", True):
        spread = max(0.2, max(p["scale"][0] for p in design["parts"]) / 2)
        interactives.append({"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
                             "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
                             "GrabbableParameters": "Entities/Props/Grab/TwoHands" if design["mass"] > 10 else "Entities/Props/Grab/OneHand",
                             "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 40},
                                           "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]})
    else:
        spread = 0.3
    components = [
        body(design["mass"], design.get("static", False)),
        {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10}, "_collidersInContainer": colliders},
        {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
        {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "CollidersContainers": [{"$ref": 3}],
         "MeshRenderersContainers": [{"$ref": 4}], "Rigidbodies": [{"$ref": 2}], "CanBeFreezed": not design.get("static", False),
         "Interactives": interactives, "InteractiveActions": list(actions or [])},
        {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": surface},
        {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
        {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
        {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}},
    ]
    if not design.get("static", False):
        components.insert(6, {"$type": "bonebox.ThudraSlideAndRollTrigger3D", "target": {"$ref": 5}})
    components += list(extra_components or [])
    components += paint_target(design, vis)
    children = [
        {"name": "Physical", "$id": 10, "children": phys},
        {"name": "Visual", "$id": 20, "children": vis},
        {"name": "RightHandHandle", "$id": 30, "position": [spread, top / 2, 0]},
        {"name": "LeftHandHandle", "$id": 31, "position": [-spread, top / 2, 0]},
    ]
    if "light" in design:
        children.append({"name": "Light", "position": list(design["light"]),
                         "components": [{"$type": "engine.Light", "type": 1, "color": [1.0, 0.9, 0.65, 1], "intensity": 1.4, "range": 9}]})
    children += list(extra_children or [])
    return {"name": name, "$id": 1, "layer": 0, "components": components, "children": children}


# --- mechanisms: a still frame (the entity's kinematic body) with a moving kinematic part ------

def moving_part(name, pid, parts, surface, ids, components, position=(0, 0, 0)):
    """A child with its own kinematic body, its own colliders and look; `components` act on it."""
    vis, renderers = visual_children(parts, ids)
    phys, colliders = collider_children(parts, SURFACES[surface][0], ids)
    return {"name": name, "$id": pid, "position": list(position),
            "components": [{"$type": "engine.Rigidbody", "$id": pid + 1, "mass": 50, "isKinematic": True, "interpolation": 1}] + components,
            "children": phys + vis}, renderers, colliders


MECHANISMS = {}


def axe_trap():
    frame = [part(CUBE, (0, 1.7, -0.7), (0.2, 3.4, 0.2), "Hazard"), part(CUBE, (0, 1.7, 0.7), (0.2, 3.4, 0.2), "Hazard"),
             part(CUBE, (0, 3.45, 0), (0.25, 0.2, 1.6), "Hazard"), part(CUBE, (0, 0.05, 0), (0.6, 0.1, 1.8), "Hazard")]
    blade = [part(CYLINDER, (0, -1.1, 0), (0.08, 1.1, 0.08), "DarkWood"),
             part(CUBE, (0.25, -2.1, 0), (0.7, 0.45, 0.06), "Blade")]
    design = dict(kind=MECHANISM, mass=300, surface="Metal", static=True, parts=frame)
    ids = Ids()
    ids.next = 300
    child, renderers, colliders = moving_part("Swing", 60, blade, "Metal", ids,
                                              [{"$type": "bonebox.RotatingAxe", "_rigidbody": {"$ref": 61}, "_rotateDuration": 0.5,
                                                "_rotateBackDuration": 1.6, "_waitBetweenRotate": 0.6, "_waitAfterRotate": 1.0},
                                               {"$type": "bonebox.KnockDownOnImpact", "_minimumSpeed": 2}],
                                              position=(0, 3.35, 0))
    return design, child, renderers, colliders


def hammer_trap():
    frame = [part(CUBE, (0, 0.1, 0), (1.2, 0.2, 1.2), "Hazard"), part(CUBE, (0, 1.1, 0), (0.3, 2.0, 0.3), "Hazard")]
    head = [part(CYLINDER, (0, 0.9, 0), (0.08, 0.9, 0.08), "DarkWood"),
            part(CUBE, (0, 1.9, 0), (0.5, 0.4, 0.8), "Steel")]
    design = dict(kind=MECHANISM, mass=300, surface="Metal", static=True, parts=frame)
    ids = Ids()
    ids.next = 300
    child, renderers, colliders = moving_part("Hammer", 60, head, "Metal", ids,
                                              [{"$type": "bonebox.RotatingHammer", "_rigidbody": {"$ref": 61}, "_rotateDuration": 1.2,
                                                "_waitBetweenRotate": 1.5},
                                               {"$type": "bonebox.KnockDownOnImpact", "_minimumSpeed": 2}],
                                              position=(0, 2.1, 0.3))
    return design, child, renderers, colliders


def spinning_platform():
    base = [part(CYLINDER, (0, 0.1, 0), (0.8, 0.1, 0.8), "Steel")]
    top = [part(CYLINDER, (0, 0.0, 0), (3.0, 0.08, 3.0), "Hazard"), part(CUBE, (0, 0.45, 0), (2.8, 0.8, 0.2), "Orange")]
    design = dict(kind=MECHANISM, mass=300, surface="Metal", static=True, parts=base)
    ids = Ids()
    ids.next = 300
    child, renderers, colliders = moving_part("Turntable", 60, top, "Metal", ids,
                                              [{"$type": "bonebox.SimpleKinematicRotation", "$id": 70, "_rigidbody": {"$ref": 61},
                                                "_rotateSpeed": 60, "_rotateAxis": 2}],
                                              position=(0, 0.28, 0))
    return design, child, renderers, colliders


def moving_platform():
    posts = [part(CUBE, (0, 0.1, 0), (0.6, 0.2, 0.6), "Steel"), part(CUBE, (5, 0.1, 0), (0.6, 0.2, 0.6), "Steel")]
    deck = [part(CUBE, (0, 0, 0), (2.0, 0.2, 2.0), "Hazard"), part(CUBE, (0, 0.11, 0), (1.6, 0.01, 1.6), "Concrete", collide=False)]
    design = dict(kind=MECHANISM, mass=300, surface="Metal", static=True, parts=posts)
    ids = Ids()
    ids.next = 300
    child, renderers, colliders = moving_part("Deck", 60, deck, "Metal", ids,
                                              [{"$type": "bonebox.MoveRB", "StartPosition": [0, 0.5, 0], "EndPosition": [5, 0.5, 0],
                                                "Speed": 1.5, "UseRBMovePosition": True}],
                                              position=(0, 0.5, 0))
    return design, child, renderers, colliders


def sliding_block():
    rail = [part(CUBE, (1.5, 0.05, 0), (4.0, 0.1, 1.2), "Concrete")]
    block = [part(CUBE, (0, 0, 0), (1.0, 1.0, 1.0), "Hazard"), part(CUBE, (0, 0, 0.505), (0.9, 0.2, 0.01), "Black", collide=False)]
    design = dict(kind=MECHANISM, mass=300, surface="Metal", static=True, parts=rail)
    ids = Ids()
    ids.next = 300
    child, renderers, colliders = moving_part("Block", 60, block, "Metal", ids,
                                              [{"$type": "bonebox.MovingBlock", "_rigidbody": {"$ref": 61}, "_targetPosition": [3, 0, 0]},
                                               {"$type": "bonebox.KnockDownOnImpact", "_minimumSpeed": 2}],
                                              position=(0, 0.6, 0))
    return design, child, renderers, colliders


MECHANISM_BUILDERS = {
    "AxeTrap": ("Axe Trap", axe_trap),
    "HammerTrap": ("Hammer Trap", hammer_trap),
    "SpinningPlatform": ("Spinning Platform", spinning_platform),
    "MovingPlatform": ("Moving Platform", moving_platform),
    "SlidingBlock": ("Sliding Block", sliding_block),
}


def mechanism(name, title, build):
    design, child, renderers, colliders = build()
    design["title"] = title
    interactives = []
    if name == "SpinningPlatform":
        interactives.append({"$ref": 70})
    template = entity(name, design, interactives=interactives, extra_children=[child])
    # The moving part's look and colliders belong to the entity's containers too.
    template["components"][1]["_collidersInContainer"] += colliders
    template["components"][2]["_renderers"] += renderers
    return design, template


def propeller():
    """A crate with a rotor on top: TOGGLE starts it, and it lifts itself."""
    design = dict(title="Propeller Crate", kind=PROP, mass=6, surface="Wood",
                parts=[part(CUBE, (0, 0, 0), (0.6, 0.6, 0.6), "Pine"), part(CYLINDER, (0, 0.4, 0), (0.06, 0.1, 0.06), "Steel")])
    ids = Ids()
    ids.next = 400
    rotor_vis, rotor_renderers = visual_children([part(CUBE, (0, 0, 0), (1.4, 0.1, 0.03), "Black")], ids)
    rotor = {"name": "Rotor", "$id": 80, "position": [0, 0.52, 0], "rotation": [90, 0, 0],
             "components": [{"$type": "bonebox.SimpleRotator", "$id": 81, "_fullRotateTime": 0.15}], "children": rotor_vis}
    motor = {"$type": "bonebox.SimplePropeller", "$id": 82, "_rigidbody": {"$ref": 2}, "_audio": {"$ref": 41},
             "_force": 90, "_rotor": {"$ref": 81}}
    template = entity("PropellerCrate", design, interactives=[{"$ref": 82}],
                      actions=[{"$type": "bonebox.ToggleAction", "_toggle": {"$ref": 82}}],
                      extra_components=[motor, {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "loop": True,
                                                "spatialBlend": 1.0, "volume": 0.5, "clip": "Sounds/Props/Motor"}],
                      extra_children=[rotor])
    template["components"][2]["_renderers"] += rotor_renderers
    return design, template


def hover_crate():
    """A crate on four hover pads: TOGGLE lifts it to float half a metre over whatever is below. The
    pads sit just inside the hull's bottom: a ray starting inside its own box does not see that box."""
    design = dict(title="Hover Crate", kind=PROP, mass=8, surface="Metal",
                parts=[part(CUBE, (0, 0, 0), (0.7, 0.5, 0.7), "Steel"),
                       part(CUBE, (0, 0.26, 0), (0.5, 0.02, 0.5), "Hazard", collide=False)]
                + [part(CYLINDER, (x, -0.27, z), (0.18, 0.02, 0.18), "Black", collide=False) for x in (-0.25, 0.25) for z in (-0.25, 0.25)])
    pads = [{"name": f"Pad{i}", "$id": 85 + i, "position": [x, -0.2, z]}
            for i, (x, z) in enumerate((x, z) for x in (-0.25, 0.25) for z in (-0.25, 0.25))]
    grid = {"$type": "bonebox.HoverGrid", "$id": 83, "enabled": False, "_rigidbody": {"$ref": 2},
            "_points": [{"$ref": 85 + i} for i in range(4)], "_height": 0.9, "_stiffness": 30, "_damping": 5}
    motor = {"$type": "bonebox.SimpleHover", "$id": 84, "_hoverGrid": {"$ref": 83}, "_audio": {"$ref": 41}}
    template = entity("HoverCrate", design, interactives=[{"$ref": 84}],
                      actions=[{"$type": "bonebox.ToggleAction", "_toggle": {"$ref": 84}}],
                      extra_components=[grid, motor, {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "loop": True,
                                                      "spatialBlend": 1.0, "volume": 0.4, "clip": "Sounds/Props/Motor"}],
                      extra_children=pads)
    return design, template


def balloon():
    # Filed with the props, where its record has always been.
    design = dict(title="Balloon", kind=DECOR, folder="Props", mass=0.05, surface="Rubber",
                parts=[part(SPHERE, (0, 0, 0), (0.45, 0.55, 0.45), "BalloonRed"),
                       part(CYLINDER, (0, -0.3, 0), (0.05, 0.03, 0.05), "BalloonRed", collide=False)])
    colours = ["BalloonRed", "BalloonBlue", "BalloonYellow", "BalloonGreen", "BalloonPink"]
    interactive = {"$type": "bonebox.Balloon", "_selfRigidbody": {"$ref": 2}, "_healthContainer": {"$ref": 90},
                   "_randomLength": [1.2, 2.0], "_randomMaterials": [f"Materials/Props/{c}" for c in colours],
                   "_meshRenderersContainer": {"$ref": 4}, "_balloonSource": {"$ref": 40},
                   "_inflateClip": "Sounds/Props/Inflate", "_snapClip": "Sounds/Props/Snap", "_heliumForce": {"$ref": 91},
                   "_forceWhenFree": 0.8, "_forceWhenAttach": 28, "_destroyHeight": 100, "_characterRagdollRelaxValue": 0.6,
                   "_ropeRenderer": {"$ref": 92}, "_attachParameters": "Physics/Joints/Rope"}
    template = entity("Balloon", design, interactives=[interactive],
                      extra_components=[{"$type": "bonebox.HealthContainer", "$id": 90, "_maxHealth": 1, "_curentHealth": 1},
                                        {"$type": "bonebox.ConstantForce", "$id": 91, "_rigidbody": {"$ref": 2}, "force": [0, 0.8, 0]},
                                        {"$type": "engine.LineRenderer", "$id": 92, "startWidth": 0.015, "endWidth": 0.015,
                                         "material": "Sandbox/Materials/RopeLine", "useWorldSpace": True}])
    template["components"][0]["drag"] = 0.6
    template["components"][0]["angularDrag"] = 2.0
    return design, template


def placeholder(name, target):
    """The locked thing on a map: a translucent copy of its looks, a label, the UNLOCK action."""
    design = dict(title=f"Locked {target}", kind=PROP, mass=100, surface="Wood", static=True,
                parts=[part(CUBE, (0, 0.02, 0), (1.8, 0.04, 1.0), "Locked")])
    resource = {"$type": "bonebox.UnlockableResource", "$id": 95, "_resourceID": record_id(target), "text": {"$ref": 97},
                "_canvas": {"$ref": 96}, "useCustomMaterial": True, "material": "Materials/Props/Locked", "visualRoot": {"$ref": 98}}
    # A label floating above the placeholder, drawn at its projected point at a fixed screen size:
    # a caption says what the count is, on a dark backing so it reads over any scenery. It hangs
    # below its point (pivot at the top edge) so that, seen from above, it stays clear of the HUD's
    # top bar rather than sliding under it.
    label = {"name": "Label", "$id": 96, "position": [0, 1.6, 0], "active": False,
             "components": [{"$type": "engine.Canvas", "renderMode": 1, "referenceResolution": [1280, 720]},
                            {"$type": "engine.RectTransform", "sizeDelta": [230, 62], "pivot": [0.5, 1]},
                            {"$type": "engine.Image", "color": [0.06, 0.07, 0.09, 0.78], "raycastTarget": False}],
             "children": [{"name": "Caption", "components": [{"$type": "engine.RectTransform", "anchorMin": [0, 0.55], "anchorMax": [1, 1],
                                                              "sizeDelta": [0, 0]},
                                                             {"$type": "engine.Text", "text": f"{target.upper()}: ADS TO UNLOCK",
                                                              "fontSize": 16, "alignment": 4, "color": [1, 0.82, 0.3, 1]}]},
                          {"name": "Progress", "components": [{"$type": "engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.58],
                                                               "sizeDelta": [0, 0]},
                                                              {"$type": "engine.Text", "$id": 97, "text": "0/0", "fontSize": 26,
                                                               "alignment": 4, "color": [1, 1, 1, 1]}]}]}
    template = entity(name, design, interactives=[{"$ref": 95}],
                      actions=[{"$type": "bonebox.UnlockResourceEntity", "_unlockableResource": {"$ref": 95}}],
                      extra_components=[resource], extra_children=[label, {"name": "Preview", "$id": 98}])
    return design, template


# --- sounds ------------------------------------------------------------------------------------

RATE = 22050


def motor_hum():
    return [0.5 * math.sin(2 * math.pi * 110 * i / RATE) + 0.3 * math.sin(2 * math.pi * 220 * i / RATE) for i in range(RATE)]


def inflate():
    n = int(RATE * 0.5)
    out, state = [], 12345
    for i in range(n):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        noise = state / 0x3FFFFFFF - 1
        t = i / n
        out.append(noise * 0.4 * math.sin(math.pi * t) + 0.3 * math.sin(2 * math.pi * (300 + 500 * t) * i / RATE) * (1 - t))
    return out


def snap():
    n = int(RATE * 0.12)
    return [math.sin(2 * math.pi * 900 * i / RATE) * math.exp(-i / RATE * 40) for i in range(n)]


def write_wav(path, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    data = b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


# --- icons: the parts seen from the front, on a badge ------------------------------------------

def icon(parts, size=64):
    """Each part's front outline (boxes as rectangles turned by their z rotation, spheres and
    cylinders seen from the side), nearest last, fitted into the badge."""
    shapes = []
    for p in parts:
        x, y, z = p["position"]
        sx, sy, sz = p["scale"]
        if p["primitive"] == CYLINDER:
            sy *= 2
        rx, _, rz = p["rotation"]
        if abs(rz) % 180 == 90:
            sx, sy = sy, sx
        if abs(rx) % 180 == 90:
            sy = sz
        shapes.append((z, x, y, sx / 2, sy / 2, p["primitive"] == SPHERE, math.radians(rz if abs(rz) % 90 else 0), p["colour"]))
    shapes.sort()
    lo_x = min(s[1] - s[3] for s in shapes)
    hi_x = max(s[1] + s[3] for s in shapes)
    lo_y = min(s[2] - s[4] for s in shapes)
    hi_y = max(s[2] + s[4] for s in shapes)
    span = max(hi_x - lo_x, hi_y - lo_y, 1e-3)
    cx, cy = (lo_x + hi_x) / 2, (lo_y + hi_y) / 2
    pixels = []
    for row in range(size):
        line = []
        for col in range(size):
            u, v = (col + 0.5) / size, (row + 0.5) / size
            corner = math.hypot(max(abs(u - 0.5) - 0.38, 0), max(abs(v - 0.5) - 0.38, 0))
            if corner > 0.1:
                line.append((0, 0, 0, 0))
                continue
            px = cx + (u - 0.5) / 0.72 * span
            py = cy - (v - 0.5) / 0.72 * span
            shade = 1.05 - 0.25 * v
            colour = (int(60 * shade), int(70 * shade), int(85 * shade), 255)
            for _, sx, sy, hx, hy, round_, turn, name in shapes:
                dx, dy = px - sx, py - sy
                if turn:
                    dx, dy = dx * math.cos(turn) + dy * math.sin(turn), -dx * math.sin(turn) + dy * math.cos(turn)
                inside = (dx / hx) ** 2 + (dy / hy) ** 2 <= 1 if round_ else abs(dx) <= hx and abs(dy) <= hy
                if inside:
                    r, g, b = COLOURS[name][:3]
                    light = 0.75 + 0.25 * (dy / hy if hy else 0)
                    colour = (int(255 * min(1, r * light + 0.05)), int(255 * min(1, g * light + 0.05)), int(255 * min(1, b * light + 0.05)), 255)
            line.append(colour)
        pixels.append(line)
    return pixels


# --- writing -----------------------------------------------------------------------------------

FOLDERS = {PROP: "Props", BUILDING: "Buildings", DECOR: "Decor", MECHANISM: "Mechanisms"}


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def record(name, design, status=0, address=None):
    folder = design.get("folder", FOLDERS[design["kind"]])
    value = {"$type": "bonebox.ResourceEntity", "ID": record_id(name), "_entityStatus": status,
             "_interactableObjectReference": address or f"Entities/{folder}/{name}", "_entityType": design["kind"],
             "_name": design["title"], "_uiIcon": f"Icons/Props/{name}", "Grabbale": design["kind"] == PROP and design.get("grab", True)}
    if design["kind"] == BUILDING:
        value["_placingOffset"] = [0, 0, 0]
    return value


# The prop yard: every prop, building, decor piece, trap and motor, a character by the axe, a
# crate under three balloons and the locked piano.
EXISTING = {"WoodenCrate": "f691dca3f69988ce1c0cc2d0cdbe0b72", "Barrel": "20fd048ba1948696605d529c63e8a24c",
            "Chair": "cc51706c511c8f7cb1df4f8dfc3b4668", "Plank": "faeb60ecac7291694a8dbd5c942baa26",
            "Ball": "0961bf1fe69ddda284dfbbd2ca3a7451", "GlassBlock": "5d1f0b7c93e24a8e9b6f2c41a7d80e35",
            "Dummy": "0bfc20859dcb7f9369815d506b67a331"}


def yard_placements():
    def at(name, position, rotation=(0, 0, 0), label="", tie=-1):
        thing = EXISTING.get(name) or record_id(name)
        return {"id": thing, "position": list(position), "rotation": list(rotation), "name": label, "tieTo": tie}

    row = ["SmallCrate", "WoodenCrate", "LargeCrate", "Barrel", "Tyre", "Chair", "Table", "Bench", "Plank",
           "TrafficCone", "Fridge", "Dumpster", "GlassBlock", "Ball"]
    spacing = [1.0, 1.2, 1.8, 1.2, 1.2, 1.2, 1.8, 2.0, 1.6, 1.0, 1.4, 2.4, 1.2, 1.0]
    placements, x = [], -13.0
    for name, width in zip(row, spacing):
        lift = 0.8 if name == "LargeCrate" else 0.5
        placements.append(at(name, (x + width / 2, lift if name not in ("Table", "Bench", "Chair", "Fridge", "Dumpster", "TrafficCone") else 0.05, -5)))
        x += width + 0.4
    placements += [
        at("Ramp", (-10, 0, 9)), at("Stairs", (-6, 0, 9)), at("Wall", (-1, 0, 11)), at("SmallHouse", (6, 0, 11)),
        at("LampPost", (-13, 0, 4)), at("LampPost", (13, 0, 4)), at("Tree", (12, 0, 10)), at("PineTree", (-14, 0, 11)),
        at("AxeTrap", (-9, 0, 2), label="Axe Trap"), at("Dummy", (-8.1, 0, 2), rotation=(0, -90, 0), label="Axe Dummy"),
        at("HammerTrap", (-4.5, 0, 2), label="Hammer Trap"), at("SlidingBlock", (-2.5, 0, 5), label="Sliding Block"),
        at("SpinningPlatform", (1.5, 0, 2), label="Spinning Platform"), at("MovingPlatform", (5, 0, 2), label="Moving Platform"),
        at("PropellerCrate", (12, 0.4, 1), label="Propeller Crate"), at("HoverCrate", (10, 0.3, 1), label="Hover Crate"),
        at("SmallCrate", (12, 0.3, -1.5), label="Balloon Crate"),
    ]
    crate = len(placements) - 1
    placements += [at("Balloon", (12 + dx, 1.6, -1.5 + dz), label="Balloon", tie=crate) for dx, dz in ((-0.2, 0), (0.2, 0), (0, 0.2))]
    placements.append(at("LockedPiano", (9, 0, -5), label="Locked Piano"))
    return placements


def renumbered(value, offset):
    """A copy of a template's object tree with every $id and $ref moved by `offset`, so that it can
    sit inside a scene beside other objects without clashing."""
    if isinstance(value, dict):
        return {k: (v + offset if k in ("$id", "$ref") else renumbered(v, offset)) for k, v in value.items()}
    if isinstance(value, list):
        return [renumbered(v, offset) for v in value]
    return value


def blast_corner(content):
    """An explosive barrel against a plank fence: when the barrel goes off, the standing fence is
    switched off and its blown-apart planks on. The barrel is the catalogue's explosive barrel,
    placed in the scene itself so that its explosion can name the scene's fence objects."""
    barrel = renumbered(json.loads((content / "Entities" / "Props" / "ExplosiveBarrel.json").read_text()), 5000)
    barrel["name"] = "Fence Barrel"
    barrel["position"] = [-7, 0.6, -11.2]
    entity = next(c for c in barrel["components"] if c["$type"] == "bonebox.InteractableObject")
    explosive = next(i for i in entity["Interactives"] if i.get("$type") == "bonebox.SphericalExplosion")
    explosive["Reactors"] += [{"$type": "bonebox.ChangeObjectsState", "_objects": [{"$ref": 5950}], "_state": False},
                              {"$type": "bonebox.ChangeObjectsState", "_objects": [{"$ref": 5951}], "_state": True}]

    def plank(name, position, scale, rotation=(0, 0, 0), collide=True):
        components = [{"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Props/Pine"]}]
        if collide:
            components += [{"$type": "engine.BoxCollider", "size": [1, 1, 1], "material": SURFACES["Wood"][0]},
                           {"$type": "bonebox.ThudraObjectSingleMaterial", "material": SURFACES["Wood"][1]}]
        return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale), "components": components}

    standing = [plank("Post %d" % i, (x, 0.6, 0), (0.12, 1.2, 0.12)) for i, x in enumerate((-1.4, 0, 1.4))]
    standing += [plank("Rail %d" % i, (0, y, -0.08), (3.0, 0.16, 0.04)) for i, y in enumerate((0.35, 0.75, 1.1))]
    wrecked = [plank("Broken Post", (-1.5, 0.06, 0.5), (0.12, 1.1, 0.12), (90, 20, 0), collide=False),
               plank("Stump 0", (0, 0.15, 0), (0.12, 0.3, 0.12), collide=False),
               plank("Stump 1", (1.4, 0.2, 0), (0.12, 0.4, 0.12), (8, 0, 6), collide=False),
               plank("Loose Rail 0", (-0.6, 0.03, 1.1), (1.7, 0.16, 0.04), (90, 25, 0), collide=False),
               plank("Loose Rail 1", (0.9, 0.03, 1.6), (1.3, 0.16, 0.04), (90, -40, 0), collide=False),
               plank("Loose Rail 2", (0.2, 0.03, 2.3), (2.2, 0.16, 0.04), (90, 70, 0), collide=False)]
    fence = {"name": "Blast Corner", "position": [-7, 0, -10], "children": [
        {"name": "Yard Fence", "$id": 5950, "children": standing},
        {"name": "Yard Fence Wreck", "$id": 5951, "active": False, "children": wrecked}]}
    return [fence, barrel]


def write_scene(content):
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -19], "rotation": [22, 0, 0],
         "components": [{"$type": "engine.Camera", "fieldOfView": 60, "clearColor": [0.55, 0.72, 0.9, 1]}, {"$type": "engine.AudioListener"}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"$type": "engine.Light", "type": 0, "intensity": 1.1, "shadows": 1}]},
        {"name": "Ground", "tag": "ground", "scale": [4, 1, 4],
         "components": [{"$type": "engine.MeshFilter", "primitive": 4}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Ground"]},
                        {"$type": "engine.BoxCollider", "center": [0, -0.05, 0], "size": [10, 0.1, 10]},
                        {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Concrete"}]},
        # NPCs spawned here plan their chase on a navmesh built from the static colliders.
        {"name": "Navigation", "components": [{"$type": "engine.NavMeshSurface", "settings": {"agentRadius": 0.5, "agentHeight": 1.8}}]},
        {"name": "SpawnPoint", "tag": "SpawnPoint", "$id": 900, "position": [0, 1, -14]},
        {"name": "Entities", "$id": 901},
        {"name": "LocationInstallers",
         "components": [{"$type": "bonebox.SceneRootsProvider", "$id": 902, "PlayerSpawnPoint": {"$ref": 900}, "EntitiesRoot": {"$ref": 901}},
                        {"$type": "bonebox.FactoriesInstaller"}, {"$type": "bonebox.EffectsFactoryInstaller"},
                        {"$type": "bonebox.LocationDataInstaller"}, {"$type": "bonebox.SceneRootsInstaller", "_sceneRootsProvider": {"$ref": 902}},
                        {"$type": "bonebox.PlayerInstaller", "_spawnPoint": {"$ref": 900}, "_prop": False}]},
        {"name": "Prop Yard", "components": [{"$type": "bonebox.PropLayout", "placements": yard_placements()}]},
    ] + blast_corner(content)
    write_json(content / "Scenes" / "PropYard.json", {"scene": "PropYard", "objects": objects})
    write_json(content / "StaticData" / "Locations" / "PropYard.json",
               {"$type": "bonebox.LocationEntity", "ID": record_id("PropYardLocation"), "LocationType": 1, "LocationState": 0,
                "SceneAssetReference": "Scenes/PropYard", "SceneName": "Prop Yard",
                "Desctiption": "Every prop, building, trap and motor laid out to try", "Icon": "Icons/Props/LargeCrate"})


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for name, colour in COLOURS.items():
        material = {"$type": "engine.Material", "shader": colour[4] if len(colour) > 4 else "lit",
                    "colors": [{"name": "_Color", "value": list(colour[:4])}]}
        if colour[3] < 1:
            material["transparent"] = True
        write_json(content / "Materials" / "Props" / f"{name}.json", material)
    made = {}
    for name, design in THINGS.items():
        made[name] = (design, entity(name, design))
    for name, (title, build) in MECHANISM_BUILDERS.items():
        made[name] = mechanism(name, title, build)
    made["PropellerCrate"] = propeller()
    made["HoverCrate"] = hover_crate()
    made["Balloon"] = balloon()
    for name, (design, template) in made.items():
        folder = design.get("folder", FOLDERS[design["kind"]])
        write_json(content / "Entities" / folder / f"{name}.json", template)
        # Things one unlocks start locked; the stored progress unlocks them.
        status = 1 if design.get("unlockedByAds") else 0
        write_json(content / "StaticData" / "Entities" / folder / f"{name}.json", record(name, design, status=status))
        parts = list(design["parts"])
        for child in template["children"][4:]:
            for grandchild in child.get("children", []):
                for component in grandchild.get("components", []):
                    if component["$type"] == "engine.MeshRenderer":
                        offset = child.get("position", [0, 0, 0])
                        colour = component["materials"][0].rsplit("/", 1)[1]
                        prim = next(c["primitive"] for c in grandchild["components"] if c["$type"] == "engine.MeshFilter")
                        parts.append(part(prim, [a + b for a, b in zip(offset, grandchild["position"])], grandchild["scale"],
                                          colour, grandchild.get("rotation", [0, 0, 0])))
        write_png(content / "Icons" / "Props" / f"{name}.png", 64, icon(parts))
    # The piano is unlocked by watching two ads; its placeholder waits on maps for that.
    design, template = placeholder("LockedPiano", "Piano")
    write_json(content / "Entities" / "Props" / "LockedPiano.json", template)
    locked = record("LockedPiano", design, status=3)
    locked["Grabbale"] = False
    locked["_uiIcon"] = "Icons/Props/Piano"
    write_json(content / "StaticData" / "Entities" / "Props" / "LockedPiano.json", locked)
    write_json(content / "StaticData" / "ShopCards" / "PianoUnlock.json",
               {"$type": "bonebox.SalableEntity", "ID": record_id("PianoUnlock"),
                "SalableResourceEntity": "StaticData/Entities/Props/Piano", "Price": 2, "CurrencyType": 2,
                "PromoImage": "Icons/Props/Piano"})
    write_scene(content)
    sounds = content / "Sounds" / "Props"
    write_wav(sounds / "Motor.wav", motor_hum())
    write_wav(sounds / "Inflate.wav", inflate())
    write_wav(sounds / "Snap.wav", snap())


if __name__ == "__main__":
    main()
