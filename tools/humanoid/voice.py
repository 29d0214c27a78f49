"""The character's voice when hurt (bonebox.HitAudioReaction): a grunt a moment after each blow,
a cry when a wound kills it and only a gasp when a fist or a club does, and a moan that loops
while it lives on without a limb. The mouth sits in the head; the clips come from
tools/character_sounds."""
import entity

MOUTH_OBJECT_ID, MOUTH_ID, HIT_AUDIO_ID = 9600, 9601, 9602
SOUNDS = "Sounds/Characters/"


def _find(node, node_id):
    if node.get("$id") == node_id:
        return node
    for child in node.get("children", []):
        found = _find(child, node_id)
        if found:
            return found
    return None


def add_voice(ent, bone_ids):
    head = _find(ent, bone_ids["Head"])
    head.setdefault("children", []).append({
        "name": "Mouth", "$id": MOUTH_OBJECT_ID, "position": [0, 0.05, 0.09],
        "components": [{"$type": "engine.AudioSource", "$id": MOUTH_ID, "playOnAwake": False, "spatialBlend": 1.0,
                        "volume": 0.8}]})
    ent["components"].append({
        "$type": "bonebox.HitAudioReaction", "$id": HIT_AUDIO_ID,
        "_healthContainer": {"$ref": entity.HEALTH_ID}, "_characterDamageSystem": {"$ref": entity.DAMAGE_SYSTEM_ID},
        "_mouthSource": {"$ref": MOUTH_ID},
        "_hitClips": [SOUNDS + f"HitGrunt{i}" for i in (1, 2, 3)],
        "_deadClips": [SOUNDS + "DeathCry"], "_deadSilentClips": [SOUNDS + "DeathGasp"],
        "_detachLimbMoanClips": [SOUNDS + "LimbMoan"],
        "_playDelay": 0.2, "_cooldown": 0.2, "_reactOnDismemberLimb": True})
    return ent
