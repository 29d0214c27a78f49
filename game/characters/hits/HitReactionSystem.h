#pragma once
// How a character reacts to being struck: its reactors (each a hit level over the struck things it
// listens to, say High over the head) pass every hit on; the system picks the first reaction of
// that level's list whose force and side match the hit and cross-fades the animator into it.
//
// After any hit the system cools down for `_cooldown` seconds and ignores further hits, whether or
// not a reaction played. The side is Back when the hit's surface normal points the way the
// character faces (it was struck from behind), else Front. A character lying knocked out
// (its base layer in a state tagged "KnockOuted") plays nothing.
//
// IsHitted is true from the moment a reaction starts until the reaction clip's "HitEnded", or the
// end of the cooldown if the clip was cut short, so the AI can tell a character reeling.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/hits/HitContracts.h"

namespace bonebox {
class CharacterAnimator;
class RagdollCharacterController;
}  // namespace bonebox

namespace bonebox::hits {

// One hit level over the things that, when struck, are hit at that level.
class HitReactor {
 public:
  engine::Event<HitReactor*, IHittable*, HitLevel, const HitData&> Hit;

  HitReactor() = default;
  HitReactor(HitLevel level, std::vector<IHittable*> senders);
  virtual ~HitReactor() { Dispose(); }

  HitLevel Level() const { return _hitLevel; }
  void Init();
  void Dispose();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_hitLevel", &HitReactor::_hitLevel);
    f.Field("_hitSenders", &HitReactor::_hitSenders);
  }

 private:
  HitLevel _hitLevel = HitLevel::Low;
  std::vector<engine::Handle<IHittable>> _hitSenders;
  struct Subscription {
    engine::Handle<IHittable> sender;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _subscriptions;
};

struct HitReaction {
  bonebox::hits::HitLevel HitLevel = bonebox::hits::HitLevel::Low;
  bonebox::hits::HitSide HitSide = bonebox::hits::HitSide::Front;
  bonebox::hits::HitForce HitForce = bonebox::hits::HitForce::Weak;
  std::string StateName;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_hitLevel", &HitReaction::HitLevel);
    f.Field("_hitSide", &HitReaction::HitSide);
    f.Field("_hitForce", &HitReaction::HitForce);
    f.Field("_stateName", &HitReaction::StateName);
  }
};

class HitReactionSystem : public engine::Component {
 public:
  static constexpr const char* kHitEndedEvent = "HitEnded";
  static constexpr const char* kKnockedOutTag = "KnockOuted";

  engine::Event<> HitEnded;
  engine::Event<> HitStarted;

  bool IsHitted() const { return _isHitted; }
  bool CoolingDown() const { return IsSequenceRunning(_waitingCooldown); }
  // The side a hit with surface normal `normal` came from, for a character facing `forward`.
  static HitSide SideOf(const engine::Vector3& forward, const engine::Vector3& normal);

  void OnEnable() override;
  void OnDisable() override;

  // For characters assembled in code; takes effect at the next enable.
  void SetAnimator(CharacterAnimator* animator) { _characterAnimator = animator; }
  void AddReactor(std::unique_ptr<HitReactor> reactor) { _hitReactors.push_back(std::move(reactor)); }
  void SetReactions(HitLevel level, std::vector<HitReaction> reactions);
  void SetCooldown(float seconds) { _cooldown = seconds; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_characterAnimator", &HitReactionSystem::_characterAnimator);
    f.Field("_layer", &HitReactionSystem::_layer);
    f.Field("_crossFade", &HitReactionSystem::_crossFade);
    f.Field("_ragdollCharacter", &HitReactionSystem::_ragdollCharacter);
    f.Field("_cooldown", &HitReactionSystem::_cooldown);
    f.Field("_hitReactors", &HitReactionSystem::_hitReactors);
    f.Field("_highHitReactions", &HitReactionSystem::_highHitReactions);
    f.Field("_mediumHitReactions", &HitReactionSystem::_mediumHitReactions);
    f.Field("_lowHitReactions", &HitReactionSystem::_lowHitReactions);
  }

 private:
  void React(HitLevel level, const HitData& data);
  const std::vector<HitReaction>* ReactionsOf(HitLevel level) const;
  engine::Sequence Cooldown();

  engine::Handle<CharacterAnimator> _characterAnimator;
  int _layer = 0;
  float _crossFade = 0.1f;
  engine::Handle<RagdollCharacterController> _ragdollCharacter;
  float _cooldown = 1;
  std::vector<std::unique_ptr<HitReactor>> _hitReactors;
  std::vector<HitReaction> _highHitReactions;
  std::vector<HitReaction> _mediumHitReactions;
  std::vector<HitReaction> _lowHitReactions;
  engine::SequenceHandle _waitingCooldown{};
  bool _isHitted = false;
  std::vector<engine::SubscriptionToken> _reactorTokens;
  engine::SubscriptionToken _animatorToken{};
  bool _subscribed = false;
};

}  // namespace bonebox::hits
