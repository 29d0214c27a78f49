/*
 * Turns the names in an animator controller into hashes and indices once its data is in place.
 * OnLoaded hashes parameters and states first, because the Find methods compare hashes, and only
 * then resolves default states and transitions through them. A transition that fails to resolve is
 * removed, while other unresolved names are logged and leave a fallback index. An override
 * controller resolves no states itself; it only swaps clips.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {

// Accepts the short or the full form: state "Idle" in layer "Base" matches both "Idle" and
// "Base.Idle".
bool AnimatorStateInfo::IsName(const std::string& name) const {
  const int h = AnimatorHash(name);
  return h == nameHash || h == fullPathHash;
}

const AnimatorMask* AnimatorController::FindMask(int id) const {
  for (const auto& m : _masks)
    if (m.id == id) return &m;
  return nullptr;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const auto& states = _layers[layer].states;
  // With duplicate state names the first one in the layer wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

void AnimatorController::ResolveTransitions(std::vector<AnimatorTransition>& transitions, const AnimatorLayer& layer,
                                            const std::string& where) {
  // The index comes from the element's address, so `layer` must be a reference into _layers, never
  // a copy.
  const int layerIndex = static_cast<int>(&layer - _layers.data());
  for (size_t i = 0; i < transitions.size();) {
    AnimatorTransition& t = transitions[i];
    std::string problem;
    t.destinationIndex = FindState(layerIndex, AnimatorHash(t.destination));
    if (t.destinationIndex < 0) problem = "unknown destination state \"" + t.destination + "\"";
    for (auto& c : t.conditions) {
      c.parameterIndex = FindParameter(AnimatorHash(c.parameter));
      if (c.parameterIndex < 0 && problem.empty()) problem = "unknown parameter \"" + c.parameter + "\"";
    }
    // One bad condition drops the whole transition; dropping just the condition would let the
    // transition fire more easily than its data says. Only the first problem found is logged.
    if (!problem.empty()) {
      log::Error("Animator controller \"" + address() + "\": " + where + ": transition dropped: " + problem);
      // Erasing moves the next transition into slot i, so i must not advance here. The entry is
      // gone for good: adding the missing state and calling OnLoaded again does not bring it back.
      transitions.erase(transitions.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
}

void AnimatorController::OnLoaded() {
  for (auto& p : _parameters) p.hash = AnimatorHash(p.name);
  for (auto& layer : _layers) {
    // State 0 is the start state when no default is named or the named one is unknown. A layer
    // without states also keeps 0, so the index alone does not prove that a state exists.
    layer.defaultStateIndex = 0;
    for (auto& s : layer.states) {
      s.nameHash = AnimatorHash(s.name);
      s.fullPathHash = AnimatorHash(layer.name + "." + s.name);
      s.tagHash = AnimatorHash(s.tag);
      s.speedParameterIndex = s.speedParameter.empty() ? -1 : FindParameter(AnimatorHash(s.speedParameter));
      if (!s.speedParameter.empty() && s.speedParameterIndex < 0)
        log::Error("Animator controller \"" + address() + "\": state \"" + s.name + "\": unknown speed parameter \"" +
                   s.speedParameter + "\"");
      if (s.blendTree) {
        s.blendTree->parameterXIndex = FindParameter(AnimatorHash(s.blendTree->parameterX));
        s.blendTree->parameterYIndex = FindParameter(AnimatorHash(s.blendTree->parameterY));
        // The state stays playable; the unresolved index remains -1.
        if (s.blendTree->parameterXIndex < 0 || s.blendTree->parameterYIndex < 0)
          log::Error("Animator controller \"" + address() + "\": state \"" + s.name +
                     "\": blend tree parameter unknown; it blends as if at 0");
      }
    }
    if (!layer.defaultState.empty()) {
      const int i = FindState(static_cast<int>(&layer - _layers.data()), AnimatorHash(layer.defaultState));
      if (i < 0)
        log::Error("Animator controller \"" + address() + "\": layer \"" + layer.name + "\": unknown default state \"" +
                   layer.defaultState + "\"");
      else
        layer.defaultStateIndex = i;
    }
    if (layer.mask != 0 && !FindMask(layer.mask))
      log::Error("Animator controller \"" + address() + "\": layer \"" + layer.name + "\": unknown mask " +
                 std::to_string(layer.mask));
  }
  for (auto& layer : _layers) {
    for (auto& s : layer.states) ResolveTransitions(s.transitions, layer, "layer \"" + layer.name + "\", state \"" + s.name + "\"");
    ResolveTransitions(layer.anyStateTransitions, layer, "layer \"" + layer.name + "\", any state");
  }
}

const AnimationClip* AnimatorOverrideController::ResolveClip(const AnimationClip* clip) const {
  // The first override with a replacement wins, and one without is skipped. The result is not
  // looked up again: with A to B and B to C, asking for A gives B.
  for (const auto& o : _overrides)
    if (o.original.get() == clip && o.replacement) return o.replacement.get();
  return clip;
}

void AnimatorOverrideController::AddOverride(AnimationClip* original, AnimationClip* replacement) {
  _overrides.push_back({AssetRef<AnimationClip>(original, {}), AssetRef<AnimationClip>(replacement, {})});
}

void AnimatorOverrideController::OnLoaded() {
  if (!_controller) log::Error("Animator override controller \"" + address() + "\" names no controller; it plays nothing");
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::AnimatorController, "engine.AnimatorController")
ENGINE_REGISTER_ASSET(engine::AnimatorOverrideController, "engine.AnimatorOverrideController")
