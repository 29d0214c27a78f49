"""How far the clips ask the ankles past the ragdoll's joint limits.

The puppet follows a clip by pulling its muscle bodies toward the animated bones; a foot asked to
bend further than its joint allows never reaches its target and pushes against the limit for as
long as the pose lasts. generate.py refuses to write clips that do. Rotation keys ease between
keys without overshoot, so checking the keys is enough.
"""
import ragdoll

ANKLES = ("LeftFoot", "RightFoot")


def _limits():
    return {bone: limits for _, bone, _, _, _, limits in ragdoll.MUSCLES if bone in ANKLES}


def ankle_overreach(clips):
    """(clip, time, bone, angle, (low, high)) for every ankle key outside its joint's bend range."""
    limits = _limits()
    found = []
    for name, _, _, keys, _, _ in clips:
        for time, pose in keys:
            for bone in ANKLES:
                if bone not in pose:
                    continue
                bend = pose[bone][0]
                low, high = limits[bone][0], limits[bone][1]
                if not low - 1e-6 <= bend <= high + 1e-6:
                    found.append((name, time, bone, bend, (low, high)))
    return found
