"""The get-up clips: from lying on the front or on the back to standing, as a ragdoll can follow them.

The puppet stands up by pinning its muscle bodies to these poses, so every key stays inside the
ragdoll's joint limits (ragdoll.py: the ankle bends 40 degrees up at most, the knee 140) and no body
is asked to go below the floor, neither at a key nor between two: a foot that cannot reach its
target through the ground or past its limit ends the clip off its target, and the balance behaviour
takes it down to try again. Both clips end on the relaxed stand over the animated root, which the
balance behaviour puts on the ground under where the pelvis lay (from the back, BACK_ROOT_OFFSET
further towards the feet). tools/humanoid/generate.py writes that offset into the template.

From the front: push up on the hands, draw the knees under the hips (on all fours), kneel up, bring
the right foot forward onto the ground (half kneeling), rise over it while the left leg comes
through, stand. From the back: sit up with the knees drawn up and both feet flat, lift the seat,
swing the left knee under the hips onto the ground (half kneeling), then rise as from the front.
"""
import math

from poses import ANKLE, HIP_DROP, THIGH, leg, merge, relaxed
from skeleton import HIPS_HEIGHT

KNEE_RADIUS = 0.055  # the calf capsule's radius: a kneeling knee rests this high
TOE = 0.19  # the foot's length ahead of the ankle


def _hips(y, z, pitch):
    """The hips bone at height `y` and `z` ahead of the root, pitched forward by `pitch` degrees."""
    return {"HipsPos": (0, y - HIPS_HEIGHT, z), "Hips": (pitch, 0, 0)}


def _hip_joint(y, z, pitch):
    """Where the hip joints sit (height, z) for hips at (y, z) pitched forward by `pitch`."""
    p = math.radians(pitch)
    return y - HIP_DROP * math.cos(p), z - HIP_DROP * math.sin(p)


def planted(side, y, z, pitch, foot_z, on_toes=0.0):
    """A leg whose foot stands on the ground with the ankle `foot_z` ahead of the root: flat, or with
    the heel lifted `on_toes` degrees about the tips of the toes."""
    h = math.radians(on_toes)
    ankle = ANKLE * math.cos(h) + TOE * math.sin(h)
    hy, hz = _hip_joint(y, z, pitch)
    return leg(side, hy - ankle, foot_z - hz, pitch, on_toes)


def kneeling(side, pitch, thigh, shin_lift=25.0, foot=45.0):
    """A leg kneeling on the ground: the thigh `thigh` degrees forward of straight down, the shin
    going back from the knee and lifted `shin_lift` degrees off the ground, the foot pointed `foot`
    degrees, so the toes clear the ground (the ankle points no further than the ragdoll allows)."""
    return {side + "UpperLeg": (-thigh - pitch, 0, 0), side + "LowerLeg": (90 + thigh + shin_lift, 0, 0),
            side + "Foot": (foot, 0, 0)}


def kneeling_hips_height(pitch, thigh):
    """The height of the hips bone over a knee resting on the ground."""
    return KNEE_RADIUS + THIGH * math.cos(math.radians(thigh)) + HIP_DROP * math.cos(math.radians(pitch))


def _arms(upper, lower, spread=0.0):
    return {"LeftUpperArm": (upper, 0, -spread), "RightUpperArm": (upper, 0, spread),
            "LeftLowerArm": (lower, 0, 0), "RightLowerArm": (lower, 0, 0)}


# -------------------------------------------------------------------- from the front

def prone():
    """Lying face down, the head turned up a little, the hands beside the shoulders."""
    return merge(relaxed(), _hips(0.13, 0.0, 88), _arms(-70, -110, 90), {  # elbows out, hands by the head
        "Head": (-30, 0, 0),
        "LeftLowerLeg": (15, 0, 0), "RightLowerLeg": (15, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0)})


def _push_up():
    return merge(relaxed(), _hips(0.22, -0.05, 75), _arms(-92, -15, 15), {
        "Spine": (-20, 0, 0), "Chest": (-12, 0, 0), "Head": (-20, 0, 0),
        "LeftLowerLeg": (35, 0, 0), "RightLowerLeg": (35, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0)})


def _knees_in():
    """The knees sliding in under the hips, on the ground, the thighs still leaning back."""
    pitch, thigh = 78, -45
    y = kneeling_hips_height(pitch, thigh)
    return merge(relaxed(), _hips(y, -0.12, pitch), _arms(-105, -15, 12),
                 kneeling("Left", pitch, thigh), kneeling("Right", pitch, thigh), {
                     "Spine": (-8, 0, 0), "Chest": (-5, 0, 0), "Head": (-25, 0, 0)})


def _all_fours():
    pitch, thigh = 80, 5
    y = kneeling_hips_height(pitch, thigh)
    return merge(relaxed(), _hips(y, -0.35, pitch), _arms(-130, -10, 10),
                 kneeling("Left", pitch, thigh), kneeling("Right", pitch, thigh), {
                     "Spine": (5, 0, 0), "Chest": (5, 0, 0), "Head": (-25, 0, 0)})


def _kneel_up():
    """Upright on both knees, the hands off the ground."""
    pitch, thigh = 10, 0
    y = kneeling_hips_height(pitch, thigh)
    return merge(relaxed(), _hips(y, -0.4, pitch), kneeling("Left", pitch, thigh),
                 kneeling("Right", pitch, thigh, shin_lift=45), _arms(-25, -30, 15),
                 {"Spine": (5, 0, 0), "Head": (-10, 0, 0)})


def _knee_forward(front="Right", back="Left"):
    """On the `back` knee, the `front` knee lifted forward with its foot off the ground."""
    pitch, thigh = 15, 0
    y = kneeling_hips_height(pitch, thigh)
    return merge(relaxed(), _hips(y, -0.4, pitch), kneeling(back, pitch, thigh), _arms(-30, -35, 15), {
        front + "UpperLeg": (-80 - pitch, 0, 0), front + "LowerLeg": (140, 0, 0), front + "Foot": (-25, 0, 0),
        "Spine": (8, 0, 0), "Head": (-10, 0, 0)})


def _half_kneel(front="Right", back="Left"):
    """Kneeling on the `back` knee with the `front` foot flat on the ground under the final stance."""
    pitch, thigh = 20, 0
    y = kneeling_hips_height(pitch, thigh)
    return merge(relaxed(), _hips(y, -0.38, pitch), planted(front, y, -0.38, pitch, 0.0), kneeling(back, pitch, thigh),
                 _arms(-30, -40, 12), {"Spine": (10, 0, 0), "Chest": (5, 0, 0), "Head": (-10, 0, 0)})


def _rise(front="Right", back="Left"):
    """Up on the front leg, the back foot lifted behind on its way forward."""
    pitch, y, z = 12, 0.82, -0.1
    return merge(relaxed(), _hips(y, z, pitch), planted(front, y, z, pitch, 0.0), _arms(-15, -25, 10), {
        back + "UpperLeg": (-30 - pitch, 0, 0), back + "LowerLeg": (100, 0, 0), back + "Foot": (30, 0, 0),
        "Spine": (8, 0, 0), "Head": (-5, 0, 0)})


def _step_through(front="Right", back="Left"):
    """Nearly up, the back foot brought forward beside the front one, just off the ground."""
    pitch, y, z = 5, 0.89, -0.03
    return merge(relaxed(), _hips(y, z, pitch), planted(front, y, z, pitch, 0.0), _arms(-8, -15, 8), {
        back + "UpperLeg": (-40 - pitch, 0, 0), back + "LowerLeg": (80, 0, 0), back + "Foot": (-25, 0, 0),
        "Spine": (4, 0, 0)})


def stand_up_front():
    return 3.4, [(0.0, prone()), (0.5, _push_up()), (0.8, _knees_in()), (1.1, _all_fours()), (1.6, _kneel_up()),
                 (2.0, _knee_forward()), (2.35, _half_kneel()), (2.8, _rise()), (3.1, _step_through()),
                 (3.4, relaxed())]


# -------------------------------------------------------------------- from the back

# The clip lies this far behind its root: it stands up over its feet, which lie ahead of the hips.
BACK_ROOT_OFFSET = 0.45


def supine():
    """Lying face up, the arms a little away from the body, the feet ahead of the root."""
    return merge(relaxed(), _hips(0.13, -BACK_ROOT_OFFSET, -88), _arms(0, -20, 30), {
        "Head": (20, 0, 0), "LeftFoot": (20, 0, 0), "RightFoot": (20, 0, 0)})


def _sit_up():
    """Sitting back on the hands, the knees up and both feet flat under the final stance."""
    pitch, y, z = -35, 0.15, -BACK_ROOT_OFFSET
    return merge(relaxed(), _hips(y, z, pitch), planted("Left", y, z, pitch, 0.0), planted("Right", y, z, pitch, 0.0),
                 _arms(15, -10, 40), {"Spine": (35, 0, 0), "Chest": (20, 0, 0), "Head": (10, 0, 0)})


def _seat_up():
    """The seat lifted off the ground on both feet and the hands."""
    pitch, y, z = -12, 0.32, -0.4
    return merge(relaxed(), _hips(y, z, pitch), planted("Left", y, z, pitch, 0.0), planted("Right", y, z, pitch, 0.0),
                 _arms(50, -10, 25), {"Spine": (30, 0, 0), "Chest": (15, 0, 0), "Head": (0, 0, 0)})


def _leg_under(front="Right", back="Left"):
    """Up on the `front` foot, the `back` knee swung under the hips on its way to the ground."""
    pitch, y, z = 15, 0.58, -0.38
    return merge(relaxed(), _hips(y, z, pitch), planted(front, y, z, pitch, 0.0), _arms(-10, -30, 20), {
        back + "UpperLeg": (15 - pitch, 0, 0), back + "LowerLeg": (135, 0, 0), back + "Foot": (45, 0, 0),
        "Spine": (15, 0, 0), "Chest": (5, 0, 0), "Head": (-10, 0, 0)})


def _knee_through(front="Right", back="Left"):
    """The `back` knee drawn in tight as it swings down past the front leg."""
    pitch, y, z = 5, 0.46, -0.39
    return merge(relaxed(), _hips(y, z, pitch), planted(front, y, z, pitch, 0.0), _arms(20, -20, 25), {
        back + "UpperLeg": (-85 - pitch, 0, 0), back + "LowerLeg": (140, 0, 0), back + "Foot": (-25, 0, 0),
        "Spine": (22, 0, 0), "Chest": (10, 0, 0), "Head": (-5, 0, 0)})


def stand_up_back():
    return 3.0, [(0.0, supine()), (0.6, _sit_up()), (1.1, _seat_up()), (1.3, _knee_through()), (1.5, _leg_under()),
                 (1.95, _half_kneel()), (2.4, _rise()), (2.7, _step_through()), (3.0, relaxed())]
