"""The humanoid as a game entity: the rig template's two roots ("Animated" and "Ragdoll") under an
entity root that carries what every character entity carries (InteractableObject with its
colliders and renderers containers and bodies), so the entities factory can spawn it and the
game's tools can find, grab and pull its parts.

- Main body (InteractableObject.Rigidbody): the pelvis muscle. It is the root of the ragdoll's
  joint tree and the heaviest body near the centre of mass, so "where the entity is and how it
  moves" reads right standing or lying, and it is the body the puppet's balance watches. Every
  muscle body is listed in Rigidbodies.
- Colliders: every muscle collider, searched under "Ragdoll". Renderers: every body piece under
  "Animated", the skeleton the puppet writes the physical pose onto.
- Grabbable: pulls the pelvis unless the grabber takes the part it hit. It names no physical or
  visual root: a grabbable's release puts those back under its body, and the rig's roots must stay
  where they are (the pelvis muscle lives under "Ragdoll").
"""
import copy

ENTITY_ADDRESS = "Entities/Characters/HumanoidCharacter"

COLLIDER_TYPES = ("engine.BoxCollider", "engine.CapsuleCollider", "engine.SphereCollider")
RENDERER_TYPES = ("engine.MeshRenderer",)

# $ids of the entity's own parts, clear of the rig's (1 root, 10-23 roots and puppet, 100+ bones,
# 200+ muscles, 300+ their bodies).
ROOT_ID, COLLIDERS_ID, RENDERERS_ID, ENTITY_ID = 1, 3, 4, 5
FIRST_COLLIDER_ID, FIRST_RENDERER_ID = 400, 1000
ANIMATED_ID, RAGDOLL_ID = 10, 20
PELVIS_BODY_ID = 300
# Each body part's collision-effects object (7000 + muscle index), past the headgear's ids.
FIRST_EFFECT_OBJECT_ID = 7000
FLESH_EFFECT_MATERIAL = "Effects/Materials/Flesh"
SOLE_EFFECT_MATERIAL = "Effects/Materials/Rubber"
# A body part's contact plays as a hit (flesh sound, blood) from this impulse (N·s) on, the same
# strength from which the gore's collision damage starts to hurt (15 at a multiplier of 0.25); a
# lighter contact is only heard, through a second effects object of a bloodless material. A limb
# the walk swings or presses into a wall moves fast but pushes with a few N·s, up to about 50 (the
# head leaning in); a body flung at a wall lands its pelvis and chest with 90 to 250.
HIT_MINIMUM_IMPULSE = 60
BUMP_EFFECT_MATERIAL = "Effects/Materials/FleshBump"
# Each body part's light-contact effects object (7200 + muscle index), past the body parts' ids.
FIRST_BUMP_OBJECT_ID = 7200


def _number_components(node, types, next_id, ids):
    """Gives every component of one of `types` under `node` an $id (in tree order); collects them."""
    for component in node.get("components", []):
        if component.get("$type") in types:
            component["$id"] = next_id
            ids.append(next_id)
            next_id += 1
    for child in node.get("children", []):
        next_id = _number_components(child, types, next_id, ids)
    return next_id


def _add_contact_sounds(ragdoll):
    """Every body part sounds and marks as flesh when it strikes, slides or rolls on something:
    a falling or dragged character is heard on a bare floor, not only on sounding props. The feet
    are shoe soles: as flesh, every footstep of a walk sprayed blood on the ground. Only a hard
    contact is a hit; a light one (a limb walked into a wall, a shoulder brushing it) is a bump
    that is heard but does not bleed. The flesh object comes first: shots and blows find it."""
    for index, muscle in enumerate(ragdoll["children"]):
        effect_id = FIRST_EFFECT_OBJECT_ID + index
        sole = muscle["name"].endswith("FootMuscle")
        material = SOLE_EFFECT_MATERIAL if sole else FLESH_EFFECT_MATERIAL
        bump_id = effect_id if sole else FIRST_BUMP_OBJECT_ID + index
        muscle["components"] += [
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": effect_id, "material": material},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": effect_id},
             "minimumImpulse": HIT_MINIMUM_IMPULSE, "lightContactTarget": {"$ref": bump_id}},
            {"$type": "bonebox.ThudraSlideAndRollTrigger3D", "target": {"$ref": effect_id}, "rollMode": 1},
        ]
        if not sole:
            muscle["components"].append(
                # It borrows the motion the flesh object caches, so it costs nothing per step.
                {"$type": "bonebox.ThudraObjectRigidbodyChild", "$id": bump_id, "material": BUMP_EFFECT_MATERIAL})


def _refs(ids):
    return [{"$ref": i} for i in ids]


def character_entity(rig, muscle_count):
    """The entity template over a copy of `rig` (the humanoid rig template)."""
    rig = copy.deepcopy(rig)
    roots = {child["name"]: child for child in rig["children"]}
    animated, ragdoll = roots["Animated"], roots["Ragdoll"]
    assert animated["$id"] == ANIMATED_ID and ragdoll["$id"] == RAGDOLL_ID
    colliders, renderers = [], []
    _number_components(ragdoll, COLLIDER_TYPES, FIRST_COLLIDER_ID, colliders)
    _number_components(animated, RENDERER_TYPES, FIRST_RENDERER_ID, renderers)
    assert len(renderers) < 1000, "renderer ids would run past their range"
    bodies = [PELVIS_BODY_ID + i for i in range(muscle_count)]
    assert len(ragdoll["children"]) == muscle_count, "one object per muscle under the ragdoll"
    _add_contact_sounds(ragdoll)
    grabbable = {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": PELVIS_BODY_ID}}
    return {
        "name": "HumanoidCharacter", "$id": ROOT_ID,
        "components": [
            {"$type": "bonebox.CollidersContainer", "$id": COLLIDERS_ID,
             "_transformToFindColliders": {"$ref": RAGDOLL_ID}, "_collidersInContainer": _refs(colliders)},
            {"$type": "bonebox.MeshRenderersContainer", "$id": RENDERERS_ID,
             "_renderersRoot": {"$ref": ANIMATED_ID}, "_renderers": _refs(renderers)},
            {"$type": "bonebox.InteractableObject", "$id": ENTITY_ID, "Root": {"$ref": ROOT_ID},
             "Rigidbody": {"$ref": PELVIS_BODY_ID}, "CollidersContainers": [{"$ref": COLLIDERS_ID}],
             "MeshRenderersContainers": [{"$ref": RENDERERS_ID}], "Rigidbodies": _refs(bodies),
             "CanBeFreezed": True, "Interactives": [grabbable]},
        ],
        "children": [animated, ragdoll],
    }


# ---------------------------------------------------------------- the character over the entity

# $ids of the character's parts: components on the entity root, the locomotion object, the
# animated object's additions, the skin parts and the headgear.
CONTROLLER_ID, APPEARANCE_ID, CHANGE_SKIN_ID, HEALTH_ID = 6, 7, 8, 9
LOCOMOTION_ID, BODY_ID, CAPSULE_ID, INPUT_ID, PUPPET_LOCOMOTION_ID, INTERACTION_ID = 30, 31, 32, 33, 34, 35
DRIVER_ID, CHARACTER_ANIMATOR_ID, FULL_BODY_IK_ID = 36, 12, 37
FIRST_SKIN_ID, FIRST_HEADGEAR_ID = 2000, 6000
PUPPET_ID, BALANCE_ID = 21, 22
INVENTORY_ID, HANDLING_ID = 38, 39
ARM_LIMB_ID, LEG_LIMB_ID, COMBAT_ID = 40, 41, 42
CAMERA_PRESETS_ID = 51
# The death event that counts a character once (the wave arena listens to it): it follows the
# health container.
DEATH_EVENT_ID = 52
RIGHT_HAND_MUSCLE_ID = 215
# Bodies of the punching arm (hand, forearm) and the kicking leg (foot, calf), tested in that order.
ARM_BODY_IDS, LEG_BODY_IDS = (315, 314), (306, 305)
# Limbs strike everything but the "ignore raycast" layer, where the locomotion capsules are.
LIMB_LAYERS = ~(1 << 2)
PELVIS_MUSCLE_ID, CHEST_MUSCLE_ID = 200, 208
# An NPC's senses and its behaviour graph's owner, kept off until the factory gives a behaviour.
SENSES_ID, SENSOR_ID, COLLECTOR_ID, BEHAVIOUR_OWNER_ID = 8000, 8001, 8002, 8003
SENSE_RADIUS, SENSE_PERIOD = 15.0, 0.5
IGNORE_RAYCAST_LAYER = 2
# The capsule's take-off speed (m/s): it rises about 0.8 m, a jump a player sees, and the puppet's
# legs still follow it up and land under it.
JUMP_SPEED = 4.0


def _find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = _find(child, name)
        if found:
            return found
    return None


def _pieces(node, out):
    """Every (object, renderer component) under `node` whose renderer wears a body material."""
    for component in node.get("components", []):
        if component.get("$type") in RENDERER_TYPES:
            out.append((node, component))
    for child in node.get("children", []):
        _pieces(child, out)
    return out


def _headgear_nodes(kit_index, pieces, next_id):
    import skins
    nodes = []
    for name, primitive, colour, position, scale in pieces:
        renderer_id = next_id
        nodes.append({
            "name": skins.KITS[kit_index][0] + name, "position": list(position), "scale": list(scale),
            "components": [
                {"$type": "engine.MeshFilter", "primitive": primitive},
                {"$type": "engine.MeshRenderer", "$id": renderer_id, "enabled": False,
                 "materials": [skins.colour_address(colour)]},
            ]})
        next_id += 1
    return nodes, next_id


def add_character(ent, bone_ids, material_folder):
    """Turns the entity into the ragdoll character: the controller and its parts on the entity
    root, the locomotion capsule that carries the animated skeleton, and a skin kit for every
    catalogue skin ID."""
    import skins
    import sounds
    children = {child["name"]: child for child in ent["children"]}
    animated, ragdoll = children["Animated"], children["Ragdoll"]
    head = _find(animated, "Head")

    # Skin parts: each body piece in every kit's material, then each kit's headgear.
    body_slot = {material_folder + m: slot for m, slot in skins.SLOT_OF_BODY_MATERIAL.items()}
    next_skin, next_headgear = FIRST_SKIN_ID, FIRST_HEADGEAR_ID
    kits = []
    recoloured = [(node, r) for node, r in _pieces(animated, [])
                  if len(r.get("materials", [])) == 1 and r["materials"][0] in body_slot
                  and node.get("name") != "Segment"]
    for index, (_, palette, gear) in enumerate(skins.KITS):
        refs = []
        for node, renderer in recoloured:
            slot = body_slot[renderer["materials"][0]]
            node["components"].append({
                "$type": "bonebox.Skin", "$id": next_skin, "Renderer": {"$ref": renderer["$id"]},
                "ItsBody": slot == "skin", "PaintMaterialType": skins.PAINT_OF_SLOT[slot],
                "Materials": [skins.colour_address(palette[slot])]})
            refs.append({"$ref": next_skin})
            next_skin += 1
        gear_nodes, next_headgear_after = _headgear_nodes(index, gear, next_headgear)
        for gear_node in gear_nodes:
            renderer_id = gear_node["components"][1]["$id"]
            gear_node["components"].append({
                "$type": "bonebox.Skin", "$id": next_skin, "Renderer": {"$ref": renderer_id},
                "PaintMaterialType": skins.PAINT_METALL})
            refs.append({"$ref": next_skin})
            next_skin += 1
        head.setdefault("children", []).extend(gear_nodes)
        next_headgear = next_headgear_after
        kits.append({"ID": index, "Skins": refs})
    assert next_skin < FIRST_HEADGEAR_ID, "skin ids would run into the headgear's"

    # The animated object: the animator facade, the animation driver and the seat's solver.
    animated["components"] += [
        {"$type": "bonebox.CharacterAnimator", "$id": CHARACTER_ANIMATOR_ID, "Animator": {"$ref": 11},
         "_defaultController": "Animations/Controllers/Humanoid"},
        {"$type": "bonebox.CharacterAnimationDriver", "$id": DRIVER_ID, "locomotion": {"$ref": PUPPET_LOCOMOTION_ID}},
        # Off (weight 0) until a seat pins the body: an idle solver would cost every frame.
        {"$type": "engine.FullBodyIK", "$id": FULL_BODY_IK_ID, "weight": 0.0, "bodyBone": {"$ref": bone_ids["Hips"]},
         "leftArm": _limb(bone_ids, "Left", "UpperArm", "LowerArm", "Hand"),
         "rightArm": _limb(bone_ids, "Right", "UpperArm", "LowerArm", "Hand"),
         "leftLeg": _limb(bone_ids, "Left", "UpperLeg", "LowerLeg", "Foot"),
         "rightLeg": _limb(bone_ids, "Right", "UpperLeg", "LowerLeg", "Foot")},
    ]
    # The capsule is on the "ignore raycast" layer: rays (shots, tools, the mouse hand) are meant
    # for the body parts around it.
    locomotion = {
        "name": "Character", "$id": LOCOMOTION_ID, "layer": IGNORE_RAYCAST_LAYER,
        "components": [
            {"$type": "engine.Rigidbody", "$id": BODY_ID, "mass": 70, "angularDrag": 0.05, "constraints": 112,
             "interpolation": 1},
            {"$type": "engine.CapsuleCollider", "$id": CAPSULE_ID, "radius": 0.3, "height": 1.8,
             "center": [0, 0.9, 0]},
            {"$type": "bonebox.UserControlThirdPerson", "$id": INPUT_ID},
            {"$type": "bonebox.CharacterPuppet", "$id": PUPPET_LOCOMOTION_ID,
             "ragdollCharacter": {"$ref": CONTROLLER_ID}, "characterAnimation": {"$ref": DRIVER_ID},
             "userControl": {"$ref": INPUT_ID}, "animatorRoot": {"$ref": animated["$id"]},
             "puppet": {"$ref": BALANCE_ID}, "jumpPower": JUMP_SPEED},
            {"$type": "bonebox.CharacterInteraction", "$id": INTERACTION_ID, "_characterBody": {"$ref": BODY_ID},
             "_health": {"$ref": HEALTH_ID}, "_character": {"$ref": CONTROLLER_ID},
             "_fullBodyIK": {"$ref": FULL_BODY_IK_ID}},
        ],
        "children": [animated, _senses()],
    }
    sounds.add_character_sounds(locomotion, CHARACTER_ANIMATOR_ID, CONTROLLER_ID, HANDLING_ID, COMBAT_ID)
    ent["children"] = [locomotion, ragdoll]
    ent["components"] += [
        {"$type": "bonebox.HealthContainer", "$id": HEALTH_ID, "_maxHealth": 100, "_curentHealth": 100},
        {"$type": "bonebox.ai.HealthSystem", "$id": DEATH_EVENT_ID, "_healthContainer": {"$ref": HEALTH_ID}},
        # The NPC's behaviour graph plays here, beside the controller and health its tasks act on.
        {"$type": "engine.BehaviourGraphOwner", "$id": BEHAVIOUR_OWNER_ID, "enabled": False},
        {"$type": "bonebox.CharacterAppearance", "$id": APPEARANCE_ID},
        {"$type": "bonebox.ChangeSkin", "$id": CHANGE_SKIN_ID, "_characterAppearance": {"$ref": APPEARANCE_ID},
         "_skins": kits},
        {"$type": "bonebox.CharacterInventory", "$id": INVENTORY_ID},
        # The held thing's body hangs on the right hand muscle; its visual part on the animated hand.
        {"$type": "bonebox.CharacterHandling", "$id": HANDLING_ID, "_controlls": {"$ref": INPUT_ID},
         "_characterInventory": {"$ref": INVENTORY_ID}, "_characterAnimator": {"$ref": CHARACTER_ANIMATOR_ID},
         "_visualRoot": {"$ref": bone_ids["RightHand"]}, "_physicalRoot": {"$ref": RIGHT_HAND_MUSCLE_ID},
         "_collidersForIgnore": {"$ref": COLLIDERS_ID}},
        {"$type": "bonebox.CharacterLimb", "$id": ARM_LIMB_ID, "_limbRigidbodies": _refs(ARM_BODY_IDS),
         "_layers": LIMB_LAYERS},
        {"$type": "bonebox.CharacterLimb", "$id": LEG_LIMB_ID, "_limbRigidbodies": _refs(LEG_BODY_IDS),
         "_layers": LIMB_LAYERS},
        {"$type": "bonebox.CharacterCombat", "$id": COMBAT_ID, "_puppet": {"$ref": BALANCE_ID},
         "_characterController": {"$ref": PUPPET_LOCOMOTION_ID}, "_characterAnimator": {"$ref": CHARACTER_ANIMATOR_ID},
         "_characterInventory": {"$ref": INVENTORY_ID}, "_characterArmLimb": {"$ref": ARM_LIMB_ID},
         "_characterLegLimb": {"$ref": LEG_LIMB_ID}, "_characterBodyColliders": {"$ref": COLLIDERS_ID}},
        {"$type": "bonebox.RagdollCharacterController", "$id": CONTROLLER_ID,
         "_characterAnimator": {"$ref": CHARACTER_ANIMATOR_ID}, "_eyes": {"$ref": bone_ids["Head"]},
         "_animatorRoot": {"$ref": animated["$id"]}, "CharacterAppearance": {"$ref": APPEARANCE_ID},
         "_characterHealth": {"$ref": HEALTH_ID}, "_characterInteraction": {"$ref": INTERACTION_ID},
         "_characterControlls": {"$ref": INPUT_ID}, "_characterHandling": {"$ref": HANDLING_ID},
         "_characterCombat": {"$ref": COMBAT_ID}, "_characterController": {"$ref": PUPPET_LOCOMOTION_ID},
         "_characterRigidbody": {"$ref": BODY_ID}, "_characterCollider": {"$ref": CAPSULE_ID},
         "_puppetRig": {"$ref": PUPPET_ID}, "_puppetBehaviour": {"$ref": BALANCE_ID},
         "TargetRoot": {"$ref": PELVIS_MUSCLE_ID}, "TargetAimRoot": {"$ref": CHEST_MUSCLE_ID}},
        _camera_presets(bone_ids),
    ]
    entity_component = next(c for c in ent["components"] if c.get("$type") == "bonebox.InteractableObject")
    entity_component["Interactives"] += [{"$ref": CONTROLLER_ID}, {"$ref": APPEARANCE_ID}, {"$ref": INTERACTION_ID},
                                         {"$ref": HANDLING_ID}, {"$ref": COMBAT_ID}, {"$ref": CAMERA_PRESETS_ID}]
    return ent


def _senses():
    """What an NPC sees: a range sensor pulsed twice a second feeding a target collector, riding
    on the moving capsule; off, so the player's character and plain dummies pay nothing for it."""
    return {
        "name": "Senses", "$id": SENSES_ID, "layer": IGNORE_RAYCAST_LAYER,
        "components": [
            {"$type": "engine.RangeSensor", "$id": SENSOR_ID, "enabled": False, "radius": SENSE_RADIUS,
             "bufferSize": 64, "pulseMode": 0, "pulsePeriod": SENSE_PERIOD},
            {"$type": "bonebox.TargetCollector", "$id": COLLECTOR_ID, "enabled": False,
             "_itemSensor": {"$ref": SENSOR_ID}},
        ],
    }


def _camera_preset(root, offset, duration, first_person=False):
    return {"ObserveMode": 0 if first_person else 1, "Root": {"$ref": root}, "Offset": offset, "Duration": duration}


# The views of whoever steers the character: over the shoulder from behind the body, from just
# ahead of the eyes (so the head stays out of sight without hiding it), closer for combat, and
# high and far while it falls so the tumbling body stays in view.
def _camera_presets(bone_ids):
    return {"$type": "bonebox.CharacterCameraPresets", "$id": CAMERA_PRESETS_ID,
            "TPPSetup": _camera_preset(LOCOMOTION_ID, [0.5, 1.0, -3.5], 0.5),
            "FPPSetup": _camera_preset(bone_ids["Head"], [0, 0.08, 0.12], 0.25, first_person=True),
            "TPPCombatCameraSetup": _camera_preset(LOCOMOTION_ID, [0.7, 0.8, -2.5], 0.5),
            "TPPLoseBalanceCameraSetup": _camera_preset(LOCOMOTION_ID, [0, 2.0, -5.5], 0.8)}


def _limb(bone_ids, side, upper, middle, end):
    return {"upper": {"$ref": bone_ids[side + upper]}, "middle": {"$ref": bone_ids[side + middle]},
            "end": {"$ref": bone_ids[side + end]}}


# ---------------------------------------------------------------- body parts and damage

DAMAGE_SYSTEM_ID = 43
# Each muscle's body part component (7100 + muscle index), past the effects objects' ids.
FIRST_BODY_PART_ID = 7100
# BodyPart numbers (game/combat/bodyparts/HumanBodyPart.h) by muscle index, in ragdoll.MUSCLES
# order; the spine muscle counts as chest.
HEAD, CHEST, PELVIS = 0, 1, 2
R_UPPER_ARM, R_FOREARM, R_HAND, L_UPPER_ARM, L_FOREARM, L_HAND = 3, 4, 5, 6, 7, 8
R_UPPER_LEG, R_LOWER_LEG, R_FOOT, L_UPPER_LEG, L_LOWER_LEG, L_FOOT = 9, 10, 11, 12, 13, 14
HUMANOID_GORE_ID = 9000
BODY_PART_OF_MUSCLE = [PELVIS, L_UPPER_LEG, L_LOWER_LEG, L_FOOT, R_UPPER_LEG, R_LOWER_LEG, R_FOOT, CHEST, CHEST,
                       L_UPPER_ARM, L_FOREARM, L_HAND, HEAD, R_UPPER_ARM, R_FOREARM, R_HAND]
# DamageType numbers (game/combat/damage/Damage.h).
PUNCH, HIT, PIERCE, CUT, NONE, EXPLOSION, SHOT = range(7)
# The character's damage regions: name, muscle indices, (damage type, multiplier). A head takes
# shots and blows hardest; limbs take less than the trunk.
DAMAGE_REGIONS = [
    ("Head", [12], [(SHOT, 2.5), (HIT, 1.5), (PUNCH, 1.5), (CUT, 1.5)]),
    ("Torso", [0, 7, 8], []),
    ("Arms", [9, 10, 11, 13, 14, 15], [(SHOT, 0.6), (HIT, 0.7), (PUNCH, 0.7), (CUT, 0.8)]),
    ("Legs", [1, 2, 3, 4, 5, 6], [(SHOT, 0.7), (HIT, 0.8), (PUNCH, 0.8), (CUT, 0.8)]),
]


def add_body_parts(ent, bone_ids):
    """Every muscle body becomes a human body part (what weapons strike and damage, typed by the
    bone it follows), grouped into the damage regions of the character's damage system, which
    takes their damage off the character's health with the region's multipliers."""
    import ragdoll as ragdoll_module
    children = {child["name"]: child for child in ent["children"]}
    muscles = children["Ragdoll"]["children"]
    assert len(muscles) == len(BODY_PART_OF_MUSCLE) == len(ragdoll_module.MUSCLES)
    for index, muscle in enumerate(muscles):
        bone = ragdoll_module.MUSCLES[index][1]
        muscle["components"].append({
            "$type": "bonebox.HumanBodyPart", "$id": FIRST_BODY_PART_ID + index,
            "VisualBone": {"$ref": bone_ids[bone]}, "Rigidbody": {"$ref": PELVIS_BODY_ID + index},
            "BodyPartType": BODY_PART_OF_MUSCLE[index],
            # The fast-bone inertia clamp (4.2 kg m2 on every bone above 8 m/s) stiffened a falling
            # body's limbs so much that it seldom found its feet again: off on this rig.
            "ReduceInertia": False})
    regions = [{"$type": "bonebox.CharacterBodyPart", "BodyPartName": name,
                "_damageMultipliers": [{"DamageType": t, "Multiplier": m} for t, m in multipliers],
                "_damageSenders": _refs(FIRST_BODY_PART_ID + i for i in indices)}
               for name, indices, multipliers in DAMAGE_REGIONS]
    assert sorted(i for _, indices, _ in DAMAGE_REGIONS for i in indices) == list(range(len(muscles)))
    ent["components"].append({
        "$type": "bonebox.CharacterDamageSystem", "$id": DAMAGE_SYSTEM_ID, "_character": {"$ref": CONTROLLER_ID},
        "_healthContainer": {"$ref": HEALTH_ID}, "_characterBodyParts": regions})
    # The gore (dismemberment, blood, bruises, wounds on the skins) is fitted when it starts. A
    # quarter of a contact's impulse hurts, above 15: a fall bruises, a crash into a wall hurts.
    ent["components"].append({"$type": "bonebox.HumanoidGore", "$id": HUMANOID_GORE_ID, "_minImpulse": 15,
                              "_impulseMultiplier": 0.25})
    return ent


# ---------------------------------------------------------------- blows: the strike and the reactions

HIT_REACTIONS_ID, HIT_APPLYER_ID, STRIKE_POINT_ID, STRIKE_AUDIO_ID = 44, 45, 46, 47
COMBAT_PRESETS = "Characters/Humanoid/Combat/"
STRIKE_DAMAGE, STRIKE_FORCE, STRIKE_RAGDOLL_FORCE = (COMBAT_PRESETS + "StrikeDamage", COMBAT_PRESETS + "StrikeForce",
                                                     COMBAT_PRESETS + "StrikeRagdollForce")
# A blow bruises and bloodies the skin and stains the clothes where it lands (tools/gore writes the decals).
STRIKE_BLOOD_DECALS = ["Entities/Gore/Decals/Bruise", "Entities/Gore/Decals/Wound"]
STRIKE_CLOTH_DECALS = ["Entities/Gore/Decals/ClothWound"]
# HitLevel, HitSide and HitForce numbers (game/characters/hits/HitContracts.h).
LOW, MEDIUM, HIGH = 0, 1, 2
BACK, FRONT = 0, 3
WEAK, MEDIUM_FORCE, STRONG = 0, 1, 2
# Which muscles are struck at which level: the head high, the trunk medium, the limbs low.
HIT_LEVEL_REGIONS = [(HIGH, [12]), (MEDIUM, [0, 7, 8]), (LOW, [1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 14, 15])]
# The reaction clip of each level, force and side (state names of tools/humanoid/controller.py):
# a head blow staggers one step harder than a body blow, a limb blow one step softer.
FORCE_NAMES = {WEAK: "Weak", MEDIUM_FORCE: "Medium", STRONG: "Strong"}
SIDE_NAMES = {FRONT: "Front", BACK: "Back"}
LEVEL_SHIFT = {HIGH: 1, MEDIUM: 0, LOW: -1}


def combat_presets():
    """The strike's damage and push presets, by address."""
    return {
        STRIKE_DAMAGE: {"$type": "bonebox.DamageParameters", "_damageCount": 10, "_damageType": HIT},
        # ForceMode numbers (engine/physics/PhysicsTypes.h): 2 Impulse.
        STRIKE_FORCE: {"$type": "bonebox.ForceParameters", "_force": 40, "_forceMode": 2},
        STRIKE_RAGDOLL_FORCE: {"$type": "bonebox.ForceParameters", "_force": 8, "_forceMode": 2},
    }


def _reactions(level):
    out = []
    for side in (FRONT, BACK):
        for force in (WEAK, MEDIUM_FORCE, STRONG):
            shown = max(WEAK, min(STRONG, force + LEVEL_SHIFT[level]))
            out.append({"_hitLevel": level, "_hitSide": side, "_hitForce": force,
                        "_stateName": "Hit" + SIDE_NAMES[side] + FORCE_NAMES[shown]})
    return out


ITEM_SENSOR_OBJECT_ID, ITEM_SENSOR_ID, ITEM_COLLECTOR_ID = 48, 49, 50


def add_item_collector(ent):
    """What the hand can reach: a sensor around the character's middle that catches entities
    within 1.3 m (pulsing five times a second), and the collector the hand takes the nearest of
    when it grabs without being told what. The sensor rides on the locomotion capsule, so the
    capsule is never caught; the character's own body parts are, and the hand skips them."""
    children = {child["name"]: child for child in ent["children"]}
    locomotion = children["Character"]
    locomotion["children"].append({
        "name": "ItemSensor", "$id": ITEM_SENSOR_OBJECT_ID, "position": [0, 0.9, 0.2],
        "components": [
            # SensorPulseMode numbers (engine/sensors/RangeSensor.h): 0 every period.
            {"$type": "engine.RangeSensor", "$id": ITEM_SENSOR_ID, "radius": 1.3, "bufferSize": 32,
             "layerMask": LIMB_LAYERS, "pulseMode": 0, "pulsePeriod": 0.2},
            {"$type": "bonebox.InteractableObjectCollector", "$id": ITEM_COLLECTOR_ID,
             "_itemSensor": {"$ref": ITEM_SENSOR_ID}, "_highlight": False},
        ]})
    handling = next(c for c in ent["components"] if c.get("$type") == "bonebox.CharacterHandling")
    handling["_interactiveObjectCollector"] = {"$ref": ITEM_COLLECTOR_ID}
    return ent


def add_blows(ent):
    """The character's own strike, landed at its clips' "ID_HIT" from a point ahead of its chest,
    and its hit reactions: every body part reports blows at its region's level, and the reaction
    clips play on the base layer. Needs add_body_parts first.

    The strike point rides on "Animated", the root the character turns to face where it goes or
    looks: the locomotion capsule keeps its spawn rotation (its rotation is frozen), so a point on
    it would strike along the spawn direction whichever way the character faces."""
    children = {child["name"]: child for child in ent["children"]}
    locomotion = {child["name"]: child for child in children["Character"]["children"]}
    locomotion["Animated"].setdefault("children", []).append({
        "name": "StrikePoint", "$id": STRIKE_POINT_ID, "position": [0, 1.15, 0.15],
        "components": [{"$type": "engine.AudioSource", "$id": STRIKE_AUDIO_ID, "playOnAwake": False,
                        "spatialBlend": 1.0, "volume": 0.6, "clip": "Sounds/Characters/Punch"}]})
    # The held gun points where the character looks.
    combat = next(c for c in ent["components"] if c.get("$type") == "bonebox.CharacterCombat")
    combat["_controlls"] = {"$ref": INPUT_ID}
    reactors = [{"$type": "bonebox.HitReactor", "_hitLevel": level,
                 "_hitSenders": _refs(FIRST_BODY_PART_ID + i for i in muscles)}
                for level, muscles in HIT_LEVEL_REGIONS]
    ent["components"] += [
        {"$type": "bonebox.HitReactionSystem", "$id": HIT_REACTIONS_ID,
         "_characterAnimator": {"$ref": CHARACTER_ANIMATOR_ID}, "_layer": 0, "_crossFade": 0.1,
         "_ragdollCharacter": {"$ref": CONTROLLER_ID}, "_cooldown": 1.0, "_hitReactors": reactors,
         "_highHitReactions": _reactions(HIGH), "_mediumHitReactions": _reactions(MEDIUM),
         "_lowHitReactions": _reactions(LOW)},
        {"$type": "bonebox.CharacterHitApplyer", "$id": HIT_APPLYER_ID,
         "_animatorEventsProvider": {"$ref": CHARACTER_ANIMATOR_ID}, "_raycastPosition": {"$ref": STRIKE_POINT_ID},
         "_raycastRadius": 0.2, "_raycastDistance": 0.75, "_detachCount": 1, "_raycastLayers": LIMB_LAYERS,
         "_audioSource": {"$ref": STRIKE_AUDIO_ID}, "_damageParameters": STRIKE_DAMAGE, "_hitReactionForce": MEDIUM_FORCE,
         "_hitForce": STRIKE_FORCE, "_hitRagdolForce": STRIKE_RAGDOLL_FORCE, "_hitTag": {"value": 1},
         "_bloodDecals": STRIKE_BLOOD_DECALS, "_clothDecals": STRIKE_CLOTH_DECALS,
         "_ignoreColliders": {"$ref": COLLIDERS_ID}},
    ]
    return ent
