#pragma once
// Weakens a light-puppet character as it is hurt and struck. Each loss of health under a
// threshold relaxes the upper body by that threshold's strength (the first entry, in list order,
// whose health count is above the current health), so the drops add up while the character stays
// hurt. Each blow from a body part relaxes the upper body by its value, and the lower body too
// when the part is of the legs; a negative value knocks the character over instead. The balance
// (CharacterActiveRagdoll) restores the multipliers while the character stands, and knocks it
// over once the legs are relaxed to nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"
#include "game/characters/relax/RelaxSender.h"

namespace bonebox {

struct MuscleRelaxByHealth {
  float healthCount = 0;     // applies while health is below this
  float muscleStrength = 0;  // how far the upper-body multiplier drops at each loss

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("healthCount", &MuscleRelaxByHealth::healthCount);
    f.Field("muscleStrength", &MuscleRelaxByHealth::muscleStrength);
  }
};

class RelaxSystem : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // For characters fitted in code (while disabled: the subscriptions are made on enabling).
  struct Setup {
    HealthContainer* health = nullptr;
    CharacterActiveRagdoll* ragdoll = nullptr;
    std::vector<MuscleRelaxByHealth> thresholds;
    std::vector<RelaxSender*> upperBody;
    std::vector<RelaxSender*> lowerBody;
  };
  void Configure(const Setup& setup);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &RelaxSystem::_healthContainer);
    f.Field("_characterActiveRagdoll", &RelaxSystem::_characterActiveRagdoll);
    f.Field("_muscleRelaxByHealths", &RelaxSystem::_muscleRelaxByHealths);
    f.Field("_upperBodyRelaxSenders", &RelaxSystem::_upperBodyRelaxSenders);
    f.Field("_lowerBodyRelaxSenders", &RelaxSystem::_lowerBodyRelaxSenders);
  }

 private:
  struct Subscription {
    engine::Handle<RelaxSender> sender;
    engine::SubscriptionToken token;
  };

  void OnHealthDecreased();
  void OnRelaxed(IRelaxable* sender, const RelaxInfo& info);
  bool IsLowerBodySender(const IRelaxable* sender) const;
  void Subscribe(const std::vector<engine::Handle<RelaxSender>>& senders);

  engine::Handle<HealthContainer> _healthContainer;
  engine::Handle<CharacterActiveRagdoll> _characterActiveRagdoll;
  std::vector<MuscleRelaxByHealth> _muscleRelaxByHealths;
  std::vector<engine::Handle<RelaxSender>> _upperBodyRelaxSenders;
  std::vector<engine::Handle<RelaxSender>> _lowerBodyRelaxSenders;

  engine::Handle<HealthContainer> _subscribedHealth;
  engine::SubscriptionToken _healthToken;
  std::vector<Subscription> _subscriptions;
};

}  // namespace bonebox
