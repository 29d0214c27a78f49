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
