"""Pose building blocks for the clips.

A pose maps bone names to Euler degrees (x, y, z) away from the rest pose, plus an optional
"HipsPos" offset (metres) of the hips from their rest position. Conventions, facing +Z with the
character's left at -X: a leg or arm swings forward with negative X; a knee bends with positive
X; the spine and head bend forward with positive X; the left arm lifts sideways with negative Z
and the right arm with positive Z; positive Y turns to the character's right.
"""
import math

from skeleton import HIPS_HEIGHT

THIGH, SHIN = 0.42, 0.39
HIP_DROP = 0.06  # hip joints below the hips bone
ANKLE = 0.08     # ankle above the sole


def mirror(pose):
    """The same pose with left and right swapped."""
    out = {}
    for bone, value in pose.items():
        if bone == "HipsPos":
            out[bone] = (-value[0], value[1], value[2])
            continue
        if bone.startswith("Left"):
            bone = "Right" + bone[4:]
        elif bone.startswith("Right"):
            bone = "Left" + bone[5:]
        x, y, z = value
        out[bone] = (x, -y, -z)
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def scaled(pose, k):
    return {b: tuple(c * k for c in v) for b, v in pose.items()}


def relaxed():
    """Standing at ease: arms a little away from the body, elbows soft."""
    return {
        "LeftUpperArm": (0, 0, -7), "RightUpperArm": (0, 0, 7),
        "LeftLowerArm": (-10, 0, 0), "RightLowerArm": (-10, 0, 0),
        "LeftHand": (0, 0, 0), "RightHand": (0, 0, 0),
    }


def fist(side, curl=80):
    """Fingers curled into a fist."""
    pose = {}
    for finger in ("Index", "Middle", "Ring", "Little"):
        for phalanx, share in (("Proximal", 1.0), ("Intermediate", 1.1), ("Distal", 0.7)):
            pose[side + finger + phalanx] = (-curl * share, 0, 0)
    s = -1 if side == "Left" else 1
    pose[side + "ThumbProximal"] = (-20, 0, s * 25)
    pose[side + "ThumbIntermediate"] = (-30, 0, 0)
    return pose


def grip(side):
    return fist(side, 55)


def leg(side, drop, forward, hips_pitch=0.0, foot_pitch=0.0):
    """Thigh, calf and foot angles that put the ankle `drop` metres below and `forward` metres in
    front of the hip joint (character frame), with the sole at `foot_pitch` degrees (0 flat)."""
    d = min(math.hypot(drop, forward), THIGH + SHIN - 1e-4)
    phi = math.atan2(forward, drop)
    alpha = phi + math.acos(max(-1.0, min(1.0, (THIGH * THIGH + d * d - SHIN * SHIN) / (2 * THIGH * d))))
    knee = math.pi - math.acos(max(-1.0, min(1.0, (THIGH * THIGH + SHIN * SHIN - d * d) / (2 * THIGH * SHIN))))
    a, k = math.degrees(alpha), math.degrees(knee)
    return {
        side + "UpperLeg": (-a - hips_pitch, 0, 0),
        side + "LowerLeg": (k, 0, 0),
        side + "Foot": (foot_pitch + a - k, 0, 0),
    }


def squat(hips_drop, hips_back=0.0, hips_pitch=0.0, spread=0.0):
    """Both feet planted under the body with the hips lowered by `hips_drop` and moved back."""
    drop = HIPS_HEIGHT - hips_drop - HIP_DROP - ANKLE
    pose = {"HipsPos": (0, -hips_drop, -hips_back), "Hips": (hips_pitch, 0, 0)}
    pose.update(leg("Left", drop, hips_back, hips_pitch))
    pose.update(leg("Right", drop, hips_back, hips_pitch))
    if spread:
        for side, s in (("Left", -1), ("Right", 1)):
            x, y, _ = pose[side + "UpperLeg"]
            pose[side + "UpperLeg"] = (x, y, s * spread)
    return pose
