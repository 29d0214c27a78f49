"""The segmented body the animated skeleton wears: primitive meshes per segment, in skin and
clothes materials, sized from a real adult's proportions (shoulders about 0.4 m wide, head
0.23 m tall, thigh 0.16 m thick), so the figure reads as a person rather than a stick man.
"""

from skeleton import FINGER_ROOTS, FINGERS, PHALANGES

SPHERE, CAPSULE, CYLINDER, CUBE = 0, 1, 2, 3

MATERIAL_FOLDER = "Characters/Humanoid/Materials/"

# name -> RGBA; lit, opaque.
MATERIALS = {
    "Skin": (0.87, 0.68, 0.56, 1.0),
    "Shirt": (0.22, 0.36, 0.58, 1.0),
    "Trousers": (0.2, 0.2, 0.24, 1.0),
    "Shoes": (0.28, 0.17, 0.1, 1.0),
    "Hair": (0.23, 0.15, 0.09, 1.0),
    "Eyes": (0.08, 0.08, 0.1, 1.0),
}


def material_asset(rgba):
    return {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": list(rgba)}]}


def capsule(diameter, height):
    """Scale of the 2 m tall, 0.5 m radius capsule primitive for a segment of this size."""
    return (diameter, height / 2.0, diameter)


# bone -> [(piece name, primitive, material, local position, local Euler rotation, scale)].
# Left-side pieces; the right side mirrors them.
def _side_pieces(side):
    s = -1.0 if side == "Left" else 1.0
    pieces = {
        side + "Shoulder": [("ShoulderMesh", CAPSULE, "Shirt", (s * 0.08, -0.01, 0.0), (0, 0, 90), capsule(0.12, 0.24))],
        side + "UpperArm": [("UpperArmMesh", CAPSULE, "Shirt", (0.0, -0.14, 0.0), (0, 0, 0), capsule(0.105, 0.34))],
        side + "LowerArm": [("ForearmMesh", CAPSULE, "Skin", (0.0, -0.13, 0.0), (0, 0, 0), capsule(0.08, 0.3))],
        side + "Hand": [("PalmMesh", CUBE, "Skin", (0.0, -0.05, 0.0), (0, 0, 0), (0.032, 0.1, 0.085))],
        side + "UpperLeg": [("ThighMesh", CAPSULE, "Trousers", (0.0, -0.2, 0.0), (0, 0, 0), capsule(0.165, 0.5))],
        side + "LowerLeg": [("CalfMesh", CAPSULE, "Trousers", (0.0, -0.2, 0.0), (0, 0, 0), capsule(0.12, 0.44))],
        side + "Foot": [("ShoeMesh", CUBE, "Shoes", (0.0, -0.04, 0.035), (0, 0, 0), (0.1, 0.08, 0.2))],
        side + "Toes": [("ToeCapMesh", CUBE, "Shoes", (0.0, 0.01, 0.03), (0, 0, 0), (0.095, 0.06, 0.08))],
    }
    for finger in FINGERS:
        lengths = FINGER_ROOTS[finger][1]
        for phalanx, length in zip(PHALANGES, lengths):
            thickness = 0.02 if finger != "Little" else 0.016
            pieces[side + finger + phalanx] = [
                ("Segment", CAPSULE, "Skin", (0.0, -length / 2.0, 0.0), (0, 0, 0), capsule(thickness, length + thickness))
            ]
    return pieces


PIECES = {
    "Hips": [("PelvisMesh", SPHERE, "Trousers", (0.0, -0.02, 0.0), (0, 0, 0), (0.35, 0.24, 0.22))],
    "Spine": [("WaistMesh", SPHERE, "Shirt", (0.0, 0.09, 0.0), (0, 0, 0), (0.31, 0.26, 0.19))],
    "Chest": [("ChestMesh", SPHERE, "Shirt", (0.0, 0.12, 0.01), (0, 0, 0), (0.37, 0.34, 0.23))],
    "UpperChest": [("ShoulderLineMesh", CAPSULE, "Shirt", (0.0, 0.07, 0.0), (0, 0, 90), capsule(0.13, 0.36))],
    "Neck": [("NeckMesh", CYLINDER, "Skin", (0.0, 0.04, 0.0), (0, 0, 0), (0.095, 0.07, 0.095))],
    "Head": [
        ("SkullMesh", SPHERE, "Skin", (0.0, 0.1, 0.01), (0, 0, 0), (0.19, 0.23, 0.21)),
        ("HairMesh", SPHERE, "Hair", (0.0, 0.145, -0.01), (0, 0, 0), (0.2, 0.16, 0.215)),
        ("NoseMesh", CUBE, "Skin", (0.0, 0.085, 0.11), (0, 0, 0), (0.028, 0.045, 0.03)),
        ("LeftEyeMesh", SPHERE, "Eyes", (-0.036, 0.11, 0.098), (0, 0, 0), (0.024, 0.024, 0.012)),
        ("RightEyeMesh", SPHERE, "Eyes", (0.036, 0.11, 0.098), (0, 0, 0), (0.024, 0.024, 0.012)),
    ],
    "Jaw": [("ChinMesh", SPHERE, "Skin", (0.0, -0.005, -0.005), (0, 0, 0), (0.12, 0.07, 0.1))],
}
PIECES.update(_side_pieces("Left"))
PIECES.update(_side_pieces("Right"))
