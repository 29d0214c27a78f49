/*
 * Turns blows on a character's body parts into reaction animations. Each HitReactor forwards its
 * senders' hits with its own level added, and React picks a reaction by that level, the blow's
 * force and the side. A cooldown limits how often this happens, and an animator event or the
 * cooldown's end clears the hit state. OnEnable and OnDisable must walk the reactors in the same
 * order, because their tokens are matched by position.
 */
#include "game/characters/hits/HitReactionSystem.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/RagdollCharacterController.h"

namespace bonebox::hits {

HitReactor::HitReactor(HitLevel level, std::vector<IHittable*> senders) : _hitLevel(level) {
  for (IHittable* sender : senders) _hitSenders.emplace_back(sender);
}

void HitReactor::Init() {
  // Drops earlier subscriptions, so a second Init does not make one blow raise Hit twice.
  Dispose();
  for (const engine::Handle<IHittable>& handle : _hitSenders) {
    IHittable* sender = handle.Get();
    if (!sender) continue;
    _subscriptions.push_back(
        {handle, sender->Hitted.Subscribe([this](IHittable* s, const HitData& data) { Hit.Raise(this, s, _hitLevel, data); })});
  }
}

void HitReactor::Dispose() {
  for (const Subscription& s : _subscriptions)
    if (IHittable* sender = s.sender.Get()) sender->Hitted.Unsubscribe(s.token);
  _subscriptions.clear();
}

HitSide HitReactionSystem::SideOf(const engine::Vector3& forward, const engine::Vector3& normal) {
  // Only Back and Front come out. With forward (0,0,1), a normal of (0,0,-1) gives -1 and so Back,
  // while a sideways normal (1,0,0) gives 0 and so Front.
  return glm::dot(forward, normal) < 0 ? HitSide::Back : HitSide::Front;
}

void HitReactionSystem::SetReactions(HitLevel level, std::vector<HitReaction> reactions) {
  switch (level) {
    case HitLevel::High: _highHitReactions = std::move(reactions); break;
    case HitLevel::Medium: _mediumHitReactions = std::move(reactions); break;
    case HitLevel::Low: _lowHitReactions = std::move(reactions); break;
  }
}

void HitReactionSystem::OnEnable() {
  if (_subscribed) return;
  for (const auto& reactor : _hitReactors) {
    if (!reactor) continue;
    reactor->Init();
    _reactorTokens.push_back(reactor->Hit.Subscribe(
        [this](HitReactor*, IHittable*, HitLevel level, const HitData& data) { React(level, data); }));
  }
  if (CharacterAnimator* animator = _characterAnimator.Get())
    _animatorToken = animator->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) {
      if (e.text() != kHitEndedEvent) return;
      // Cleared before the event is raised, so its listeners already see the reaction as over.
      _isHitted = false;
      HitEnded.Raise();
    });
  _subscribed = true;
}

void HitReactionSystem::OnDisable() {
  if (!_subscribed) return;
  // Counts only non-null reactors, as OnEnable stored tokens only for those: with reactors A,
  // null, B, the token of B is at index 1, not 2.
  size_t i = 0;
  for (const auto& reactor : _hitReactors) {
    if (!reactor) continue;
    reactor->Dispose();
    if (i < _reactorTokens.size()) reactor->Hit.Unsubscribe(_reactorTokens[i]);
    ++i;
  }
  _reactorTokens.clear();
  if (CharacterAnimator* animator = _characterAnimator.Get()) animator->AnimatorEvent.Unsubscribe(_animatorToken);
  // Stopped here so that an old cooldown cannot run on and clear the state of a later enable.
  StopSequence(_waitingCooldown);
  _waitingCooldown = {};
  _isHitted = false;
  _subscribed = false;
}

const std::vector<HitReaction>* HitReactionSystem::ReactionsOf(HitLevel level) const {
  switch (level) {
    case HitLevel::High: return &_highHitReactions;
    case HitLevel::Medium: return &_mediumHitReactions;
    case HitLevel::Low: return &_lowHitReactions;
  }
  return nullptr;
}

void HitReactionSystem::React(HitLevel level, const HitData& data) {
  // A blow during the cooldown is dropped, not queued.
  if (CoolingDown() || !isActiveAndEnabled()) return;
  // The cooldown starts before a reaction is looked up, so a blow that matches none still uses it.
  _waitingCooldown = StartSequence(Cooldown());
  CharacterAnimator* animator = _characterAnimator.Get();
  if (!animator) return;
  const HitSide side = SideOf(animator->transform().forward(), data.HitNormal);
  const std::vector<HitReaction>* reactions = ReactionsOf(level);
  if (!reactions) return;
  const HitReaction* chosen = nullptr;
  // The first entry matching both force and side wins; later duplicates are never reached.
  for (const HitReaction& reaction : *reactions)
    if (reaction.HitForce == data.HitForce && reaction.HitSide == side) {
      chosen = &reaction;
      break;
    }
  if (!chosen) return;
  // A character in a state tagged as knocked out plays no reaction.
  if (engine::Animator* a = animator->Animator(); a && a->GetCurrentAnimatorStateInfo(0).IsTag(kKnockedOutTag)) return;
  animator->PlayState(chosen->StateName, _crossFade, _layer);
  // Set before HitStarted, so listeners already find the character marked as hit.
  _isHitted = true;
  HitStarted.Raise();
}

engine::Sequence HitReactionSystem::Cooldown() {
  co_await engine::WaitForSeconds(_cooldown);
  // A reaction cut short never sends its "HitEnded": the reeling ends with the cooldown at the latest.
  _isHitted = false;
  _waitingCooldown = {};
}

ENGINE_REGISTER_TYPE(HitReactor, "bonebox.HitReactor", HitReactor)
ENGINE_REGISTER_COMPONENT(HitReactionSystem, "bonebox.HitReactionSystem")

}  // namespace bonebox::hits
