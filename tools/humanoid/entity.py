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
    a falling or dragged character is heard on a bare floor, not only on sounding props."""
    for index, muscle in enumerate(ragdoll["children"]):
        effect_id = FIRST_EFFECT_OBJECT_ID + index
        muscle["components"] += [
            {"$type": "bonebox.ThudraObjectRigidbody", "$id": effect_id, "material": FLESH_EFFECT_MATERIAL},
            {"$type": "bonebox.ThudraCollisionTrigger3D", "target": {"$ref": effect_id}},
            {"$type": "bonebox.ThudraSlideAndRollTrigger3D", "target": {"$ref": effect_id}, "rollMode": 1},
        ]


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
             "CanBeFreezed": False, "Interactives": [grabbable]},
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
CAMERA_PRESETS_ID = 43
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
             "puppet": {"$ref": BALANCE_ID}},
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
