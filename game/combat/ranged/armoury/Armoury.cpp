/*
 * Sets up a shooting range and logs what happens on it. Start builds the firing stand at once,
 * then launches SetUp, a coroutine that creates guns, targets and props one after another and sets
 * _ready when done. Follow turns gun events into log lines, while the plungers and the links are
 * polled from Update, which holds those polls back until _ready. The stand's burst runs outside
 * that gate, with _burstEndsAt as its state: negative means no burst is running. OnDestroy drops
 * the subscriptions made by Follow.
 */
#include "game/combat/ranged/armoury/Armoury.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/ranged/RangedWeapon.h"
#include "game/combat/ranged/older/ProjectileFirearm.h"
#include "game/combat/ranged/older/RaycastFirearm.h"
#include "game/combat/ranged/special/BaloonGun.h"
#include "game/combat/ranged/special/CircularSaw.h"
#include "game/combat/ranged/special/Plunger.h"
#include "game/combat/ranged/special/Railgun.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/IPlayer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/sandbox/connections/PhysicalConnection.h"

namespace bonebox {

namespace {

// Turns about the vertical only: from (0,0,0) towards (3,2,4) the height is dropped, leaving
// (3,0,4), which normalises to (0.6,0,0.8). A point straight above, below or on the spot leaves
// almost no length to normalise, so the identity rotation is used instead.
engine::Quaternion Facing(const FightClubSpot& spot) {
  engine::Vector3 look = spot.LookAt - spot.Position;
  look.y = 0;
  return glm::length(look) > 1e-3f ? engine::math::LookRotation(glm::normalize(look)) : engine::Quaternion(1, 0, 0, 0);
}

std::string NameOf(const engine::Collider* collider) {
  if (!collider) return "nothing";
  auto* entity = collider->GetComponentInParent<InteractableObject>();
  return entity ? entity->gameObject().name() : collider->gameObject().name();
}

}  // namespace

void Armoury::Start() {
  BuildStand();
  if (!_entitiesFactory) {
    engine::log::Error("[ARMOURY] No entities factory in this scene: the racks stay empty");
    return;
  }
  _setUp = SetUp();
}

engine::Task<void> Armoury::SetUp() {
  co_await engine::OwnedBy(this);
  int guns = 0, targets = 0;
  for (const FightClubSpot& spot : _guns) {
    InteractableObject* gun = co_await _entitiesFactory->CreateProp(spot.Record, spot.Position, Facing(spot), nullptr);
    if (!gun) {
      engine::log::Error("[ARMOURY] The gun \"" + spot.Name + "\" could not be made");
      continue;
    }
    gun->gameObject().SetName(spot.Name);
    Follow(*gun, spot.Name);
    ++guns;
  }
  for (const FightClubSpot& spot : _targets) {
    InteractableObject* target = co_await _entitiesFactory->CreateCharacter(spot.Record, spot.Position, Facing(spot), false);
    if (!target) {
      engine::log::Error("[ARMOURY] The target \"" + spot.Name + "\" could not be made");
      continue;
    }
    target->gameObject().SetName(spot.Name);
    ++targets;
  }
  for (const FightClubSpot& spot : _props) {
    InteractableObject* prop = co_await _entitiesFactory->CreateProp(spot.Record, spot.Position, Facing(spot), nullptr);
    if (prop) prop->gameObject().SetName(spot.Name);
    else engine::log::Error("[ARMOURY] The prop \"" + spot.Name + "\" could not be made");
  }
  _ready = true;
  engine::log::Info("[ARMOURY] Armoury set: " + std::to_string(guns) + " guns, " + std::to_string(targets) +
                    " targets, " + std::to_string(_stand.size()) + " on the firing stand");
}

// The kinds are tested independently, so a gun with several of these interactives gets a
// subscription for each. Each drop captures a raw pointer to the interactive, which is good only
// while the gun lives; that is why the entity's handle is stored beside it and checked before drop
// runs.
void Armoury::Follow(InteractableObject& gun, const std::string& name) {
  engine::Handle<InteractableObject> entity(&gun);
  if (auto* railgun = gun.GetInteractive<Railgun>()) {
    auto token = railgun->Shoted.Subscribe([](ShotData shot) {
      engine::log::Info("[ARMOURY] Railgun beam reached " + NameOf(shot.ShotCollider));
    });
    _subscriptions.push_back({entity, [railgun, token] { railgun->Shoted.Unsubscribe(token); }});
  }
  if (auto* carbine = gun.GetInteractive<RangedWeapon>()) {
    auto token = carbine->Shoted.Subscribe([name](ShotData) { engine::log::Info("[ARMOURY] " + name + " fired"); });
    _subscriptions.push_back({entity, [carbine, token] { carbine->Shoted.Unsubscribe(token); }});
  }
  if (auto* minigun = gun.GetInteractive<Firearm>()) {
    auto token = minigun->Shoted.Subscribe([name](ShotData shot) {
      engine::log::Info("[ARMOURY] " + name + " shot reached " + NameOf(shot.ShotCollider));
    });
    _subscriptions.push_back({entity, [minigun, token] { minigun->Shoted.Unsubscribe(token); }});
  }
  if (auto* balloons = gun.GetInteractive<BaloonGun>()) {
    auto token = balloons->Atached.Subscribe([] { engine::log::Info("[ARMOURY] Balloon tied"); });
    _subscriptions.push_back({entity, [balloons, token] { balloons->Atached.Unsubscribe(token); }});
  }
  if (auto* saw = gun.GetInteractive<CircularSaw>()) {
    auto token = saw->Hitted.Subscribe([](HitData hit) { engine::log::Info("[ARMOURY] Saw cut " + NameOf(hit.Collider)); });
    _subscriptions.push_back({entity, [saw, token] { saw->Hitted.Unsubscribe(token); }});
  }
  // The plunger is polled rather than subscribed to; its present state is the baseline, so only
  // later changes are logged.
  if (auto* plunger = gun.GetInteractive<Plunger>()) _plungers.push_back({entity, plunger, plunger->IsStuck()});
}

void Armoury::BuildStand() {
  // The older guns stand side by side on the stand, barrels down range (+z); their templates are
  // instantiated directly: they are the stand's, not the player's.
  if (_standGuns.empty()) return;
  engine::GameObject& root = gameObject();
  // Centres the row: three guns start at x = -0.4 and, 0.4 apart, stand at -0.4, 0 and 0.4 from
  // the stand's position.
  float x = -0.4f * static_cast<float>(_standGuns.size() - 1) / 2;
  for (const auto& source : _standGuns) {
    if (!source) continue;
    engine::InstantiateOptions options;
    options.position = _standPosition + engine::Vector3(x, 1.1f, 0);
    options.rotation = engine::Quaternion(1, 0, 0, 0);
    engine::GameObject* gun = engine::Instantiate(*source.get(), options);
    x += 0.4f;
    auto* firearm = gun ? gun->GetComponent<older::Firearm>() : nullptr;
    if (!firearm) continue;
    gun->transform().SetParent(&root.transform(), true);
    firearm->Shot.Subscribe([this](const older::IShotData& shot) {
      ++_burstShots;
      // One shot can bring several ray hits, and shots of other kinds add none: two ray shots with
      // 3 and 1 hits count as 2 shots and 4 hits.
      if (auto* ray = dynamic_cast<const older::FirearmRaycastShot*>(&shot)) _burstHits += static_cast<int>(ray->RayHits.size());
    });
    _stand.emplace_back(firearm);
  }
  _standRoot = &root;
}

void Armoury::Update() {
  WatchStand();
  if (!_ready || engine::Time::time() < _nextWatch) return;
  _nextWatch = engine::Time::time() + kWatchPeriod;
  WatchPlungers();
  WatchLinks();
}

void Armoury::WatchStand() {
  // Checked before the player is looked up, so a burst still ends on time when there is no
  // character to follow.
  if (_burstEndsAt >= 0 && engine::Time::time() >= _burstEndsAt) StopBurst();
  IInteractable* bound = _player ? _player->BindedInteractable() : nullptr;
  auto* character = bound ? bound->GetInteractive<RagdollCharacterController>() : nullptr;
  engine::Rigidbody* body = character ? character->Driver() : nullptr;
  if (!body) return;
  engine::Vector3 away = body->position() - _standPosition;
  // Height does not count: an offset of (1,5,1) measures about 1.41 and is within the reach of 2.
  away.y = 0;
  const bool near = glm::length(away) < kStandReach;
  if (near && !_playerAtStand && _burstEndsAt < 0 && !_stand.empty()) {
    // One burst per approach, along wherever the player looks.
    _burstShots = _burstHits = 0;
    // The counters are cleared first because the guns' opening shots fall due at once.
    for (const auto& handle : _stand)
      if (older::Firearm* gun = handle.Get()) gun->StartShooting();
    _burstEndsAt = engine::Time::time() + _burstSeconds;
  }
  // Updated even when no burst began, so a player who walks up during a burst must step away and
  // return to start the next.
  _playerAtStand = near;
}

void Armoury::StopBurst() {
  for (const auto& handle : _stand)
    if (older::Firearm* gun = handle.Get()) gun->StopShooting();
  // Negative again, so the next frame does not stop the guns a second time and the next approach
  // may start a burst.
  _burstEndsAt = -1;
  ++_bursts;
  engine::log::Info("[ARMOURY] Firing stand burst " + std::to_string(_bursts) + ": " + std::to_string(_burstShots) +
                    " shots, " + std::to_string(_burstHits) + " ray hits");
}

void Armoury::WatchPlungers() {
  for (WatchedPlunger& watched : _plungers) {
    // The plunger pointer is raw, so it is touched only after the entity's handle shows the gun
    // still lives.
    if (!watched.entity.Get()) continue;
    const bool stuck = watched.plunger->IsStuck();
    // Only the state at each look is compared: sticking and coming off between two looks leaves no
    // trace.
    if (stuck == watched.stuck) continue;
    watched.stuck = stuck;
    engine::ConfigurableJoint* joint = watched.plunger->Connection();
    engine::Rigidbody* to = joint ? joint->connectedBody() : nullptr;
    auto* entity = to ? to->GetComponentInParent<InteractableObject>() : nullptr;
    engine::log::Info(stuck ? "[ARMOURY] Plunger stuck to " + (entity ? entity->gameObject().name() : std::string("a body"))
                            : std::string("[ARMOURY] Plunger came off"));
  }
}

void Armoury::WatchLinks() {
  const std::vector<PhysicalConnection*> links = engine::Engine::Current().FindObjectsOfType<PhysicalConnection>();
  // Counts the connections found whoever made them, and reports growth only; one made and one gone
  // between looks cancel out. Growth also means the list is not empty, so back() is valid.
  if (links.size() > _links) {
    const PhysicalConnection& newest = *links.back();
    const InteractableObject* first = newest.FirstConnectPoint().InteractableObject.Get();
    const InteractableObject* second = newest.SecondConnectPoint().InteractableObject.Get();
    engine::log::Info("[ARMOURY] Links made: " + std::to_string(links.size()) + " (the last from " +
                      (first ? first->gameObject().name() : std::string("nothing")) + " to " +
                      (second ? second->gameObject().name() : std::string("nothing")) + ")");
  }
  // Stored after a drop too, so going from 3 links to 2 and later back to 3 logs the new one.
  _links = links.size();
}

void Armoury::OnDestroy() {
  for (Subscription& subscription : _subscriptions)
    if (subscription.entity.Get()) subscription.drop();
  _subscriptions.clear();
}

ENGINE_REGISTER_COMPONENT(Armoury, "bonebox.Armoury")

}  // namespace bonebox
