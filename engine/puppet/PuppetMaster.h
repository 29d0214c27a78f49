#pragma once
// The ragdoll puppet: the muscle core (PuppetCore) with behaviours, a life state, hits, severing
// and after-write callbacks.
//
// - Behaviours: an ordered list; the first is active at start, Activate(index) switches. Without
//   an active behaviour a living puppet counts as balanced.
// - Write-back by normalMode: AlwaysActive always shows the physical pose; Unmapped (default)
//   shows it only while off balance, dead, or for cut-off muscles; Kinematic keeps a balanced
//   puppet kinematic and goes Active when hit or unbalanced.
// - Kill(): dead for good; pins drop to 0 and the muscles to deadMuscleWeight.
// - Each muscle's collider objects get a MuscleCollisionBroadcaster when the muscles set up.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetBehaviour.h"
#include "engine/puppet/PuppetCore.h"

namespace engine {

class PuppetMaster : public PuppetCore {
 public:
  // A ragdoll puppet follows its animation kinematically while nothing touches it (PuppetCore).
  PuppetMaster();
  ~PuppetMaster() override;

  PuppetNormalMode normalMode() const { return _normalMode; }
  void SetNormalMode(PuppetNormalMode mode);
  PuppetState state() const { return _state; }
  bool isAlive() const { return _state == PuppetState::Alive; }
  void Kill();
  float deadMuscleWeight() const { return _deadMuscleWeight; }
  void SetDeadMuscleWeight(float w) { _deadMuscleWeight = w < 0 ? 0 : w; }

  const std::vector<Handle<PuppetBehaviour>>& behaviours() const { return _behaviours; }
  void SetBehaviours(std::vector<Handle<PuppetBehaviour>> behaviours);
  // Null when out of range.
  PuppetBehaviour* GetBehaviour(int index) const;
  // The first behaviour of type T in the list, or null.
  template <class T>
  T* FindBehaviour() const {
    for (const auto& b : _behaviours)
      if (auto* t = dynamic_cast<T*>(b.Get())) return t;
    return nullptr;
  }
  // Switches the active behaviour; false (and a warning) when there is none at `index`.
  bool Activate(int index);
  void Activate(PuppetBehaviour& behaviour);
  PuppetBehaviour* activeBehaviour() const { return _active.Get(); }
  // The active behaviour says so, or there is none and the puppet lives.
  bool IsBalanced() const;

  // What MuscleCollisionBroadcaster::Hit does: behaviours hear the unpin, then the body gets the
  // push. A kinematic puppet whose normal mode is Kinematic goes Active first.
  // The push is always an impulse (N·s, ForceMode::Impulse), whatever the caller calls it: shots,
  // blows and contacts hand over what struck the body at once (a collision's impulse, a bullet's
  // push). A caller whose number is a force in newtons meant to act for a moment passes
  // force × the fixed step, i.e. that force over one physics step.
  void Hit(int muscleIndex, float unpin, const Vector3& impulse, const Vector3& position);
  // What a muscle's broadcaster relays of its contacts: every behaviour hears it.
  void OnMuscleCollision(int muscleIndex, const Collision& collision);
  // Sever: cuts muscle `index`'s joint and unpins it and every muscle below it for good; the cut
  // branch keeps its inner joints and broadcasters. A second call for the same branch does nothing.
  void DisconnectMuscleRecursive(int index, MuscleDisconnectMode mode);

  // Raised after the pose was written back each frame.
  Event<> onPostWrite;

  template <class L>
  static void DeclareFields(L& f) {
    PuppetCore::DeclareFields(f);
    f.Property("normalMode", &PuppetMaster::normalMode, &PuppetMaster::SetNormalMode);
    f.Field("behaviours", &PuppetMaster::_behaviours);
    f.Property("deadMuscleWeight", &PuppetMaster::deadMuscleWeight, &PuppetMaster::SetDeadMuscleWeight);
  }

 protected:
  void BeforePins(float dt) override;
  float MappingGoal() const override;
  void RaisePostWrite() override { onPostWrite.Raise(); }
  void OnMusclesSetUp() override;
  // Balanced, alive and showing the animated pose (Unmapped).
  bool MayFollowUntouched() const override;

 private:
  // A balance behaviour's loss of balance turns the puppet physical before its listeners run.
  void WatchBalance();
  void UnwatchBalance();

  PuppetNormalMode _normalMode = PuppetNormalMode::Unmapped;
  PuppetState _state = PuppetState::Alive;
  float _deadMuscleWeight = 0.1f;
  std::vector<Handle<PuppetBehaviour>> _behaviours;
  Handle<PuppetBehaviour> _active;
  struct BalanceWatch {
    Handle<BehaviourPuppet> behaviour;
    SubscriptionToken token;
  };
  std::vector<BalanceWatch> _balanceWatches;
};

}  // namespace engine
