/*
 * Builds the fight asynchronously and then drives it from Update. Start launches SetUp, which
 * creates fighters and weapons one at a time, subscribes the log handlers and sets _ready last;
 * until then Update does nothing. From there Spar runs each frame, steering the pair and striking
 * when _nextBlow is due, until _sparringOver is set. Characters are held by handle and looked up
 * again at each use, as one may vanish during the fight. OnDestroy removes the handlers.
 */
#include "game/combat/fightclub/FightClub.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/HealthContainer.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

namespace {

// Turns about the vertical only: height is dropped so nobody is placed leaning. A spot that looks
// at a point straight above or below itself has no direction left, and normalizing that would
// divide by zero, so it gets a fixed rotation.
engine::Quaternion Facing(const FightClubSpot& spot) {
  engine::Vector3 look = spot.LookAt - spot.Position;
  look.y = 0;
  return glm::length(look) > 1e-3f ? engine::math::LookRotation(glm::normalize(look)) : engine::Quaternion(1, 0, 0, 0);
}

}  // namespace

void FightClub::Start() {
  if (!_entitiesFactory) {
    engine::log::Error("[FIGHT] No entities factory in this scene: the fight club stays empty");
    return;
  }
  _setUp = SetUp();
}

engine::Task<void> FightClub::SetUp() {
  co_await engine::OwnedBy(this);
  for (const FightClubSpot& spot : _fighters) {
    // Held by pointer because the handlers made in Follow keep the Fighter's address; growing
    // _followed moves the pointers and not the fighters.
    auto fighter = std::make_unique<Fighter>();
    fighter->name = spot.Name;
    fighter->character = co_await Place(spot);
    _followed.push_back(std::move(fighter));
  }
  for (const FightClubSpot& spot : _sparringPair) {
    auto fighter = std::make_unique<Fighter>();
    fighter->name = spot.Name;
    fighter->character = co_await Place(spot);
    // Pushed even when Place failed, so that entries 0 and 1 stay in step with _sparringPair,
    // whose names Spar logs by index.
    _sparring.push_back(fighter->character);
    _followed.push_back(std::move(fighter));
  }
  int weapons = 0;
  for (const FightClubSpot& spot : _weapons) {
    InteractableObject* weapon = co_await _entitiesFactory->CreateProp(spot.Record, spot.Position, Facing(spot), nullptr);
    if (weapon) ++weapons;
    else engine::log::Error("[FIGHT] The weapon \"" + spot.Name + "\" could not be made");
  }
  int fighters = 0;
  // A fighter that could not be made stays in the list with an empty handle; it is neither
  // followed nor counted.
  for (auto& fighter : _followed)
    if (fighter->character) {
      Follow(*fighter);
      ++fighters;
    }
  _ready = true;
  // With the default period of 1.2 and a game time of 10, the first blow is due at 12.4.
  _nextBlow = engine::Time::time() + 2 * _sparringPeriod;  // both find their feet first
  engine::log::Info("[FIGHT] Fight club set: " + std::to_string(fighters) + " fighters, " + std::to_string(weapons) +
                    " weapons");
}

// Gives null both when no entity was made and when the entity is not a ragdoll character; the
// error is logged here, so callers need not report it.
engine::Task<RagdollCharacterController*> FightClub::Place(const FightClubSpot& spot) {
  InteractableObject* entity = co_await _entitiesFactory->CreateCharacter(spot.Record, spot.Position, Facing(spot), false);
  RagdollCharacterController* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!character) engine::log::Error("[FIGHT] The fighter \"" + spot.Name + "\" could not be made");
  else entity->gameObject().SetName(spot.Name);
  co_return character;
}

// A character without a health container is not followed at all, not even for falls and get-ups.
// Unfollow makes the same test, so the two match.
void FightClub::Follow(Fighter& fighter) {
  RagdollCharacterController* character = fighter.character.Get();
  HealthContainer* health = character ? character->CharacterHealth() : nullptr;
  if (!health) return;
  Fighter* f = &fighter;
  fighter.hurt = health->OnHealthDecreased.Subscribe([f](HealthContainer* h, float) {
    engine::log::Info("[FIGHT] " + f->name + " hit: health " + std::to_string(h->CurentHealth()));
  });
  fighter.died = health->OnHealthEnded.Subscribe([f](HealthContainer*, float) {
    if (f->dead) return;  // an ended health can end again
    f->dead = true;
    engine::log::Info("[FIGHT] " + f->name + " died");
  });
  fighter.fell = character->LoseBalance.Subscribe([f] { engine::log::Info("[FIGHT] " + f->name + " down"); });
  fighter.rose = character->RegainBalance.Subscribe([f] { engine::log::Info("[FIGHT] " + f->name + " up again"); });
}

void FightClub::Unfollow(Fighter& fighter) {
  RagdollCharacterController* character = fighter.character.Get();
  HealthContainer* health = character ? character->CharacterHealth() : nullptr;
  if (!health) return;
  health->OnHealthDecreased.Unsubscribe(fighter.hurt);
  health->OnHealthEnded.Unsubscribe(fighter.died);
  character->LoseBalance.Unsubscribe(fighter.fell);
  character->RegainBalance.Unsubscribe(fighter.rose);
}

void FightClub::OnDestroy() {
  // Handlers go before the fighters, since they point into _followed.
  for (auto& fighter : _followed) Unfollow(*fighter);
  _followed.clear();
}

void FightClub::Update() {
  if (_ready && !_sparringOver) Spar();
}

void FightClub::KeepInReach(RagdollCharacterController& fighter, RagdollCharacterController& partner) const {
  engine::Rigidbody* mine = fighter.Driver();
  engine::Rigidbody* theirs = partner.Driver();
  if (!mine || !theirs) return;
  engine::Vector3 way = theirs->position() - mine->position();
  way.y = 0;
  // Aims the gaze above the partner's driver body, while the walking direction stays flat.
  fighter.LookAt(theirs->position() + engine::Vector3(0, kEyeHeight, 0));
  // Facing away (after a fall, say) the fighter turns by stepping toward the other one.
  const CharacterAnimator* body = fighter.GetCharacterAnimator();
  const engine::Vector3 ahead = body ? body->transform().forward() : engine::Vector3(0, 0, 1);
  const float facing = glm::dot(engine::math::Normalize(way), engine::math::Normalize(ahead));
  // A cosine of 0.85 is about 32 degrees. At 0.9 m but turned 60 degrees away (cosine 0.5) the
  // fighter still steps, because distance alone is not enough.
  if (glm::length(way) > kReach || facing < kFacing) fighter.Move(way, false);
  else fighter.StopMoving();
}

void FightClub::Spar() {
  if (_sparring.size() < 2) return;
  RagdollCharacterController* a = _sparring[0].Get();
  RagdollCharacterController* b = _sparring[1].Get();
  // Steering runs every frame, ahead of the blow timer, and stops once either one is dead. A
  // fallen fighter is not steered, but the other still closes in.
  if (a && b && !a->IsHealthEnded() && !b->IsHealthEnded()) {
    if (a->IsBalanced()) KeepInReach(*a, *b);
    if (b->IsBalanced()) KeepInReach(*b, *a);
  }
  if (engine::Time::time() < _nextBlow) return;
  const bool aLives = a && !a->IsHealthEnded(), bLives = b && !b->IsHealthEnded();
  if (!aLives || !bLives) {
    _sparringOver = true;
    engine::log::Info(std::string("[FIGHT] Sparring over: ") + (aLives ? _sparringPair[0].Name : _sparringPair[1].Name) +
                      " stands");
    return;
  }
  // Moved on before the balance test, so a fall costs a full period. _blows is not advanced then,
  // and the same strike comes up next time.
  _nextBlow = engine::Time::time() + _sparringPeriod;
  if (!a->IsBalanced() || !b->IsBalanced()) return;  // a fighter on the floor is let up first
  // Turn about: a punch, a punch back, a kick, a kick back.
  RagdollCharacterController* striker = _blows % 2 == 0 ? a : b;
  // Blows 0 and 1 are punches (0 / 2 and 1 / 2 give 0), 2 and 3 are kicks, and 4 starts the round
  // again with a punch by the first fighter.
  if ((_blows / 2) % 2 == 0) striker->Punch();
  else striker->Kick();
  ++_blows;
}

ENGINE_REGISTER_COMPONENT(FightClub, "bonebox.FightClub")

}  // namespace bonebox
