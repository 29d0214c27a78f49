"""The character's own sounds (clips written by tools/character_sounds/generate.py): footsteps,
crouch, stand and jump from the movement, throw, swings and aim clicks from the hands, played on
one audio source on the locomotion capsule, which carries the standing character."""

SOUNDS = "Sounds/Characters/"
SOURCE_ID, MOVEMENT_SOUNDS_ID, HANDLING_SOUNDS_ID = 8100, 8101, 8102


def add_character_sounds(locomotion, character_animator_id, controller_id, handling_id, combat_id):
    locomotion["components"] += [
        {"$type": "engine.AudioSource", "$id": SOURCE_ID, "playOnAwake": False, "spatialBlend": 1.0, "volume": 0.7},
        {"$type": "bonebox.MovementSounds", "$id": MOVEMENT_SOUNDS_ID,
         "_animatorEventsProvider": {"$ref": character_animator_id}, "_characterMovement": {"$ref": controller_id},
         "_footstepSoundSource": {"$ref": SOURCE_ID},
         "_footstepSounds": [SOUNDS + "Footstep%d" % i for i in range(1, 5)],
         "_crouchClip": SOUNDS + "Crouch", "_standClip": SOUNDS + "Stand", "_jumpClip": SOUNDS + "Jump"},
        {"$type": "bonebox.HandlingSounds", "$id": HANDLING_SOUNDS_ID,
         "_animatorEventsProvider": {"$ref": character_animator_id}, "_characterHandling": {"$ref": handling_id},
         "_characterCombat": {"$ref": combat_id}, "_handlingSource": {"$ref": SOURCE_ID},
         "_aimInClip": SOUNDS + "AimIn", "_aimOutClip": SOUNDS + "AimOut", "_throwClip": SOUNDS + "Throw",
         "_whooshClips": [SOUNDS + "Whoosh%d" % i for i in range(1, 4)]},
    ]
