#!/usr/bin/env python3
"""Writes the humanoid character's content: the rig template (animated skeleton with its
segmented body, plus the physical ragdoll), the game entity made of it, its avatar and materials,
the clips and the animator controllers. The output is deterministic, so running it again rewrites the same files.

Usage: python3 tools/humanoid/generate.py [repository root] [--no-joints]

Each muscle gets an engine.ConfigurableJoint to its parent muscle and the "Ragdoll" root carries
the puppet (engine.PuppetMaster with its behaviours); --no-joints leaves joints and puppet out.
"""
import json
import sys
from pathlib import Path

import body
import brute
import clips
import controller
import entity
import getup
import hands
import light
import limits
import seat
import skins
import ragdoll
import skeleton
import voice

TEMPLATE_FOLDER = "Characters/Humanoid/"
PHYSIC_MATERIAL = TEMPLATE_FOLDER + "Physics/Flesh"
AVATAR = TEMPLATE_FOLDER + "HumanoidAvatar"


def _round(value):
    if isinstance(value, float):
        r = round(value, 4)
        return 0.0 if r == 0 else r
    if isinstance(value, (list, tuple)):
        return [_round(v) for v in value]
    if isinstance(value, dict):
        return {k: _round(v) for k, v in value.items()}
    return value


def _write(root, address, data):
    path = Path(root) / "content" / (address + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(_round(data), indent=1) + "\n")


# ---------------------------------------------------------------- clips

def _clip_asset(length, loop, keys, events, root):
    moves_hips = any("HipsPos" in pose for _, pose in keys)
    rotated = {b for _, pose in keys for b in pose if b != "HipsPos"}
    tracks = []
    for bone in sorted(rotated | ({"Hips"} if moves_hips else set())):
        track = {"bone": bone, "interpolation": "Hermite"}
        if bone in rotated:
            track["rotation"] = [{"time": t, "value": {"euler": list(pose.get(bone, (0, 0, 0)))}} for t, pose in keys]
        if bone == "Hips" and moves_hips:
            rest = skeleton.bones()[0][2]
            track["position"] = [{"time": t, "value": [r + o for r, o in zip(rest, pose.get("HipsPos", (0, 0, 0)))]}
                                 for t, pose in keys]
        tracks.append(track)
    asset = {"$type": "engine.AnimationClip", "length": length, "loop": loop, "tracks": tracks,
             "events": [{"time": t, "string": s} for t, s in events]}
    if root:
        (vx, vz), yaw = root
        motion = {"interpolation": "Linear",
                  "position": [{"time": 0, "value": [0, 0, 0]}, {"time": length, "value": [vx * length, 0, vz * length]}]}
        if yaw:
            # Degrees per component, so a turn past 180 degrees in one segment still turns the right way.
            motion["eulerRotation"] = [{"time": 0, "value": [0, 0, 0]}, {"time": length, "value": [0, yaw * length, 0]}]
        asset["root"] = motion
    return asset


# ---------------------------------------------------------------- rig

def _piece(name, primitive, material, position, rotation, scale):
    return {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(scale),
            "components": [{"$type": "engine.MeshFilter", "primitive": primitive},
                           {"$type": "engine.MeshRenderer", "materials": [body.MATERIAL_FOLDER + material]}]}


def _bone_ids():
    return {name: 100 + i for i, name in enumerate(skeleton.bone_list())}


def _skeleton_tree():
    ids = _bone_ids()
    nodes = {}
    roots = []
    for name, parent, offset in skeleton.bones():
        node = {"name": name, "$id": ids[name], "position": list(offset),
                "children": [_piece(*p) for p in body.PIECES.get(name, [])]}
        nodes[name] = node
        (nodes[parent]["children"] if parent else roots).append(node)
    return roots


def _joint(parent_index, limits):
    """A 6-DoF joint to the parent muscle: position locked, each angle limited. The field names
    follow the joint-limit records of engine/physics/JointTypes.h; motions are the numbers of
    ConfigurableJointMotion (0 Locked, 1 Limited, 2 Free)."""
    low_x, high_x, y, z = limits
    locked, limited = 0, 1
    return {"$type": "engine.ConfigurableJoint", "connectedBody": {"$ref": 300 + parent_index},
            "xMotion": locked, "yMotion": locked, "zMotion": locked,
            "angularXMotion": limited, "angularYMotion": limited, "angularZMotion": limited,
            "lowAngularXLimit": {"limit": low_x}, "highAngularXLimit": {"limit": high_x},
            "angularYLimit": {"limit": y}, "angularZLimit": {"limit": z}, "enableCollision": False}


def _ragdoll_tree(with_joints):
    rest = skeleton.world_positions()
    children = []
    for i, (name, bone, parent, mass, shapes, limits) in enumerate(ragdoll.MUSCLES):
        components = [{"$type": "engine.Rigidbody", "$id": 300 + i, "mass": mass, "drag": 0.0, "angularDrag": 0.05,
                       "isKinematic": True, "interpolation": 1, "solverIterations": 12}]
        components += [ragdoll.collider_component(s, PHYSIC_MATERIAL) for s in shapes]
        if with_joints and parent is not None:
            components.append(_joint(parent, limits))
        children.append({"name": name, "$id": 200 + i, "position": list(rest[bone]), "components": components})
    return children


# MuscleGroup numbers (engine/puppet/PuppetTypes.h) by muscle index.
HIPS, SPINE, HEAD, ARM, HAND, LEG, FOOT = range(7)
MUSCLE_GROUPS = [HIPS, LEG, LEG, FOOT, LEG, LEG, FOOT, SPINE, SPINE, ARM, ARM, HAND, HEAD, ARM, ARM, HAND]


def _puppet(with_joints):
    """The puppet on the "Ragdoll" root: its muscles in order (body, target bone, parent) and its
    behaviours, the balance behaviour first and the fall behaviour second (the character code
    activates index 2, or 1 when there are fewer than three, to knock a character down)."""
    ids = _bone_ids()
    muscles = [{"rigidbody": {"$ref": 300 + i}, "target": {"$ref": ids[bone]},
                "parentIndex": -1 if parent is None else parent, "group": MUSCLE_GROUPS[i]}
               for i, (_, bone, parent, _, _, _) in enumerate(ragdoll.MUSCLES)]
    puppet = {"$type": "engine.PuppetMaster", "$id": 21, "muscles": muscles,
              "behaviours": [{"$ref": 22}, {"$ref": 23}]}
    balance = {"$type": "engine.BehaviourPuppet", "$id": 22, "animator": {"$ref": 11},
               "getUpBackRootOffset": getup.BACK_ROOT_OFFSET}
    # Limp while falling: muscles still driven towards the standing animation push against the
    # ground and the body never comes to rest, so it would never get up.
    fall = {"$type": "engine.BehaviourFall", "$id": 23, "muscleWeight": 0.0}
    return [puppet, balance, fall] if with_joints else []


def _template(with_joints):
    animator = {"$type": "engine.Animator", "$id": 11, "controller": controller.CONTROLLER, "avatar": AVATAR}
    return {
        "name": "Humanoid", "$id": 1,
        "children": [
            {"name": "Animated", "$id": 10, "components": [animator], "children": _skeleton_tree()},
            {"name": "Ragdoll", "$id": 20, "components": _puppet(with_joints),
             "children": _ragdoll_tree(with_joints)},
        ],
    }


def _avatar():
    # The bones carry the humanoid names, so each maps to itself.
    return {"$type": "engine.Avatar", "bones": [{"human": n, "bone": n} for n, _, _ in skeleton.bones()]}


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    with_joints = "--no-joints" not in argv
    root = Path(args[0]) if args else Path(__file__).resolve().parents[2]
    overreach = limits.ankle_overreach(clips.all_clips())
    for name, time, bone, bend, (low, high) in overreach:
        print(f"{name} at {time:.2f} s bends {bone} to {bend:.1f} degrees, outside its joint's {low}..{high}",
              file=sys.stderr)
    if overreach:
        return 1
    for name, rgba in body.MATERIALS.items():
        _write(root, body.MATERIAL_FOLDER + name, body.material_asset(rgba))
    _write(root, PHYSIC_MATERIAL, {"$type": "engine.PhysicMaterial", "dynamicFriction": 0.6, "staticFriction": 0.7,
                                   "bounciness": 0.0})
    _write(root, AVATAR, _avatar())
    _write(root, TEMPLATE_FOLDER + "Humanoid", _template(with_joints))
    for address, asset in skins.material_assets().items():
        _write(root, address, asset)
    character = entity.character_entity(_template(with_joints), len(ragdoll.MUSCLES))
    character = entity.add_character(character, _bone_ids(), body.MATERIAL_FOLDER)
    character = entity.add_body_parts(character, _bone_ids())
    character = entity.add_item_collector(entity.add_blows(character))
    character = voice.add_voice(character, _bone_ids())
    character = hands.add_hand_posing(character, _bone_ids())
    for address, pose in hands.pose_assets().items():
        _write(root, address, pose)
    _write(root, entity.ENTITY_ADDRESS, character)
    _write(root, brute.BRUTE_ADDRESS, brute.brute_entity(character, _bone_ids()))
    for address, preset in brute.area_presets().items():
        _write(root, address, preset)
    _write(root, light.LIGHT_ADDRESS, light.light_entity(_template(with_joints), len(ragdoll.MUSCLES)))
    for address, preset in entity.combat_presets().items():
        _write(root, address, preset)
    _write(root, seat.SEAT_ADDRESS, seat.seat_template())
    for name, length, loop, keys, events, motion in clips.all_clips():
        _write(root, controller.CLIPS + name, _clip_asset(length, loop, keys, events, motion))
    _write(root, controller.CONTROLLER, controller.controller_asset())
    for name, asset in controller.override_assets().items():
        _write(root, "Animations/Controllers/" + name, asset)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
