"""The humanoid animator controller and its override controllers.

Layers, by the index the character code addresses them with:
  0 Base: locomotion ("Grounded Directional", "Grounded Strafe"), crouch, jump and air, kicks,
    hit reactions, "FallOver", "Death", the stand-ups and driving; full body, with the IK pass.
  1 Hands (mask 1): both arms holding an object.
  2 Upper Body (mask 2): the aiming pose while strafing.
  3 Right Hand (mask 3): the right arm holding a one-handed object; also "Agony".
  4 Recoil (mask 4, additive): weapon kick.
  5 Actions (mask 2): punches, throws and melee swings over whatever the legs do.
"""
import skeleton

CLIPS = "Animations/Humanoid/"
CONTROLLER = "Animations/Controllers/Humanoid"

PARAMETERS = [
    ("Forward", "Float"), ("Right", "Float"), ("Turn", "Float"), ("JumpLeg", "Float"),
    ("Crouch", "Bool"), ("OnGround", "Bool", True), ("Air", "Bool"), ("IsStrafing", "Bool"), ("Strafe", "Bool"),
    ("IsStraifing", "Bool"), ("Lying", "Bool"),
    ("Jump", "Trigger"), ("Hit", "Trigger"), ("Punch", "Trigger"), ("Kick", "Trigger"), ("Throw", "Trigger"),
]


def _arm_bones(side):
    return [side + b for b in ("Shoulder", "UpperArm", "LowerArm", "Hand")] + [
        side + f + p for f in skeleton.FINGERS for p in skeleton.PHALANGES]


MASKS = [
    (1, _arm_bones("Left") + _arm_bones("Right")),
    (2, ["Spine", "Chest", "UpperChest", "Neck", "Head"] + _arm_bones("Left") + _arm_bones("Right")),
    (3, _arm_bones("Right")),
    (4, ["Spine", "Chest", "UpperChest", "Neck", "Head"] + _arm_bones("Left")[:4] + _arm_bones("Right")[:4]),
]


def _cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def _go(destination, conditions=(), duration=0.15, exit_time=None, fixed=False):
    t = {"destination": destination, "conditions": list(conditions), "duration": duration}
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if fixed:
        t["fixedDuration"] = True
    return t


def _tree(x, y, children):
    return {"parameterX": x, "parameterY": y,
            "children": [{"clip": CLIPS + clip, "position": [px, py]} for clip, px, py in children]}


def _state(name, clip=None, tree=None, transitions=(), tag=None):
    s = {"name": name}
    if clip:
        s["clip"] = CLIPS + clip
    if tree:
        s["blendTree"] = tree
    if tag:
        s["tag"] = tag
    s["transitions"] = list(transitions)
    return s


def _base_layer():
    airborne = [_go("Airborne", [_cond("OnGround", "IfNot")], 0.2), _go("Airborne", [_cond("Air", "If")], 0.2)]
    grounded_exits = [_go("Jump", [_cond("Jump", "If")], 0.1), _go("Kick", [_cond("Kick", "If")], 0.1)] + airborne
    back_home = [_go("Grounded Directional", duration=0.2, exit_time=0.9)]
    states = [
        _state("Grounded Directional", tree=_tree("Turn", "Forward", [
            ("Idle", 0, 0), ("TurnLeft", -1, 0), ("TurnRight", 1, 0), ("WalkForward", 0, 0.5), ("RunForward", 0, 1),
            ("WalkBackward", 0, -0.5), ("RunBackward", 0, -1)]),
            transitions=[_go("Grounded Strafe", [_cond("IsStrafing", "If")], 0.2),
                         _go("Grounded Strafe", [_cond("Strafe", "If")], 0.2),
                         _go("Crouched", [_cond("Crouch", "If")], 0.25)] + grounded_exits),
        _state("Grounded Strafe", tree=_tree("Right", "Forward", [
            ("Idle", 0, 0), ("WalkForward", 0, 0.5), ("RunForward", 0, 1), ("WalkBackward", 0, -0.5),
            ("RunBackward", 0, -1), ("WalkStrafeLeft", -0.5, 0), ("WalkStrafeRight", 0.5, 0),
            ("RunStrafeLeft", -1, 0), ("RunStrafeRight", 1, 0)]),
            transitions=[_go("Grounded Directional", [_cond("IsStrafing", "IfNot"), _cond("Strafe", "IfNot")], 0.2),
                         _go("Crouched", [_cond("Crouch", "If")], 0.25)] + grounded_exits),
        _state("Crouched", tree=_tree("Right", "Forward", [
            ("CrouchIdle", 0, 0), ("CrouchWalkForward", 0, 1), ("CrouchWalkBackward", 0, -1)]),
            transitions=[_go("Grounded Directional", [_cond("Crouch", "IfNot")], 0.25)] + grounded_exits),
        _state("Jump", clip="Jump", transitions=[_go("Airborne", duration=0.15, exit_time=0.9)]),
        _state("Airborne", clip="Fall",
               transitions=[_go("Land", [_cond("OnGround", "If"), _cond("Air", "IfNot")], 0.1)]),
        _state("Land", clip="Land", transitions=back_home),
        _state("Kick", clip="Kick", transitions=back_home),
    ]
    for side in ("Front", "Back"):
        for force in ("Weak", "Medium", "Strong"):
            states.append(_state("Hit" + side + force, clip="Hit" + side + force, transitions=back_home))
    states += [
        _state("FallOver", clip="FallOver", tag="KnockOuted"),
        _state("Death", clip="Death", tag="KnockOuted"),
        _state("StandUpFront", clip="StandUpFront", tag="StandingUp",
               transitions=[_go("Grounded Directional", duration=0.2, exit_time=0.95)]),
        _state("StandUpBack", clip="StandUpBack", tag="StandingUp",
               transitions=[_go("Grounded Directional", duration=0.2, exit_time=0.95)]),
        _state("Drive", tree=_tree("Turn", "Forward", [
            ("DriveSteerLeft", -1, 0), ("Drive", 0, 0), ("DriveSteerRight", 1, 0)])),
    ]
    return {"name": "Base", "ikPass": True, "defaultState": "Grounded Directional", "states": states}


def _pose_layer(name, weight, mask, default_state, clip, extra=(), blending="Override"):
    states = [_state(default_state, clip=clip)] + list(extra)
    return {"name": name, "weight": weight, "blending": blending, "mask": mask, "defaultState": default_state,
            "states": states}


def _actions_layer():
    empty = _state("Empty", transitions=[_go("Punch", [_cond("Punch", "If")], 0.1),
                                         _go("Throw", [_cond("Throw", "If")], 0.1),
                                         _go("Swing", [_cond("Hit", "If")], 0.1)])
    done = [_go("Empty", duration=0.15, exit_time=0.9)]
    return {"name": "Actions", "weight": 1, "mask": 2, "defaultState": "Empty",
            "states": [empty, _state("Punch", clip="Punch", transitions=done),
                       _state("Throw", clip="Throw", transitions=done),
                       _state("Swing", clip="Swing", transitions=done)]}


def controller_asset():
    params = []
    for p in PARAMETERS:
        entry = {"name": p[0], "type": p[1]}
        if len(p) > 2:
            entry["defaultBool"] = p[2]
        params.append(entry)
    recoil_done = [_go("Empty", duration=0.05, exit_time=0.95)]
    return {
        "$type": "engine.AnimatorController",
        "parameters": params,
        "masks": [{"id": i, "bones": bones} for i, bones in MASKS],
        "layers": [
            _base_layer(),
            _pose_layer("Hands", 0, 1, "Hold", "Grab"),
            _pose_layer("Upper Body", 0, 2, "Aim", "Aim"),
            _pose_layer("Right Hand", 0, 3, "Hold", "GrabRightHand", [_state("Agony", clip="Agony")]),
            {"name": "Recoil", "weight": 1, "blending": "Additive", "mask": 4, "defaultState": "Empty",
             "states": [_state("Empty"), _state("Recoil", clip="Recoil", transitions=recoil_done)]},
            _actions_layer(),
        ],
    }


def override_assets():
    """Override controllers: the plain humanoid (what character records point at) and the big
    creature, whose punch is a two-handed slam and whose kick is a stomp."""
    return {
        "HumanoidDefault": {"$type": "engine.AnimatorOverrideController", "controller": CONTROLLER, "overrides": []},
        "Gorilla": {"$type": "engine.AnimatorOverrideController", "controller": CONTROLLER, "overrides": [
            {"original": CLIPS + "Punch", "override": CLIPS + "GorillaAttack"},
            {"original": CLIPS + "Kick", "override": CLIPS + "Stomp"},
        ]},
    }
