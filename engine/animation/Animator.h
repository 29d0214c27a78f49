#pragma once
// Plays an animator controller on the skeleton under its object. Each frame (after Update, in
// scaled time): transitions, sampling and layer blending onto the bone transforms found by name,
// then animation events to IAnimationEventReceiver components, state-behaviour enter/update/exit,
// and root motion (to an IAnimatorMoveReceiver when the object has one, else applied when
// applyRootMotion is on). After LateUpdate comes the IK pass: IAnimatorIKReceiver components set
// foot and hand goals for layers with their IK pass on, and the limbs are solved toward them.
//
// Disabling the animator freezes the pose; clearing its controller keeps the last pose. Unknown
// parameter names only warn (once per name). The AnimationSystem of the running engine drives
// every enabled animator; it exists while any does.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorReceivers.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Controller and skeleton.
  RuntimeAnimatorController* runtimeAnimatorController() const { return _controller.get(); }
  // Rebinds to the new controller's states from their defaults; null stops playing and keeps the pose.
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
  Avatar* avatar() const { return _avatar.get(); }
  void SetAvatar(Avatar* avatar);
  bool applyRootMotion() const { return _applyRootMotion; }
  void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // Looks the skeleton up again (after bones were added or renamed).
  void Rebind();

  // Parameters.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int hash, float value, std::string_view nameForWarning = {});
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int hash, std::string_view nameForWarning = {}) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int hash, int value, std::string_view nameForWarning = {});
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int hash, std::string_view nameForWarning = {}) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int hash, bool value, std::string_view nameForWarning = {});
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int hash, std::string_view nameForWarning = {}) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int hash, std::string_view nameForWarning = {});
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int hash, std::string_view nameForWarning = {});
  bool HasParameter(int hash) const;

  // Layers.
  int layerCount() const { return static_cast<int>(_layers.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // States. A layer of -1 means the first layer that has the state.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = 0);
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // Bones.
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  Transform* FindBone(std::string_view name) const;

  // This animator's instance of a state behaviour of type T, or null.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& layer : _layers)
      for (const auto& state : layer.states)
        for (const auto& b : state.behaviours)
          if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Root motion of the last evaluated frame, in world space.
  const Vector3& deltaPosition() const { return _deltaPosition; }
  const Quaternion& deltaRotation() const { return _deltaRotation; }
  // Moves the object by the frame's root motion (for receivers that want the default as well).
  void ApplyBuiltinRootMotion();

  // IK goals, for IAnimatorIKReceiver::OnAnimatorIK.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  void SetIKHintPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKHintPositionWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;

  // One frame of animation (the animation system calls these; benchmarks and tools may too).
  void Evaluate(float deltaTime);
  void RunIKPass();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("controller", &Animator::_controller);
    f.Field("avatar", &Animator::_avatar);
    f.Field("applyRootMotion", &Animator::_applyRootMotion);
    f.Field("speed", &Animator::_speed);
  }

 private:
  struct ParameterValue {
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> trackBones;  // per clip track: bone index, or -1 when the skeleton lacks it
  };
  struct StateClip {
    int binding = -1;
    Vector2 position{0.0f};
    float timeScale = 1;
  };
  struct StateRuntime {
    const AnimatorState* def = nullptr;
    std::vector<StateClip> clips;
    std::vector<Vector2> positions;
    std::vector<float> weights;  // this frame's blend-tree weights
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Playing {
    int state = -1;
    float time = 0;      // normalised; whole part counts loops
    float previous = 0;  // at the previous frame
    bool fresh = true;   // just entered: events at its start time fire too
  };
  struct Accum {
    Vector3 position{0.0f};
    Vector4 rotation{0.0f};
    Vector3 scale{0.0f};
    float weight = 0;
  };
  struct LayerRuntime {
    const AnimatorLayer* def = nullptr;
    float weight = 1;
    std::vector<StateRuntime> states;
    Playing current, next;
    float transitionSeconds = 0;
    float transitionProgress = 0;
    std::vector<uint8_t> mask;  // per bone: 1 when this layer may move it
    std::vector<Accum> accum;
    std::vector<BonePose> pose;
    std::vector<uint8_t> touched;
  };
  struct QueuedEvent {
    const AnimationClip* clip;
    int index;
    float weight;
  };
  enum class Hook : uint8_t { Enter, Exit };
  struct QueuedHook {
    Hook hook;
    int layer;
    int state;
    AnimatorStateInfo info;
  };
  struct IKGoalState {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0, rotationWeight = 0;
    Vector3 hint{0.0f};
    float hintWeight = 0;
  };

  void Bind();
  void Unbind();
  int BindClip(const AnimationClip* clip, std::vector<std::string>& boneNames);
  ParameterValue* FindParameterValue(int hash, std::string_view name, AnimatorParameterType wanted) const;
  void WarnOnce(int hash, std::string_view message) const;
  int ResolveStateLayer(std::string_view state, int layer, int& stateIndex) const;

  void UpdateLayer(int layerIndex, float dt);
  void ComputeTreeWeights(StateRuntime& state);
  float StateLength(const StateRuntime& state) const;
  float StateSpeed(const StateRuntime& state) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  bool ExitTimeReached(const AnimatorTransition& t, const LayerRuntime& layer) const;
  void BeginTransition(int layerIndex, int destination, float seconds, float offset);
  void SwitchNow(int layerIndex, int destination, float normalizedTime);
  AnimatorStateInfo MakeInfo(int layerIndex, const Playing& playing) const;

  void QueueEvents(const StateClip& clip, float from, float to, bool includeStart, float weight);
  void SampleLayer(LayerRuntime& layer);
  void AccumulateState(LayerRuntime& layer, const Playing& playing, float stateWeight);
  void AccumulateRootMotion(const LayerRuntime& layer, const Playing& playing, float stateWeight, Vector3& position,
                            Vector4& rotation, float& weight) const;
  void WritePose();
  void DispatchEvents();
  void DispatchHooks();
  void DispatchRootMotion();

  AssetRef<RuntimeAnimatorController> _controller;
  AssetRef<Avatar> _avatar;
  bool _applyRootMotion = false;
  float _speed = 1;

  bool _bound = false;
  bool _registered = false;
  const AnimatorController* _boundController = nullptr;
  std::vector<Handle<Transform>> _bones;
  std::vector<std::string> _boneNames;
  std::vector<BonePose> _bindPose;
  std::vector<BonePose> _finalPose;
  std::vector<ClipBinding> _bindings;
  std::vector<ParameterValue> _parameters;
  std::vector<LayerRuntime> _layers;
  std::array<int, kHumanBoneCount> _humanBones{};
  std::vector<QueuedEvent> _events;
  std::vector<QueuedHook> _hooks;
  std::array<IKGoalState, 4> _ikGoals{};
  Vector3 _deltaPosition{0.0f};
  Quaternion _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::vector<int> _warned;
};

}  // namespace engine
