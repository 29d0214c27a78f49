#!/usr/bin/env python3
"""Generates the helicopter of the catalogue from primitives.

- content/Entities/Helicopters/Helicopter.json: the helicopter entity (a cabin on skids with a
  tail boom, a main rotor and a tail rotor that hang on driven joints and can be torn off, the
  flight model: keyboard input, input controller, engine, flight controller and characteristics,
  the pilot's seat and the camera presets);
- content/Materials/Vehicles/Heli*.json, RotorBlur*.png: its paints, the rotor blades and the
  blur disc with its four textures from slow to fast;
- content/Sounds/Vehicles/HeliEngine.wav, RotorBreak.wav: the rotor's chop and its tearing off;
- content/StaticData/Entities/Helicopters/Helicopter.json: its catalogue record (the icon comes
  from tools/icons/render.py);
- content/Scenes/Helipad.json and content/StaticData/Locations/Helipad.json: a helipad with the
  helicopter on it, a tower as tall as the height that counts as a high flight, and the player's
  character beside it.

Run from anywhere: python3 tools/vehicles/helicopter.py [repository root]
"""
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from generate import CUBE, CYLINDER, LOCKED, Ids, ref, shape, tone, write_json, write_wav  # noqa: E402
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from pngfile import write_png  # noqa: E402

SPHERE = 0
FREE = 2
SLERP = 1
MAT = "Materials/Vehicles/"
SND = "Sounds/Vehicles/"
RECORD_ID = "f03a1ecbe7b35b06afd9949b870b0a65"

MASS = 1200
STEP = 0.02  # the physics step the rotor drives are tuned for
ROTOR_DPS = 720  # full-throttle spin of the main rotor, degrees per second
BLUR_DPS = 1000
MAIN_ROTOR_Y = 2.35
TAIL_Z = -6.1

PAINTS = {"HeliBody": [0.16, 0.36, 0.22, 1], "HeliTrim": [0.9, 0.9, 0.86, 1], "HeliSkid": [0.2, 0.2, 0.22, 1],
          "RotorBlade": [0.1, 0.1, 0.11, 1], "HelipadConcrete": [0.45, 0.46, 0.48, 1],
          "HelipadMark": [0.95, 0.85, 0.2, 1], "TowerRed": [0.75, 0.15, 0.12, 1], "TowerWhite": [0.92, 0.92, 0.92, 1]}
GLASS = {"HeliGlass": [0.25, 0.38, 0.45, 0.55]}
BLUR_TEXTURES = 4


def rotor_joint(joint_id, spring, spin_axis):
    """Holds the rotor in place and lets it turn freely about its spin axis alone, which is the
    joint's own axis (the joint's first angle has no gimbal limit, unlike its second); the slerp drive turns it toward the target
    the rotor sets one step ahead each step, and at the spin it asks as the target velocity. The
    drive leans on its damper, so the spin holds however the joint's rest pose was taken."""
    drive = {"positionSpring": spring, "positionDamper": spring * 5, "maximumForce": 1.0e9}
    return {"$type": "engine.ConfigurableJoint", "$id": joint_id, "connectedBody": ref(2), "anchor": [0, 0, 0],
            "axis": list(spin_axis), "secondaryAxis": [0, 0, 1], "xMotion": LOCKED, "yMotion": LOCKED, "zMotion": LOCKED,
            "angularXMotion": FREE, "angularYMotion": LOCKED, "angularZMotion": LOCKED, "slerpDrive": drive,
            "rotationDriveMode": SLERP, "breakForce": 25000, "breakTorque": 1.0e9, "enableCollision": False}


def rotor_body(mass):
    # Its weight is the airframe's to carry while it is on: the rotor falls only once loose.
    return {"$type": "engine.Rigidbody", "mass": mass, "useGravity": False, "drag": 0, "angularDrag": 0,
            "maxAngularVelocity": 100, "interpolation": 1, "sleepThreshold": 0}


def blade_pair(ids, prefix, length, chord, axis_rotation):
    """Two blades on pivots that pitch them; each blade reaches out from the hub along its pivot's x."""
    pivots = []
    for side, label in ((-1, "Left"), (1, "Right")):
        pid = ids(prefix + label)
        blade = shape("Blade", CUBE, (side * (length / 2 + 0.15), 0, 0), (length, 0.05, chord), "RotorBlade")
        pivots.append({"name": prefix + label, "$id": pid, "children": [blade]})
    return {"name": prefix + "Blades", "$id": ids(prefix + "Blades"), "rotation": list(axis_rotation), "children": pivots}


def main_rotor(ids):
    length, chord = 4.6, 0.32
    joint = ids("MainJoint")
    blades = blade_pair(ids, "Main", length, chord, (0, 0, 0))
    blur = {"name": "Blur", "$id": ids("MainBlur"), "active": False, "scale": [2 * length + 0.3, 0.01, 2 * length + 0.3],
            "components": [{"$type": "engine.MeshFilter", "primitive": CYLINDER},
                           {"$type": "engine.MeshRenderer", "materials": [MAT + "RotorBlur"]}]}
    return {"name": "MainRotor", "$id": ids("MainRotor"), "position": [0, MAIN_ROTOR_Y, 0], "components": [
        rotor_body(8),
        # The blades' sweep, which stays whatever the blades show: a rotor that strikes something
        # hard enough tears off.
        {"$type": "engine.BoxCollider", "size": [2 * length + 0.3, 0.08, 0.4], "material": "Materials/Physics/Metal"},
        rotor_joint(joint, 400, (0, 1, 0)),
        {"$type": "engine.AudioSource", "$id": ids("MainRotorSource"), "playOnAwake": False, "spatialBlend": 1.0},
        {"$type": "bonebox.Skyvex.HeliMainRotor", "$id": ids("MainRotorPart"),
         "LeftRotor": ref(ids("MainLeft")), "RightRotor": ref(ids("MainRight")), "MaxPitch": 12, "Joint": ref(joint),
         "Source": ref(ids("MainRotorSource")), "RotorDestroyClip": SND + "RotorBreak"},
        {"$type": "bonebox.Skyvex.HeliRotorBlur", "BlurGeo": ref(ids("MainBlur")), "MaxDPS": BLUR_DPS,
         "BlurMat": MAT + "RotorBlur", "Blades": [ref(ids("MainBlades"))],
         "BlurTextures": [MAT + f"RotorBlur{i}" for i in range(BLUR_TEXTURES)]}],
        "children": [shape("Hub", CYLINDER, (0, -0.12, 0), (0.36, 0.12, 0.36), "HeliSkid"),
                     shape("Mast", CYLINDER, (0, -0.3, 0), (0.14, 0.2, 0.14), "HeliSkid"), blades, blur]}


def tail_rotor(ids):
    length, chord = 0.62, 0.14
    joint = ids("TailJoint")
    # The blades reach up and down from the hub and turn about the rotor's right axis.
    blades = blade_pair(ids, "Tail", length, chord, (0, 0, 90))
    return {"name": "TailRotor", "$id": ids("TailRotor"), "position": [0.2, 1.55, TAIL_Z], "components": [
        rotor_body(2),
        {"$type": "engine.BoxCollider", "size": [0.06, 2 * length + 0.3, 0.2], "material": "Materials/Physics/Metal"},
        rotor_joint(joint, 30, (1, 0, 0)),
        {"$type": "engine.AudioSource", "$id": ids("TailRotorSource"), "playOnAwake": False, "spatialBlend": 1.0},
        {"$type": "bonebox.Skyvex.HeliTailRotor", "$id": ids("TailRotorPart"),
         "LeftRotor": ref(ids("TailLeft")), "RightRotor": ref(ids("TailRight")), "MaxPitch": 20, "Joint": ref(joint),
         "Source": ref(ids("TailRotorSource")), "RotorDestroyClip": SND + "RotorBreak"}],
        "children": [shape("Hub", CYLINDER, (0, 0, 0), (0.16, 0.06, 0.16), "HeliSkid", rotation=(0, 0, 90)), blades]}


def airframe(ids):
    parts = [
        shape("Cabin", SPHERE, (0, 1.3, 0.3), (1.9, 1.75, 3.4), "HeliBody", collider=ids("CabinCollider")),
        shape("Windscreen", SPHERE, (0, 1.45, 1.05), (1.7, 1.35, 2.1), "HeliGlass"),
        shape("Engine", CUBE, (0, 2.05, -0.4), (1.1, 0.45, 1.8), "HeliBody", collider=ids("EngineCollider")),
        shape("Boom", CYLINDER, (0, 1.5, -3.3), (0.38, 2.6, 0.38), "HeliBody", rotation=(90, 0, 0),
              collider=ids("BoomCollider")),
        shape("Fin", CUBE, (0, 2.0, TAIL_Z + 0.1), (0.08, 1.1, 0.7), "HeliBody"),
        shape("Stabiliser", CUBE, (0, 1.5, TAIL_Z + 0.6), (1.4, 0.06, 0.4), "HeliTrim"),
        shape("Stripe", CUBE, (0, 1.05, 0.2), (1.92, 0.12, 2.6), "HeliTrim"),
    ]
    for sx in (1, -1):
        parts.append(shape("Skid", CYLINDER, (sx * 0.95, 0.08, 0.3), (0.1, 1.6, 0.1), "HeliSkid", rotation=(90, 0, 0),
                           collider=ids(f"Skid{sx}Collider")))
        for z in (-0.4, 1.0):
            parts.append(shape("Strut", CUBE, (sx * 0.8, 0.35, z), (0.06, 0.55, 0.06), "HeliSkid", rotation=(0, 0, sx * 25)))
    return parts


def helicopter():
    ids = Ids()
    children = airframe(ids) + [main_rotor(ids), tail_rotor(ids)]
    seat_x, seat_z, floor = 0.42, 0.55, 0.7
    points = {"SeatParent": (seat_x, floor - 0.2, seat_z - 0.1), "BodyIK": (seat_x, floor + 0.5, seat_z - 0.1),
              "RightHandIK": (seat_x + 0.1, floor + 0.85, seat_z + 0.45), "LeftHandIK": (seat_x - 0.25, floor + 0.75, seat_z + 0.2),
              "RightFootIK": (seat_x + 0.12, floor + 0.1, seat_z + 0.95), "LeftFootIK": (seat_x - 0.12, floor + 0.1, seat_z + 0.95),
              "LeftHandBendIK": (seat_x - 0.45, floor + 0.7, seat_z), "RightHandBendIK": (seat_x + 0.45, floor + 0.7, seat_z),
              "ExitPoint": (2.0, 0.1, seat_z), "CameraRoot": (0, 1.6, 0), "KnockOutDirection": (seat_x, floor + 0.9, seat_z)}
    for label, p in points.items():
        children.append({"name": label, "$id": ids(label), "position": list(p)})
    children.append(shape("Stick", CYLINDER, (seat_x + 0.1, floor + 0.55, seat_z + 0.45), (0.04, 0.3, 0.04), "HeliSkid"))

    driver_data = {k: ref(ids(k)) for k in ("BodyIK", "RightHandIK", "LeftHandIK", "RightFootIK", "LeftFootIK",
                                             "LeftHandBendIK", "RightHandBendIK", "KnockOutDirection")}
    driver_data["Parent"] = ref(ids("SeatParent"))
    camera_root = ref(ids("CameraRoot"))
    heli = {"$type": "bonebox.Helicopter", "Rigidbody": ref(2), "_driverOutPosition": ref(ids("ExitPoint")),
            "DriverData": driver_data, "MainRotorController": ref(ids("MainRotorPart")),
            "SubRotorController": ref(ids("TailRotorPart")), "HelicopterSound": ref(ids("EngineSource")),
            "HeliInput": ref(3), "HelicopterController": ref(6),
            "FPPSetup": {"ObserveMode": 0, "Root": camera_root, "Offset": [seat_x, floor + 1.05 - 1.6, seat_z + 0.45],
                         "FolowTargetRotation": True},
            "TPPSetup": {"ObserveMode": 1, "Root": camera_root, "Offset": [0, 2.5, -13]},
            "TargetAimRoot": camera_root, "TargetRoot": ref(1), "Detectable": True, "TargetTags": [4]}
    renderers = []
    components = [
        {"$type": "engine.Rigidbody", "$id": 2, "mass": MASS, "angularDrag": 3, "interpolation": 1, "sleepThreshold": 0},
        {"$type": "bonebox.Skyvex.Weight", "weightInLbs": round(MASS / 0.454)},
        # The air holds it back more the faster it flies: about 11 m/s at full climb or full stick.
        {"$type": "bonebox.Skyvex.Drag", "DragFactor": 0.05},
        {"$type": "bonebox.Skyvex.KeyboardHeliInput", "$id": 3},
        {"$type": "bonebox.Skyvex.InputController", "$id": 4, "Input": 0},
        {"$type": "bonebox.Skyvex.HeliEngine", "$id": 5, "MaxHP": 420, "MaxRPM": 2700, "PowerDelay": 2},
        {"$type": "bonebox.Skyvex.HeliController", "$id": 6},
        # Full lift climbs at 0.6 g and full lower sinks at 0.6 g; a full stick banks or pitches
        # about 20 degrees against the levelling, and the compensation makes up the lift a tilt loses.
        {"$type": "bonebox.Skyvex.HelicopterCharacteristics", "$id": 7, "MaxLiftForce": 0.6, "TailForce": 1.6,
         "CyclicForce": 1.0, "CyclicForceMultiplier": 7000, "AutoLevelForce": 3, "Compensation": 0.06},
        {"$type": "bonebox.Skyvex.HeliRotorController", "rotationSpeed": ROTOR_DPS},
        {"$type": "engine.AudioSource", "$id": ids("EngineSource"), "clip": SND + "HeliEngine", "loop": True,
         "playOnAwake": True, "spatialBlend": 1.0, "volume": 0.6, "pitch": 0},
        {"$type": "bonebox.CollidersContainer", "$id": 8, "_transformToFindColliders": ref(1)},
        {"$type": "bonebox.MeshRenderersContainer", "$id": 9, "_renderersRoot": ref(1), "_renderers": renderers},
        {"$type": "bonebox.InteractableObject", "Root": ref(1), "Rigidbody": ref(2), "CollidersContainers": [ref(8)],
         "MeshRenderersContainers": [ref(9)], "Rigidbodies": [ref(2)], "Interactives": [heli]},
        {"$type": "bonebox.ThudraObjectRigidbody", "material": "Effects/Materials/Metal"},
        {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": ref(9)},
    ]
    # The outline and highlight cover the airframe's painted parts.
    for node in children:
        for component in node.get("components", []):
            if component["$type"] == "engine.MeshRenderer" and MAT + "HeliBody" in component.get("materials", []):
                component["$id"] = ids(node["name"] + "Renderer" + str(len(renderers)))
                renderers.append(ref(component["$id"]))
    return {"name": "Helicopter", "$id": 1, "layer": 0, "components": components, "children": children}


def box(name, position, size, material, primitive=CUBE, collider=True):
    components = [{"$type": "engine.MeshFilter", "primitive": primitive}, {"$type": "engine.MeshRenderer", "materials": [material]}]
    if collider:
        components += [{"$type": "engine.BoxCollider"}, {"$type": "bonebox.ThudraObjectSingleMaterial",
                                                         "material": "Effects/Materials/Concrete"}]
    return {"name": name, "position": list(position), "scale": list(size), "components": components}


def helipad_scene():
    """A field with a pad in the middle, the helicopter on it and the player's character beside it;
    a 100 m tower stands 40 m off, its top at the height that counts as a high flight."""
    tower = [box(f"Tower{i}", (40, 5 + 10 * i, 30), (2.5, 10, 2.5), MAT + ("TowerRed" if i % 2 == 0 else "TowerWhite"))
             for i in range(10)]
    marks = [box("MarkLeft", (-1.2, 0.03, 0), (0.5, 0.02, 4), MAT + "HelipadMark", collider=False),
             box("MarkRight", (1.2, 0.03, 0), (0.5, 0.02, 4), MAT + "HelipadMark", collider=False),
             box("MarkBar", (0, 0.03, 0), (1.9, 0.02, 0.5), MAT + "HelipadMark", collider=False)]
    return {"scene": "Helipad", "objects": [
        {"name": "Main Camera", "$id": 2, "tag": "MainCamera", "position": [0, 4, -14], "rotation": [12, 0, 0],
         "components": [{"$type": "engine.Camera", "fieldOfView": 60, "farClipPlane": 1500, "clearColor": [0.55, 0.72, 0.9, 1]},
                        {"$type": "engine.AudioListener"}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"$type": "engine.Light", "type": 0, "intensity": 1.1, "shadows": 1}]},
        {"name": "Ground", "tag": "ground", "scale": [60, 1, 60], "components": [
            {"$type": "engine.MeshFilter", "primitive": 4}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Ground"]},
            {"$type": "engine.BoxCollider", "center": [0, -0.05, 0], "size": [10, 0.1, 10]},
            {"$type": "bonebox.ThudraObjectSingleMaterial", "material": "Effects/Materials/Concrete"}]},
        box("Pad", (0, 0.01, 0), (14, 0.02, 14), MAT + "HelipadConcrete", primitive=CYLINDER, collider=False),
        *marks, *tower,
        # NPCs spawned here plan their chase on a navmesh built from the static colliders.
        {"name": "Navigation", "components": [{"$type": "engine.NavMeshSurface", "settings": {"agentRadius": 0.5, "agentHeight": 1.8, "cellSize": 1.0}}]},
        {"name": "SpawnPoint", "tag": "SpawnPoint", "$id": 900, "position": [3.5, 0.2, -2.5], "rotation": [0, -60, 0]},
        {"name": "Entities", "$id": 901},
        {"name": "LocationInstallers", "components": [
            {"$type": "bonebox.SceneRootsProvider", "$id": 902, "PlayerSpawnPoint": ref(900), "EntitiesRoot": ref(901)},
            {"$type": "bonebox.FactoriesInstaller"}, {"$type": "bonebox.EffectsFactoryInstaller"},
            {"$type": "bonebox.LocationDataInstaller"}, {"$type": "bonebox.SceneRootsInstaller", "_sceneRootsProvider": ref(902)},
            {"$type": "bonebox.PlayerInstaller", "_spawnPoint": ref(900), "_prop": False}]},
        {"name": "Helipad", "components": [{"$type": "bonebox.PropLayout", "placements": [
            {"id": RECORD_ID, "position": [0, 0.05, 0], "rotation": [0, 0, 0], "name": "Helicopter", "tieTo": -1}]}]}]}


def sounds():
    rng = random.Random(41)
    lp = [0.0]

    def noise(smooth):
        lp[0] += (rng.uniform(-1, 1) - lp[0]) * smooth
        return lp[0]

    def chop(t, i):
        # Blade slaps at 12 a second over a turbine whine and a low rumble.
        slap = math.exp(-((t * 12) % 1.0) * 9)
        return noise(0.35) * slap * 0.9 + math.sin(2 * math.pi * 42 * t) * 0.35 + math.sin(2 * math.pi * 1150 * t) * 0.05

    def tear(t, i):
        return noise(0.6) * math.exp(-t * 5) + math.sin(2 * math.pi * (260 - 120 * t) * t) * math.exp(-t * 4) * 0.6

    return {"HeliEngine": tone(1.0, chop), "RotorBreak": tone(1.2, tear)}


def blur_texture(level, size=64):
    """A disc of blade streaks: faint and narrow when slow, an even haze when fast."""
    streaks, width = 2, 0.12 + 0.28 * level / (BLUR_TEXTURES - 1)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            r = math.hypot(u, v)
            if r > 1 or r < 0.08:
                row.append((0, 0, 0, 0))
                continue
            a = (math.atan2(v, u) / math.pi * streaks) % 1.0
            streak = max(0.0, 1 - min(a, 1 - a) / width)
            alpha = (0.25 + 0.35 * streak) * (0.5 + 0.5 * level / (BLUR_TEXTURES - 1)) * min(1.0, (1 - r) * 12)
            row.append((255, 255, 255, max(0, min(255, int(alpha * 255)))))
        rows.append(row)
    return size, rows


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    content = root / "content"
    for folder in ("Entities/Helicopters", "Materials/Vehicles", "Sounds/Vehicles", "StaticData/Entities/Helicopters",
                   "StaticData/Locations"):
        (content / folder).mkdir(parents=True, exist_ok=True)
    for name, colour in PAINTS.items():
        write_json(content / "Materials/Vehicles" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "colors": [{"name": "_Color", "value": colour}]})
    for name, colour in GLASS.items():
        write_json(content / "Materials/Vehicles" / f"{name}.json",
                   {"$type": "engine.Material", "shader": "lit", "transparent": True, "colors": [{"name": "_Color", "value": colour}]})
    write_json(content / "Materials/Vehicles/RotorBlur.json",
               {"$type": "engine.Material", "shader": "lit", "transparent": True,
                "colors": [{"name": "_Color", "value": [0.12, 0.12, 0.13, 0.8]}]})
    for level in range(BLUR_TEXTURES):
        write_png(content / "Materials/Vehicles" / f"RotorBlur{level}.png", *blur_texture(level))
    for name, samples in sounds().items():
        write_wav(content / "Sounds/Vehicles" / f"{name}.wav", samples)
    write_json(content / "Entities/Helicopters/Helicopter.json", helicopter())
    write_json(content / "StaticData/Entities/Helicopters/Helicopter.json",
               {"$type": "bonebox.ResourceEntity", "ID": RECORD_ID, "_entityStatus": 0,
                "_interactableObjectReference": "Entities/Helicopters/Helicopter", "_entityType": 8, "_name": "Helicopter",
                "_uiIcon": "Icons/Entities/Helicopter", "Vehicle": True, "_entityPossibilities": [5]})
    write_json(content / "Scenes/Helipad.json", helipad_scene())
    write_json(content / "StaticData/Locations/Helipad.json",
               {"$type": "bonebox.LocationEntity", "ID": "4c1f0d2a9b7e4e6f8a3d5b2c1e0f9a87", "LocationType": 1,
                "LocationState": 0, "SceneAssetReference": "Scenes/Helipad", "SceneName": "Helipad",
                "Desctiption": "A helicopter on its pad: get in with F and fly", "Icon": "Icons/Entities/Helicopter"})


if __name__ == "__main__":
    main()
