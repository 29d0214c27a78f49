#pragma once
// The small tasks of character graphs that act on a character's balance, damage, hits and limbs,
// and on the entity itself: kill the light-puppet character, blow the entity up, and the
// conditions that listen for damage and lost legs. The event-latched conditions clear their
// flag each time they are enabled and keep it, once set, until the next enabling.
#include <string>

#include "engine/behaviour/Tasks.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/CharacterAnimator.h"  // the hit reactions hold the animator
#include "game/characters/CharacterContracts.h"
#include "game/characters/hits/HitReactionSystem.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::npc {

// Kills the character and stays in the graph's state for good.
class Dead : public engine::ActionTask<CharacterActiveRagdoll> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Dead {0}"; }
  void OnExecute() override { agent()->Dead(true); }
};

// Only ends: a graph knocks its character down through what strikes it, not by itself.
class KnockOut : public engine::ActionTask<CharacterActiveRagdoll> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void OnExecute() override { EndAction(true); }
};

// Sets the entity off when it is an explosive; ends either way.
class ExplodeAction : public engine::ActionTask<InteractableObject> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  std::string Summary() const override { return "Explode {0}"; }
  void OnExecute() override;
};

// Never holds: graphs wait for the balance's own return to standing (RagdollBalanced on the
// humanoid) rather than for the get-up itself.
class StandingUp : public engine::ConditionTask<CharacterActiveRagdoll> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return false; }
};

// Damage reached the character since the condition was last enabled. It listens to the first
// damage system on the owner's object or below it (the characters' code knows it only by its
// contract, which the graph loader cannot bind as an agent); with none it never holds.
class DamageTaked : public engine::ConditionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("damageTaked", &DamageTaked::damageTaked);
  }
  bool damageTaked = false;

 protected:
  bool OnCheck() override { return damageTaked; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Component> _source;
  engine::SubscriptionToken _token;
};

// A limb of the lower body (hips, thighs, calves, feet) came off since the condition was last
// enabled. It listens to the first dismemberment on the owner's object or below it, as
// DamageTaked does; with none it never holds.
class LowerBodyLimbDetached : public engine::ConditionTask<> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return _limbDetachReceived; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _limbDetachReceived = false;
  engine::Handle<engine::Component> _source;
  engine::SubscriptionToken _token;
};

// The character is playing a hit reaction.
class Hitted : public engine::ConditionTask<hits::HitReactionSystem> {
 public:
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  bool OnCheck() override { return agent()->IsHitted(); }
};

}  // namespace bonebox::npc
