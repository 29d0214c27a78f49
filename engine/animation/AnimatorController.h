#pragma once
// The state machine an animator plays, as a data asset:
//
//   {"$type": "engine.AnimatorController",
//    "parameters": [{"name": "Forward", "type": "Float"}, {"name": "Jump", "type": "Trigger"}],
//    "masks": [{"id": 1, "bones": ["LeftHand", "RightHand"]}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Animations/Idle", "transitions": [...]},
//                           {"name": "Grounded Directional", "blendTree": {"parameterX": "Right",
//                            "parameterY": "Forward", "children": [{"clip": "...", "position": [0, 1]}]}}],
//                "anyStateTransitions": [...]},
//               {"name": "Hands", "weight": 0, "blending": "Override", "mask": 1, "states": [...]}]}
//
// Transitions: {"destination": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}],
// "hasExitTime": false, "exitTime": 0.9, "duration": 0.1, "fixedDuration": false, "offset": 0}.
// Names are resolved once on load; a transition naming an unknown state or parameter is logged and
// dropped, so a broken file plays what it can.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/NamedEnumCodec.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class LayerBlending { Override, Additive };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array<std::pair<AnimatorParameterType, const char*>, 4> kNames{
      {{AnimatorParameterType::Float, "Float"},
       {AnimatorParameterType::Int, "Int"},
       {AnimatorParameterType::Bool, "Bool"},
       {AnimatorParameterType::Trigger, "Trigger"}}};
};
template <>
struct EnumNames<ConditionMode> {
  static constexpr std::array<std::pair<ConditionMode, const char*>, 6> kNames{{{ConditionMode::If, "If"},
                                                                                {ConditionMode::IfNot, "IfNot"},
                                                                                {ConditionMode::Greater, "Greater"},
                                                                                {ConditionMode::Less, "Less"},
                                                                                {ConditionMode::Equals, "Equals"},
                                                                                {ConditionMode::NotEqual, "NotEqual"}}};
};
template <>
struct EnumNames<LayerBlending> {
  static constexpr std::array<std::pair<LayerBlending, const char*>, 2> kNames{
      {{LayerBlending::Override, "Override"}, {LayerBlending::Additive, "Additive"}}};
};
template <>
struct FieldCodec<AnimatorParameterType> : NamedEnumCodec<AnimatorParameterType> {};
template <>
struct FieldCodec<ConditionMode> : NamedEnumCodec<ConditionMode> {};
template <>
struct FieldCodec<LayerBlending> : NamedEnumCodec<LayerBlending> {};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  int hash = 0;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &AnimatorParameter::name);
    f.Field("type", &AnimatorParameter::type);
    f.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    f.Field("defaultInt", &AnimatorParameter::defaultInt);
    f.Field("defaultBool", &AnimatorParameter::defaultBool);
  }
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("parameter", &AnimatorCondition::parameter);
    f.Field("mode", &AnimatorCondition::mode);
    f.Field("threshold", &AnimatorCondition::threshold);
  }
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0.25f;      // of the source state's length, or seconds when fixedDuration
  bool fixedDuration = false;
  float offset = 0;            // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
  int destinationIndex = -1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("destination", &AnimatorTransition::destination);
    f.Field("conditions", &AnimatorTransition::conditions);
    f.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    f.Field("exitTime", &AnimatorTransition::exitTime);
    f.Field("duration", &AnimatorTransition::duration);
    f.Field("fixedDuration", &AnimatorTransition::fixedDuration);
    f.Field("offset", &AnimatorTransition::offset);
    f.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  }
};

struct BlendTreeChild {
  AssetRef<AnimationClip> clip;
  Vector2 position{0.0f};
  float timeScale = 1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("clip", &BlendTreeChild::clip);
    f.Field("position", &BlendTreeChild::position);
    f.Field("timeScale", &BlendTreeChild::timeScale);
  }
};

// A 2D blend over clips placed at points of the (parameterX, parameterY) plane.
struct BlendTree2D {
  std::string parameterX;
  std::string parameterY;
  std::vector<BlendTreeChild> children;
  int parameterXIndex = -1;
  int parameterYIndex = -1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("parameterX", &BlendTree2D::parameterX);
    f.Field("parameterY", &BlendTree2D::parameterY);
    f.Field("children", &BlendTree2D::children);
  }
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AssetRef<AnimationClip> clip;
  std::optional<BlendTree2D> blendTree;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying the speed
  std::vector<AnimatorTransition> transitions;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  int nameHash = 0, fullPathHash = 0, tagHash = 0, speedParameterIndex = -1;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &AnimatorState::name);
    f.Field("tag", &AnimatorState::tag);
    f.Field("clip", &AnimatorState::clip);
    f.Field("blendTree", &AnimatorState::blendTree);
    f.Field("speed", &AnimatorState::speed);
    f.Field("speedParameter", &AnimatorState::speedParameter);
    f.Field("transitions", &AnimatorState::transitions);
    f.Field("behaviours", &AnimatorState::behaviours);
  }
};

struct AnimatorMask {
  int id = 0;
  std::vector<std::string> bones;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("id", &AnimatorMask::id);
    f.Field("bones", &AnimatorMask::bones);
  }
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;  // the base layer always plays at 1
  LayerBlending blending = LayerBlending::Override;
  int mask = 0;      // 0: every bone
  bool ikPass = false;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultStateIndex = 0;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &AnimatorLayer::name);
    f.Field("weight", &AnimatorLayer::weight);
    f.Field("blending", &AnimatorLayer::blending);
    f.Field("mask", &AnimatorLayer::mask);
    f.Field("ikPass", &AnimatorLayer::ikPass);
    f.Field("defaultState", &AnimatorLayer::defaultState);
    f.Field("states", &AnimatorLayer::states);
    f.Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
  }
};

class AnimatorController;

// What an animator can be given: a controller, or an override of one.
class RuntimeAnimatorController : public Asset {
 public:
  virtual const AnimatorController* controller() const = 0;
  // The clip to play where the controller names `clip`.
  virtual const AnimationClip* ResolveClip(const AnimationClip* clip) const { return clip; }
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  const AnimatorController* controller() const override { return this; }
  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorLayer>& layers() const { return _layers; }
  const std::vector<AnimatorMask>& masks() const { return _masks; }
  const AnimatorMask* FindMask(int id) const;
  int FindParameter(int hash) const;
  // Index of a state in a layer by name hash or "Layer.State" hash; -1 when absent.
  int FindState(int layer, int hash) const;

  // Resolves names to indices and hashes; logs what it cannot resolve. Call again after editing
  // a controller built in code.
  void OnLoaded() override;

  // For controllers built in code.
  std::vector<AnimatorParameter>& mutableParameters() { return _parameters; }
  std::vector<AnimatorLayer>& mutableLayers() { return _layers; }
  std::vector<AnimatorMask>& mutableMasks() { return _masks; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("parameters", &AnimatorController::_parameters);
    f.Field("masks", &AnimatorController::_masks);
    f.Field("layers", &AnimatorController::_layers);
  }

 private:
  void ResolveTransitions(std::vector<AnimatorTransition>& transitions, const AnimatorLayer& layer,
                          const std::string& where);
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorMask> _masks;
  std::vector<AnimatorLayer> _layers;
};

struct ClipOverride {
  AssetRef<AnimationClip> original;
  AssetRef<AnimationClip> replacement;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("original", &ClipOverride::original);
    f.Field("override", &ClipOverride::replacement);
  }
};

// A controller played with some of its clips replaced:
//   {"$type": "engine.AnimatorOverrideController", "controller": "Animations/Humanoid",
//    "overrides": [{"original": "Animations/Punch", "override": "Animations/Gorilla/Punch"}]}
class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  const AnimatorController* controller() const override { return _controller.get(); }
  const AnimationClip* ResolveClip(const AnimationClip* clip) const override;
  void SetController(AnimatorController* controller) { _controller = AssetRef<AnimatorController>(controller, {}); }
  void AddOverride(AnimationClip* original, AnimationClip* replacement);

  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("controller", &AnimatorOverrideController::_controller);
    f.Field("overrides", &AnimatorOverrideController::_overrides);
  }

 private:
  AssetRef<AnimatorController> _controller;
  std::vector<ClipOverride> _overrides;
};

}  // namespace engine
