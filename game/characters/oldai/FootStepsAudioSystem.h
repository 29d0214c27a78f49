#pragma once
// Footsteps from the feet themselves: a foot whose height in `_root`'s space rises above
// `_switchStateDistance` is in the air; when it comes down again one step plays from the foot,
// a clip chosen at random. Nothing plays while the ragdoll is unpinned or getting up (a
// character without a balance behaviour counts as standing).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox::ai {

class FootStepsAudioSystem : public engine::Component {
 public:
  enum class StepState : int { Land = 0, Air = 1 };

  StepState LeftStep() const { return _leftStep; }
  StepState RightStep() const { return _rightStep; }

  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_puppetBehaviour", &FootStepsAudioSystem::_puppetBehaviour);
    f.Field("_root", &FootStepsAudioSystem::_root);
    f.Field("_leftFoot", &FootStepsAudioSystem::_leftFoot);
    f.Field("_rightFoot", &FootStepsAudioSystem::_rightFoot);
    f.Field("_audioSource", &FootStepsAudioSystem::_audioSource);
    f.Field("_switchStateDistance", &FootStepsAudioSystem::_switchStateDistance);
    f.Field("_stepClips", &FootStepsAudioSystem::_stepClips);
  }

 private:
  void Process(const engine::Transform* foot, StepState& state);
  void PlayStep(const engine::Transform& foot);

  engine::Handle<engine::BehaviourPuppet> _puppetBehaviour;
  engine::Handle<engine::Transform> _root;
  engine::Handle<engine::Transform> _leftFoot;
  engine::Handle<engine::Transform> _rightFoot;
  engine::Handle<engine::AudioSource> _audioSource;
  float _switchStateDistance = 0.15f;
  std::vector<engine::AssetRef<engine::AudioClip>> _stepClips;
  StepState _leftStep = StepState::Land;
  StepState _rightStep = StepState::Land;
};

}  // namespace bonebox::ai
