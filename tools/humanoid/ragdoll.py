"""The physical ragdoll: 16 muscle bodies in the fixed muscle order the character code indexes.

  0 pelvis; 1-3 left thigh, calf, foot; 4-6 right thigh, calf, foot; 7 spine; 8 chest;
  9-11 left upper arm, forearm, hand; 12 head; 13-15 right upper arm, forearm, hand.

Index 8 is never addressed by the game's code; it holds the chest (rib cage and shoulders), which
the arms and head hang from, so severing the spine (7) takes the whole upper body with it.
Masses follow an adult's segment shares and add up to about 74 kg. Each muscle body sits at its
target bone's rest pose, so its local rotation to the parent muscle equals the bone's.
"""

# (object name, target bone, parent muscle index or None, mass kg, colliders, joint limits)
# colliders: ("capsule", center, radius, height) | ("box", center, size) | ("sphere", center, radius)
# joint limits in degrees: (low X, high X, Y, Z) — X is the main swing (flexion), Y twist, Z the
# sideways swing. The ankle bends 40 degrees up (as a loaded ankle does in a squat or a crouch) and
# 45 down.
MUSCLES = [
    ("PelvisMuscle", "Hips", None, 12.5, [("box", (0.0, -0.01, 0.0), (0.32, 0.2, 0.2))], None),
    ("LeftThighMuscle", "LeftUpperLeg", 0, 8.2, [("capsule", (0.0, -0.21, 0.0), 0.075, 0.48)], (-110, 25, 30, 45)),
    ("LeftCalfMuscle", "LeftLowerLeg", 1, 3.7, [("capsule", (0.0, -0.195, 0.0), 0.055, 0.44)], (0, 140, 5, 5)),
    ("LeftFootMuscle", "LeftFoot", 2, 1.1, [("box", (0.0, -0.04, 0.06), (0.1, 0.08, 0.26))], (-40, 45, 10, 20)),
    ("RightThighMuscle", "RightUpperLeg", 0, 8.2, [("capsule", (0.0, -0.21, 0.0), 0.075, 0.48)], (-110, 25, 30, 45)),
    ("RightCalfMuscle", "RightLowerLeg", 4, 3.7, [("capsule", (0.0, -0.195, 0.0), 0.055, 0.44)], (0, 140, 5, 5)),
    ("RightFootMuscle", "RightFoot", 5, 1.1, [("box", (0.0, -0.04, 0.06), (0.1, 0.08, 0.26))], (-40, 45, 10, 20)),
    ("SpineMuscle", "Spine", 0, 9.5, [("box", (0.0, 0.085, 0.0), (0.29, 0.17, 0.18))], (-25, 40, 25, 20)),
    ("ChestMuscle", "Chest", 7, 12.5, [("box", (0.0, 0.135, 0.0), (0.36, 0.27, 0.21))], (-20, 30, 25, 20)),
    ("LeftUpperArmMuscle", "LeftUpperArm", 8, 2.2, [("capsule", (0.0, -0.15, 0.0), 0.05, 0.36)], (-160, 60, 80, 100)),
    ("LeftForearmMuscle", "LeftLowerArm", 9, 1.4, [("capsule", (0.0, -0.13, 0.0), 0.042, 0.32)], (-145, 0, 80, 5)),
    ("LeftHandMuscle", "LeftHand", 10, 0.55, [("box", (0.0, -0.08, 0.0), (0.035, 0.17, 0.09))], (-70, 70, 10, 30)),
    ("HeadMuscle", "Head", 8, 5.5,
     [("sphere", (0.0, 0.1, 0.015), 0.11), ("capsule", (0.0, -0.04, 0.0), 0.05, 0.16)], (-40, 50, 70, 35)),
    ("RightUpperArmMuscle", "RightUpperArm", 8, 2.2, [("capsule", (0.0, -0.15, 0.0), 0.05, 0.36)], (-160, 60, 80, 100)),
    ("RightForearmMuscle", "RightLowerArm", 13, 1.4, [("capsule", (0.0, -0.13, 0.0), 0.042, 0.32)], (-145, 0, 80, 5)),
    ("RightHandMuscle", "RightHand", 14, 0.55, [("box", (0.0, -0.08, 0.0), (0.035, 0.17, 0.09))], (-70, 70, 10, 30)),
]


def collider_component(shape, physic_material):
    kind = shape[0]
    if kind == "capsule":
        _, center, radius, height = shape
        c = {"$type": "engine.CapsuleCollider", "center": list(center), "radius": radius, "height": height, "direction": 1}
    elif kind == "box":
        _, center, size = shape
        c = {"$type": "engine.BoxCollider", "center": list(center), "size": list(size)}
    else:
        _, center, radius = shape
        c = {"$type": "engine.SphereCollider", "center": list(center), "radius": radius}
    c["material"] = physic_material
    return c
