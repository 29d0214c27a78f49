"""The light-puppet humanoid: the humanoid rig whose muscles follow the animation through the
light puppet (engine.LightPuppet) and whose balance is its own state machine
(bonebox.CharacterActiveRagdoll) rather than the ragdoll puppet's behaviours. It stands where it
is put in its idle pose; a hard enough shove, shot or blow drags its pelvis or a foot off the pose
and knocks it over, it lies limp, and two seconds after it came to rest it gets up again with the
controller's get-up clips. Damage lowers its health (a damage sender on every body part, one
damage system), each loss under a threshold weakens its upper body, and every body part is a relax
receiver (legs for the lower body, the rest for the upper). A small behaviour graph on its root
kills it when its health ends. It screams when it is knocked off its feet in the air. Its entity
carries the plain "CHARACTER" interactive (bonebox.Character): the health and target NPCs find,
chase and strike it by, tagged as a dummy and a character, with the pelvis as its root and the
chest where shooters aim.

Written to content/Entities/Characters/LightHumanoid.json.
"""
import copy

import entity

LIGHT_ADDRESS = "Entities/Characters/LightHumanoid"
BEHAVIOUR = "Behaviours/LightDummy"
SCREAMS = ["Sounds/Characters/FallScream1", "Sounds/Characters/FallScream2"]

# $ids on the entity root and below it, clear of the rig's and the entity's own.
HEALTH_ID, BALANCE_ID, RELAX_ID, DAMAGE_ID, BRAIN_ID, MOUTH_ID = 9, 60, 61, 62, 63, 64
FIRST_RELAX_SENDER_ID, FIRST_DAMAGE_SENDER_ID = 8200, 8300
PUPPET_ID, ANIMATOR_ID = 21, 11
# The muscle objects' $ids (200 + muscle index) the target is found and aimed by.
PELVIS_OBJECT_ID, CHEST_OBJECT_ID = 200, 208
# TargetTag numbers (game/core/catalogue/CatalogueEnums.h): Dummy 1, Character 5.
TARGET_TAGS = [1, 5]
LOWER_BODY = list(range(0, 7))
UPPER_BODY = list(range(7, 16))


def _light_rig(rig):
    """The rig with the light puppet in place of the ragdoll puppet and its behaviours."""
    rig = copy.deepcopy(rig)
    ragdoll = next(child for child in rig["children"] if child["name"] == "Ragdoll")
    puppet = next(c for c in ragdoll["components"] if c["$type"] == "engine.PuppetMaster")
    muscles = [{k: v for k, v in m.items()} for m in puppet["muscles"]]
    ragdoll["components"] = [{"$type": "engine.LightPuppet", "$id": PUPPET_ID, "muscles": muscles}]
    return rig


def light_entity(rig, muscle_count):
    ent = entity.character_entity(_light_rig(rig), muscle_count)
    ent["name"] = "LightHumanoid"
    ragdoll = next(child for child in ent["children"] if child["name"] == "Ragdoll")
    relax_senders, damage_senders = [], []
    for index, muscle in enumerate(ragdoll["children"]):
        relax_senders.append(FIRST_RELAX_SENDER_ID + index)
        damage_senders.append(FIRST_DAMAGE_SENDER_ID + index)
        muscle["components"] += [
            {"$type": "bonebox.RelaxSender", "$id": FIRST_RELAX_SENDER_ID + index},
            {"$type": "bonebox.DamageSender", "$id": FIRST_DAMAGE_SENDER_ID + index},
        ]
    ent["components"] += [
        {"$type": "bonebox.HealthContainer", "$id": HEALTH_ID, "_maxHealth": 100, "_curentHealth": 100},
        {"$type": "bonebox.CharacterActiveRagdoll", "$id": BALANCE_ID,
         "_animator": {"$ref": ANIMATOR_ID}, "_lightPuppet": {"$ref": PUPPET_ID},
         "_ragdollColliders": {"$ref": entity.COLLIDERS_ID},
         "_fadeOutPinWeightSpeed": 1.0, "_fadeOutMuscleWeightSpeed": 1.0,
         "_fadeInPinWeightSpeed": 0.8, "_fadeInMuscleWeightSpeed": 1.5,
         "_processFallUnbalance": True, "_loseBalanceMuscleWeight": 0.5,
         "_upperBodyMuscles": UPPER_BODY[:], "_lowerBodyMuscles": LOWER_BODY[1:],
         "_autoStandup": True, "CanStandup": True, "_standupCooldown": 2.0,
         "_maxGeneralPinValue": 1.0, "_upperBodyPinWeight": 1.0, "_lowerBodyPinWeight": 1.0,
         "_pinRestoreSpeed": 0.25, "_maxPelvisVelocity": 12.0,
         "_footsUnpinValue": 0.2, "_pelvisUnpinValue": 0.1, "_standingUpMultiplier": 5.0,
         "_deathRandomBlendValue": [0.1, 0.35]},
        {"$type": "bonebox.RelaxSystem", "$id": RELAX_ID, "_healthContainer": {"$ref": HEALTH_ID},
         "_characterActiveRagdoll": {"$ref": BALANCE_ID},
         "_muscleRelaxByHealths": [{"healthCount": 75.0, "muscleStrength": 0.15},
                                   {"healthCount": 40.0, "muscleStrength": 0.3}],
         "_upperBodyRelaxSenders": [{"$ref": relax_senders[i]} for i in UPPER_BODY],
         "_lowerBodyRelaxSenders": [{"$ref": relax_senders[i]} for i in LOWER_BODY]},
        {"$type": "bonebox.DamageSystem", "$id": DAMAGE_ID, "_healthContainer": {"$ref": HEALTH_ID},
         "_damageSenders": [{"$ref": i} for i in damage_senders]},
        {"$type": "engine.AudioSource", "$id": MOUTH_ID, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.8},
        {"$type": "bonebox.AudioFallingReaction", "_fallScreams": SCREAMS[:], "_mouth": {"$ref": MOUTH_ID},
         "_characterActiveRagdoll": {"$ref": BALANCE_ID}},
        {"$type": "engine.BehaviourGraphOwner", "$id": BRAIN_ID, "graph": BEHAVIOUR},
    ]
    interactable = next(c for c in ent["components"] if c["$type"] == "bonebox.InteractableObject")
    interactable["Interactives"].append(
        {"$type": "bonebox.Character", "_healthContainer": {"$ref": HEALTH_ID},
         "CharacterActiveRagdoll": {"$ref": BALANCE_ID}, "_root": {"$ref": PELVIS_OBJECT_ID},
         "TargetTags": TARGET_TAGS[:], "TargetAimRoot": {"$ref": CHEST_OBJECT_ID}})
    return ent
