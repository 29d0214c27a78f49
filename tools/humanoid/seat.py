"""A driver seat standing in for a vehicle's until vehicles exist: a chair of boxes with the
seat's points (where the seated body hangs, and where hands, feet and body are pinned) and an exit
point beside it."""

from body import CUBE

SEAT_ADDRESS = "Characters/Seat/StandInSeat"
WOOD = "Characters/Humanoid/Materials/Skins/Brown"
ROOT_ID, ENTITY_ID, SEAT_ID, COLLIDERS_ID = 1, 2, 3, 4
PARENT_ID, BODY_ID, RIGHT_HAND_ID, LEFT_HAND_ID, RIGHT_FOOT_ID, LEFT_FOOT_ID = 10, 11, 12, 13, 14, 15
LEFT_BEND_ID, RIGHT_BEND_ID, EXIT_ID = 16, 17, 18
FIRST_COLLIDER_ID = 100


def _box(name, position, size, collider_id):
    return {"name": name, "position": list(position), "scale": list(size),
            "components": [{"$type": "engine.MeshFilter", "primitive": CUBE},
                           {"$type": "engine.MeshRenderer", "materials": [WOOD]},
                           {"$type": "engine.BoxCollider", "$id": collider_id}]}


def _point(name, point_id, position):
    return {"name": name, "$id": point_id, "position": list(position)}


def seat_template():
    parts = [("Seat", (0, 0.45, 0), (0.5, 0.06, 0.5)), ("Back", (0, 0.8, -0.24), (0.5, 0.66, 0.05)),
             ("LegFL", (0.22, 0.21, 0.22), (0.05, 0.42, 0.05)), ("LegFR", (-0.22, 0.21, 0.22), (0.05, 0.42, 0.05)),
             ("LegBL", (0.22, 0.21, -0.22), (0.05, 0.42, 0.05)), ("LegBR", (-0.22, 0.21, -0.22), (0.05, 0.42, 0.05))]
    boxes = [_box(n, p, s, FIRST_COLLIDER_ID + i) for i, (n, p, s) in enumerate(parts)]
    # The seated body hangs from the seat top, its hips above the cushion; hands on the knees.
    points = [_point("SeatParent", PARENT_ID, (0, 0.0, -0.05)), _point("BodyIK", BODY_ID, (0, 0.55, -0.05)),
              _point("RightHandIK", RIGHT_HAND_ID, (0.12, 0.62, 0.3)),
              _point("LeftHandIK", LEFT_HAND_ID, (-0.12, 0.62, 0.3)),
              _point("RightFootIK", RIGHT_FOOT_ID, (0.12, 0.05, 0.45)),
              _point("LeftFootIK", LEFT_FOOT_ID, (-0.12, 0.05, 0.45)),
              _point("LeftHandBendIK", LEFT_BEND_ID, (-0.35, 0.8, 0)),
              _point("RightHandBendIK", RIGHT_BEND_ID, (0.35, 0.8, 0)),
              _point("ExitPoint", EXIT_ID, (0.9, 0, 0))]
    ref = lambda i: {"$ref": i}
    driver_data = {"Parent": ref(PARENT_ID), "BodyIK": ref(BODY_ID), "RightHandIK": ref(RIGHT_HAND_ID),
                   "LeftHandIK": ref(LEFT_HAND_ID), "RightFootIK": ref(RIGHT_FOOT_ID),
                   "LeftFootIK": ref(LEFT_FOOT_ID), "LeftHandBendIK": ref(LEFT_BEND_ID),
                   "RightHandBendIK": ref(RIGHT_BEND_ID)}
    return {
        "name": "StandInSeat", "$id": ROOT_ID,
        "components": [
            {"$type": "bonebox.CollidersContainer", "$id": COLLIDERS_ID, "_transformToFindColliders": ref(ROOT_ID),
             "_collidersInContainer": [ref(FIRST_COLLIDER_ID + i) for i in range(len(parts))]},
            {"$type": "bonebox.StandInSeat", "$id": SEAT_ID, "DriverData": driver_data, "_exitPoint": ref(EXIT_ID)},
            {"$type": "bonebox.InteractableObject", "$id": ENTITY_ID, "Root": ref(ROOT_ID),
             "CollidersContainers": [ref(COLLIDERS_ID)], "CanBeFreezed": False,
             "Interactives": [ref(SEAT_ID)]},
        ],
        "children": boxes + points,
    }
