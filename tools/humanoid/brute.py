"""The brute: the humanoid character as a heavy fighter. Its punch is a two-handed slam and its kick a
stomp (the "Gorilla" override controller swaps the clips); the clips' "ID_GORILLA_ATTACK" and
"ID_STOMP" strike everything around its right hand and right foot (bonebox.GorillaAttack and
bonebox.StompAttack), with a burst of dust and a heavy thud."""
import copy

import entity

BRUTE_ADDRESS = "Entities/Characters/BruteCharacter"
AREA_FORCE = entity.COMBAT_PRESETS + "AreaBlowForce"
SLAM_SOUND, STOMP_SOUND = "Sounds/Characters/Slam", "Sounds/Characters/Stomp"
GORILLA_ATTACK_ID, STOMP_ATTACK_ID = 9500, 9501
SLAM_DUST_ID, STOMP_DUST_ID, ATTACK_AUDIO_ID = 9502, 9503, 9504
SLAM_DUST_OBJECT_ID, STOMP_DUST_OBJECT_ID, ATTACK_AUDIO_OBJECT_ID = 9505, 9506, 9507
CAST_RADIUS, EXPLOSION_RADIUS, UPWARDS = 2.0, 4.0, 1.0


def area_presets():
    # ForceMode numbers (engine/physics/PhysicsTypes.h): 2 Impulse.
    return {AREA_FORCE: {"$type": "bonebox.ForceParameters", "_force": 60, "_forceMode": 2}}


def _dust(name, object_id, system_id):
    """A ring of ground dust thrown up and out at once, in world space so it stays where it rose."""
    return {"name": name, "$id": object_id, "components": [
        {"$type": "engine.ParticleSystem", "$id": system_id, "loop": False, "playOnAwake": False, "simulationSpace": 1,
         "duration": 0.2, "startLifetime": 1.4, "startSpeed": 3.5, "startSize": 0.9,
         "startColor": [0.55, 0.48, 0.38, 0.85], "gravityModifier": 0.05, "maxParticles": 64, "rateOverTime": 0,
         "shape": 0, "radius": 0.6, "bursts": [{"time": 0, "count": 40, "cycles": 1, "interval": 0.01}],
         "material": "Effects/ParticleMaterials/Dust"},
        {"$type": "bonebox.EffectTexture", "texture": "Effects/Textures/DustPuff"}]}


def brute_entity(character, bone_ids):
    ent = copy.deepcopy(character)
    ent["name"] = "BruteCharacter"
    ent["children"] += [
        _dust("SlamDust", SLAM_DUST_OBJECT_ID, SLAM_DUST_ID),
        _dust("StompDust", STOMP_DUST_OBJECT_ID, STOMP_DUST_ID),
        {"name": "AttackVoice", "$id": ATTACK_AUDIO_OBJECT_ID, "components": [
            {"$type": "engine.AudioSource", "$id": ATTACK_AUDIO_ID, "playOnAwake": False, "spatialBlend": 1.0,
             "volume": 1.0}]},
    ]
    shared = {"_animatorEventsProvider": {"$ref": entity.CHARACTER_ANIMATOR_ID},
              "_ignoreColliders": {"$ref": entity.COLLIDERS_ID}, "_source": {"$ref": ATTACK_AUDIO_ID},
              "_castLayer": entity.LIMB_LAYERS, "_castRadius": CAST_RADIUS, "_explosionRadius": EXPLOSION_RADIUS,
              "_upwardsModifier": UPWARDS}
    ent["components"] += [
        {"$type": "bonebox.GorillaAttack", "$id": GORILLA_ATTACK_ID, **shared,
         "_grabber": {"$ref": entity.HANDLING_ID}, "_hand": {"$ref": bone_ids["RightHand"]},
         "_hitEffect": {"$ref": SLAM_DUST_ID}, "_attackClip": SLAM_SOUND, "_floorLayer": entity.LIMB_LAYERS,
         "_hitForce": AREA_FORCE},
        {"$type": "bonebox.StompAttack", "$id": STOMP_ATTACK_ID, **shared,
         "_foot": {"$ref": bone_ids["RightFoot"]}, "_stompEffect": {"$ref": STOMP_DUST_ID},
         "_attackClip": STOMP_SOUND, "_stompForce": AREA_FORCE},
    ]
    return ent
