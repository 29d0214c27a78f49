"""The humanoid skeleton: bone names, parents and rest offsets for a person of about 1.8 m.

Every bone rests with an identity local rotation, so a clip's rotation key for a bone is simply
the joint's rotation away from the rest pose (arms hanging at the sides, legs straight, facing +Z;
the character's left is -X). Bones carry the humanoid bone names, so the avatar maps each name to
itself.
"""

# Rest height of the hips above the feet.
HIPS_HEIGHT = 0.95

# (name, parent, local offset from the parent in metres). Parents come before children.
_CORE = [
    ("Hips", None, (0.0, HIPS_HEIGHT, 0.0)),
    ("Spine", "Hips", (0.0, 0.10, 0.0)),
    ("Chest", "Spine", (0.0, 0.17, 0.0)),
    ("UpperChest", "Chest", (0.0, 0.13, 0.0)),
    ("Neck", "UpperChest", (0.0, 0.14, 0.0)),
    ("Head", "Neck", (0.0, 0.10, 0.0)),
    ("Jaw", "Head", (0.0, 0.02, 0.06)),
]

FINGERS = ["Thumb", "Index", "Middle", "Ring", "Little"]
PHALANGES = ["Proximal", "Intermediate", "Distal"]

# Where each finger leaves the hand (relative to the wrist, for the left hand; the hand hangs
# with its palm toward the body, so fingers spread along Z) and its segment lengths.
FINGER_ROOTS = {
    "Thumb": ((0.012, -0.035, 0.035), (0.035, 0.03, 0.025)),
    "Index": ((0.0, -0.095, 0.03), (0.04, 0.025, 0.02)),
    "Middle": ((0.0, -0.1, 0.01), (0.045, 0.028, 0.022)),
    "Ring": ((0.0, -0.097, -0.01), (0.042, 0.026, 0.02)),
    "Little": ((0.0, -0.09, -0.03), (0.032, 0.02, 0.018)),
}


def _arm(side):
    s = -1.0 if side == "Left" else 1.0
    bones = [
        (side + "Shoulder", "UpperChest", (s * 0.04, 0.09, 0.0)),
        (side + "UpperArm", side + "Shoulder", (s * 0.14, 0.0, 0.0)),
        (side + "LowerArm", side + "UpperArm", (0.0, -0.30, 0.0)),
        (side + "Hand", side + "LowerArm", (0.0, -0.26, 0.0)),
    ]
    for finger in FINGERS:
        (rx, ry, rz), lengths = FINGER_ROOTS[finger]
        parent = side + "Hand"
        offset = (-s * rx, ry, rz)
        for phalanx, length in zip(PHALANGES, lengths):
            name = side + finger + phalanx
            bones.append((name, parent, offset))
            parent, offset = name, (0.0, -length, 0.0)
    return bones


def _leg(side):
    s = -1.0 if side == "Left" else 1.0
    return [
        (side + "UpperLeg", "Hips", (s * 0.095, -0.06, 0.0)),
        (side + "LowerLeg", side + "UpperLeg", (0.0, -0.42, 0.0)),
        (side + "Foot", side + "LowerLeg", (0.0, -0.39, 0.0)),
        (side + "Toes", side + "Foot", (0.0, -0.05, 0.13)),
    ]


def bones():
    """Every bone as (name, parent, offset), parents first."""
    return _CORE + _arm("Left") + _arm("Right") + _leg("Left") + _leg("Right")


def bone_list():
    """The character's bone list order, which skinned parts (stumps) and the fake-bone keys of
    dismemberment index into: 6-8 left arm, 25-27 right arm, 45-47 left leg, 48-50 right leg."""
    order = ["Hips", "Spine", "Chest", "UpperChest", "Neck"]
    for side in ("Left", "Right"):
        order += [side + "Shoulder", side + "UpperArm", side + "LowerArm", side + "Hand"]
        order += [side + f + p for f in FINGERS for p in PHALANGES]
    order += ["Head", "Jaw"]
    for side in ("Left", "Right"):
        order += [side + "UpperLeg", side + "LowerLeg", side + "Foot"]
    order += ["LeftToes", "RightToes"]
    return order


def world_positions():
    """Rest position of every bone relative to the character's feet."""
    out = {}
    for name, parent, (x, y, z) in bones():
        px, py, pz = out[parent] if parent else (0.0, 0.0, 0.0)
        out[name] = (px + x, py + y, pz + z)
    return out
