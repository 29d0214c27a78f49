#pragma once
// Action tasks NPC behaviour graphs can use on the graph owner's own parts: keep pushing a body,
// play or stop a sound, play or stop a particle system.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Tasks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace bonebox {

// Every tick, a velocity change of `force` in the body's own axes; it runs until stopped.
class AddConstantForce : public engine::ActionTask<engine::Rigidbody> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("force", &AddConstantForce::force);
  }
  engine::BBParameter<engine::Vector3> force;

 protected:
  std::string Summary() const override { return "Add force to {0}"; }
  void OnUpdate() override;
  void OnStop() override {}
};

class PlayAudioClip : public engine::ActionTask<engine::AudioSource> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("clip", &PlayAudioClip::clip);
    f.Field("loop", &PlayAudioClip::loop);
    f.Field("oneShot", &PlayAudioClip::oneShot);
    f.Field("endAfterExecute", &PlayAudioClip::endAfterExecute);
  }
  engine::BBParameter<engine::AudioClip*> clip;
  bool loop = false;
  bool oneShot = false;
  bool endAfterExecute = true;

 protected:
  std::string Summary() const override { return "Play {0}"; }
  void OnExecute() override;
};

// Plays the system and keeps running; stopping the task stops the system.
class PlayParticles : public engine::ActionTask<engine::ParticleSystem> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Play {0}"; }
  void OnExecute() override;
  void OnStop() override;
};

class StopAudioClip : public engine::ActionTask<engine::AudioSource> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Stop {0}"; }
  void OnExecute() override;
};

class StopParticles : public engine::ActionTask<engine::ParticleSystem> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Stop {0}"; }
  void OnExecute() override;
};

}  // namespace bonebox
