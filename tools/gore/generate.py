"""Writes the gore content: the brain and colon props a dismembered body loses, its blood bursts,
the wound, bone and entrails materials of the stumps, the bruise and wound paint decals, the
blood-splat effect every surface plays for the "blood" tag, and the two piercers (a spear that
sticks into what it hits and a board of spikes that holds what falls on it) with their catalogue
records.

python3 tools/gore/generate.py [repository root]   (Python 3, standard library only)

Its output is committed with it; rerun after any change here, then tools/textures/generate.py
for the records' icons.
"""

import hashlib
import json
import sys
from pathlib import Path

SPHERE, CAPSULE, CYLINDER, CUBE = 0, 1, 2, 3
BLOOD_TAG = 9  # "blood" in Effects/ThudraTagLibrary
BLADE_TAG = 7


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def lit(rgba):
    return {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": list(rgba)}]}


MATERIALS = {
    "Wound": (0.45, 0.03, 0.03, 1.0),
    "Bone": (0.93, 0.9, 0.82, 1.0),
    "Entrails": (0.78, 0.38, 0.4, 1.0),
    "Brain": (0.88, 0.6, 0.62, 1.0),
    "Wood": (0.45, 0.3, 0.16, 1.0),
    "Steel": (0.72, 0.74, 0.78, 1.0),
}


def piece(name, primitive, position, scale, material, rotation=(0, 0, 0), rid=None):
    renderer = {"$type": "engine.MeshRenderer", "materials": [f"Entities/Gore/Materials/{material}"]}
    if rid is not None:
        renderer["$id"] = rid
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"$type": "engine.MeshFilter", "primitive": primitive}, renderer]}


def prop(name, mass, collider, pieces):
    """A loose flesh prop: a body, one collider, flesh effects, the visual pieces."""
    return {"name": name, "$id": 1, "layer": 0,
            "components": [{"$type": "engine.Rigidbody", "mass": mass, "drag": 0.1, "angularDrag": 0.3, "interpolation": 1},
                           collider,
                           {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": "Effects/Materials/Flesh"},
                           {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}}],
            "children": pieces}


def blood(name, duration, rate, burst, speed, size, lifetime):
    return {"name": name, "active": True,
            "components": [{"$type": "engine.ParticleSystem", "loop": False, "playOnAwake": False, "duration": duration,
                            "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
                            "startColor": [0.55, 0.02, 0.02, 1], "gravityModifier": 1.0, "simulationSpace": 1,
                            "maxParticles": 256, "rateOverTime": rate,
                            "bursts": [{"time": 0, "count": burst, "cycles": 1, "interval": 0.01}],
                            "shape": 1, "radius": 0.04, "angle": 30, "material": "Effects/ParticleMaterials/Blood"},
                           {"$type": "bonebox.EffectTexture", "texture": "Effects/Textures/Blood"}]}


def decal(size, rgba, hardness=0.6, jitter=180, depth=0):
    return {"$type": "engine.PaintDecal", "size": list(size), "color": list(rgba), "blendMode": 0, **({"depth": depth} if depth else {}),
            "hardness": hardness, "rotationJitter": jitter}


def record(name, shown, entity_type, reference):
    return {"$type": "bonebox.ResourceEntity", "ID": hashlib.md5(("bonebox gore " + name).encode()).hexdigest(),
            "_entityStatus": 0, "_interactableObjectReference": reference, "_entityType": entity_type,
            "_name": shown, "_uiIcon": f"Icons/Entities/{name}", "Grabbale": True}


def entity(name, mass, kinematic, colliders, pieces, interactives, extra_components, handles=None):
    """An entity over a body: colliders under "Physical" ($ids from 100), pieces under "Visual"
    ($ids from 200)."""
    body = {"$type": "engine.Rigidbody", "$id": 2, "mass": mass, "drag": 0.0, "angularDrag": 0.05, "interpolation": 1}
    if kinematic:
        body["isKinematic"] = True
    collider_children = []
    for i, c in enumerate(colliders):
        c = dict(c)
        c["$id"] = 100 + i
        collider_children.append({"name": f"{name}Collider{i}", "components": [c]})
    for i, p in enumerate(pieces):
        p["components"][1]["$id"] = 200 + i
    children = [{"name": "Physical", "$id": 10, "children": collider_children},
                {"name": "Visual", "$id": 20, "children": pieces}]
    children += handles or []
    return {"name": name, "$id": 1, "layer": 0,
            "components": [body,
                           {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10},
                            "_collidersInContainer": [{"$ref": 100 + i} for i in range(len(colliders))]},
                           {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20},
                            "_renderers": [{"$ref": 200 + i} for i in range(len(pieces))]},
                           {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
                            "CollidersContainers": [{"$ref": 3}], "MeshRenderersContainers": [{"$ref": 4}],
                            "Rigidbodies": [{"$ref": 2}], "Interactives": interactives},
                           {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": "Effects/Materials/Metal"},
                           {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
                           {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
                           {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}}] + extra_components,
            "children": children}


def grabbable(parameters):
    return {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
            "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
            "GrabbableParameters": parameters,
            "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 40},
                          "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]}


def spear():
    length = 1.8
    colliders = [{"$type": "engine.CapsuleCollider", "center": [0, 0, 0], "radius": 0.025, "height": length, "direction": 2,
                  "material": "Materials/Physics/Wood"},
                 {"$type": "engine.BoxCollider", "center": [0, 0, length / 2 + 0.1], "size": [0.04, 0.02, 0.2],
                  "material": "Materials/Physics/Metal"}]
    pieces = [piece("Shaft", CYLINDER, (0, 0, 0), (0.04, length / 2, 0.04), "Wood", rotation=(90, 0, 0)),
              piece("Head", CUBE, (0, 0, length / 2 + 0.1), (0.05, 0.012, 0.22), "Steel"),
              piece("Tip", CUBE, (0, 0, length / 2 + 0.2), (0.03, 0.01, 0.05), "Steel", rotation=(0, 45, 0))]
    piercer = {"$type": "bonebox.SimplePiercer", "_selfRigidbody": {"$ref": 2}, "_collisionObserver": {"$ref": 6},
               "_collidersContainer": {"$ref": 3},
               "Reactors": [{"$type": "bonebox.piercing.DealDamage", "_damageParameters": "Entities/Gore/Presets/SpearDamage"},
                            {"$type": "bonebox.piercing.PaintDecal", "_bloodDecals": ["Entities/Gore/Decals/Wound"],
                             "_clothDecals": ["Entities/Gore/Decals/Wound"]},
                            {"$type": "bonebox.piercing.PlayPierceEffect", "_pierceObject": {"$ref": 1},
                             "_pierceTag": {"value": BLADE_TAG}},
                            {"$type": "bonebox.piercing.RelaxRagdoll", "_relaxValue": 500}]}
    observer = {"$type": "bonebox.CollisionObserver", "$id": 6, "collidingLayerMask": -5}
    handles = [{"name": "RightHandHandle", "$id": 30, "position": [0, 0, 0.2]},
               {"name": "LeftHandHandle", "$id": 31, "position": [0, 0, -0.3]}]
    return entity("Spear", 2.5, False, colliders, pieces, [piercer, grabbable("Entities/Props/Grab/TwoHands")], [observer],
                  handles)


def spikes():
    colliders = [{"$type": "engine.BoxCollider", "center": [0, 0.03, 0], "size": [1.2, 0.06, 0.8],
                  "material": "Materials/Physics/Wood"}]
    pieces = [piece("Board", CUBE, (0, 0.03, 0), (1.2, 0.06, 0.8), "Wood")]
    for i in range(4):
        for j in range(3):
            x, z = -0.45 + 0.3 * i, -0.25 + 0.25 * j
            colliders.append({"$type": "engine.CapsuleCollider", "center": [x, 0.3, z], "radius": 0.02, "height": 0.5,
                              "direction": 1, "material": "Materials/Physics/Metal"})
            pieces.append(piece(f"Spike{i}{j}", CYLINDER, (x, 0.3, z), (0.03, 0.25, 0.03), "Steel"))
            pieces.append(piece(f"Point{i}{j}", CUBE, (x, 0.56, z), (0.02, 0.03, 0.02), "Steel", rotation=(45, 45, 0)))
    sender = {"$type": "bonebox.AdvancedCollisionSender", "$id": 6, "collidingLayerMask": -5}
    spike = {"$type": "bonebox.Spike", "_selfRigidbody": {"$ref": 2}, "_collisionProvider": {"$ref": 6},
             "_configurableJointParameters": "Entities/Gore/Presets/SpikeHold"}
    handles = [{"name": "RightHandHandle", "$id": 30, "position": [0.6, 0.03, 0]},
               {"name": "LeftHandHandle", "$id": 31, "position": [-0.6, 0.03, 0]}]
    return entity("SpikeTrap", 40, True, colliders, pieces, [grabbable("Entities/Props/Grab/TwoHands")], [sender, spike],
                  handles)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    gore = root / "content" / "Entities" / "Gore"
    for name, rgba in MATERIALS.items():
        write_json(gore / "Materials" / f"{name}.json", lit(rgba))
    write_json(gore / "Brain.json", prop("Brain", 1.3, {"$type": "engine.SphereCollider", "radius": 0.07},
                                         [piece("LeftHemisphere", SPHERE, (-0.03, 0, 0), (0.065, 0.09, 0.15), "Brain"),
                                          piece("RightHemisphere", SPHERE, (0.03, 0, 0), (0.065, 0.09, 0.15), "Brain"),
                                          piece("Stem", CAPSULE, (0, -0.05, -0.02), (0.03, 0.03, 0.03), "Entrails")]))
    write_json(gore / "Colon.json", prop("Colon", 1.5, {"$type": "engine.CapsuleCollider", "radius": 0.05, "height": 0.3,
                                                        "direction": 0},
                                         [piece(f"Loop{i}", CAPSULE, (-0.1 + 0.1 * i, 0.02 * (i % 2), 0.02 * i),
                                                (0.07, 0.08, 0.07), "Entrails", rotation=(0, 0, 90 - 30 * i))
                                          for i in range(3)]))
    write_json(gore / "DismemberBlood.json", blood("DismemberBlood", 3.0, 45, 40, 2.2, 0.05, 0.9))
    write_json(gore / "ImpactBlood.json", blood("ImpactBlood", 0.2, 0, 14, 1.6, 0.04, 0.5))
    write_json(gore / "Decals" / "Bruise.json", decal((0.09, 0.07), (0.35, 0.15, 0.35, 0.55)))
    write_json(gore / "Decals" / "Wound.json", decal((0.07, 0.07), (0.5, 0.0, 0.0, 0.95), hardness=0.8))
    # What a bullet leaves: a bleeding hole in bare skin, a blood-soaked hole in cloth, a dark
    # ringed hole in metal. A shot lands on the muscle's collider, a little off the skin's own
    # surface: wounds reach 12 cm either way to find it.
    write_json(gore / "Decals" / "BulletWound.json", decal((0.06, 0.06), (0.45, 0.0, 0.0, 1.0), hardness=0.55, depth=0.12))
    write_json(gore / "Decals" / "ClothWound.json", decal((0.08, 0.08), (0.3, 0.02, 0.02, 0.9), hardness=0.4, depth=0.12))
    write_json(gore / "Decals" / "BulletHole.json", decal((0.035, 0.035), (0.05, 0.05, 0.05, 1.0), hardness=0.7))
    write_json(gore / "Presets" / "SpearDamage.json", {"$type": "bonebox.DamageParameters", "_damageCount": 35,
                                                        "_damageType": 2})
    # The spike holds what it pierced on a locked joint that a hard pull can still tear loose.
    write_json(gore / "Presets" / "SpikeHold.json", {"$type": "bonebox.ConfigurableJointParameters", "_xMotion": 0,
                                                      "_yMotion": 0, "_zMotion": 0, "_breakForce": 6000,
                                                      "_breakTorque": 3000})
    effects = root / "content" / "Effects"
    write_json(effects / "Templates" / "BloodSplat.json",
               {"name": "BloodSplat", "active": True, "$id": 1,
                "components": [{"$type": "engine.MeshFilter", "primitive": 5},
                               {"$type": "engine.MeshRenderer", "$id": 2, "shadowCastingMode": 0, "receiveShadows": False,
                                "materials": ["Effects/DecalMaterials/FleshMark"]},
                               {"$type": "bonebox.ThudraDecal", "$id": 3, "decalDistance": 0.01,
                                "decalScaleRange": [0.3, 0.6], "rotationMode": 0, "axis": 0, "parentToObject": True,
                                "poolSize": 80, "poolFallbackMode": 2},
                               {"$type": "bonebox.EffectTexture", "texture": "Effects/Textures/Blood"}]})
    write_json(effects / "Interactions" / "BloodSplat.json",
               {"$type": "bonebox.ThudraDecalInteraction", "minimumVelocity": 0, "collisionNormalInfluence": 1,
                "decalPrefab": "Effects/Templates/BloodSplat", "createOnCollision": True})
    weapons = root / "content" / "Entities" / "Weapons"
    write_json(weapons / "Spear.json", spear())
    props = root / "content" / "Entities" / "Props"
    write_json(props / "SpikeTrap.json", spikes())
    records = root / "content" / "StaticData" / "Entities"
    write_json(records / "Weapons" / "Spear.json", record("Spear", "Spear", 1, "Entities/Weapons/Spear"))
    write_json(records / "Props" / "SpikeTrap.json", record("SpikeTrap", "Spike Trap", 1, "Entities/Props/SpikeTrap"))


if __name__ == "__main__":
    main()
