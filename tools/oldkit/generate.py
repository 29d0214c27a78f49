#!/usr/bin/env python3
"""Writes the older AI kit's gunman: a humanoid of the shared rig in an olive uniform and helmet
with a rifle built from boxes, walked by the rigid-body walker (bonebox.CharacterMovement on a
capsule that carries the animated skeleton), held up by the light puppet through the kit's
muscle groups (bonebox.ai.ActiveRagdoll), hurt through a damage sender on every body part, dying
through the kit's health system, with footsteps from its feet and an enemy firearm that fires
bursts of physical bullets. bonebox.EnemyGunner is its mind: it walks at the player's character,
stops within range, aims and fires; on death the body goes limp.

Usage: python3 tools/oldkit/generate.py [repository root]

Writes content/Entities/Characters/OldKitGunner.json, its bullet and muzzle flash under
content/Entities/Weapons/Enemy/, its materials under content/Characters/OldKit/Materials/ and the
catalogue record content/StaticData/Entities/Characters/OldKitGunner.json. Rerun after a change
to the humanoid rig (tools/humanoid).
"""
import copy
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "humanoid"))

import body  # noqa: E402
import entity  # noqa: E402
import generate as humanoid  # noqa: E402
import light  # noqa: E402
import ragdoll  # noqa: E402

ADDRESS = "Entities/Characters/OldKitGunner"
BULLET = "Entities/Weapons/Enemy/EnemyBullet"
MUZZLE_FLASH = "Entities/Weapons/Enemy/MuzzleFlash"
MATERIALS = "Characters/OldKit/Materials/"
# The walker sets its own velocity each step: a capsule that dragged on the ground would never
# reach its speed.
WALKER_MATERIAL = "Characters/OldKit/Physics/Walker"
RECORD = "StaticData/Entities/Characters/OldKitGunner"
RECORD_ID = "5d0c1a7e3b9f4c28a61e0d4b7f2c9a13"
SHOT_SOUND = "Sounds/Weapons/Rifle"
STEP_SOUNDS = ["Sounds/Characters/Footstep%d" % i for i in range(1, 5)]

# Colours of the uniform, replacing the rig's shirt and trousers, and of the helmet and the gun.
UNIFORM = {"Jacket": (0.33, 0.38, 0.22, 1), "Trousers": (0.27, 0.3, 0.2, 1), "Helmet": (0.24, 0.28, 0.16, 1),
           "GunMetal": (0.12, 0.12, 0.13, 1), "Stock": (0.36, 0.22, 0.12, 1)}
RECOLOURED = {"Shirt": "Jacket", "Trousers": "Trousers"}

# $ids on top of the rig's and the light entity's (see tools/humanoid/light.py).
HEALTH_ID, DEATH_ID, DAMAGE_ID, RAGDOLL_HOLD_ID, STEPS_ID, STEP_SOURCE_ID, GUNNER_ID = 9, 52, 62, 60, 64, 65, 70
WALKER_ID, WALKER_BODY_ID, CAPSULE_ID, MOVEMENT_ID, ORIENTATION_ID, WALKER_COLLIDERS_ID = 30, 31, 32, 33, 34, 35
STEPS_OBJECT_ID = 66
GUN_ID, FIREARM_ID, MUZZLE_ID, GUN_SOURCE_ID = 80, 81, 82, 83
FIRST_DAMAGE_SENDER_ID = 8300
ANIMATOR_ID, PUPPET_ID, CHEST_MUSCLE_ID = 11, 21, 208
MUSCLE_LAYER = 8        # the walker's ground casts look past its own body parts
IGNORE_RAYCAST_LAYER = 2
GROUND_LAYERS = ~((1 << IGNORE_RAYCAST_LAYER) | (1 << MUSCLE_LAYER))
AIM_LAYER = 2           # the humanoid controller's upper-body layer, whose "Aim" raises the arms

LEGS = [1, 2, 3, 4, 5, 6]
TRUNK = [0, 7, 8, 12]
ARMS = [9, 10, 11, 13, 14, 15]


def _find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = _find(child, name)
        if found:
            return found
    return None


SPHERE, CUBE = 0, 3  # engine PrimitiveType numbers


def _box(name, material, position, scale, rotation=(0, 0, 0), primitive=CUBE):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"$type": "engine.MeshFilter", "primitive": primitive},
                           {"$type": "engine.MeshRenderer", "materials": [MATERIALS + material]}]}


def _recolour(node):
    for component in node.get("components", []):
        if component.get("$type") == "engine.MeshRenderer":
            component["materials"] = [
                MATERIALS + RECOLOURED[m.rsplit("/", 1)[-1]] if m.rsplit("/", 1)[-1] in RECOLOURED else m
                for m in component["materials"]]
    for child in node.get("children", []):
        _recolour(child)


def _gun():
    """A rifle of boxes in the right hand, its muzzle a little past the barrel so bullets start
    clear of the hand."""
    return {"name": "Rifle", "$id": GUN_ID, "position": [0, -0.08, 0.05],
            "components": [
                {"$type": "engine.AudioSource", "$id": GUN_SOURCE_ID, "playOnAwake": False, "spatialBlend": 1.0,
                 "volume": 0.7},
                {"$type": "bonebox.EnemyFirearm", "$id": FIREARM_ID, "_projectile": BULLET,
                 "_projectilePosition": {"$ref": MUZZLE_ID}, "_shootAudioSource": {"$ref": GUN_SOURCE_ID},
                 "_audioClip": SHOT_SOUND, "_effectPrefab": MUZZLE_FLASH, "_effectScale": [1, 1, 1],
                 "_fireRate": 420, "_firearmHoldType": 0, "_bulletsAmount": 1, "_randomAngle": [2.5, 2.5],
                 "_burstFire": True, "_bulletsCountInBurst": 3, "_timeBetweenBurst": 1.2, "_force": 3.0,
                 "_forceMode": 2}],
            "children": [
                _box("Receiver", "GunMetal", (0, 0, 0.1), (0.06, 0.09, 0.36)),
                _box("Barrel", "GunMetal", (0, 0.02, 0.45), (0.03, 0.03, 0.36)),
                _box("Magazine", "GunMetal", (0, -0.09, 0.14), (0.04, 0.12, 0.06), (10, 0, 0)),
                _box("Stock", "Stock", (0, -0.02, -0.16), (0.05, 0.1, 0.2)),
                {"name": "Muzzle", "$id": MUZZLE_ID, "position": [0, 0.02, 0.78]},
            ]}


def gunner_entity():
    rig = humanoid._template(True)
    ent = entity.character_entity(light._light_rig(rig), len(ragdoll.MUSCLES))
    ent["name"] = "OldKitGunner"
    animated = next(c for c in ent["children"] if c["name"] == "Animated")
    ragdoll_root = next(c for c in ent["children"] if c["name"] == "Ragdoll")
    _recolour(animated)
    _find(animated, "Head")["children"].append(
        _box("Helmet", "Helmet", (0, 0.165, -0.01), (0.27, 0.2, 0.3), primitive=SPHERE))
    _find(animated, "RightHand")["children"].append(_gun())
    animated["children"].append({"name": "Orientation", "$id": ORIENTATION_ID, "position": [0, 0.9, 0]})
    # The animator poses the skeleton in place: the walker moves the capsule that carries it.
    animator = next(c for c in animated["components"] if c["$type"] == "engine.Animator")
    animator["applyRootMotion"] = False

    damage_senders = []
    for index, muscle in enumerate(ragdoll_root["children"]):
        muscle["layer"] = MUSCLE_LAYER
        damage_senders.append(FIRST_DAMAGE_SENDER_ID + index)
        muscle["components"].append({"$type": "bonebox.DamageSender", "$id": FIRST_DAMAGE_SENDER_ID + index})

    walker = {
        "name": "Walker", "$id": WALKER_ID, "layer": IGNORE_RAYCAST_LAYER,
        "components": [
            {"$type": "engine.Rigidbody", "$id": WALKER_BODY_ID, "mass": 70, "angularDrag": 0.05, "constraints": 112,
             "interpolation": 1},
            {"$type": "engine.CapsuleCollider", "$id": CAPSULE_ID, "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
             "material": WALKER_MATERIAL},
            {"$type": "bonebox.CollidersContainer", "$id": WALKER_COLLIDERS_ID,
             "_transformToFindColliders": {"$ref": WALKER_ID}, "_collidersInContainer": [{"$ref": CAPSULE_ID}]},
            # The capsule carries the skeleton the muscles follow: it must not shove them.
            {"$type": "bonebox.IgnoreColliders", "_firstCollidersContainer": {"$ref": WALKER_COLLIDERS_ID},
             "_secondCollidersContainer": {"$ref": entity.COLLIDERS_ID}},
            {"$type": "bonebox.CharacterMovement", "$id": MOVEMENT_ID, "_rigidbody": {"$ref": WALKER_BODY_ID},
             "_orientation": {"$ref": ORIENTATION_ID}, "_animator": {"$ref": ANIMATOR_ID},
             "_groundLayers": GROUND_LAYERS, "_height": 1.8, "_groundCastSphereRadius": 0.25, "_slopeAngle": 40,
             "_speed": 3.0, "_sideSpeedMultiplier": 0.8, "_crouchSpeed": 1.2, "_groundCheckOffset": 0.15,
             "_jumpForce": 350, "_movementSmooth": 8, "_rotationSmooth": 6, "_crouchSmooth": 8},
        ],
        "children": [animated],
    }
    # Footsteps sound from a source of their own, which moves to each foot as it lands.
    steps = {"name": "Footsteps", "$id": STEPS_OBJECT_ID,
             "components": [{"$type": "engine.AudioSource", "$id": STEP_SOURCE_ID, "playOnAwake": False,
                             "spatialBlend": 1.0, "volume": 0.5}]}
    ent["children"] = [walker, ragdoll_root, steps]

    groups = [
        {"GroupName": "Legs", "MuscleIds": LEGS, "PinMultiplier": 1.0, "MuscleWeightMultiplier": 1.0,
         "MuscleDumperMultiplier": 1.0},
        {"GroupName": "Trunk", "MuscleIds": TRUNK, "PinMultiplier": 1.0, "MuscleWeightMultiplier": 1.0,
         "MuscleDumperMultiplier": 1.0},
        {"GroupName": "Arms", "MuscleIds": ARMS, "PinMultiplier": 0.8, "MuscleWeightMultiplier": 1.0,
         "MuscleDumperMultiplier": 1.0},
    ]
    ent["components"] += [
        {"$type": "bonebox.HealthContainer", "$id": HEALTH_ID, "_maxHealth": 100, "_curentHealth": 100},
        {"$type": "bonebox.ai.HealthSystem", "$id": DEATH_ID, "_health": 100, "_healthContainer": {"$ref": HEALTH_ID}},
        {"$type": "bonebox.DamageSystem", "$id": DAMAGE_ID, "_healthContainer": {"$ref": HEALTH_ID},
         "_damageSenders": [{"$ref": i} for i in damage_senders]},
        {"$type": "bonebox.ai.ActiveRagdoll", "$id": RAGDOLL_HOLD_ID, "lightPuppet": {"$ref": PUPPET_ID},
         "_unpinWhenHit": 0.3, "_retriveUnpinTime": 1.0, "_decreasePinForceAfterDeactivatedTime": 1.0,
         "muscleGroups": groups},
        {"$type": "bonebox.ai.FootStepsAudioSystem", "$id": STEPS_ID, "_root": {"$ref": WALKER_ID},
         "_leftFoot": {"$ref": humanoid._bone_ids()["LeftFoot"]},
         "_rightFoot": {"$ref": humanoid._bone_ids()["RightFoot"]}, "_audioSource": {"$ref": STEP_SOURCE_ID},
         "_switchStateDistance": 0.12, "_stepClips": STEP_SOUNDS[:]},
        {"$type": "bonebox.EnemyGunner", "$id": GUNNER_ID, "_movement": {"$ref": MOVEMENT_ID},
         "_firearm": {"$ref": FIREARM_ID}, "_health": {"$ref": DEATH_ID}, "_ragdoll": {"$ref": RAGDOLL_HOLD_ID},
         "_gunAim": {"$ref": GUN_ID}, "_aimRoot": {"$ref": CHEST_MUSCLE_ID}, "_bodyCollider": {"$ref": CAPSULE_ID},
         "_animator": {"$ref": ANIMATOR_ID}, "_aimLayer": AIM_LAYER, "_attackDistance": 9.0, "_sightDistance": 40.0,
         "_targetTags": [0],
         # The player's views once it is taken over: behind it, following the walker, or from its head.
         "_tppSetup": {"ObserveMode": 1, "Root": {"$ref": WALKER_ID}, "Offset": [0, 1.7, -3.2]},
         "_fppSetup": {"ObserveMode": 0, "Root": {"$ref": humanoid._bone_ids()["Head"]}, "Offset": [0, 0.1, 0.15]}},
    ]
    entity_component = next(c for c in ent["components"] if c["$type"] == "bonebox.InteractableObject")
    # The gunner answers first: health, target and its name. The mind-control role makes it a
    # character: saved and restored as one, and one the player can take over and walk.
    entity_component["Interactives"] = ([{"$ref": GUNNER_ID}, {"$ref": MOVEMENT_ID}] + entity_component["Interactives"]
                                        + [{"$type": "bonebox.MindController"}])
    return ent


def bullet():
    return {"name": "EnemyBullet", "layer": 0,
            "components": [
                {"$type": "engine.Rigidbody", "mass": 0.05, "useGravity": False, "collisionDetectionMode": 1},
                {"$type": "engine.SphereCollider", "radius": 0.04, "isTrigger": True},
                {"$type": "bonebox.EnemyBullet", "_damage": 4},
            ],
            "children": [{"name": "Tracer", "scale": [0.05, 0.05, 0.3],
                          "components": [{"$type": "engine.MeshFilter", "primitive": 3},
                                         {"$type": "engine.MeshRenderer", "materials": ["Materials/Tools/Electro"]}]}]}


def muzzle_flash():
    return {"name": "MuzzleFlash",
            "components": [{"$type": "engine.ParticleSystem", "loop": False, "playOnAwake": True, "duration": 0.05,
                            "startLifetime": 0.08, "startSpeed": 3.0, "startSize": 0.09,
                            "startColor": [1.0, 0.8, 0.35, 1], "gravityModifier": 0.0, "simulationSpace": 1,
                            "maxParticles": 16, "rateOverTime": 0,
                            "bursts": [{"time": 0, "count": 10, "cycles": 1, "interval": 0.01}],
                            "shape": 1, "radius": 0.02, "angle": 20,
                            "material": "Effects/ParticleMaterials/Spark"}]}


def record():
    return {"$type": "bonebox.CharacterEntity", "ID": RECORD_ID, "_entityStatus": 0,
            "_interactableObjectReference": ADDRESS, "_entityType": 0, "_name": "Old Kit Gunner",
            "_uiIcon": "Icons/Entities/OldKitGunner", "TargetTags": [0], "AllowedDetectTags": [8],
            "CanGrab": False, "CanDrive": False}


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else HERE.parents[1]
    for name, rgba in UNIFORM.items():
        humanoid._write(root, MATERIALS + name, body.material_asset(rgba))
    humanoid._write(root, WALKER_MATERIAL, {"$type": "engine.PhysicMaterial", "dynamicFriction": 0.0,
                                            "staticFriction": 0.0, "bounciness": 0.0, "frictionCombine": 1})
    humanoid._write(root, ADDRESS, gunner_entity())
    humanoid._write(root, BULLET, bullet())
    humanoid._write(root, MUZZLE_FLASH, muzzle_flash())
    humanoid._write(root, RECORD, record())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
