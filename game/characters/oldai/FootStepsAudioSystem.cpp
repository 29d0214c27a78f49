/*
 * Runs a small two-state machine for each foot on every update and plays a sound only on the
 * change from Air to Land, so a foot resting on the ground stays silent. Both feet share one audio
 * source, which is moved to the landing foot first.
 */
#include "game/characters/oldai/FootStepsAudioSystem.h"

#include <memory>

#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"

namespace bonebox::ai {

void FootStepsAudioSystem::Update() {
  // Returning here leaves both step states as they were, so a foot that was in the air is still
  // Air when checking resumes.
  if (const engine::BehaviourPuppet* balance = _puppetBehaviour.Get())
    if (balance->state() != engine::BehaviourPuppet::State::Puppet) return;
  Process(_leftFoot.Get(), _leftStep);
  Process(_rightFoot.Get(), _rightStep);
}

void FootStepsAudioSystem::Process(const engine::Transform* foot, StepState& state) {
  const engine::Transform* root = _root.Get();
  if (!foot || !root) return;
  // With the default 0.15, a height of 0.2 is in the air, while exactly 0.15 counts as down.
  const bool inAir = root->InverseTransformPoint(foot->position()).y > _switchStateDistance;
  if (state == StepState::Land && inAir) {
    state = StepState::Air;
  } else if (state == StepState::Air && !inAir) {
    state = StepState::Land;
    PlayStep(*foot);
  }
}

void FootStepsAudioSystem::PlayStep(const engine::Transform& foot) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source || _stepClips.empty()) return;
  source->transform().SetPosition(foot.position());
  const int pick = engine::GlobalRandom().Range(0, static_cast<int>(_stepClips.size()));
  // The deleter does nothing because the clip belongs to its asset reference; a normal shared_ptr
  // would delete it after playing.
  if (engine::AudioClip* clip = _stepClips[pick].get())
    source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(FootStepsAudioSystem, "bonebox.ai.FootStepsAudioSystem")

}  // namespace bonebox::ai
