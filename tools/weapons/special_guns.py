"""The special guns of the catalogue and the older guns of the armoury, built from primitives.

Called by generate.py; writes, under content/:
- Entities/Weapons/<Name>.json for Railgun, BalloonGun, Plunger, CircularSaw, WeldGun and
  BlankCarbine, and Entities/Weapons/Older/<Name>.json for OldRifle and OldLauncher (with the
  launcher's Bolt projectile);
- Sounds/Weapons/<Name>*.wav, their shots, pops, motor and clicks;
- Materials/Tools/RailBeam.json, the railgun's beam;
- StaticData/Entities/Weapons/<Name>.json, the catalogue records of the six catalogue guns.
"""
import math
import random

from generate import CUBE, CYLINDER, SPHERE, RATE, colliders, gunshot, record_id, visual, write_json, write_wav

# The balloon gun's record was catalogued (hidden) before the gun existed; it keeps its ID.
BALLOON_GUN_ID = "c25d6df343afad770fc93e4a78fa7680"

GRAB = {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2}, "RightHandHandle": {"$ref": 30},
        "LeftHandHandle": {"$ref": 31}, "PhysicalRoot": {"$ref": 10}, "VisualRoot": {"$ref": 20},
        "GrabbableParameters": "Entities/Props/Grab/OneHand",
        "Reactors": [{"$type": "bonebox.GrabbableAudioPlayer", "_audioSource": {"$ref": 41},
                      "_grabAudioClip": "Sounds/Effects/Grab", "_ungrabAudioClip": "Sounds/Effects/Release"}]}


def muzzle_flash(sound):
    return {"$type": "bonebox.PlayMuzzleFlashAfterShot", "_muzzleEffect": "Effects/Templates/MetalParticles",
            "_muzzleAudioSource": "Effects/Templates/AudioSource", "_muzzleClip": f"Sounds/Weapons/{sound}"}


def body(name, parts, interactives, mass, material, muzzle_z=None, extra_components=(), extra_children=(), actions=None,
         handle_z=0.0, colliders_override=None):
    """The weapon entity every gun here shares: body, colliders, look, grab handles, sources,
    outline; `interactives` in list order (a component interactive by {"$ref": id})."""
    vis, renderers = visual(parts, 200)
    phys, refs = colliders_override if colliders_override else colliders(parts, 100)
    entity = {"$type": "bonebox.InteractableObject", "$id": 6, "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
              "CollidersContainers": [{"$ref": 3}], "MeshRenderersContainers": [{"$ref": 4}], "Rigidbodies": [{"$ref": 2}],
              "Interactives": list(interactives) + [GRAB]}
    if actions:
        entity["InteractiveActions"] = actions
    children = [{"name": "Physical", "$id": 10, "children": phys}, {"name": "Visual", "$id": 20, "children": vis},
                {"name": "RightHandHandle", "$id": 30, "position": [0, 0, handle_z]},
                {"name": "LeftHandHandle", "$id": 31, "position": [0, 0, handle_z + 0.25]}]
    if muzzle_z is not None:
        children.append({"name": "Muzzle", "$id": 50, "position": [0, 0.03, muzzle_z]})
    return {
        "name": name, "$id": 1, "layer": 0,
        "components": [
            {"$type": "engine.Rigidbody", "$id": 2, "mass": mass, "drag": 0.0, "angularDrag": 0.05, "interpolation": 1},
            {"$type": "bonebox.CollidersContainer", "$id": 3, "_transformToFindColliders": {"$ref": 10}, "_collidersInContainer": refs},
            {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": renderers},
            entity,
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": 5, "material": f"Effects/Materials/{material}"},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": 5}},
            {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0, "volume": 1.0},
            {"$type": "engine.AudioSource", "$id": 41, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
            {"$type": "bonebox.OutlineHighlighter", "_meshRenderersContainer": {"$ref": 4}},
        ] + list(extra_components),
        "children": children + list(extra_children),
    }


def beam(name, eid, x, z):
    """A railgun beam: a two-point line from this emitter, shown by its own short fade."""
    return {"name": name, "position": [x, 0.03, z], "components": [
        {"$type": "engine.LineRenderer", "$id": eid + 1, "enabled": False, "material": "Materials/Tools/RailBeam",
         "startWidth": 0.06, "endWidth": 0.06, "startColor": [0.55, 0.9, 1.0, 1], "endColor": [0.8, 0.95, 1.0, 1]},
        {"$type": "bonebox.RailgunRay", "$id": eid, "Ray": {"$ref": eid + 1}, "_duration": 0.3, "_width": 0.06}]}


def railgun(presets):
    presets["RailgunDamage"] = {"$type": "bonebox.DamageParameters", "_damageCount": 70, "_damageType": 6}
    presets["RailgunForce"] = {"$type": "bonebox.ForceParameters", "_force": 45, "_forceMode": 1}
    parts = [(CUBE, (0, 0, -0.1), (0.07, 0.1, 0.35), "Tools/GunGrey"), (CUBE, (0.035, 0.03, 0.25), (0.015, 0.03, 0.45), "Metal"),
             (CUBE, (-0.035, 0.03, 0.25), (0.015, 0.03, 0.45), "Metal"), (CYLINDER, (0, 0.03, 0.1), (0.05, 0.03, 0.05), "Tools/Electro", 90),
             (CUBE, (0, -0.08, -0.05), (0.035, 0.12, 0.05), "Tools/Black")]
    gun = {"$type": "bonebox.Railgun", "ShotPosition": {"$ref": 50}, "_rayLayerMask": -5, "_rays": [{"$ref": 60}, {"$ref": 62}],
           "AimableParameters": {"CrosshairType": 0}, "FirearmParameters": {"Firerate": 60, "ShotDistance": 100, "ShotingType": 0},
           "UIShotButtonViewType": 1,
           "Reactors": [{"$type": "bonebox.ApplyForceAfterShot", "_hitForce": "Entities/Weapons/Presets/RailgunForce", "_applyForceMask": -1},
                        {"$type": "bonebox.DealDamageAfterShot", "_damageParameters": "Entities/Weapons/Presets/RailgunDamage"},
                        {"$type": "bonebox.RelaxAfterShot", "_unpin": 20000, "_force": 45, "_knockOut": True},
                        {"$type": "bonebox.PlayHitEffectAfterShot", "_shotObject": {"$ref": 50}, "_bulletTag": {"value": 6}},
                        muzzle_flash("Railgun")]}
    template = body("Railgun", parts, [gun], 4, "Metal", muzzle_z=0.56)
    # The emitters ride on the look, which a holding hand carries, so the beams leave the rails.
    template["children"][1]["children"] += [beam("BeamLeft", 60, 0.035, 0.47), beam("BeamRight", 62, -0.035, 0.47)]
    return template


def balloon_gun(presets):
    parts = [(CUBE, (0, 0, -0.05), (0.06, 0.09, 0.25), "Props/Orange"), (SPHERE, (0, 0.1, -0.05), (0.12, 0.12, 0.12), "Props/BalloonPink"),
             (CYLINDER, (0, 0.0, 0.14), (0.04, 0.07, 0.04), "Props/White", 90), (CUBE, (0, -0.08, -0.08), (0.035, 0.12, 0.05), "Tools/Black")]
    gun = {"$type": "bonebox.BaloonGun", "ShotPosition": {"$ref": 50}, "_rayLayerMask": -5,
           "AimableParameters": {"CrosshairType": 0}, "FirearmParameters": {"Firerate": 120, "ShotDistance": 40, "ShotingType": 0},
           "_balloon": "Entities/Props/Balloon", "UIShotButtonViewType": 4, "Reactors": [muzzle_flash("BalloonGun")]}
    # Every balloon it ties counts for the festive-mood task.
    counter = {"$type": "bonebox.BalloonAttachTaskCounter", "_interactable": {"$ref": 6}}
    return body("BalloonGun", parts, [gun], 1.5, "Rubber", muzzle_z=0.27, extra_components=[counter])


def plunger(presets):
    # The stick along z, the rubber cup at its front end; the cup is the only sticky part.
    parts = [(CYLINDER, (0, 0, -0.05), (0.03, 0.28, 0.03), "Props/DarkWood", 90), (SPHERE, (0, 0, 0.26), (0.13, 0.13, 0.09), "Red")]
    phys = [{"name": "Stick", "position": [0, 0, -0.05], "rotation": [90, 0, 0], "components": [
                {"$type": "engine.BoxCollider", "$id": 100, "size": [0.03, 0.56, 0.03], "material": "Materials/Physics/Wood"}]},
            {"name": "Cup", "position": [0, 0, 0.27], "components": [
                {"$type": "engine.SphereCollider", "$id": 101, "radius": 0.065, "material": "Materials/Physics/Rubber"}]}]
    stick = {"$type": "bonebox.Plunger", "_collisionObserver": {"$ref": 7}, "_connectParameters": "Physics/Joints/Weld",
             "_selfRigidbody": {"$ref": 2}, "_allowedColliders": {"$ref": 8}, "_source": {"$ref": 40},
             "_connectClip": "Sounds/Weapons/PlungerConnect", "_disconnectClip": "Sounds/Weapons/PlungerDisconnect"}
    return body("Plunger", parts, [stick], 0.8, "Rubber", handle_z=-0.25,
                colliders_override=(phys, [{"$ref": 100}, {"$ref": 101}]),
                extra_components=[{"$type": "bonebox.CollisionObserver", "$id": 7, "collidingLayerMask": -1, "_useCooldown": True, "_cooldown": 0.1},
                                  {"$type": "bonebox.CollidersContainer", "$id": 8, "_collidersInContainer": [{"$ref": 100}, {"$ref": 101}]}])


def circular_saw(presets):
    presets["CircularSawDamage"] = {"$type": "bonebox.DamageParameters", "_damageCount": 35, "_damageType": 3}
    presets["CircularSawForce"] = {"$type": "bonebox.ForceParameters", "_force": 8, "_forceMode": 1}
    base = "Entities/Weapons/Presets/CircularSaw"
    parts = [(CUBE, (0, 0.02, -0.05), (0.08, 0.14, 0.3), "Props/Hazard"), (CUBE, (0, -0.09, -0.12), (0.04, 0.12, 0.05), "Tools/Black")]
    vis_blade = {"name": "Blade", "position": [0.06, 0.02, 0.18], "components": [
        {"$type": "bonebox.SimpleRotator", "$id": 81, "_fullRotateTime": 0.12}], "children": [
        {"name": "Disc", "rotation": [0, 0, 90], "scale": [0.3, 0.01, 0.3], "components": [
            {"$type": "engine.MeshFilter", "primitive": CYLINDER}, {"$type": "engine.MeshRenderer", "$id": 210, "materials": ["Materials/Props/Blade"]}]},
        {"name": "Tooth", "position": [0, 0.13, 0], "scale": [0.012, 0.05, 0.05], "components": [
            {"$type": "engine.MeshFilter", "primitive": CUBE}, {"$type": "engine.MeshRenderer", "$id": 211, "materials": ["Materials/Red"]}]}]}
    phys, refs = colliders(parts, 100)
    phys.append({"name": "BladeEdge", "position": [0.06, 0.02, 0.18], "components": [
        {"$type": "engine.BoxCollider", "$id": 110, "size": [0.02, 0.3, 0.3], "material": "Materials/Physics/Metal"}]})
    refs.append({"$ref": 110})
    saw = {"$type": "bonebox.CircularSaw", "$id": 9, "_rigidbody": {"$ref": 2}, "_hitColliders": {"$ref": 8},
           "_collisionObserver": {"$ref": 7}, "_rotator": {"$ref": 81}, "_source": {"$ref": 42},
           "Reactors": [{"$type": "bonebox.weapons.ApplyForce", "_forceParameters": base + "Force"},
                        {"$type": "bonebox.weapons.DealDamage", "_damageParameters": base + "Damage"},
                        {"$type": "bonebox.weapons.PlayEffect", "_effectSender": {"$ref": 1}, "_thudraTagMask": {"value": 7}},
                        {"$type": "bonebox.weapons.Detach", "_detachType": 1}]}
    template = body("CircularSaw", parts, [{"$ref": 9}], 3, "Metal", handle_z=-0.15, colliders_override=(phys, refs),
                    actions=[{"$type": "bonebox.ToggleAction", "_toggle": {"$ref": 9}}],
                    extra_components=[saw, {"$type": "bonebox.CollisionObserver", "$id": 7, "collidingLayerMask": -1, "_useCooldown": False},
                                      {"$type": "bonebox.CollidersContainer", "$id": 8, "_collidersInContainer": [{"$ref": 110}]},
                                      {"$type": "engine.AudioSource", "$id": 42, "playOnAwake": False, "loop": True,
                                       "spatialBlend": 1.0, "volume": 0.7, "clip": "Sounds/Weapons/CircularSaw"}])
    template["children"][1]["children"].append(vis_blade)
    template["components"][2]["_renderers"] += [{"$ref": 210}, {"$ref": 211}]
    return template


def weld_gun(presets):
    parts = [(CUBE, (0, 0, -0.05), (0.07, 0.1, 0.3), "Tools/TaserYellow"), (CYLINDER, (0, 0.03, 0.15), (0.03, 0.08, 0.03), "Metal", 90),
             (SPHERE, (0, 0.03, 0.24), (0.045, 0.045, 0.045), "Tools/Electro"), (CUBE, (0, -0.08, -0.08), (0.035, 0.12, 0.05), "Tools/Black")]
    gun = {"$type": "bonebox.WeldGun", "_connectRenderer": {"$ref": 71}, "_currentConnectType": 0,
           "_ropeConnectParameters": "StaticData/PhysicalConnections/Rope", "ShotPosition": {"$ref": 50},
           "RayStart": {"$ref": 74}, "RayNear": {"$ref": 75}, "RayMiddle": {"$ref": 76}, "RayEnd": {"$ref": 77},
           "Ray": {"$ref": 73}, "_rayLayerMask": -5, "_shotParticle": {"$ref": 79},
           "AimableParameters": {"CrosshairType": 0}, "FirearmParameters": {"Firerate": 60, "ShotDistance": 30, "ShotingType": 0},
           "_gunSource": {"$ref": 40}, "_catchClip": "Sounds/Weapons/WeldCatch", "_stopClip": "Sounds/Weapons/WeldStop",
           "UIShotButtonViewType": 3}
    link = {"name": "Link", "components": [{"$type": "engine.LineRenderer", "$id": 71, "enabled": False,
                                            "material": "Sandbox/Materials/RopeLine", "startWidth": 0.02, "endWidth": 0.02}]}
    ray = {"name": "Beam", "components": [
        {"$type": "engine.LineRenderer", "$id": 72, "enabled": False, "material": "Materials/Tools/Electro",
         "startWidth": 0.03, "endWidth": 0.015},
        {"$type": "bonebox.BezierLine", "$id": 73, "_lineRenderer": {"$ref": 72}, "SEGMENT_COUNT": 16,
         "_controlPoints": [{"$ref": 74}, {"$ref": 75}, {"$ref": 76}, {"$ref": 77}]}],
        "children": [{"name": f"Point{i}", "$id": 74 + i} for i in range(4)]}
    spark = {"name": "Spark", "active": False, "position": [0, 0.03, 0.28], "components": [
        {"$type": "engine.ParticleSystem", "$id": 79, "loop": True, "playOnAwake": True, "duration": 1, "startLifetime": 0.25,
         "startSpeed": 1.5, "startSize": 0.02, "startColor": [0.6, 0.85, 1.0, 1], "gravityModifier": 0.3, "simulationSpace": 1,
         "maxParticles": 32, "rateOverTime": 40, "shape": 1, "radius": 0.02, "angle": 40,
         "material": "Effects/ParticleMaterials/Spark"}]}
    return body("WeldGun", parts, [gun], 2, "Metal", muzzle_z=0.3, extra_children=[link, ray, spark])


def blank_carbine(presets):
    # The component firearm on its own: a flash and a bang at the muzzle, and no bullet.
    parts = [(CUBE, (0, 0.03, 0.1), (0.05, 0.08, 0.4), "Tools/GunGrey"), (CUBE, (0, 0.01, -0.2), (0.05, 0.1, 0.22), "Props/DarkWood"),
             (CUBE, (0, -0.07, 0.02), (0.04, 0.13, 0.05), "Tools/Black"), (CYLINDER, (0, 0.03, 0.38), (0.02, 0.08, 0.02), "Metal", 90)]
    rifle = {"$type": "bonebox.Rifle", "$id": 9, "_shotLayerMask": -5, "ShotPosition": {"$ref": 50},
             "FirearmParameters": {"Firerate": 450, "ShotDistance": 100, "ShotingType": 2},
             "_playMuzzleFlashAfterShot": {k: v for k, v in muzzle_flash("BlankCarbine").items() if k != "$type"},
             "UIShotButtonViewType": 0, "AimableParameters": {"CrosshairType": 0}}
    return body("BlankCarbine", parts, [{"$ref": 9}], 2.2, "Metal", muzzle_z=0.54, extra_components=[rifle])


def older_guns(presets):
    """The older gun family on the armoury's firing stand: a ray rifle that hits along the view
    and a launcher of bolts; neither is grabbable (nothing holds them in hand)."""
    presets["OldRifleDamage"] = {"$type": "bonebox.DamageParameters", "_damageCount": 25, "_damageType": 6}
    presets["OldRifleForce"] = {"$type": "bonebox.ForceParameters", "_force": 12, "_forceMode": 1}
    presets["OldRifleRagdollForce"] = {"$type": "bonebox.ForceParameters", "_force": 30, "_forceMode": 1}
    presets["OldLauncherForce"] = {"$type": "bonebox.ForceParameters", "_force": 25, "_forceMode": 2}
    base = "Entities/Weapons/Presets/"

    def stand_gun(name, parts, component):
        vis, renderers = visual(parts, 200)
        return {"name": name, "$id": 1, "layer": 0, "components": [
                    {"$type": "engine.BoxCollider", "size": [0.08, 0.12, 0.7], "center": [0, 0.02, 0.1]},
                    component,
                    {"$type": "engine.AudioSource", "$id": 40, "playOnAwake": False, "spatialBlend": 1.0}],
                "children": [{"name": "Visual", "$id": 20, "children": vis},
                             {"name": "Muzzle", "$id": 50, "position": [0, 0.03, 0.55]}]}

    rifle = stand_gun("OldRifle", [(CUBE, (0, 0.03, 0.12), (0.05, 0.08, 0.5), "Props/DarkWood"), (CYLINDER, (0, 0.05, 0.3), (0.018, 0.25, 0.018), "Metal", 90)],
                      {"$type": "bonebox.older.RaycastFirearm", "_projectilePosition": {"$ref": 50}, "_handlingType": 3,
                       "_recoilType": 0, "_crosshairType": 0, "_firingType": 2, "_fireRate": 300,
                       "_hitDamageParameters": base + "OldRifleDamage", "_hitPhysicalObjectForceParameters": base + "OldRifleForce",
                       "_hitRagdollObjectForceParameters": base + "OldRifleRagdollForce", "_detachCount": 1,
                       "_bulletTag": {"value": 6}, "_hitForce": 1, "_raycastRadius": 0.01})
    launcher = stand_gun("OldLauncher", [(CYLINDER, (0, 0.03, 0.15), (0.07, 0.3, 0.07), "Tools/GunGrey", 90), (CUBE, (0, -0.06, -0.05), (0.05, 0.1, 0.2), "Tools/Black")],
                         {"$type": "bonebox.older.ProjectileFirearm", "_projectilePosition": {"$ref": 50}, "_handlingType": 3,
                          "_recoilType": 2, "_firingType": 0, "_fireRate": 60, "_projectile": "Entities/Weapons/Older/Bolt",
                          "_projectileForce": base + "OldLauncherForce", "_layerMask": -5})
    bolt = {"name": "Bolt", "$id": 1, "components": [
        {"$type": "engine.Rigidbody", "$id": 2, "mass": 0.4, "useGravity": True, "collisionDetectionMode": 1},
        {"$type": "engine.SphereCollider", "radius": 0.05, "material": "Materials/Physics/Metal"},
        {"$type": "bonebox.CollisionObserver", "$id": 3, "collidingLayerMask": -1},
        {"$type": "bonebox.HitForceCollisionApplyer", "_forceParameters": base + "OldRifleForce", "_collisionObserver": {"$ref": 3}},
        {"$type": "bonebox.DestroySelfWhenCollided", "_collisionObserver": {"$ref": 3}, "_destroyAfterType": 3,
         "_timeToDestroyAfterCollided": 2}],
        "children": [{"name": "Look", "scale": [0.1, 0.1, 0.1], "components": [
            {"$type": "engine.MeshFilter", "primitive": SPHERE}, {"$type": "engine.MeshRenderer", "materials": ["Materials/Tools/Electro"]}]}]}
    return {"OldRifle": rifle, "OldLauncher": launcher, "Bolt": bolt}


def tone(length, start_hz, end_hz, noise, decay, seed):
    rng = random.Random(seed)
    n = int(RATE * length)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (start_hz + (end_hz - start_hz) * t) / RATE
        env = math.exp(-t * decay) * min(1.0, i / 60)
        out.append((math.sin(phase) * (1 - noise) + rng.uniform(-1, 1) * noise) * env)
    return out


def motor(length, hz, seed):
    # A whine with a buzz, seamless at its ends so it loops.
    rng = random.Random(seed)
    n = int(RATE * length)
    cycles = round(hz * length)
    return [math.sin(2 * math.pi * cycles * i / n) * 0.5 + math.sin(2 * math.pi * 3 * cycles * i / n) * 0.25 +
            rng.uniform(-1, 1) * 0.15 for i in range(n)]


SOUNDS = {
    "Railgun": lambda: tone(0.6, 2400, 300, 0.25, 5, "Railgun"),
    "BalloonGun": lambda: tone(0.25, 500, 900, 0.5, 9, "BalloonGun"),
    "PlungerConnect": lambda: tone(0.2, 180, 90, 0.3, 12, "PlungerConnect"),
    "PlungerDisconnect": lambda: tone(0.15, 300, 900, 0.4, 14, "PlungerDisconnect"),
    "CircularSaw": lambda: motor(0.5, 220, "CircularSaw"),
    "WeldCatch": lambda: tone(0.2, 1200, 1600, 0.35, 8, "WeldCatch"),
    "WeldStop": lambda: tone(0.2, 1400, 500, 0.35, 8, "WeldStop"),
    "BlankCarbine": lambda: gunshot(random.Random("BlankCarbine"), 0.28, 120, 0.9),
}

RECORDS = {
    # name: display name, entity type (Firearm 2, Melee 3, Tool 7), possibilities
    "Railgun": ("Railgun", 2, []),
    "BalloonGun": ("Balloon Gun", 7, []),
    "Plunger": ("Plunger", 3, []),
    "CircularSaw": ("Circular Saw", 3, [3]),
    "WeldGun": ("Weld Gun", 7, []),
    "BlankCarbine": ("Blank Carbine", 2, [1]),
}

RAIL_BEAM = {"$type": "engine.Material", "shader": "unlit", "transparent": True,
             "colors": [{"name": "_Color", "value": [0.55, 0.9, 1.0, 0.8]}]}


def write_all(root, presets):
    entities = root / "content" / "Entities" / "Weapons"
    (entities / "Older").mkdir(parents=True, exist_ok=True)
    records = root / "content" / "StaticData" / "Entities" / "Weapons"
    sounds = root / "content" / "Sounds" / "Weapons"
    builders = {"Railgun": railgun, "BalloonGun": balloon_gun, "Plunger": plunger, "CircularSaw": circular_saw,
                "WeldGun": weld_gun, "BlankCarbine": blank_carbine}
    for name, build in builders.items():
        write_json(entities / f"{name}.json", build(presets))
        display, kind, possibilities = RECORDS[name]
        record = {"$type": "bonebox.ResourceEntity", "ID": BALLOON_GUN_ID if name == "BalloonGun" else record_id(name),
                  "_entityStatus": 0, "_interactableObjectReference": f"Entities/Weapons/{name}", "_entityType": kind,
                  "_name": display, "_uiIcon": f"Icons/Entities/{name}", "Grabbale": True}
        if possibilities:
            record["_entityPossibilities"] = possibilities
        write_json(records / f"{name}.json", record)
    for name, template in older_guns(presets).items():
        write_json(entities / "Older" / f"{name}.json", template)
    for name, make in SOUNDS.items():
        write_wav(sounds / f"{name}.wav", make())
    write_json(root / "content" / "Materials" / "Tools" / "RailBeam.json", RAIL_BEAM)
