#pragma once
// A character with a two-bone skeleton ("Hips" > "Arm") and helpers that build clips and
// controllers in code, so each test shows only the states it is about.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace animtest {

using namespace engine;

// A clip holding the "Arm" bone at local position `x` on the X axis.
inline std::unique_ptr<AnimationClip> HoldArmAt(float x, float length = 1, bool loop = true) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetLength(length);
  clip->SetLoop(loop);
  BoneTrack track;
  track.bone = "Arm";
  track.position = {{0, Vector3(x, 0, 0)}};
  clip->mutableTracks().push_back(track);
  clip->OnLoaded();
  return clip;
}

inline AnimatorState& AddState(AnimatorLayer& layer, const std::string& name, AnimationClip* clip) {
  AnimatorState state;
  state.name = name;
  if (clip) state.clip = AssetRef<AnimationClip>(clip, name);
  layer.states.push_back(std::move(state));
  return layer.states.back();
}

struct Character {
  Engine& engine;
  GameObject* root;
  Transform* hips;
  Transform* arm;
  Animator* animator;
  explicit Character(Engine& e) : engine(e) {
    root = e.CreateGameObject("Character");
    hips = &e.CreateGameObject("Hips", &root->transform())->transform();
    arm = &e.CreateGameObject("Arm", hips)->transform();
    animator = root->AddComponent<Animator>();
  }
  float armX() const { return arm->localPosition().x; }
};

}  // namespace animtest
