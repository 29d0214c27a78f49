/*
 * Runs a scripted demonstration as a state machine driven by Update. Start spawns the props,
 * subscribes to the four explosives and poses the tools; Update then advances _step from 0 to 7,
 * with _age as its clock and _nextAt as the time the current step waits for. Blast callbacks raise
 * the counts in _charges, which Update reads to see when a step is over. The tools are fired
 * through their own Shot and StopShooting, and their public state is read back for the log.
 * OnDestroy drops the subscriptions, since the callbacks hold a pointer to this object.
 */
#include "game/combat/yard/DemolitionYard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/explosions/ExplosionContracts.h"
#include "game/combat/scenes/SceneTemplates.h"
#include "game/effects/core/ThudraMaterial.h"

namespace bonebox {
namespace {

std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

constexpr float kPi = 3.14159265f;

}  // namespace

// Returns null both when the template cannot be loaded and when its root carries no
// InteractableObject, so callers test the result before using it.
InteractableObject* DemolitionYard::SpawnEntity(const std::string& address, const engine::Vector3& at,
                                                const engine::Vector3& facing) {
  const engine::Template* source = LoadSceneTemplate(address, "[YARD]");
  if (!source) return nullptr;
  engine::InstantiateOptions options;
  options.position = at;
  options.rotation = engine::math::LookRotation(facing);
  engine::GameObject* root = engine::Instantiate(*source, options);
  return root ? root->GetComponent<InteractableObject>() : nullptr;
}

// Spawns the entity, then teleports its puppet to the same spot and facing. The result is null if
// the entity has no ragdoll controller; a controller without a puppet is still returned.
RagdollCharacterController* DemolitionYard::SpawnCharacter(const engine::Vector3& at, const engine::Vector3& facing) {
  InteractableObject* entity = SpawnEntity(character, at, facing);
  auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!controller) return nullptr;
  if (auto* puppet = controller->PuppetRig()) puppet->Teleport(at, engine::math::LookRotation(facing), false);
  // Blasts hurt the template's body parts, whose damage reaches the character's health.
  return controller;
}

// Registers an explosive and counts its blasts. The order of the calls matters, because Update
// refers to charges by index: 0 is the first barrel, 1 the mine, 2 the second barrel and 3 the gas
// cylinder. An entity without an explosive is logged and takes no index.
void DemolitionYard::Watch(const std::string& name, InteractableObject* entity) {
  IExplodeable* explosive = entity ? entity->GetInteractive<IExplodeable>() : nullptr;
  if (!explosive) {
    engine::log::Error("[YARD] The " + name + " has no explosive");
    return;
  }
  // The callback captures the index, not a reference to the charge, because later calls grow the
  // vector and may move its elements.
  const size_t index = _charges.size();
  _charges.push_back(Charge{name, entity, 0});
  // Pushed in step with _charges, so a token and its charge share an index; OnDestroy depends on
  // that.
  _tokens.push_back(explosive->Exploded.Subscribe([this, index](const ExplosionData& data) {
    Charge& charge = _charges[index];
    ++charge.blasts;
    engine::log::Info("[YARD] The " + charge.name + " went off: " + std::to_string(data.ExplosionContacts.size()) +
                      " colliders in reach, " + (data.ExplodePositionType == ExplodePositionType::Land ? "land" : "air"));
  }));
}

void DemolitionYard::Start() {
  const engine::Vector3 origin = transform().position();
  // The ring: a barrel among ragdolls and crates.
  Watch("first barrel", SpawnEntity(barrel, origin));
  for (int i = 0; i < ragdolls; ++i) {
    // Sixty degrees apart from 30: i = 0 stands at 30 degrees and i = 1 at 90, which is ringRadius
    // along +X. Six fill the circle; a seventh would land on the first one's place at 390 degrees.
    const float angle = (30.0f + 60.0f * static_cast<float>(i)) * kPi / 180;
    const engine::Vector3 at = origin + engine::Vector3(std::sin(angle), 0, std::cos(angle)) * ringRadius;
    // The facing, origin minus position, turns each ragdoll towards the barrel. Muscle 0's body
    // and its starting position are what ReportBlast later measures from; a character without that
    // body is not tracked.
    if (RagdollCharacterController* c = SpawnCharacter(at, origin - at))
      if (engine::Rigidbody* pelvis = c->PuppetRig() && c->PuppetRig()->GetMuscle(0) ? c->PuppetRig()->GetMuscle(0)->body() : nullptr)
        _ring.push_back(Tracked{pelvis, pelvis->position()});
  }
  // Four crates at 45, 135, 225 and 315 degrees, 1.3 m out, which puts them inside the ring at its
  // default radius. Each is measured from its spawn point.
  for (int i = 0; i < 4; ++i) {
    const float angle = (45.0f + 90.0f * static_cast<float>(i)) * kPi / 180;
    const engine::Vector3 at = origin + engine::Vector3(std::sin(angle) * 1.3f, 0.5f, std::cos(angle) * 1.3f);
    if (InteractableObject* box = SpawnEntity(crate, at))
      if (engine::Rigidbody* body = box->Rigidbody()) _crates.push_back(Tracked{body, at});
  }
  // The mine, far enough that nothing of the first blast lands on it, with a crate over it and
  // a barrel and a gas cylinder beside it.
  const engine::Vector3 mineAt = origin + engine::Vector3(-14, 0, 4);
  Watch("mine", SpawnEntity(mine, mineAt));
  Watch("second barrel", SpawnEntity(barrel, mineAt + engine::Vector3(1.6f, 0.45f, 0.6f)));
  Watch("gas cylinder", SpawnEntity(gasCylinder, mineAt + engine::Vector3(3.6f, 0.8f, -0.4f)));
  if (InteractableObject* box = SpawnEntity(crate, mineAt + engine::Vector3(0, 2.5f, 0))) {
    // Kinematic, so it hangs in the air until DropOnMine gives it back to gravity.
    if (engine::Rigidbody* body = box->Rigidbody()) body->SetIsKinematic(true);
    _dangling = box;
  }
  // The tools' corners.
  _gunAt = origin + engine::Vector3(14, 1.2f, 0);
  // Five metres from the gun along Z; ReleaseGravityGun repeats this offset to tell how far the
  // crate was moved, so the two must change together.
  if (InteractableObject* box = SpawnEntity(crate, origin + engine::Vector3(14, 0.5f, 5))) _carried = box;
  _gravityGun = SpawnEntity(gravityGun, _gunAt);
  _taserAt = origin + engine::Vector3(-6, 1.1f, -12);
  // The victim stands 3.5 m from the taser along Z and faces it. CarryTaserAway moves the taser
  // towards −Z, so the gap widens from there.
  _tased = SpawnCharacter(origin + engine::Vector3(-6, 0, -8.5f), engine::Vector3(0, 0, -1));
  _taser = SpawnEntity(taser, _taserAt);
  _rifle = SpawnEntity(rifle, origin + engine::Vector3(0, 0.45f, -7));
  // Nobody holds the tools, so they are made kinematic to stay where Hold puts them.
  for (auto* tool : {_gravityGun.Get(), _taser.Get(), _rifle.Get()})
    if (engine::Rigidbody* body = tool ? tool->Rigidbody() : nullptr) body->SetIsKinematic(true);
  // The spawn put the rifle's root at this point; Hold shifts it so that the muzzle is there
  // instead, aimed along +Z at the first barrel.
  Hold(_rifle.Get(), origin + engine::Vector3(0, 0.45f, -7), engine::Vector3(0, 0, 1));
  // Only reported in the log: the sequence starts even when something is missing, and the later
  // steps check their own handles.
  const bool ready = _rifle && _gravityGun && _taser && _carried && _dangling && _tased && _charges.size() == 4;
  engine::log::Info("[YARD] Yard set: " + std::to_string(_ring.size()) + " ragdolls round the barrel, " +
                    std::to_string(_crates.size()) + " crates, " + (ready ? "tools ready" : "something missing"));
  _nextAt = firstShotAfter;
}

void DemolitionYard::Frame(const engine::Vector3& from, const engine::Vector3& at) {
  // The view moves to each station of the yard as it plays.
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vector3 origin = transform().position();
  // Both arguments are relative to the yard's origin. The origin cancels out of the direction, so
  // it is added to the position alone. The two points must differ, or there is no direction to
  // normalize.
  camera->transform().SetPositionAndRotation(origin + from, engine::math::LookRotation(glm::normalize(at - from)));
}

// Poses a tool by its muzzle, not its root. The aim need not be of unit length but must not be
// zero. A tool without a muzzle has its root placed at the point instead.
void DemolitionYard::Hold(InteractableObject* tool, const engine::Vector3& muzzleAt, const engine::Vector3& aim) {
  if (!tool) return;
  engine::Transform& root = tool->gameObject().transform();
  root.SetRotation(engine::math::LookRotation(glm::normalize(aim)));
  IShootable* gun = tool->GetInteractive<IShootable>();
  engine::Transform* muzzle = gun ? gun->ShotPosition() : nullptr;
  // Measured after the rotation is set, because turning the root swings the muzzle round it; an
  // offset taken earlier would put the muzzle in the wrong place.
  const engine::Vector3 offset = muzzle ? muzzle->position() - root.position() : engine::Vector3(0);
  root.SetPosition(muzzleAt - offset);
}

// Counts bodies strictly farther than the given distance from where they started. Bodies destroyed
// since then have empty handles and are not counted.
int DemolitionYard::Thrown(const std::vector<Tracked>& tracked, float metres) const {
  int n = 0;
  for (const Tracked& t : tracked)
    if (engine::Rigidbody* body = t.body.Get(); body && glm::length(body->position() - t.from) > metres) ++n;
  return n;
}

void DemolitionYard::ShootBarrel() {
  InteractableObject* rifleEntity = _rifle.Get();
  Firearm* gun = rifleEntity ? rifleEntity->GetInteractive<Firearm>() : nullptr;
  if (!gun) return;
  gun->Shot();
  ++_shots;
  engine::log::Info("[YARD] Rifle shot " + std::to_string(_shots) + " at the first barrel");
}

// Finds each ragdoll again through its pelvis, since only the body is tracked. One whose body is
// gone is not counted as down but still counts in the total.
void DemolitionYard::ReportBlast() {
  int down = 0;
  for (const Tracked& t : _ring) {
    engine::Rigidbody* pelvis = t.body.Get();
    auto* c = pelvis ? pelvis->gameObject().GetComponentInParent<RagdollCharacterController>() : nullptr;
    if (c && !c->IsBalanced()) ++down;
  }
  engine::log::Info("[YARD] Ragdolls down: " + std::to_string(down) + " of " + std::to_string(_ring.size()) +
                    ", thrown over 1 m: " + std::to_string(Thrown(_ring, 1)));
  engine::log::Info("[YARD] Crates thrown over 1 m: " + std::to_string(Thrown(_crates, 1)) + " of " +
                    std::to_string(_crates.size()));
}

void DemolitionYard::DropOnMine() {
  InteractableObject* box = _dangling.Get();
  if (engine::Rigidbody* body = box ? box->Rigidbody() : nullptr) body->SetIsKinematic(false);
  engine::log::Info("[YARD] A crate drops on the mine");
}

void DemolitionYard::CatchWithGravityGun() {
  InteractableObject* gunEntity = _gravityGun.Get();
  InteractableObject* box = _carried.Get();
  GravityGun* gun = gunEntity ? gunEntity->GetInteractive<GravityGun>() : nullptr;
  if (!gun || !box || !box->Rigidbody()) return;
  engine::RaycastHit hit;
  engine::Transform* muzzle = gun->ShotPosition();
  // Casts along the gun's aim before it fires, to keep the struck point in the crate's space;
  // ReleaseGravityGun uses it to check the carrying independently of the gun. If nothing is hit,
  // the point stays at zero, the crate's own origin.
  if (muzzle && engine::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, 30))
    _carriedPoint = box->Rigidbody()->transform().InverseTransformPoint(hit.point);
  gun->Shot();
  // The aim at the moment of the catch is the base from which TurnGravityGun works out every later
  // aim, so the turn does not add up errors from frame to frame.
  _gunAim = muzzle ? muzzle->forward() : engine::Vector3(0, 0, 1);
  engine::log::Info(std::string("[YARD] Gravity gun ") + (gun->CarriedBody() == box->Rigidbody() ? "caught the crate" : "missed"));
}

// Here t is the fraction of the turn, held at 1 once complete. A start aim of (0, 0, 1) ends at
// about (0.77, 0.25, 0.64). The height is set from t alone, not added to that of the start aim,
// and Hold normalizes the result.
void DemolitionYard::TurnGravityGun(float t) {
  InteractableObject* gunEntity = _gravityGun.Get();
  if (!gunEntity) return;
  // From the aim of the catch, 50 degrees to the left and up a little.
  const engine::Vector3 start = _gunAim;
  const float yaw = -50.0f * kPi / 180 * std::min(t, 1.0f);
  const engine::Vector3 aim(start.x * std::cos(yaw) - start.z * std::sin(yaw), 0.25f * std::min(t, 1.0f),
                            start.x * std::sin(yaw) + start.z * std::cos(yaw));
  Hold(gunEntity, _gunAt, aim);
}

// Compares where the caught point is now with where the beam should hold it: on the muzzle's
// forward line, at the distance of the catch. Less than 0.3 m apart counts as on the line.
void DemolitionYard::ReleaseGravityGun() {
  InteractableObject* gunEntity = _gravityGun.Get();
  InteractableObject* box = _carried.Get();
  GravityGun* gun = gunEntity ? gunEntity->GetInteractive<GravityGun>() : nullptr;
  if (!gun || !box || !gun->ShotPosition()) return;
  engine::Transform* muzzle = gun->ShotPosition();
  const engine::Vector3 caught = box->Rigidbody()->transform().TransformPoint(_carriedPoint);
  const engine::Vector3 onLine = muzzle->position() + muzzle->forward() * gun->CatchDistance();
  // Read before StopShooting, which makes the gun drop its hold on the body.
  const bool carrying = gun->CarriedBody() == box->Rigidbody();
  const float off = glm::length(caught - onLine);
  engine::log::Info(std::string("[YARD] Gravity gun ") + (carrying ? "carries" : "lost") + " the crate " +
                    (off < 0.3f ? "on" : "off") + " its aim line: the caught point " + Metres(off) + " m off, " +
                    Metres(glm::length(box->Rigidbody()->position() - engine::Vector3(_gunAt.x, 0.5f, _gunAt.z + 5))) +
                    " m from where it lay");
  gun->StopShooting();
  engine::log::Info(std::string("[YARD] Gravity gun let go: ") + (gun->CarriedBody() ? "still carrying" : "nothing carried"));
}

// Finds the physical body driven for the bone named "Chest" and returns its centre of mass.
// Without such a muscle it falls back to 1.2 m above the character's root, and without a victim to
// the world origin.
engine::Vector3 DemolitionYard::ChestOfVictim() const {
  RagdollCharacterController* victim = _tased.Get();
  if (!victim) return engine::Vector3(0);
  if (engine::PuppetMaster* puppet = victim->PuppetRig())
    for (const engine::Muscle& muscle : puppet->muscles())
      if (engine::Transform* bone = muscle.target.Get(); bone && bone->gameObject().name() == "Chest" && muscle.rigidbody)
        return muscle.rigidbody->worldCenterOfMass();
  return victim->gameObject().transform().position() + engine::Vector3(0, 1.2f, 0);
}

// The gravity gun is aimed 0.3 m to the side of the crate's centre of mass, so the beam does not
// point straight at the centre. The taser is aimed here too, although it fires only after the
// gravity gun's turn is over.
void DemolitionYard::AimTools() {
  // Kinematic tools reach their new pose in the physics world at the next step, so they are
  // turned a moment before they shoot: a beam must not start inside the tool's old pose.
  if (InteractableObject* box = _carried.Get(); box && box->Rigidbody())
    Hold(_gravityGun.Get(), _gunAt, box->Rigidbody()->worldCenterOfMass() + engine::Vector3(0.3f, 0, 0) - _gunAt);
  Hold(_taser.Get(), _taserAt, ChestOfVictim() - _taserAt);
}

void DemolitionYard::Tase() {
  InteractableObject* taserEntity = _taser.Get();
  RagdollCharacterController* victim = _tased.Get();
  Taser* gun = taserEntity ? taserEntity->GetInteractive<Taser>() : nullptr;
  if (!gun || !victim) return;
  gun->Shot();
  engine::log::Info(std::string("[YARD] Taser ") + (gun->TasedCharacter() == victim ? "latched on the character" : "missed"));
}

// Moves the muzzle 4 m/s along −Z whatever the frame rate, keeping its present direction. With the
// taser's default limit of 10 m and a victim staying 3.5 m away, the wire would be overstretched
// after about 1.6 s.
void DemolitionYard::CarryTaserAway() {
  InteractableObject* taserEntity = _taser.Get();
  if (!taserEntity) return;
  _taserAt += engine::Vector3(0, 0, -4 * engine::Time::deltaTime());
  IShootable* gun = taserEntity->GetInteractive<IShootable>();
  engine::Transform* muzzle = gun ? gun->ShotPosition() : nullptr;
  Hold(taserEntity, _taserAt, muzzle ? muzzle->forward() : engine::Vector3(0, 0, 1));
}

// Joins the counts in registration order, as in "first barrel 1, mine 1, second barrel 1, gas
// cylinder 1". A count above 1 would show an explosive that went off more than once.
void DemolitionYard::ReportEnd() {
  std::string counts;
  for (const Charge& charge : _charges)
    counts += (counts.empty() ? "" : ", ") + charge.name + " " + std::to_string(charge.blasts);
  engine::log::Info("[YARD] Blasts: " + counts);
  engine::log::Info("[YARD] Demolition done");
}

void DemolitionYard::Update() {
  _age += engine::Time::deltaTime();
  // False for an index that was never registered, so a missing charge reads as one that has not
  // gone off.
  auto spent = [this](size_t i) { return i < _charges.size() && _charges[i].blasts > 0; };
  switch (_step) {
    case 0:  // shoot the first barrel until it goes off
      if (spent(0)) {
        _step = 1;
        // Gives the thrown bodies 2.5 s to travel before ReportBlast measures them.
        _nextAt = _age + 2.5f;
      } else if (_age >= _nextAt && _shots < 8) {
        ShootBarrel();
        // At most eight shots, 0.3 s apart, and the blast is looked for on every frame in between.
        _nextAt = _age + 0.3f;
      }
      break;
    case 1:
      if (_age >= _nextAt) {
        ReportBlast();
        Frame(engine::Vector3(-8, 4, -5), engine::Vector3(-12.5f, 0.5f, 4));
        DropOnMine();
        _step = 2;
        // In the next step this is a time limit, not a delay: the step ends as soon as all three
        // charges have gone off, or after 5 s without that.
        _nextAt = _age + 5;
      }
      break;
    case 2:  // the mine and what it sets off
      if ((spent(1) && spent(2) && spent(3)) || _age >= _nextAt) {
        if (!(spent(1) && spent(2) && spent(3))) engine::log::Info("[YARD] The mine's chain stopped short");
        AimTools();
        Frame(engine::Vector3(20, 3.5f, -3), engine::Vector3(13, 1, 3));
        _step = 3;
        // Leaves time for a physics step to take up the poses just set by AimTools before the
        // gravity gun casts its ray.
        _nextAt = _age + 0.3f;
      }
      break;
    case 3:
      if (_age >= _nextAt) {
        CatchWithGravityGun();
        _step = 4;
        // For step 4 this marks the start of the turn, not a time to wait for.
        _nextAt = _age;
      }
      break;
    case 4:  // turn the carried crate along
      // Halving the elapsed time makes the turn last 2 s. The release comes at 2.5 s, so the aim
      // rests for the last half second and the crate can settle on the line before it is measured.
      TurnGravityGun((_age - _nextAt) / 2);
      if (_age >= _nextAt + 2.5f) {
        ReleaseGravityGun();
        Frame(engine::Vector3(-1, 3, -13), engine::Vector3(-6, 0.8f, -9.5f));
        Tase();
        _step = 5;
        _nextAt = _age + 1.5f;
      }
      break;
    case 5: {
      RagdollCharacterController* victim = _tased.Get();
      InteractableObject* taserEntity = _taser.Get();
      Taser* gun = taserEntity ? taserEntity->GetInteractive<Taser>() : nullptr;
      if (_age < _nextAt) {
        // Held still: the taser keeps its aim.
        Hold(taserEntity, _taserAt, gun && gun->ShotPosition() ? gun->ShotPosition()->forward() : engine::Vector3(0, 0, 1));
        break;
      }
      // Makes the report run once. Setting _nextAt to −1 fails this test from then on and also
      // keeps the waiting branch above from being taken again.
      if (_nextAt > 0) {
        engine::log::Info(std::string("[YARD] Tased character ") + (victim && !victim->IsBalanced() ? "down" : "standing") +
                          ", " + (victim && victim->PuppetBehaviour() && !victim->PuppetBehaviour()->canGetUp
                                      ? "kept from getting up"
                                      : "free to get up"));
        _nextAt = -1;
      }
      CarryTaserAway();
      // The taser lets go by itself in its FixedTick once the wire is too long, so the release is
      // noticed here by its character having become null.
      if (gun && !gun->TasedCharacter()) {
        engine::log::Info(std::string("[YARD] Taser let go at the wire's length: the character is ") +
                          (victim && victim->PuppetBehaviour() && victim->PuppetBehaviour()->canGetUp ? "free to get up"
                                                                                                     : "still held down"));
        _step = 6;
        _nextAt = _age + 1;
      } else if (_taserAt.z < transform().position().z - 30) {
        // Reached 18 m beyond the taser's starting place, after about 4.5 s of moving. _nextAt is
        // still −1 here, so step 6 writes its report on the next frame without a pause.
        engine::log::Error("[YARD] The taser never let go");
        _step = 6;
      }
      break;
    }
    case 6:
      if (_age >= _nextAt) {
        ReportEnd();
        // Step 7 has no case of its own and falls to the default, so the yard stays idle after the
        // final report.
        _step = 7;
      }
      break;
    default:
      break;
  }
}

// Pairs each token with the charge of the same index. An explosive that has already been destroyed
// has an empty handle and is passed over.
void DemolitionYard::OnDestroy() {
  // Charges still standing would otherwise call into a director that is gone.
  for (size_t i = 0; i < _charges.size() && i < _tokens.size(); ++i)
    if (InteractableObject* entity = _charges[i].entity.Get())
      if (IExplodeable* explosive = entity->GetInteractive<IExplodeable>()) explosive->Exploded.Unsubscribe(_tokens[i]);
}

ENGINE_REGISTER_COMPONENT(DemolitionYard, "bonebox.DemolitionYard")

}  // namespace bonebox
