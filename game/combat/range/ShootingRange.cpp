/*
 * Runs a scripted firing session from one clock, _age. Start places the characters and weapons,
 * then Update fires shots as they fall due, swings the melee weapon once the last shot is counted,
 * and reports after a further wait. _doneAt links these phases: it stays at -1 until the last
 * shot, so without a firearm there is neither swing nor report.
 */
#include "game/combat/range/ShootingRange.h"

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/combat/scenes/SceneTemplates.h"
#include "game/effects/interactions/ThudraDecal.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

RagdollCharacterController* ShootingRange::SpawnCharacter(const engine::Vector3& at, const engine::Vector3& facing) {
  const engine::Template* source = LoadSceneTemplate(character, "[RANGE]");
  if (!source) return nullptr;
  engine::InstantiateOptions options;
  options.position = at;
  options.rotation = engine::math::LookRotation(facing);
  engine::GameObject* root = engine::Instantiate(*source, options);
  auto* entity = root ? root->GetComponent<InteractableObject>() : nullptr;
  auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!controller) return nullptr;
  if (auto* puppet = controller->PuppetRig()) puppet->Teleport(at, *options.rotation, false);
  return controller;
}

engine::GameObject* ShootingRange::SpawnWeapon(const std::string& address) {
  const engine::Template* source = LoadSceneTemplate(address, "[RANGE]");
  engine::GameObject* weapon = source ? engine::Instantiate(*source) : nullptr;
  // Held in the air where the director puts it, as a hand would hold it.
  if (auto* body = weapon ? weapon->GetComponent<engine::Rigidbody>() : nullptr) body->SetIsKinematic(true);
  return weapon;
}

// Takes the first muscle whose target bone is named exactly "Chest" and whose rigidbody is live,
// and returns that body's centre of mass, so the point follows the ragdoll as it moves. Otherwise
// it assumes 1.3 m above the character's root; a null character gives the world origin.
engine::Vector3 ShootingRange::ChestOf(RagdollCharacterController* c) const {
  engine::PuppetMaster* puppet = c ? c->PuppetRig() : nullptr;
  if (puppet)
    for (const engine::Muscle& muscle : puppet->muscles())
      if (engine::Transform* bone = muscle.target.Get(); bone && bone->gameObject().name() == "Chest")
        if (engine::Rigidbody* body = muscle.rigidbody.Get()) return body->worldCenterOfMass();
  return c ? c->gameObject().transform().position() + engine::Vector3(0, 1.3f, 0) : engine::Vector3(0);
}

void ShootingRange::Start() {
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 downRange(0, 0, 1);
  _shooter = SpawnCharacter(origin, downRange);
  // With the default range of 6 the target stands at origin + (0, 0, 6), facing back to the
  // shooter. The melee target stands beside that line, at origin + (2.5, 0, 1.5).
  _target = SpawnCharacter(origin + downRange * range, -downRange);
  _meleeTarget = SpawnCharacter(origin + engine::Vector3(2.5f, 0, 1.5f), engine::Vector3(-1, 0, 0));
  if (engine::GameObject* gun = SpawnWeapon(firearm)) {
    _gun = gun;
    auto* entity = gun->GetComponent<InteractableObject>();
    _firearm = entity ? entity->GetInteractive<Firearm>() : nullptr;
  }
  if (engine::GameObject* bat = SpawnWeapon(meleeWeapon)) {
    _bat = bat;
    auto* entity = bat->GetComponent<InteractableObject>();
    _melee = entity ? entity->GetInteractive<MeleeWeapon>() : nullptr;
    // One metre from the melee target, on the side it faces, until Swing moves it.
    bat->transform().SetPosition(origin + engine::Vector3(1.5f, 0.2f, 1.5f));
  }
  _nextShot = firstShotAfter;
  engine::log::Info(std::string("[RANGE] Range set: ") + (_firearm ? "firearm ready" : "no firearm") + ", " +
                    (_melee ? "melee weapon ready" : "no melee weapon"));
}

void ShootingRange::FireOnce() {
  RagdollCharacterController* shooter = _shooter.Get();
  engine::GameObject* gun = _gun.Get();
  if (!_firearm || !gun || !shooter) return;
  const engine::Vector3 chest = ChestOf(_target.Get());
  // The offset is in world axes, which suits a shooter facing +z. With chests at (0, 1.3, 0) and
  // (0, 1.3, 6), the muzzle goes to (0.25, 1.4, 0.45) and the aim is (-0.25, -0.1, 5.55) before
  // normalising.
  const engine::Vector3 muzzleAt = ChestOf(shooter) + engine::Vector3(0.25f, 0.1f, 0.45f);
  const engine::Vector3 aim = glm::normalize(chest - muzzleAt);
  // The gun is turned along the aim and moved so that its muzzle, not its grip, is at the point.
  const engine::Quaternion turn = engine::math::LookRotation(aim);
  gun->transform().SetRotation(turn);
  engine::Transform* muzzle = _firearm->ShotPosition();
  // Measured after the turn, because rotating the gun swings the muzzle about the gun's origin. A
  // muzzle 0.5 m ahead along the aim puts that origin 0.5 m behind muzzleAt; with no muzzle the
  // origin itself goes there.
  const engine::Vector3 muzzleOffset = muzzle ? muzzle->position() - gun->transform().position() : engine::Vector3(0);
  gun->transform().SetPosition(muzzleAt - muzzleOffset);
  std::string reached = "nothing";
  bool onTarget = false;
  // The handler writes to locals by reference, so it must be unsubscribed before this method
  // returns. If Shoted is raised several times for one shot, the last raise with a collider
  // decides.
  auto token = _firearm->Shoted.Subscribe([&](ShotData shot) {
    if (!shot.ShotCollider) return;
    reached = shot.ShotCollider->gameObject().name();
    onTarget = shot.ShotCollider->gameObject().GetComponentInParent<RagdollCharacterController>() == _target.Get();
  });
  _firearm->Shot();
  _firearm->Shoted.Unsubscribe(token);
  ++_fired;
  if (onTarget) ++_reached;
  engine::log::Info("[RANGE] Shot " + std::to_string(_fired) + " reached " + reached);
}

void ShootingRange::Swing() {
  engine::GameObject* bat = _bat.Get();
  RagdollCharacterController* victim = _meleeTarget.Get();
  if (!_melee || !bat || !victim) return;
  // The swing's last frame: the head of the bat inside the victim's chest.
  const engine::Vector3 chest = ChestOf(victim);
  bat->transform().SetPositionAndRotation(chest + engine::Vector3(0.05f, 0, 0), engine::Quaternion(1, 0, 0, 0));
  const bool hit = _melee->Hit(nullptr);
  engine::log::Info(std::string("[RANGE] Swing ") + (hit ? "landed" : "missed"));
}

// A character that no longer exists is logged as standing, and a missing health container as
// health 0.
void ShootingRange::Report() {
  RagdollCharacterController* target = _target.Get();
  int decals = 0;
  if (target)
    for (ThudraDecal* decal : target->gameObject().GetComponentsInChildren<ThudraDecal>())
      if (decal->gameObject().activeInHierarchy()) ++decals;
  HealthContainer* health = target ? target->CharacterHealth() : nullptr;
  engine::log::Info("[RANGE] Shots reaching the target: " + std::to_string(_reached) + " of " + std::to_string(_fired));
  engine::log::Info("[RANGE] Decals on the target: " + std::to_string(decals));
  engine::log::Info("[RANGE] Target health " + std::to_string(health ? health->CurentHealth() : 0) + ", " +
                    (target && !target->IsBalanced() ? "down" : "standing"));
  RagdollCharacterController* victim = _meleeTarget.Get();
  engine::log::Info(std::string("[RANGE] Swing target ") + (victim && !victim->IsBalanced() ? "down" : "standing"));
}

void ShootingRange::Update() {
  _age += engine::Time::deltaTime();
  if (_firearm && _fired < shots && _age >= _nextShot) {
    FireOnce();
    const float gap = _firearm->FirearmParameters().SecondsBetweenShots();
    // Steps from the due time, not from _age, so late frames do not shift the schedule: with a gap
    // of 0.1 the shots fall due at 1.5, 1.6 and 1.7. At most one is fired per Update, and a gap of
    // zero or less becomes 0.5 s.
    _nextShot += gap > 0 ? gap : 0.5f;
    if (_fired == shots) _doneAt = _age;
  }
  if (!_swung && _doneAt >= 0) {
    _swung = true;
    Swing();
  }
  if (!_reported && _doneAt >= 0 && _age >= _doneAt + reportAfter) {
    _reported = true;
    Report();
  }
}

ENGINE_REGISTER_COMPONENT(ShootingRange, "bonebox.ShootingRange")

}  // namespace bonebox
