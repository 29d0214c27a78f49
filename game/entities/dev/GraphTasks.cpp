/*
 * Behaviour-graph actions that act on the component agent() returns and skip that step when there
 * is none. Starting or stopping a sound and stopping particles finish at once through
 * EndAction(true), even without a component. Pushing a body and playing particles do not call it,
 * so they run until the graph stops them.
 */
#include "game/entities/dev/GraphTasks.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void AddConstantForce::OnUpdate() {
  // Applied per tick, not per second: a force of 0.1 adds 5 over 50 ticks, drag aside.
  if (engine::Rigidbody* body = agent()) body->AddRelativeForce(force.value(), engine::ForceMode::VelocityChange);
}

void PlayAudioClip::OnExecute() {
  if (engine::AudioSource* source = agent()) {
    source->loop = loop;
    engine::AudioClip* played = clip.value();
    if (played && oneShot) {
      // The empty deleter keeps this shared pointer from freeing a clip the task does not own.
      source->PlayOneShot(std::shared_ptr<engine::AudioClip>(played, [](engine::AudioClip*) {}));
    } else if (played) {
      source->SetClipRef(engine::AssetRef<engine::AudioClip>(played, played->address()));
      source->Play();
    }
  }
  EndAction(true);
}

void PlayParticles::OnExecute() {
  if (engine::ParticleSystem* particles = agent()) particles->Play();
}

void PlayParticles::OnStop() {
  if (engine::ParticleSystem* particles = agent()) particles->Stop();
}

void StopAudioClip::OnExecute() {
  if (engine::AudioSource* source = agent()) source->Stop();
  EndAction(true);
}

void StopParticles::OnExecute() {
  if (engine::ParticleSystem* particles = agent()) particles->Stop();
  EndAction(true);
}

ENGINE_REGISTER_TYPE(AddConstantForce, "bonebox.AddConstantForce", engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(PlayAudioClip, "bonebox.PlayAudioClip", engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(PlayParticles, "bonebox.PlayParticles", engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(StopAudioClip, "bonebox.StopAudioClip", engine::ActionTaskBase)
ENGINE_REGISTER_TYPE(StopParticles, "bonebox.StopParticles", engine::ActionTaskBase)

}  // namespace bonebox
