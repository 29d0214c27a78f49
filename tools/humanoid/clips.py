"""Every key-framed humanoid clip: (name, length s, loop, keys [(time, pose)], events
[(time, string)], root motion (velocity m/s as (x, z), yaw degrees per second) or None).

Footstep events ("ID_STEP") sit just after each foot's contact; melee events follow the blow:
"ID_START_HIT" as the strike begins, "ID_WHOOSH" as the limb flies, "ID_HIT" at full reach,
"ID_END_HIT" on the way back. Hit reactions end with "HitEnded".
"""
import getup
from poses import ANKLE, HIP_DROP, fist, grip, leg, merge, mirror, relaxed, scaled, squat
from skeleton import HIPS_HEIGHT

STEP = "ID_STEP"
CROUCH_HIPS_BACK = 0.17  # how far the crouched hips sit behind the ankles, metres


def _cycle(length, contact, passing, events, root, turn=0.0):
    """A two-step loop from a left-contact and a left-stance pose, mirrored for the right."""
    keys = [(0.0, contact), (length * 0.25, passing), (length * 0.5, mirror(contact)),
            (length * 0.75, mirror(passing)), (length, contact)]
    return keys, events, (root, turn)


def _reverse(keys, length):
    return sorted(((length - t, p) for t, p in keys), key=lambda k: k[0])


def _gait(hip, knee, arm, elbow, lean, bob):
    contact = merge(relaxed(), {
        "HipsPos": (0, -bob, 0), "Hips": (0, -4, 0), "Spine": (lean, 3, 0), "Chest": (lean * 0.5, 3, 0),
        "LeftUpperLeg": (-hip, 0, 0), "LeftLowerLeg": (4, 0, 0), "LeftFoot": (-10, 0, 0),
        "RightUpperLeg": (hip * 0.7, 0, 0), "RightLowerLeg": (knee * 0.35, 0, 0), "RightFoot": (18, 0, 0),
        "LeftUpperArm": (arm, 0, -7), "RightUpperArm": (-arm, 0, 7),
        "LeftLowerArm": (-elbow * 0.6, 0, 0), "RightLowerArm": (-elbow, 0, 0),
    })
    passing = merge(relaxed(), {
        "HipsPos": (0, bob * 0.4, 0), "Hips": (0, 0, -2), "Spine": (lean, 0, 0), "Chest": (lean * 0.5, 0, 0),
        "LeftUpperLeg": (-2, 0, 0), "LeftLowerLeg": (8, 0, 0), "LeftFoot": (-4, 0, 0),
        "RightUpperLeg": (-hip * 0.6, 0, 0), "RightLowerLeg": (knee, 0, 0), "RightFoot": (5, 0, 0),
        "LeftLowerArm": (-elbow * 0.8, 0, 0), "RightLowerArm": (-elbow * 0.8, 0, 0),
    })
    return contact, passing


def _strafe_right(length, width, knee, speed):
    """Side steps to the right: the right leg leads out, the left follows in."""
    together = merge(relaxed(), {"LeftLowerLeg": (6, 0, 0), "RightLowerLeg": (6, 0, 0), "Spine": (3, 0, 0)})
    lead = merge(together, {"HipsPos": (0, 0.01, 0), "RightUpperLeg": (-10, 0, width), "RightLowerLeg": (knee, 0, 0),
                            "RightFoot": (-6, 0, 0), "LeftUpperLeg": (0, 0, 2)})
    wide = merge(together, {"HipsPos": (0, -0.02, 0), "RightUpperLeg": (0, 0, width * 0.7),
                            "LeftUpperLeg": (0, 0, -width * 0.7)})
    follow = merge(together, {"HipsPos": (0, 0.01, 0), "LeftUpperLeg": (-10, 0, -width * 0.2),
                              "LeftLowerLeg": (knee, 0, 0), "LeftFoot": (-6, 0, 0), "RightUpperLeg": (0, 0, width * 0.3)})
    keys = [(0.0, together), (length * 0.25, lead), (length * 0.5, wide), (length * 0.75, follow), (length, together)]
    events = [(length * 0.47, STEP), (length * 0.97, STEP)]
    return keys, events, ((speed, 0.0), 0.0)


def _turn(length, yaw_speed):
    """Turning on the spot to the right by small steps."""
    still = merge(relaxed(), {"LeftLowerLeg": (5, 0, 0), "RightLowerLeg": (5, 0, 0)})
    step_r = merge(still, {"RightUpperLeg": (-18, 15, 4), "RightLowerLeg": (30, 0, 0), "Spine": (0, 6, 0),
                           "Head": (0, 10, 0)})
    step_l = merge(still, {"LeftUpperLeg": (-18, 15, 0), "LeftLowerLeg": (30, 0, 0), "Spine": (0, 6, 0),
                           "Head": (0, 10, 0)})
    keys = [(0.0, still), (length * 0.25, step_r), (length * 0.5, still), (length * 0.75, step_l), (length, still)]
    return keys, [(length * 0.47, STEP), (length * 0.97, STEP)], ((0.0, 0.0), yaw_speed)


def _crouch_base():
    # The hips sit back far enough over the heels for the ankles to stay within their bend.
    return merge(relaxed(), squat(0.36, CROUCH_HIPS_BACK), {
        "Spine": (22, 0, 0), "Chest": (10, 0, 0), "Head": (-25, 0, 0),
        "LeftUpperArm": (-25, 0, -10), "RightUpperArm": (-25, 0, 10),
        "LeftLowerArm": (-45, 0, 0), "RightLowerArm": (-45, 0, 0),
    })


def _crouch_walk(length, speed):
    base = _crouch_base()
    drop = HIPS_HEIGHT - 0.36 - HIP_DROP - ANKLE
    # The trailing foot pushes off its toes, heel up, rather than bend the ankle past its limit.
    contact = merge(base, leg("Left", drop, 0.39), leg("Right", drop - 0.03, -0.07, foot_pitch=35))
    passing = merge(base, leg("Left", drop, 0.17), leg("Right", drop - 0.14, 0.19, foot_pitch=5),
                    {"HipsPos": (0, -0.34, -CROUCH_HIPS_BACK)})
    keys, _, _ = _cycle(length, contact, passing, [], (0, 0))
    return keys, [(0.02, STEP), (length * 0.5 + 0.02, STEP)], ((0.0, speed), 0.0)


def locomotion():
    clips = []
    walk_c, walk_p = _gait(hip=24, knee=45, arm=16, elbow=18, lean=3, bob=0.025)
    keys, ev, root = _cycle(1.0, walk_c, walk_p, [(0.02, STEP), (0.52, STEP)], (0.0, 1.4))
    clips.append(("WalkForward", 1.0, True, keys, ev, root))
    clips.append(("WalkBackward", 1.1, True, _reverse(_cycle(1.1, *_gait(18, 40, 10, 15, -2, 0.02), [], (0, 0))[0], 1.1),
                  [(0.02, STEP), (0.57, STEP)], ((0.0, -1.0), 0.0)))
    run_c, run_p = _gait(hip=45, knee=95, arm=38, elbow=85, lean=12, bob=0.05)
    run_p = merge(run_p, {"HipsPos": (0, 0.04, 0)})
    keys, ev, root = _cycle(0.7, run_c, run_p, [(0.02, STEP), (0.37, STEP)], (0.0, 3.8))
    clips.append(("RunForward", 0.7, True, keys, ev, root))
    clips.append(("RunBackward", 0.7, True, _reverse(_cycle(0.7, *_gait(30, 70, 20, 60, 2, 0.04), [], (0, 0))[0], 0.7),
                  [(0.02, STEP), (0.37, STEP)], ((0.0, -2.2), 0.0)))
    for name, length, width, knee, speed in (("WalkStrafe", 1.0, 14, 20, 1.2), ("RunStrafe", 0.6, 22, 40, 3.0)):
        keys, ev, (vel, turn) = _strafe_right(length, width, knee, speed)
        clips.append((name + "Right", length, True, keys, ev, (vel, turn)))
        clips.append((name + "Left", length, True, [(t, mirror(p)) for t, p in keys], ev, ((-vel[0], vel[1]), -turn)))
    keys, ev, root = _turn(1.0, 90.0)
    clips.append(("TurnRight", 1.0, True, keys, ev, root))
    clips.append(("TurnLeft", 1.0, True, [(t, mirror(p)) for t, p in keys], ev, ((0.0, 0.0), -90.0)))

    idle = relaxed()
    breathe = merge(idle, {"Spine": (-1.5, 0, 0), "Chest": (-2, 0, 0), "Head": (1.5, 0, 0),
                           "LeftUpperArm": (0, 0, -8), "RightUpperArm": (0, 0, 8)})
    clips.append(("Idle", 3.0, True, [(0.0, idle), (1.5, breathe), (3.0, idle)], [], None))
    crouch = _crouch_base()
    clips.append(("CrouchIdle", 2.0, True,
                  [(0.0, crouch), (1.0, merge(crouch, {"Spine": (20, 0, 0), "Chest": (8, 0, 0)})), (2.0, crouch)],
                  [], None))
    keys, ev, root = _crouch_walk(1.2, 0.8)
    clips.append(("CrouchWalkForward", 1.2, True, keys, ev, root))
    clips.append(("CrouchWalkBackward", 1.2, True, _reverse(keys, 1.2), [(0.02, STEP), (0.62, STEP)],
                  ((0.0, -0.6), 0.0)))
    return clips


def airborne():
    stand = relaxed()
    load = merge(stand, squat(0.2, 0.08), {"Spine": (15, 0, 0), "LeftUpperArm": (25, 0, -10),
                                           "RightUpperArm": (25, 0, 10)})
    push = merge(stand, {"HipsPos": (0, 0.05, 0), "LeftFoot": (35, 0, 0), "RightFoot": (35, 0, 0),
                         "LeftUpperArm": (-120, 0, -15), "RightUpperArm": (-120, 0, 15),
                         "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0), "Spine": (-4, 0, 0)})
    tuck = merge(stand, {"LeftUpperLeg": (-50, 0, -4), "LeftLowerLeg": (70, 0, 0), "RightUpperLeg": (-35, 0, 4),
                         "RightLowerLeg": (80, 0, 0), "LeftUpperArm": (-70, 0, -30), "RightUpperArm": (-70, 0, 30),
                         "LeftLowerArm": (-40, 0, 0), "RightLowerArm": (-40, 0, 0)})
    fall_a = merge(tuck, {"LeftUpperArm": (-100, 0, -50), "RightUpperArm": (-60, 0, 60), "LeftUpperLeg": (-30, 0, -6),
                          "LeftLowerLeg": (40, 0, 0), "Head": (-10, 0, 0)})
    fall_b = merge(tuck, {"LeftUpperArm": (-60, 0, -60), "RightUpperArm": (-100, 0, 50), "RightUpperLeg": (-30, 0, 6),
                          "RightLowerLeg": (40, 0, 0), "Head": (-10, 0, 0)})
    land = merge(stand, squat(0.28, 0.14), {"Spine": (20, 0, 0), "LeftUpperArm": (-30, 0, -25),
                                           "RightUpperArm": (-30, 0, 25)})
    return [
        ("Jump", 0.6, False, [(0.0, stand), (0.15, load), (0.3, push), (0.6, tuck)], [], None),
        ("Fall", 1.0, True, [(0.0, fall_a), (0.5, fall_b), (1.0, fall_a)], [], None),
        ("Land", 0.5, False, [(0.0, tuck), (0.12, land), (0.5, stand)], [(0.05, STEP)], None),
    ]


def _guard():
    return merge(relaxed(), fist("Left"), fist("Right"), {
        "Spine": (5, -10, 0), "Chest": (3, -10, 0),
        "LeftUpperArm": (-45, 0, -20), "RightUpperArm": (-40, 0, 20),
        "LeftLowerArm": (-110, 0, 0), "RightLowerArm": (-115, 0, 0), "Head": (0, 15, 0),
    })


def combat():
    guard = _guard()
    punch_out = merge(guard, {"Spine": (8, 25, 0), "Chest": (5, 15, 0), "Head": (0, -20, 0),
                              "RightUpperArm": (-85, 0, 10), "RightLowerArm": (-5, 0, 0)})
    kick_chamber = merge(guard, {"RightUpperLeg": (-90, 0, 0), "RightLowerLeg": (100, 0, 0), "Spine": (-8, 0, 0),
                                 "LeftLowerLeg": (10, 0, 0)})
    kick_out = merge(guard, {"RightUpperLeg": (-85, 0, 0), "RightLowerLeg": (5, 0, 0), "RightFoot": (20, 0, 0),
                             "Spine": (-15, 0, 0), "LeftLowerLeg": (12, 0, 0)})
    wind = merge(relaxed(), grip("Right"), {"Spine": (-5, -30, 0), "Chest": (-5, -15, 0),
                                             "RightUpperArm": (-30, 0, 100), "RightLowerArm": (-100, 0, 0),
                                             "LeftUpperArm": (-60, 0, -10), "LeftLowerArm": (-20, 0, 0)})
    release = merge(relaxed(), {"Spine": (15, 30, 0), "Chest": (10, 15, 0), "RightUpperArm": (-100, 0, 10),
                                "RightLowerArm": (-10, 0, 0), "LeftUpperArm": (10, 0, -15)})
    swing_up = merge(relaxed(), grip("Left"), grip("Right"), {
        "Spine": (-8, -35, 0), "Chest": (-5, -20, 0), "RightUpperArm": (-150, 0, 30), "RightLowerArm": (-60, 0, 0),
        "LeftUpperArm": (-140, 0, 10), "LeftLowerArm": (-70, 0, 0)})
    swing_down = merge(relaxed(), grip("Left"), grip("Right"), {
        "Spine": (20, 30, 0), "Chest": (10, 15, 0), "RightUpperArm": (-60, 0, -10), "RightLowerArm": (-10, 0, 0),
        "LeftUpperArm": (-60, 0, 25), "LeftLowerArm": (-20, 0, 0)})
    hold = merge(relaxed(), grip("Left"), grip("Right"), {
        "LeftUpperArm": (-55, 0, 8), "RightUpperArm": (-55, 0, -8), "LeftLowerArm": (-45, 0, 0),
        "RightLowerArm": (-45, 0, 0), "LeftHand": (0, 0, -10), "RightHand": (0, 0, 10)})
    hold_right = merge(relaxed(), grip("Right"), {"RightUpperArm": (-40, 0, 0), "RightLowerArm": (-60, 0, 0)})
    aim = merge(relaxed(), grip("Left"), grip("Right"), {
        "Spine": (0, 12, 0), "Chest": (0, 8, 0), "Head": (0, -18, 0),
        "RightUpperArm": (-88, -10, -4), "RightLowerArm": (-8, 0, 0),
        "LeftUpperArm": (-75, 0, 30), "LeftLowerArm": (-40, 0, 0)})
    recoil = {"Spine": (-3, 0, 0), "Chest": (-4, 0, 0), "RightUpperArm": (-14, 0, 0), "RightLowerArm": (-12, 0, 0),
              "LeftUpperArm": (-10, 0, 0), "LeftLowerArm": (-10, 0, 0), "Head": (-3, 0, 0)}
    rest_offsets = {b: (0, 0, 0) for b in recoil}
    return [
        ("Punch", 0.7, False, [(0.0, relaxed()), (0.12, guard), (0.3, punch_out), (0.5, guard), (0.7, relaxed())],
         [(0.1, "ID_START_HIT"), (0.2, "ID_WHOOSH"), (0.3, "ID_HIT"), (0.5, "ID_END_HIT")], None),
        ("Kick", 0.9, False, [(0.0, relaxed()), (0.2, kick_chamber), (0.4, kick_out), (0.6, kick_chamber),
                              (0.9, relaxed())],
         [(0.15, "ID_START_HIT"), (0.3, "ID_WHOOSH"), (0.4, "ID_HIT"), (0.65, "ID_END_HIT")], None),
        ("Throw", 0.9, False, [(0.0, relaxed()), (0.3, wind), (0.45, release), (0.9, relaxed())],
         [(0.45, "ID_THROW")], None),
        ("Swing", 1.0, False, [(0.0, hold), (0.3, swing_up), (0.45, swing_down), (0.75, hold), (1.0, hold)],
         [(0.15, "ID_START_HIT"), (0.35, "ID_WHOOSH"), (0.45, "ID_HIT"), (0.7, "ID_END_HIT")], None),
        ("Grab", 1.0, True, [(0.0, hold), (0.5, merge(hold, {"Chest": (-1.5, 0, 0)})), (1.0, hold)], [], None),
        ("GrabRightHand", 1.0, True, [(0.0, hold_right), (1.0, hold_right)], [], None),
        ("Aim", 1.0, True, [(0.0, aim), (0.5, merge(aim, {"Chest": (-1, 8, 0)})), (1.0, aim)], [], None),
        ("Recoil", 0.25, False, [(0.0, rest_offsets), (0.05, recoil), (0.25, rest_offsets)], [], None),
    ]


def reactions():
    clips = []
    for side, sign in (("Front", 1), ("Back", -1)):
        for force, k in (("Weak", 0.5), ("Medium", 1.0), ("Strong", 1.6)):
            bend = {"Spine": (-14 * sign, 0, 4), "Chest": (-10 * sign, 0, 0), "Head": (-18 * sign, 8, 0),
                    "LeftUpperArm": (20 * sign, 0, -25), "RightUpperArm": (15 * sign, 0, 30),
                    "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-25, 0, 0),
                    "HipsPos": (0, -0.03, -0.05 * sign), "LeftLowerLeg": (15, 0, 0), "RightLowerLeg": (10, 0, 0)}
            hit = merge(relaxed(), scaled(bend, k))
            length = 0.5 + 0.25 * k
            clips.append(("Hit" + side + force, length, False,
                          [(0.0, relaxed()), (0.1, hit), (length * 0.6, scaled(hit, 0.4)), (length, relaxed())],
                          [(length * 0.92, "HitEnded")], None))
    return clips


def _supine():
    """The lying pose the death clip ends on."""
    return merge({"HipsPos": (0, -0.82, 0), "Hips": (-88, 0, 0), "Head": (20, 0, 0),
                  "LeftUpperArm": (0, 0, -30), "RightUpperArm": (0, 0, 30),
                  "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0),
                  "LeftFoot": (20, 0, 0), "RightFoot": (20, 0, 0)})


def ragdoll_states():
    stand = relaxed()
    flail_a = merge(stand, {"Spine": (-15, 0, 0), "LeftUpperArm": (-150, 0, -40), "RightUpperArm": (-90, 0, 70),
                            "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-50, 0, 0), "LeftUpperLeg": (-30, 0, 0),
                            "LeftLowerLeg": (50, 0, 0), "Head": (-15, 0, 0)})
    flail_b = merge(stand, {"Spine": (-10, 0, 0), "LeftUpperArm": (-90, 0, -70), "RightUpperArm": (-150, 0, 40),
                            "LeftLowerArm": (-50, 0, 0), "RightLowerArm": (-30, 0, 0), "RightUpperLeg": (-30, 0, 0),
                            "RightLowerLeg": (50, 0, 0), "Head": (-15, 0, 0)})
    slump = merge(squat(0.45, 0.2), {"Spine": (30, 0, 10), "Chest": (15, 0, 0), "Head": (40, 0, 15),
                                      "LeftUpperArm": (0, 0, -5), "RightUpperArm": (0, 0, 5)})
    dead = merge(_supine(), {"Head": (10, 30, 0), "LeftUpperLeg": (-10, 0, -8), "RightLowerLeg": (30, 0, 0)})
    clutch = merge(grip("Right"), {"RightUpperArm": (-30, 0, -25), "RightLowerArm": (-110, 0, 0),
                                   "RightHand": (0, 0, 20)})
    clutch_b = merge(clutch, {"RightUpperArm": (-45, 0, -15), "RightLowerArm": (-95, 0, 0)})
    front_length, front_keys = getup.stand_up_front()
    back_length, back_keys = getup.stand_up_back()
    return [
        ("StandUpFront", front_length, False, front_keys, [], None),
        ("StandUpBack", back_length, False, back_keys, [], None),
        ("FallOver", 1.0, True, [(0.0, flail_a), (0.5, flail_b), (1.0, flail_a)], [], None),
        ("Death", 1.4, False, [(0.0, stand), (0.5, slump), (1.4, dead)], [], None),
        ("Agony", 1.2, True, [(0.0, clutch), (0.6, clutch_b), (1.2, clutch)], [], None),
    ]


def driving():
    seat = merge(grip("Left"), grip("Right"), {
        "HipsPos": (0, -0.45, 0),
        "LeftUpperLeg": (-85, 0, -6), "RightUpperLeg": (-85, 0, 6), "LeftLowerLeg": (80, 0, 0),
        "RightLowerLeg": (80, 0, 0), "LeftFoot": (-5, 0, 0), "RightFoot": (-5, 0, 0), "Spine": (-8, 0, 0),
        "LeftUpperArm": (-55, 0, 5), "RightUpperArm": (-55, 0, -5), "LeftLowerArm": (-40, 0, 0),
        "RightLowerArm": (-40, 0, 0)})
    steer_left = merge(seat, {"LeftUpperArm": (-40, 0, -15), "RightUpperArm": (-70, 0, -20), "Head": (0, -15, 0),
                              "Spine": (-8, -5, 0)})
    return [
        ("Drive", 1.0, True, [(0.0, seat), (1.0, seat)], [], None),
        ("DriveSteerLeft", 1.0, True, [(0.0, steer_left), (1.0, steer_left)], [], None),
        ("DriveSteerRight", 1.0, True, [(0.0, mirror(steer_left)), (1.0, mirror(steer_left))], [], None),
    ]


def creature():
    stand = relaxed()
    raise_arms = merge(stand, fist("Left"), fist("Right"), {
        "Spine": (-12, 0, 0), "Chest": (-8, 0, 0), "LeftUpperArm": (-170, 0, -10), "RightUpperArm": (-170, 0, 10),
        "LeftLowerArm": (-40, 0, 0), "RightLowerArm": (-40, 0, 0)})
    slam = merge(stand, fist("Left"), fist("Right"), squat(0.2, 0.1), {
        "Spine": (35, 0, 0), "Chest": (15, 0, 0), "LeftUpperArm": (-40, 0, 10), "RightUpperArm": (-40, 0, -10),
        "LeftLowerArm": (-5, 0, 0), "RightLowerArm": (-5, 0, 0)})
    lift = merge(stand, {"RightUpperLeg": (-70, 0, 10), "RightLowerLeg": (80, 0, 0), "RightFoot": (-10, 0, 0),
                         "LeftUpperArm": (-40, 0, -40), "RightUpperArm": (-40, 0, 40), "Spine": (-5, 0, 0)})
    stomp = merge(stand, squat(0.12, 0.04), {"RightUpperLeg": (-25, 0, 12), "RightLowerLeg": (20, 0, 0),
                                             "Spine": (15, 0, 0), "LeftUpperArm": (-20, 0, -35),
                                             "RightUpperArm": (-20, 0, 35)})
    return [
        ("GorillaAttack", 1.3, False, [(0.0, stand), (0.45, raise_arms), (0.6, slam), (1.0, slam), (1.3, stand)],
         [(0.6, "ID_GORILLA_ATTACK")], None),
        ("Stomp", 1.1, False, [(0.0, stand), (0.4, lift), (0.55, stomp), (0.85, stomp), (1.1, stand)],
         [(0.55, "ID_STOMP")], None),
    ]


def all_clips():
    return locomotion() + airborne() + combat() + reactions() + ragdoll_states() + driving() + creature()
