"""The skin kits of the humanoid character, one per catalogue skin ID: a palette (skin, shirt,
trousers, shoes, hair) worn by the body's own pieces, and headgear built from primitives on the
head (helmets, caps, hats, ears, and the box heads of the screen, camera and speaker men), so
each look reads at a glance.

Every kit names the same body pieces, each with the materials it wears in that kit, plus its own
headgear; switching kits hides the old parts and shows the new ones in their materials.
"""

from body import CUBE, CYLINDER, SPHERE, material_asset

SKIN_MATERIAL_FOLDER = "Characters/Humanoid/Materials/Skins/"

# PaintMaterialType numbers (game/entities/interactive/PaintMaterialType.h).
PAINT_SKIN, PAINT_METALL, PAINT_TEXTILE = 0, 1, 3

COLOURS = {
    "Flesh": (0.87, 0.68, 0.56), "DarkFlesh": (0.55, 0.38, 0.27), "DummyYellow": (0.95, 0.78, 0.18),
    "Black": (0.07, 0.07, 0.08), "White": (0.92, 0.92, 0.9), "Navy": (0.22, 0.36, 0.58),
    "Charcoal": (0.2, 0.2, 0.24), "Brown": (0.28, 0.17, 0.1), "Hair": (0.23, 0.15, 0.09),
    "Olive": (0.33, 0.37, 0.18), "Forest": (0.13, 0.27, 0.12), "Sand": (0.76, 0.66, 0.45),
    "Gunmetal": (0.3, 0.32, 0.35), "Red": (0.75, 0.1, 0.1), "Meat": (0.62, 0.16, 0.14),
    "ZombieGreen": (0.45, 0.6, 0.35), "Rags": (0.42, 0.33, 0.22), "Denim": (0.2, 0.3, 0.5),
    "Gold": (1.0, 0.8, 0.25), "Grey": (0.5, 0.5, 0.52), "Screen": (0.15, 0.55, 0.75),
    "Police": (0.1, 0.18, 0.42), "Purple": (0.45, 0.25, 0.65), "Blue": (0.15, 0.3, 0.85),
    "Pink": (0.95, 0.55, 0.75), "Yellow": (0.95, 0.85, 0.2), "Lilac": (0.65, 0.5, 0.85),
    "Orange": (0.95, 0.5, 0.1), "Cream": (0.95, 0.9, 0.8), "Teal": (0.1, 0.55, 0.5),
}

# One piece of headgear: (name, primitive, colour, position on the head bone, scale).
def helmet(colour):
    return [("Helmet", SPHERE, colour, (0.0, 0.16, 0.0), (0.25, 0.2, 0.26))]


def cap(colour):
    return [("Cap", CYLINDER, colour, (0.0, 0.21, 0.0), (0.22, 0.04, 0.22)),
            ("CapPeak", CUBE, colour, (0.0, 0.19, 0.12), (0.18, 0.015, 0.1))]


def top_hat(colour):
    return [("HatBrim", CYLINDER, colour, (0.0, 0.215, 0.0), (0.3, 0.01, 0.3)),
            ("HatCrown", CYLINDER, colour, (0.0, 0.3, 0.0), (0.19, 0.09, 0.19))]


def box_head(screen, frame, scale=1.0):
    s = scale
    return [("BoxHead", CUBE, frame, (0.0, 0.12 * s, 0.0), (0.34 * s, 0.27 * s, 0.26 * s)),
            ("Face", CUBE, screen, (0.0, 0.12 * s, 0.13 * s), (0.28 * s, 0.2 * s, 0.01))]


def camera_head(lens, body, scale=1.0):
    s = scale
    return [("CameraBody", CUBE, body, (0.0, 0.12 * s, 0.0), (0.26 * s, 0.24 * s, 0.3 * s)),
            ("Lens", CYLINDER, lens, (0.0, 0.12 * s, 0.18 * s), (0.14 * s, 0.05 * s, 0.14 * s))]


def speaker_head(cone, body, scale=1.0):
    s = scale
    return [("SpeakerBox", CUBE, body, (0.0, 0.13 * s, 0.0), (0.3 * s, 0.3 * s, 0.24 * s)),
            ("Cone", SPHERE, cone, (0.0, 0.13 * s, 0.12 * s), (0.2 * s, 0.2 * s, 0.04))]


def ears(colour):
    return [("LeftEar", CUBE, colour, (-0.05, 0.32, 0.0), (0.05, 0.22, 0.03)),
            ("RightEar", CUBE, colour, (0.05, 0.32, 0.0), (0.05, 0.22, 0.03))]


def jester(a, b):
    return [("LeftHorn", CUBE, a, (-0.1, 0.25, 0.0), (0.07, 0.16, 0.07)),
            ("RightHorn", CUBE, b, (0.1, 0.25, 0.0), (0.07, 0.16, 0.07))]


def headband(colour):
    return [("Headband", CYLINDER, colour, (0.0, 0.15, 0.0), (0.21, 0.02, 0.23))]


def mask(colour):
    return [("Mask", CUBE, colour, (0.0, 0.1, 0.11), (0.17, 0.2, 0.02))]


def clock_head(face, rim):
    return [("ClockRim", CYLINDER, rim, (0.0, 0.14, 0.0), (0.34, 0.12, 0.34)),
            ("ClockFace", CYLINDER, face, (0.0, 0.27, 0.0), (0.3, 0.01, 0.3))]


# Skin ID -> (name, palette {skin, shirt, trousers, shoes, hair}, headgear), in SkinID order.
KITS = [
    ("Dummy", dict(skin="DummyYellow", shirt="DummyYellow", trousers="DummyYellow", shoes="Black", hair="DummyYellow"), []),
    ("Player", dict(skin="Flesh", shirt="Navy", trousers="Charcoal", shoes="Brown", hair="Hair"), []),
    ("Juggernaut", dict(skin="Flesh", shirt="Gunmetal", trousers="Gunmetal", shoes="Black", hair="Black"), helmet("Gunmetal")),
    ("Soldier", dict(skin="Flesh", shirt="Olive", trousers="Olive", shoes="Black", hair="Hair"), helmet("Olive")),
    ("Driver", dict(skin="Flesh", shirt="White", trousers="Black", shoes="Black", hair="Hair"), cap("Black")),
    ("Fighter", dict(skin="DarkFlesh", shirt="Red", trousers="Black", shoes="White", hair="Black"), headband("Red")),
    ("ForestSoldier", dict(skin="Flesh", shirt="Forest", trousers="Forest", shoes="Brown", hair="Hair"), helmet("Forest")),
    ("SandJuggernaut", dict(skin="Flesh", shirt="Sand", trousers="Sand", shoes="Brown", hair="Hair"), helmet("Sand")),
    ("Meatbody", dict(skin="Meat", shirt="Meat", trousers="Meat", shoes="Meat", hair="Meat"), []),
    ("Zombie", dict(skin="ZombieGreen", shirt="Rags", trousers="Denim", shoes="Brown", hair="Black"), []),
    ("GoldenBoy", dict(skin="Gold", shirt="Gold", trousers="Gold", shoes="Gold", hair="Gold"), []),
    ("RichDummy", dict(skin="DummyYellow", shirt="Black", trousers="Black", shoes="Black", hair="DummyYellow"), top_hat("Black")),
    ("TVman", dict(skin="Flesh", shirt="Charcoal", trousers="Charcoal", shoes="Black", hair="Black"), box_head("Screen", "Grey")),
    ("CameraMan", dict(skin="Flesh", shirt="Charcoal", trousers="Charcoal", shoes="Black", hair="Black"), camera_head("Black", "Grey")),
    ("SpeakerMan", dict(skin="Flesh", shirt="Charcoal", trousers="Charcoal", shoes="Black", hair="Black"), speaker_head("Black", "Grey")),
    ("Guardian", dict(skin="Flesh", shirt="Police", trousers="Police", shoes="Black", hair="Hair"), cap("Police")),
    ("Jax", dict(skin="Purple", shirt="Purple", trousers="Yellow", shoes="White", hair="Purple"), ears("Purple")),
    ("Pomni", dict(skin="Cream", shirt="Red", trousers="Blue", shoes="Yellow", hair="Hair"), jester("Red", "Blue")),
    ("Gangle", dict(skin="White", shirt="Pink", trousers="Pink", shoes="White", hair="White"), mask("White")),
    ("GamgleFemale", dict(skin="Cream", shirt="Pink", trousers="Lilac", shoes="Pink", hair="Pink"), mask("Pink")),
    ("TitanCameraman", dict(skin="Flesh", shirt="Gunmetal", trousers="Gunmetal", shoes="Black", hair="Black"), camera_head("Red", "Gunmetal", 1.35)),
    ("TitanSpeakerMan", dict(skin="Flesh", shirt="Gunmetal", trousers="Gunmetal", shoes="Black", hair="Black"), speaker_head("Orange", "Gunmetal", 1.35)),
    ("TitanTVMan", dict(skin="Flesh", shirt="Red", trousers="Charcoal", shoes="Black", hair="Black"), box_head("Red", "Gunmetal", 1.35)),
    ("TimeTitan", dict(skin="Gold", shirt="Teal", trousers="Teal", shoes="Gold", hair="Gold"), clock_head("White", "Gold")),
    ("BonnieTheBunny", dict(skin="Lilac", shirt="Lilac", trousers="Lilac", shoes="Red", hair="Lilac"), ears("Lilac")),
]

# Which body material (body.MATERIALS) each palette slot recolours; eyes keep theirs.
SLOT_OF_BODY_MATERIAL = {"Skin": "skin", "Shirt": "shirt", "Trousers": "trousers", "Shoes": "shoes", "Hair": "hair"}
PAINT_OF_SLOT = {"skin": PAINT_SKIN, "shirt": PAINT_TEXTILE, "trousers": PAINT_TEXTILE, "shoes": PAINT_TEXTILE,
                 "hair": PAINT_SKIN}


def colour_address(colour):
    return SKIN_MATERIAL_FOLDER + colour


def material_assets():
    return {colour_address(name): material_asset(rgb + (1.0,)) for name, rgb in COLOURS.items()}
