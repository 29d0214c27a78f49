/*
 * Plays an animator controller on a transform hierarchy. Bind turns the controller, its clips and
 * the avatar into tables that share one bone index, and enters the default states. Each frame
 * Evaluate advances every layer's state machine, blends the sampled clips into one pose, writes it
 * to the transforms and only then calls out with events, state hooks and root motion. RunIKPass
 * follows in a later phase and bends limbs on top of that pose. State changes queue their hooks
 * rather than calling them, so user code does not run in the middle of a layer update.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/BlendTreeWeights.h"
#include "engine/core/Engine.h"
#include "engine/ik/TwoBoneIK.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

namespace {

// Most events one clip may raise in one frame: a huge step over a very short looping clip
// would otherwise flood the receivers.
constexpr int kMaxEventRepeats = 16;
// Most state hooks one frame dispatches: behaviours that switch states from their own hooks
// could otherwise cycle forever.
constexpr size_t kMaxHooksPerFrame = 64;

// The sum is not of unit length; ToQuaternion normalises it at the end. A sum that is still zero
// has a dot product of 0, so the first rotation goes in with its own sign.
void AddWeighted(Vector4& sum, const Quaternion& q, float w) {
  Vector4 v(q.x, q.y, q.z, q.w);
  if (glm::dot(sum, v) < 0) v = -v;  // q and -q are one rotation: keep the sum on one side
  sum += v * w;
}

// The vector holds x, y, z, w, while the quaternion constructor takes w first. The fallback covers
// a sum that nothing was added to, or whose parts cancelled out, where dividing by the length
// would give NaN.
Quaternion ToQuaternion(const Vector4& v, const Quaternion& fallback) {
  const float len = glm::length(v);
  if (len < 1e-8f) return fallback;
  const Vector4 n = v / len;
  return Quaternion(n.w, n.x, n.y, n.z);
}

// Uses floor rather than truncation so that negative times wrap as well: -0.25 gives 0.75, which a
// state playing backwards needs.
float Fraction(float x) { return x - std::floor(x); }

// The clip's local time at a state's normalised time.
float ClipTime(const AnimationClip& clip, float normalized) {
  if (clip.loop()) {
    // A normalised time of 2.3 shows 0.3 of the clip, exactly 2 shows its end, and 0 shows its
    // start.
    const float f = Fraction(normalized);
    // The end of a loop shows the last pose, not the first, so a clip ending on a loop
    // boundary does not snap back a frame early.
    return (f == 0 && normalized > 0 ? 1.0f : f) * clip.length();
  }
  return std::clamp(normalized, 0.0f, 1.0f) * clip.length();
}

const char* GoalName(AvatarIKGoal g) {
  switch (g) {
    case AvatarIKGoal::LeftFoot: return "LeftFoot";
    case AvatarIKGoal::RightFoot: return "RightFoot";
    case AvatarIKGoal::LeftHand: return "LeftHand";
    case AvatarIKGoal::RightHand: return "RightHand";
  }
  return "";
}

}  // namespace

const std::string& AnimationEvent::text() const {
  static const std::string kEmpty;
  return stringParameter ? *stringParameter : kEmpty;
}

// -1 means the human bone is not mapped; 0 would be a valid bone index.
Animator::Animator() { _humanBones.fill(-1); }
Animator::~Animator() = default;

// ---------------------------------------------------------------- binding

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  // Binding again restarts every layer in its default state, while parameters of the same hash and
  // type keep their values. Prototypes are only copied from, so they are left unbound.
  _controller = AssetRef<RuntimeAnimatorController>(controller, controller ? controller->address() : std::string());
  if (!gameObject().isPrototype()) Bind();
}

void Animator::SetAvatar(Avatar* avatar) {
  _avatar = AssetRef<Avatar>(avatar, avatar ? avatar->address() : std::string());
  if (!gameObject().isPrototype()) Bind();
}

void Animator::Rebind() { Bind(); }

// Returns the clip's index in _bindings, or -1 for null. A clip used by several states is bound
// once. Each track name becomes an index into boneNames, which grows as needed: with {"Hips"}
// known, tracks Hips and Spine give {0, 1} and append Spine.
int Animator::BindClip(const AnimationClip* clip, std::vector<std::string>& boneNames) {
  if (!clip) return -1;
  for (size_t i = 0; i < _bindings.size(); ++i)
    if (_bindings[i].clip == clip) return static_cast<int>(i);
  ClipBinding binding;
  binding.clip = clip;
  for (const BoneTrack& track : clip->tracks()) {
    auto it = std::find(boneNames.begin(), boneNames.end(), track.bone);
    if (it == boneNames.end()) {
      boneNames.push_back(track.bone);
      it = boneNames.end() - 1;
    }
    binding.trackBones.push_back(static_cast<int>(it - boneNames.begin()));
  }
  _bindings.push_back(std::move(binding));
  return static_cast<int>(_bindings.size()) - 1;
}

// Queued events and hooks go too, because they refer to clips, layers and states of the old
// binding. _boneNames and _bindPose are left alone on purpose: Bind takes the rest poses from
// them.
void Animator::Unbind() {
  _bound = false;
  _boundController = nullptr;
  _layers.clear();
  _bindings.clear();
  _events.clear();
  _hooks.clear();
}

void Animator::Bind() {
  // Parameters keep their values across controllers that share them (an override swap).
  std::vector<ParameterValue> previous = std::move(_parameters);
  // Leaves the moved-from vector in a known, empty state before it is filled again.
  _parameters.clear();
  Unbind();
  std::vector<std::string> names;

  const AnimatorController* ctrl = _controller ? _controller->controller() : nullptr;
  if (ctrl) {
    for (const auto& p : ctrl->parameters()) {
      ParameterValue v{p.hash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
      for (const auto& old : previous)
        if (old.hash == v.hash && old.type == v.type) v = old;
      _parameters.push_back(v);
    }
    for (const auto& layerDef : ctrl->layers()) {
      LayerRuntime layer;
      // The runtime structures point into the controller's own definitions, so they are valid only
      // as long as that controller is the one bound.
      layer.def = &layerDef;
      layer.weight = layerDef.weight;
      for (const auto& stateDef : layerDef.states) {
        StateRuntime state;
        state.def = &stateDef;
        if (stateDef.blendTree) {
          for (const auto& child : stateDef.blendTree->children) {
            const AnimationClip* clip = _controller->ResolveClip(child.clip.get());
            const int b = BindClip(clip, names);
            // A child without a clip is dropped from clips and positions alike. These two and
            // weights are read with the same index and must stay the same length.
            if (b < 0) continue;
            state.clips.push_back({b, child.position, child.timeScale > 0 ? child.timeScale : 1.0f});
            state.positions.push_back(child.position);
          }
        } else if (const AnimationClip* clip = _controller->ResolveClip(stateDef.clip.get())) {
          state.clips.push_back({BindClip(clip, names), {}, 1.0f});
          state.positions.push_back({});
        }
        // A lone clip gets its full weight here. With several clips the weights stay 0 until
        // ComputeTreeWeights sets them at the layer's next update.
        state.weights.assign(state.clips.size(), state.clips.size() == 1 ? 1.0f : 0.0f);
        for (const auto& b : stateDef.behaviours) {
          std::unique_ptr<StateMachineBehaviour> copy;
          CopyContext ctx;
          // Each animator gets its own copy of the behaviours, so fields they change while running
          // are not shared between characters using the same controller.
          FieldCodec<std::unique_ptr<StateMachineBehaviour>>::Copy(b, copy, ctx);
          if (copy) state.behaviours.push_back(std::move(copy));
        }
        layer.states.push_back(std::move(state));
      }
      _layers.push_back(std::move(layer));
    }
    for (size_t li = 0; li < _layers.size(); ++li) {
      const AnimatorMask* mask = _layers[li].def->mask ? ctrl->FindMask(_layers[li].def->mask) : nullptr;
      if (!mask) continue;
      // Mask bones join the list even if no clip moves them. This has to happen before the names
      // are resolved to transforms below, since all per-bone arrays are sized from the final list.
      for (const auto& bone : mask->bones)
        if (std::find(names.begin(), names.end(), bone) == names.end()) names.push_back(bone);
    }
  }
  if (_avatar)
    for (int h = 0; h < kHumanBoneCount; ++h) {
      const std::string& bone = _avatar->BoneName(static_cast<HumanBodyBones>(h));
      if (!bone.empty() && std::find(names.begin(), names.end(), bone) == names.end()) names.push_back(bone);
    }

  // The skeleton: the first transform of each name under this object, depth first.
  std::unordered_map<std::string, Transform*> found;
  std::function<void(Transform&)> walk = [&](Transform& t) {
    for (Transform* child : t.children()) {
      found.emplace(child->gameObject().name(), child);
      walk(*child);
    }
  };
  // emplace ignores a name that is already present, which is what makes the first transform win.
  // The animator's own transform is not entered, only its descendants.
  walk(transform());
  // Bones known from an earlier binding keep the rest pose they had then: their transforms now
  // hold an animated pose.
  std::vector<std::string> oldNames = std::move(_boneNames);
  std::vector<BonePose> oldPose = std::move(_bindPose);
  _boneNames = std::move(names);
  _bones.assign(_boneNames.size(), {});
  _bindPose.assign(_boneNames.size(), {});
  std::string missing;
  for (size_t i = 0; i < _boneNames.size(); ++i) {
    auto it = found.find(_boneNames[i]);
    if (it == found.end()) {
      missing += (missing.empty() ? "\"" : ", \"") + _boneNames[i] + "\"";
      // A missing bone keeps its index with an empty handle. Track and mask indices stay valid,
      // and WritePose passes over the bone.
      continue;
    }
    _bones[i] = it->second;
    auto known = std::find(oldNames.begin(), oldNames.end(), _boneNames[i]);
    _bindPose[i] = known != oldNames.end() ? oldPose[static_cast<size_t>(known - oldNames.begin())]
                                           : BonePose{it->second->localPosition(), it->second->localRotation(),
                                                      it->second->localScale()};
  }
  if (!missing.empty())
    log::Warning("Animator on \"" + gameObject().name() + "\": the skeleton has no bone " + missing +
                 "; those tracks are ignored");
  _finalPose = _bindPose;
  _humanBones.fill(-1);
  if (_avatar)
    for (int h = 0; h < kHumanBoneCount; ++h) {
      const std::string& bone = _avatar->BoneName(static_cast<HumanBodyBones>(h));
      auto it = std::find(_boneNames.begin(), _boneNames.end(), bone);
      if (!bone.empty() && it != _boneNames.end()) _humanBones[h] = static_cast<int>(it - _boneNames.begin());
    }

  // Without a controller the animator stays unbound and Evaluate does nothing, yet the avatar's
  // bones are resolved by now, so GetBoneTransform still works.
  if (!ctrl) return;
  const AnimatorController* c = ctrl;
  for (size_t li = 0; li < _layers.size(); ++li) {
    LayerRuntime& layer = _layers[li];
    // No mask means every bone is open. With a mask all bones start closed and only the listed
    // ones are opened, so a mask that cannot be found leaves the layer moving nothing.
    layer.mask.assign(_boneNames.size(), layer.def->mask ? 0 : 1);
    if (const AnimatorMask* mask = layer.def->mask ? c->FindMask(layer.def->mask) : nullptr)
      for (const auto& bone : mask->bones) {
        auto it = std::find(_boneNames.begin(), _boneNames.end(), bone);
        if (it != _boneNames.end()) layer.mask[static_cast<size_t>(it - _boneNames.begin())] = 1;
      }
    layer.accum.assign(_boneNames.size(), {});
    layer.pose.assign(_boneNames.size(), {});
    layer.touched.assign(_boneNames.size(), 0);
  }
  // Room for an ordinary frame, so that playing does not normally allocate.
  _events.reserve(64);
  _hooks.reserve(32);
  _boundController = ctrl;
  _bound = true;
  // Comes last because SwitchNow describes the entered state from the finished layers and
  // bindings. The Enter hooks it queues run at the next Evaluate, not during Bind.
  for (size_t li = 0; li < _layers.size(); ++li)
    if (!_layers[li].states.empty()) SwitchNow(static_cast<int>(li), _layers[li].def->defaultStateIndex, 0);
}

void Animator::Awake() {
  if (!gameObject().isPrototype()) Bind();
}

void Animator::OnEnable() {
  if (gameObject().isPrototype() || _registered) return;
  AnimationSystem::Register(Engine::Current(), *this);
  _registered = true;
}

void Animator::OnDisable() {
  if (!_registered) return;
  // The engine may already be gone when the object is torn down; then there is no system left to
  // leave.
  if (Engine* engine = Engine::TryCurrent()) AnimationSystem::Unregister(*engine, *this);
  _registered = false;
}

// ---------------------------------------------------------------- parameters

void Animator::WarnOnce(int hash, std::string_view message) const {
  // Keyed by hash, because a wrong name is often used every frame and would flood the log.
  if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
  _warned.push_back(hash);
  log::Warning("Animator on \"" + gameObject().name() + "\": " + std::string(message));
}

Animator::ParameterValue* Animator::FindParameterValue(int hash, std::string_view name,
                                                       AnimatorParameterType wanted) const {
  for (const auto& p : _parameters)
    if (p.hash == hash) {
      // Bool and Trigger both live in the b field, so either may be read or set as the other. Any
      // other mismatch warns and returns null: setters then do nothing and getters give 0 or
      // false.
      const bool boolLike = (wanted == AnimatorParameterType::Bool || wanted == AnimatorParameterType::Trigger) &&
                            (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger);
      if (p.type != wanted && !boolLike) {
        WarnOnce(hash, "parameter \"" + std::string(name) + "\" is of another type");
        return nullptr;
      }
      // One const lookup serves getters and setters alike. The pointer is good only until the next
      // Bind rebuilds _parameters.
      return const_cast<ParameterValue*>(&p);
    }
  WarnOnce(hash, name.empty() ? "no parameter with hash " + std::to_string(hash)
                              : "no parameter \"" + std::string(name) + "\"");
  return nullptr;
}

void Animator::SetFloat(int hash, float value, std::string_view name) {
  if (auto* p = FindParameterValue(hash, name, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(int hash, std::string_view name) const {
  auto* p = FindParameterValue(hash, name, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int hash, int value, std::string_view name) {
  if (auto* p = FindParameterValue(hash, name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(int hash, std::string_view name) const {
  auto* p = FindParameterValue(hash, name, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetBool(int hash, bool value, std::string_view name) {
  if (auto* p = FindParameterValue(hash, name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(int hash, std::string_view name) const {
  auto* p = FindParameterValue(hash, name, AnimatorParameterType::Bool);
  return p && p->b;
}
void Animator::SetTrigger(int hash, std::string_view name) {
  // The flag stays up until a transition that tests it is taken or ResetTrigger is called, so a
  // trigger set too early waits for its transition.
  if (auto* p = FindParameterValue(hash, name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int hash, std::string_view name) {
  if (auto* p = FindParameterValue(hash, name, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::HasParameter(int hash) const {
  return std::any_of(_parameters.begin(), _parameters.end(), [hash](const ParameterValue& p) { return p.hash == hash; });
}

// ---------------------------------------------------------------- layers and states

int Animator::GetLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < _layers.size(); ++i)
    if (_layers[i].def->name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layer == 0 ? 1.0f : _layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The base layer's weight is fixed at 1: setting it is silently ignored, while a layer that does
  // not exist warns once.
  if (layer <= 0 || layer >= layerCount()) {
    if (layer != 0) WarnOnce(AnimatorHash("layer") ^ layer, "no layer " + std::to_string(layer));
    return;
  }
  _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

int Animator::ResolveStateLayer(std::string_view state, int layer, int& stateIndex) const {
  const int hash = AnimatorHash(state);
  stateIndex = -1;
  if (_bound) {
    // A layer of 0 or more is searched alone, with no fallback to the others. A negative one takes
    // the first layer that has the state.
    if (layer >= 0) {
      if (layer < layerCount()) stateIndex = _boundController->FindState(layer, hash);
      if (stateIndex >= 0) return layer;
    } else {
      for (int l = 0; l < layerCount(); ++l)
        if ((stateIndex = _boundController->FindState(l, hash)) >= 0) return l;
    }
  }
  // The hash is altered so that a missing state and a missing parameter of the same name each get
  // their own warning.
  WarnOnce(hash ^ 0x5f3759df, "no state \"" + std::string(state) + "\"" +
                                  (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
  return -1;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset) {
  int s;
  const int l = ResolveStateLayer(state, layer, s);
  if (l < 0) return;
  LayerRuntime& L = _layers[l];
  // A cross-fade during a transition starts from where that transition was heading.
  if (L.next.state >= 0) SwitchNow(l, L.next.state, L.next.time);
  // The duration is a fraction of the current state's length: 0.25 of a 2 s state is 0.5 s. It is
  // worked out after the switch above, which may have changed what the current state is.
  const float seconds = L.current.state >= 0 ? normalizedDuration * StateLength(L.states[L.current.state]) : 0.0f;
  BeginTransition(l, s, seconds, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTimeOffset) {
  int s;
  const int l = ResolveStateLayer(state, layer, s);
  if (l < 0) return;
  LayerRuntime& L = _layers[l];
  if (L.next.state >= 0) SwitchNow(l, L.next.state, L.next.time);
  BeginTransition(l, s, seconds, normalizedTimeOffset);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int s;
  const int l = ResolveStateLayer(state, layer, s);
  // Playing the state that is already current only rewinds it; no Exit or Enter hook is queued.
  if (l >= 0) SwitchNow(l, s, normalizedTime);
}

void Animator::BeginTransition(int layerIndex, int destination, float seconds, float offset) {
  LayerRuntime& L = _layers[layerIndex];
  // Zero, negative and NaN durations switch at once, which also keeps UpdateLayer from dividing by
  // them. Callers make sure that no transition is running on the layer, as its destination would
  // be overwritten without an Exit hook.
  if (!(seconds > 0) || L.current.state < 0) {
    SwitchNow(layerIndex, destination, offset);
    return;
  }
  L.next = Playing{destination, offset, offset, true};
  L.transitionSeconds = seconds;
  L.transitionProgress = 0;
  // The destination is entered when the fade starts, but the outgoing state gets its Exit only
  // when the fade ends, in UpdateLayer. Both states receive updates in between.
  _hooks.push_back({Hook::Enter, layerIndex, destination, MakeInfo(layerIndex, L.next)});
}

void Animator::SwitchNow(int layerIndex, int destination, float normalizedTime) {
  LayerRuntime& L = _layers[layerIndex];
  // A destination still fading in has had its Enter hook, so it is given an Exit before being
  // dropped. Each hook's info is taken before the state is overwritten, so it shows the time at
  // which the state was left.
  if (L.next.state >= 0) {
    _hooks.push_back({Hook::Exit, layerIndex, L.next.state, MakeInfo(layerIndex, L.next)});
    L.next.state = -1;
  }
  if (L.current.state == destination) {
    L.current.time = L.current.previous = normalizedTime;
    // Marks a state that has not advanced yet, so that an event lying exactly on the start time is
    // raised too.
    L.current.fresh = true;
    return;
  }
  if (L.current.state >= 0) _hooks.push_back({Hook::Exit, layerIndex, L.current.state, MakeInfo(layerIndex, L.current)});
  L.current = Playing{destination, normalizedTime, normalizedTime, true};
  _hooks.push_back({Hook::Enter, layerIndex, destination, MakeInfo(layerIndex, L.current)});
}

AnimatorStateInfo Animator::MakeInfo(int layerIndex, const Playing& playing) const {
  AnimatorStateInfo info;
  if (layerIndex < 0 || layerIndex >= layerCount() || playing.state < 0) return info;
  const StateRuntime& s = _layers[layerIndex].states[playing.state];
  info.nameHash = s.def->nameHash;
  info.fullPathHash = s.def->fullPathHash;
  info.tagHash = s.def->tagHash;
  info.tag = &s.def->tag;
  info.normalizedTime = playing.time;
  info.length = StateLength(s);
  info.speed = StateSpeed(s);
  // The first clip decides for the whole blend tree, here as in ExitTimeReached.
  info.loop = !s.clips.empty() && _bindings[s.clips[0].binding].clip->loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return MakeInfo(layer, _layers[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return MakeInfo(layer, _layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && _layers[layer].next.state >= 0;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int h = static_cast<int>(bone);
  if (h < 0 || h >= kHumanBoneCount || _humanBones[h] < 0) return nullptr;
  return _bones[_humanBones[h]].Get();
}

Transform* Animator::FindBone(std::string_view name) const {
  for (size_t i = 0; i < _boneNames.size(); ++i)
    if (_boneNames[i] == name) return _bones[i].Get();
  return nullptr;
}

// ---------------------------------------------------------------- one frame

float Animator::StateLength(const StateRuntime& state) const {
  // A state without clips lasts 1 s, so its normalised time equals seconds. Otherwise the length
  // is the weighted mean: weights 0.25 and 0.75 on clips of 1 s and 2 s give 1.75 s. The lower
  // bound keeps it usable as a divisor.
  if (state.clips.empty()) return 1.0f;
  float length = 0;
  for (size_t i = 0; i < state.clips.size(); ++i)
    length += state.weights[i] * _bindings[state.clips[i].binding].clip->length() / state.clips[i].timeScale;
  return length > 1e-4f ? length : 1e-4f;
}

float Animator::StateSpeed(const StateRuntime& state) const {
  float speed = state.def->speed;
  // A negative product plays the state backwards. QueueEvents raises nothing in that direction.
  if (state.def->speedParameterIndex >= 0) speed *= _parameters[state.def->speedParameterIndex].f;
  return speed;
}

void Animator::ComputeTreeWeights(StateRuntime& state) {
  if (!state.def->blendTree || state.clips.empty()) return;
  const BlendTree2D& tree = *state.def->blendTree;
  // An axis without a parameter is read as 0.
  const Vector2 point(tree.parameterXIndex >= 0 ? _parameters[tree.parameterXIndex].f : 0.0f,
                      tree.parameterYIndex >= 0 ? _parameters[tree.parameterYIndex].f : 0.0f);
  ComputeBlendWeights2D(state.positions, point, state.weights);
}

// All conditions must hold, and an empty list holds. Nothing is reset here, so a trigger survives
// a transition that fails on another condition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParameterValue& p = _parameters[c.parameterIndex];
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If: holds = p.b; break;
      case ConditionMode::IfNot: holds = !p.b; break;
      case ConditionMode::Greater: holds = value > c.threshold; break;
      case ConditionMode::Less: holds = value < c.threshold; break;
      case ConditionMode::Equals: holds = value == c.threshold; break;
      case ConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Called only for the transition that is taken. Layers update in order, so a trigger used up by
// one layer is already down when the next one looks.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (_parameters[c.parameterIndex].type == AnimatorParameterType::Trigger) _parameters[c.parameterIndex].b = false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const LayerRuntime& layer) const {
  const Playing& p = layer.current;
  const StateRuntime& s = layer.states[p.state];
  const bool loops = !s.clips.empty() && _bindings[s.clips[0].binding].clip->loop();
  // From 1 upwards the exit time counts whole plays since the start and is a plain threshold.
  // Below 1 on a loop it must be crossed in this very step: with exit time 0.75, going from 1.7 to
  // 1.8 passes (floors 0 and 1), and the following step to 1.9 does not.
  if (!loops || t.exitTime >= 1) return p.time >= t.exitTime;
  // A looping state passes its exit time once per loop.
  return p.time >= t.exitTime && std::floor(p.time - t.exitTime) > std::floor(p.previous - t.exitTime);
}

// Raises the events between two normalised times. The start is excluded, because the previous step
// already covered it, unless includeStart says that the state has only just begun.
void Animator::QueueEvents(const StateClip& sc, float from, float to, bool includeStart, float weight) {
  const AnimationClip& clip = *_bindings[sc.binding].clip;
  const auto& events = clip.events();
  if (events.empty() || to < from || (to == from && !includeStart)) return;
  const float len = clip.length();
  const float t0 = from * len, t1 = to * len;
  for (size_t i = 0; i < events.size(); ++i) {
    // An event placed beyond the clip's end fires at the end instead of being lost.
    const float te = std::clamp(events[i].time, 0.0f, len);
    auto after = [&](float t) { return includeStart ? t >= t0 : t > t0; };
    if (!clip.loop()) {
      if (after(te) && te <= t1) _events.push_back({&clip, static_cast<int>(i), weight});
      continue;
    }
    // k is the loop in which the event is next due. For a 1 s clip with an event at 0.25 and a
    // step from 1.2 to 2.3, k starts at 0, moves to 1, and the event fires at 1.25 and 2.25.
    float k = std::floor((t0 - te) / len);
    while (!after(te + k * len)) k += 1;
    for (int n = 0; n < kMaxEventRepeats && te + k * len <= t1; ++n, k += 1)
      _events.push_back({&clip, static_cast<int>(i), weight});
  }
}

void Animator::UpdateLayer(int li, float dt) {
  LayerRuntime& L = _layers[li];
  if (L.current.state < 0) return;
  auto advance = [&](Playing& p, float weight) {
    StateRuntime& s = L.states[p.state];
    // Weights come first because the state's length, and with it the step below, depends on them.
    ComputeTreeWeights(s);
    p.previous = p.time;
    // Time is counted in plays of the state: 0.1 s at speed 1 in a 2 s state adds 0.05.
    p.time += dt * StateSpeed(s) / StateLength(s);
    for (size_t i = 0; i < s.clips.size(); ++i)
      if (s.weights[i] > 0) QueueEvents(s.clips[i], p.previous, p.time, p.fresh, weight * s.weights[i]);
    p.fresh = false;
  };
  if (L.next.state >= 0) {
    // Both states keep playing during a fade, and their events carry the share they have after
    // this step.
    L.transitionProgress = std::min(1.0f, L.transitionProgress + dt / L.transitionSeconds);
    advance(L.current, 1 - L.transitionProgress);
    advance(L.next, L.transitionProgress);
    if (L.transitionProgress >= 1) {
      _hooks.push_back({Hook::Exit, li, L.current.state, MakeInfo(li, L.current)});
      // The destination keeps the time it reached while fading in, so its motion continues without
      // a jump.
      L.current = L.next;
      L.next.state = -1;
      L.transitionProgress = 0;
    }
  } else {
    advance(L.current, 1);
  }
  // Transitions are looked for only when no fade is running. A fade that ended just above may be
  // followed by a new one in the same frame.
  if (L.next.state >= 0) return;

  const StateRuntime& current = L.states[L.current.state];
  auto tryTransitions = [&](const std::vector<AnimatorTransition>& list, bool anyState) {
    // List order is priority: the first transition that qualifies is taken and the search stops.
    // Any-state transitions are tried before the state's own.
    for (const auto& t : list) {
      if (anyState && t.destinationIndex == L.current.state && !t.canTransitionToSelf) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      if (t.hasExitTime && !ExitTimeReached(t, L)) continue;
      if (!ConditionsHold(t)) continue;
      ConsumeTriggers(t);
      // A duration that is not fixed is a fraction of the state being left.
      const float seconds = t.fixedDuration ? t.duration : t.duration * StateLength(current);
      BeginTransition(li, t.destinationIndex, seconds, t.offset);
      return true;
    }
    return false;
  };
  if (!tryTransitions(L.def->anyStateTransitions, true)) tryTransitions(current.def->transitions, false);
}

void Animator::AccumulateState(LayerRuntime& layer, const Playing& playing, float stateWeight) {
  if (playing.state < 0 || stateWeight <= 0) return;
  const StateRuntime& s = layer.states[playing.state];
  for (size_t c = 0; c < s.clips.size(); ++c) {
    const float w = stateWeight * s.weights[c];
    if (w <= 0) continue;
    const ClipBinding& binding = _bindings[s.clips[c].binding];
    // Every clip of the state is read at the same normalised time, so blended clips of different
    // lengths stay in step, such as a walk and a run.
    const float t = ClipTime(*binding.clip, playing.time);
    const auto& tracks = binding.clip->tracks();
    for (size_t k = 0; k < tracks.size(); ++k) {
      const int bone = binding.trackBones[k];
      if (!layer.mask[bone]) continue;
      // Starting from the bind pose gives channels without keys a sensible value: a track with
      // rotation only adds the bone's resting position and scale to the sums.
      BonePose pose = _bindPose[bone];
      tracks[k].Sample(t, pose);
      Accum& a = layer.accum[bone];
      a.position += pose.position * w;
      AddWeighted(a.rotation, pose.rotation, w);
      a.scale += pose.scale * w;
      a.weight += w;
    }
  }
}

void Animator::SampleLayer(LayerRuntime& layer) {
  std::fill(layer.accum.begin(), layer.accum.end(), Accum{});
  const float p = layer.next.state >= 0 ? layer.transitionProgress : 0.0f;
  AccumulateState(layer, layer.current, 1 - p);
  AccumulateState(layer, layer.next, p);
  for (size_t b = 0; b < layer.accum.size(); ++b) {
    Accum& a = layer.accum[b];
    // Bones that no playing clip moves are marked here, so that WritePose leaves them to lower
    // layers or to other code.
    layer.touched[b] = a.weight > 0;
    if (a.weight <= 0) continue;
    // Where only some of the blended clips move a bone, the rest hold it at its bind pose.
    if (a.weight < 1) {
      // A bone moved only by a clip of weight 0.3 gets 0.7 of its bind pose. Dividing by 0.3
      // instead would show that clip at full strength.
      const BonePose& bind = _bindPose[b];
      const float rest = 1 - a.weight;
      a.position += bind.position * rest;
      AddWeighted(a.rotation, bind.rotation, rest);
      a.scale += bind.scale * rest;
      a.weight = 1;
    }
    layer.pose[b] = {a.position / a.weight, ToQuaternion(a.rotation, _bindPose[b].rotation), a.scale / a.weight};
  }
}

void Animator::WritePose() {
  const size_t n = _bindPose.size();
  // Every frame starts from the bind pose, not from last frame's result, so additive layers do not
  // pile up over time.
  for (size_t b = 0; b < n; ++b) _finalPose[b] = _bindPose[b];
  bool any = false;
  for (size_t li = 0; li < _layers.size(); ++li) {
    LayerRuntime& L = _layers[li];
    // The base layer counts in full whatever its definition says, and it is never treated as
    // additive.
    const float w = li == 0 ? 1.0f : L.weight;
    if (w <= 0) continue;
    SampleLayer(L);
    const bool additive = li > 0 && L.def->blending == LayerBlending::Additive;
    for (size_t b = 0; b < n; ++b) {
      if (!L.touched[b]) continue;
      any = true;
      BonePose& out = _finalPose[b];
      const BonePose& in = L.pose[b];
      if (additive) {
        const BonePose& bind = _bindPose[b];
        // Additive layers contribute only their difference from the bind pose. For rotation that
        // difference is scaled by slerping from identity, so a 40 degree turn at weight 0.5 adds
        // 20 degrees.
        out.position += (in.position - bind.position) * w;
        out.rotation = glm::normalize(out.rotation * glm::slerp(Quaternion(1, 0, 0, 0), glm::inverse(bind.rotation) * in.rotation, w));
        out.scale += (in.scale - bind.scale) * w;
      } else {
        out.position = glm::mix(out.position, in.position, w);
        out.rotation = glm::normalize(glm::slerp(out.rotation, in.rotation, w));
        out.scale = glm::mix(out.scale, in.scale, w);
      }
    }
  }
  if (!any) return;
  for (size_t b = 0; b < n; ++b) {
    bool touched = false;
    // A layer at weight 0 was not sampled this frame and its touched flags are old, hence the
    // weight test. Bones left untouched are not written, so other code can move them.
    for (const auto& L : _layers) touched = touched || (L.touched[b] && (&L == &_layers[0] || L.weight > 0));
    if (!touched) continue;
    Transform* t = _bones[b].Get();
    if (!t) continue;
    t->SetLocalPositionAndRotation(_finalPose[b].position, _finalPose[b].rotation);
    if (t->localScale() != _finalPose[b].scale) t->SetLocalScale(_finalPose[b].scale);
  }
}

void Animator::AccumulateRootMotion(const LayerRuntime& layer, const Playing& playing, float stateWeight,
                                    Vector3& position, Vector4& rotation, float& weight) const {
  if (playing.state < 0 || stateWeight <= 0) return;
  const StateRuntime& s = layer.states[playing.state];
  for (size_t c = 0; c < s.clips.size(); ++c) {
    const float w = stateWeight * s.weights[c];
    const AnimationClip& clip = *_bindings[s.clips[c].binding].clip;
    // Clips without root motion do not count towards the weight either. Evaluate divides by it, so
    // blending with such a clip does not slow the character down.
    if (w <= 0 || !clip.hasRootMotion()) continue;
    Vector3 dp(0.0f);
    Quaternion dq(1, 0, 0, 0);
    if (clip.loop()) {
      // Across loop wraps: to the end of the clip, whole loops, then from its start.
      const float loops = std::floor(playing.time) - std::floor(playing.previous);
      // For a root that moves 1.4 per loop, going from 0.9 to 1.2 crosses one wrap: 0.28 - 1.26 +
      // 1.4 = 0.42, which is 0.3 of a loop.
      const BonePose from = clip.SampleRoot(Fraction(playing.previous) * clip.length());
      const BonePose to = clip.SampleRoot(Fraction(playing.time) * clip.length());
      const BonePose end = clip.SampleRoot(clip.length());
      dp = to.position - from.position + end.position * loops;
      dq = glm::inverse(from.rotation);
      // The turn is composed the same way: the rest of the old loop, each whole loop, then the
      // part of the new one. The cap bounds the work of a huge step.
      for (int i = 0; i < static_cast<int>(loops) && i < kMaxEventRepeats; ++i) dq = dq * end.rotation;
      dq = dq * to.rotation;
    } else {
      const BonePose from = clip.SampleRoot(std::clamp(playing.previous, 0.0f, 1.0f) * clip.length());
      const BonePose to = clip.SampleRoot(std::clamp(playing.time, 0.0f, 1.0f) * clip.length());
      dp = to.position - from.position;
      dq = glm::inverse(from.rotation) * to.rotation;
    }
    position += dp * w;
    AddWeighted(rotation, dq, w);
    weight += w;
  }
}

void Animator::DispatchEvents() {
  for (size_t i = 0; i < _events.size(); ++i) {
    // Copied, because a receiver may rebind the animator, which empties the queue under this loop.
    const QueuedEvent e = _events[i];
    const AnimationEventKey& key = e.clip->events()[e.index];
    AnimationEvent event{&key.stringParameter, key.time, e.weight, e.clip};
    for (const auto& c : gameObject().components())
      if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get()); r && !c->IsBeingDestroyed()) r->OnAnimationEvent(event);
  }
  _events.clear();
}

void Animator::DispatchHooks() {
  for (size_t i = 0; i < _hooks.size() && i < kMaxHooksPerFrame; ++i) {
    // Copied because a behaviour may switch states and so grow the vector. Hooks queued that way
    // run in this same loop up to the limit; whatever lies beyond it is dropped by the clear
    // below.
    const QueuedHook h = _hooks[i];
    if (h.layer >= layerCount()) continue;
    for (auto& b : _layers[h.layer].states[h.state].behaviours) {
      if (h.hook == Hook::Enter) b->OnStateEnter(*this, h.info, h.layer);
      else b->OnStateExit(*this, h.info, h.layer);
    }
  }
  _hooks.clear();
  for (size_t li = 0; li < _layers.size(); ++li) {
    for (const Playing* p : {&_layers[li].current, &_layers[li].next}) {
      if (p->state < 0) continue;
      // Read at this point, so the update goes to the state that the hooks, or earlier updates,
      // left in place.
      const int state = p->state;
      const AnimatorStateInfo info = MakeInfo(static_cast<int>(li), *p);
      for (auto& b : _layers[li].states[state].behaviours) b->OnStateUpdate(*this, info, static_cast<int>(li));
    }
  }
}

void Animator::DispatchRootMotion() {
  for (const auto& c : gameObject().components())
    if (auto* r = dynamic_cast<IAnimatorMoveReceiver*>(c.get()); r && !c->IsBeingDestroyed()) {
      // The first receiver takes over root motion entirely: later receivers are not asked, and the
      // built-in movement is skipped even when it is switched on.
      r->OnAnimatorMove(*this);
      return;
    }
  if (_applyRootMotion) ApplyBuiltinRootMotion();
}

void Animator::ApplyBuiltinRootMotion() {
  Transform& t = transform();
  // The position delta is already in world space, while the turn is relative to the object and so
  // multiplies on the right. Normalising stops rounding errors from building up.
  t.SetPositionAndRotation(t.position() + _deltaPosition, glm::normalize(t.rotation() * _deltaRotation));
}

void Animator::Evaluate(float deltaTime) {
  if (!_bound || !enabled()) return;
  const float dt = deltaTime * _speed;
  // All layers advance before anything is written, and the pose and root deltas are complete
  // before the first callback, so receivers see this frame's results.
  for (size_t li = 0; li < _layers.size(); ++li) UpdateLayer(static_cast<int>(li), dt);
  WritePose();

  Vector3 rootPosition(0.0f);
  Vector4 rootRotation(0.0f);
  float rootWeight = 0;
  // Only the base layer moves the object; root tracks on other layers are ignored.
  if (!_layers.empty()) {
    const LayerRuntime& base = _layers[0];
    const float p = base.next.state >= 0 ? base.transitionProgress : 0.0f;
    AccumulateRootMotion(base, base.current, 1 - p, rootPosition, rootRotation, rootWeight);
    AccumulateRootMotion(base, base.next, p, rootPosition, rootRotation, rootWeight);
  }
  _deltaPosition = rootWeight > 0 ? transform().TransformVector(rootPosition / rootWeight) : Vector3(0.0f);
  _deltaRotation = ToQuaternion(rootRotation, Quaternion(1, 0, 0, 0));

  DispatchEvents();
  DispatchHooks();
  DispatchRootMotion();
}

// ---------------------------------------------------------------- IK

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) { _ikGoals[static_cast<int>(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { _ikGoals[static_cast<int>(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  // Weights hold for one layer's pass only, since RunIKPass clears them before asking the
  // receivers. They have to be set again in each OnAnimatorIK, whereas goal positions and
  // rotations persist.
  _ikGoals[static_cast<int>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  _ikGoals[static_cast<int>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKHintPosition(AvatarIKGoal goal, const Vector3& position) { _ikGoals[static_cast<int>(goal)].hint = position; }
void Animator::SetIKHintPositionWeight(AvatarIKGoal goal, float weight) {
  _ikGoals[static_cast<int>(goal)].hintWeight = std::clamp(weight, 0.0f, 1.0f);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const { return _ikGoals[static_cast<int>(goal)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return _ikGoals[static_cast<int>(goal)].positionWeight; }

void Animator::RunIKPass() {
  if (!_bound || !enabled()) return;
  // Rows are indexed with the same number as _ikGoals and must follow the order of AvatarIKGoal.
  // Each runs from the root of the limb to its tip.
  static constexpr HumanBodyBones kLimbs[4][3] = {
      {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
      {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
      {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
      {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand}};
  for (size_t li = 0; li < _layers.size(); ++li) {
    // Layers are handled one after another, so a later one bends limbs that an earlier one has
    // already moved.
    if (!_layers[li].def->ikPass) continue;
    for (auto& g : _ikGoals) g.positionWeight = g.rotationWeight = g.hintWeight = 0;
    bool anyReceiver = false;
    for (const auto& c : gameObject().components())
      if (auto* r = dynamic_cast<IAnimatorIKReceiver*>(c.get()); r && !c->IsBeingDestroyed()) {
        r->OnAnimatorIK(*this, static_cast<int>(li));
        anyReceiver = true;
      }
    // With no receiver the weights are all still 0, so there is nothing to solve.
    if (!anyReceiver) continue;
    for (int g = 0; g < 4; ++g) {
      const IKGoalState& goal = _ikGoals[g];
      if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
      Transform* upper = GetBoneTransform(kLimbs[g][0]);
      Transform* middle = GetBoneTransform(kLimbs[g][1]);
      Transform* end = GetBoneTransform(kLimbs[g][2]);
      // The whole limb is needed. If the avatar or the skeleton lacks one of its bones, the goal
      // is skipped with a single warning and the other limbs are still solved.
      if (!upper || !middle || !end) {
        WarnOnce(AnimatorHash(GoalName(static_cast<AvatarIKGoal>(g))),
                 std::string("IK goal ") + GoalName(static_cast<AvatarIKGoal>(g)) + " has no limb in the avatar");
        continue;
      }
      ik::TwoBoneGoal solve;
      solve.position = goal.position;
      solve.rotation = goal.rotation;
      solve.positionWeight = goal.positionWeight;
      solve.rotationWeight = goal.rotationWeight;
      // The bend goal is passed on only when it has weight; otherwise the solver keeps its own
      // defaults for the direction of the knee or elbow.
      if (goal.hintWeight > 0) {
        solve.bendGoal = goal.hint;
        solve.bendGoalWeight = goal.hintWeight;
      }
      ik::SolveTwoBone(*upper, *middle, *end, solve);
    }
  }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Animator, "engine.Animator")
