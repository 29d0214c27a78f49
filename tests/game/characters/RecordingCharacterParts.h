#pragma once
// Handling and combat parts that only record what the character forwards to them, in order, for
// tests of the controller and of what drives it. A fake records through a list it shares with the
// fixture, since the engine tears the character down after the fixture's own members are gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox::testing {

class Recorder {
 public:
  std::shared_ptr<std::vector<std::string>> calls;
  void Record(const std::string& call) {
    if (calls) calls->push_back(call);
  }
};

class FakeHandling : public engine::Component, public ICharacterHandling, public Recorder {
 public:
  IGrabbable* CurentGrabbable() const override { return nullptr; }
  bool HasGrabbable() const override { return false; }
  bool GrabbingBlocked() const override { return false; }
  void SetGrabbingBlocked(bool) override {}
  void Grab() override { Record("grab"); }
  void Grab(IGrabbable*) override { Record("grab item"); }
  void Ungrab() override { Record("ungrab"); }
  void Throw(std::function<void()> after) override {
    Record("throw");
    if (after) after();
  }
};

class FakeCombat : public engine::Component, public ICharacterCombat, public Recorder {
 public:
  IAimable* CurentAimable() const override { return nullptr; }
  bool IsAiming() const override { return aiming; }
  void Aim(bool aim) override {
    aiming = aim;
    Record(aim ? "aim" : "aim off");
  }
  IShootable* CurentShootable() const override { return nullptr; }
  bool ShotFromPlayer() const override { return fromPlayer; }
  void SetShotFromPlayer(bool value) override { fromPlayer = value; }
  void Shot() override { Record("shot"); }
  void Shot(const engine::Vector3&) override {}
  void StopShooting() override { Record("stop shooting"); }
  IHittable* CurentHittable() const override { return nullptr; }
  void Hit() override { Record("hit"); }
  void Punch() override { Record("punch"); }
  void Kick() override { Record("kick"); }
  bool aiming = false;
  bool fromPlayer = false;
};

// Gives the character recording parts (it subscribes to its parts when enabled, hence the
// disable and enable around the swap).
inline RagdollCharacterController* AttachRecordingParts(RagdollCharacterController* character,
                                                        const std::shared_ptr<std::vector<std::string>>& calls) {
  if (!character) return nullptr;
  auto* handling = character->gameObject().AddComponent<FakeHandling>();
  auto* combat = character->gameObject().AddComponent<FakeCombat>();
  handling->calls = calls;
  combat->calls = calls;
  character->SetEnabled(false);
  character->SetCharacterHandling(handling);
  character->SetCharacterCombat(combat);
  character->SetEnabled(true);
  return character;
}

}  // namespace bonebox::testing
