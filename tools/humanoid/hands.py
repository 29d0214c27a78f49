"""Posable hands (bonebox.handposing): a Finger on each finger's first bone, relaxed straight and
bent into a fist, a Hand on each hand bone grouping its five fingers, and the poses the hands
take on what the character holds (bonebox.handposing.HeldItemHandPoser): a gun's grip with the
trigger finger along the guard, and a closed grip, for the right hand and the support hand."""
import entity
import poses
import skeleton

POSES = "Characters/Humanoid/HandPoses/"
GUN_POSE, GRIP_POSE, LEFT_GRIP_POSE = POSES + "GunGrip", POSES + "Grip", POSES + "LeftGrip"
HELD_POSER_ID = 9700
FIRST_FINGER_ID, FIRST_HAND_ID = 9710, 9730


def _find(node, node_id):
    if node.get("$id") == node_id:
        return node
    for child in node.get("children", []):
        found = _find(child, node_id)
        if found:
            return found
    return None


def _bones(side, finger):
    return [side + finger + phalanx for phalanx in skeleton.PHALANGES]


def _euler(pose, bone):
    return {"euler": list(pose.get(bone, (0, 0, 0)))}


def _pose_asset(side, pose):
    """The hand pose asset: every finger bone's rotation, in the hand's finger order."""
    return {"$type": "bonebox.HandPose",
            "_handBoneRotations": [_euler(pose, bone) for finger in skeleton.FINGERS for bone in _bones(side, finger)]}


def gun_grip():
    """The grip on a gun: three fingers round the handle, the thumb over them and the index
    finger lying straight along the trigger guard."""
    pose = poses.fist("Right", 75)
    for phalanx, bend in zip(skeleton.PHALANGES, (-20, -10, -5)):
        pose["RightIndex" + phalanx] = (bend, 0, 0)
    return pose


def pose_assets():
    return {GUN_POSE: _pose_asset("Right", gun_grip()), GRIP_POSE: _pose_asset("Right", poses.grip("Right")),
            LEFT_GRIP_POSE: _pose_asset("Left", poses.grip("Left"))}


def add_hand_posing(ent, bone_ids):
    fist = {**poses.fist("Left"), **poses.fist("Right")}
    next_finger = FIRST_FINGER_ID
    hand_ids = {}
    for h, side in enumerate(("Left", "Right")):
        records = []
        for finger in skeleton.FINGERS:
            names = _bones(side, finger)
            _find(ent, bone_ids[names[0]])["components"] = _find(ent, bone_ids[names[0]]).get("components", []) + [{
                "$type": "bonebox.handposing.Finger", "$id": next_finger,
                "_bones": [{"$ref": bone_ids[n]} for n in names], "_bend": 0, "_tilt": 0,
                "_minBend": [{"euler": [0, 0, 0]} for _ in names], "_maxBend": [_euler(fist, n) for n in names]}]
            records.append({"_finger": {"$ref": next_finger}, "_bend": 0, "_tilt": 0})
            next_finger += 1
        hand = _find(ent, bone_ids[side + "Hand"])
        hand_ids[side] = FIRST_HAND_ID + h
        hand["components"] = hand.get("components", []) + [
            {"$type": "bonebox.handposing.Hand", "$id": hand_ids[side], "_fingers": records}]
    ent["components"].append({
        "$type": "bonebox.handposing.HeldItemHandPoser", "$id": HELD_POSER_ID,
        "_grabber": {"$ref": entity.HANDLING_ID}, "_rightHand": {"$ref": hand_ids["Right"]},
        "_leftHand": {"$ref": hand_ids["Left"]}, "_gunPose": GUN_POSE, "_gripPose": GRIP_POSE,
        "_leftGripPose": LEFT_GRIP_POSE})
    return ent
