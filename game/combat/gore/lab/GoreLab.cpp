/*
 * Sets up four characters and their props on Start, then plays a timed list of injuries on them
 * from Update and logs what came of it. Start fills _subjects in a fixed order and the steps pick
 * a character by that index, so the order of the Spawn calls is part of the script. The steps
 * share _age, the clock, and _step, the next thing to do. Cuts, shots and throws do nothing when
 * their part or prop is missing. Report closes the run by reading the results back from the scene.
 */
#include "game/combat/gore/lab/GoreLab.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/Skin.h"
#include "game/combat/painting/MaterialPaintable.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/firearms/Firearm.h"
#include "game/combat/scenes/SceneTemplates.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "game/effects/core/ThudraMaterial.h"
#include "game/effects/interactions/ThudraDecal.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {
namespace {

const char* NameOf(BodyPart part) {
  switch (part) {
    case BodyPart::Head: return "Head";
    case BodyPart::Chest: return "Chest";
    case BodyPart::Pelvis: return "Pelvis";
    case BodyPart::RightUpperArm: return "RightUpperArm";
    case BodyPart::RightForearm: return "RightForearm";
    case BodyPart::RightHand: return "RightHand";
    case BodyPart::LeftUpperArm: return "LeftUpperArm";
    case BodyPart::LeftForearm: return "LeftForearm";
    case BodyPart::LeftHand: return "LeftHand";
    case BodyPart::RightUpperLeg: return "RightUpperLeg";
    case BodyPart::RightLowerLeg: return "RightLowerLeg";
    case BodyPart::RightFoot: return "RightFoot";
    case BodyPart::LeftUpperLeg: return "LeftUpperLeg";
    case BodyPart::LeftLowerLeg: return "LeftLowerLeg";
    case BodyPart::LeftFoot: return "LeftFoot";
  }
  return "?";
}

}  // namespace

// Adds one fitted character to _subjects, or nothing when its template or controller can't be had.
// The pointer returned points into that vector, so it holds only until the vector grows past its
// reserved room.
GoreLab::Subject* GoreLab::Spawn(const std::string& name, const engine::Vector3& at) {
  const engine::Template* source = LoadSceneTemplate(character, "[GORELAB]");
  if (!source) return nullptr;
  engine::InstantiateOptions options;
  options.position = at;
  options.rotation = engine::math::LookRotation(engine::Vector3(0, 0, -1));
  engine::GameObject* root = engine::Instantiate(*source, options);
  auto* entity = root ? root->GetComponent<InteractableObject>() : nullptr;
  auto* controller = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!controller) return nullptr;
  root->SetName(name);
  if (auto* puppet = controller->PuppetRig()) puppet->Teleport(at, *options.rotation, false);
  // A look of its own, so that losing the pelvis has skins to hide.
  if (auto* skins = root->GetComponentInChildren<ChangeSkin>()) skins->SetSkinByNumber(SkinID::Player);
  // Fitted now, in the look just chosen, and at the lab's tuning, where a thrown crate hurts;
  // the template's own gore then keeps this kit.
  Subject subject{controller, FitHumanoidGore(*controller, _assets, _settings), name};
  // The handler outlives this call, so it takes the name by value: the parameter is only a
  // reference, and the local subject is moved away below.
  if (Dismemberment* d = subject.kit.dismemberment)
    d->LimbDetached.Subscribe([name](HumanBodyPart* part) {
      engine::log::Info("[GORELAB] " + name + " lost " + NameOf(part->BodyPartType()));
    });
  _subjects.push_back(std::move(subject));
  return &_subjects.back();
}

// Null when the template can't be loaded; the callers check, so the lab still runs with a prop
// missing.
engine::GameObject* GoreLab::SpawnProp(const std::string& address, const engine::Vector3& at) {
  const engine::Template* source = LoadSceneTemplate(address, "[GORELAB]");
  engine::InstantiateOptions options;
  options.position = at;
  return source ? engine::Instantiate(*source, options) : nullptr;
}

HumanBodyPart* GoreLab::PartOf(Subject& subject, BodyPart type) const {
  for (HumanBodyPart* part : subject.kit.parts)
    if (part->BodyPartType() == type) return part;
  return nullptr;
}

void GoreLab::Start() {
  _assets = GoreKitAssets::Load();
  // Room for all four at once, so that later pushes don't reallocate and Spawn's pointers stay
  // good.
  _subjects.reserve(4);
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 row(spacing, 0, 0);
  Spawn("Swordsman's Target", origin);
  Spawn("Marksman's Target", origin + row);
  Spawn("Crate Target", origin + row * 2.0f);
  // The last one stands above the spike trap and is knocked down onto it.
  if (engine::GameObject* trap = SpawnProp(spikeTrap, origin + row * 3.0f)) _spike = trap->GetComponent<Spike>();
  Spawn("Spike Target", origin + row * 3.0f + engine::Vector3(0, 0.7f, 0));
  if (engine::GameObject* blade = SpawnProp(katana, origin + engine::Vector3(-1, 0.2f, 1))) {
    _katana = blade;
    // Kinematic, so that it stays where it is put until the last cut lets it go.
    if (auto* body = blade->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    auto* entity = blade->GetComponent<InteractableObject>();
    _melee = entity ? entity->GetInteractive<MeleeWeapon>() : nullptr;
  }
  // The rifle waits out of the way: its shots start wherever the lab aims them from.
  if (engine::GameObject* gun = SpawnProp(rifle, origin + engine::Vector3(-3, 0.2f, 4))) {
    _rifle = gun;
    if (auto* body = gun->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  }
  _target = SpawnProp(target, origin + engine::Vector3(-2, 0.3f, 0));
  int fitted = 0;
  for (Subject& s : _subjects)
    if (s.kit.dismemberment) ++fitted;
  engine::log::Info("[GORELAB] Lab set: " + std::to_string(fitted) + " characters fitted, " +
                    (_melee ? "katana ready" : "no katana") + ", " + (_spike.Get() ? "spike trap ready" : "no spike trap"));
}

void GoreLab::Cut(Subject& subject, BodyPart type) {
  HumanBodyPart* part = PartOf(subject, type);
  engine::GameObject* blade = _katana.Get();
  if (!part || !blade || !_melee || !part->Rigidbody()) return;
  // The swing's last frame: the blade across the limb, from outside the body.
  const engine::Vector3 at = part->Rigidbody()->worldCenterOfMass();
  // Laid front to back, so that it crosses this limb alone.
  const engine::Quaternion across = engine::math::LookRotation(engine::Vector3(0, -1, 0), engine::Vector3(0, 0, 1));
  // `across` turns the blade's forward axis down and its up axis to +Z, so the 0.3 taken off along
  // its up axis is a step back in Z: a limb centred at (0, 1.4, 0) puts the blade's origin at (0,
  // 1.4, -0.3), with the limb 0.3 along the blade.
  blade->transform().SetPositionAndRotation(at - across * engine::Vector3(0, 0.3f, 0), across);
  const bool hit = _melee->Hit(nullptr);
  engine::log::Info("[GORELAB] Katana swing at " + subject.name + "'s " + NameOf(type) + (hit ? " landed" : " missed"));
}

// Fires a gun made for this one shot, with a detaching reactor attached. Init has to come before
// Shot for the reactor to take part, and the reactor is disposed of before the gun it was given
// goes out of scope.
void GoreLab::ShootOff(Subject& subject, BodyPart type) {
  HumanBodyPart* part = PartOf(subject, type);
  if (!part || !part->Rigidbody()) return;
  Firearm gun;
  DetachAfterShot detach;
  DealDamageAfterShot damage;
  detach.Init(&gun);
  const engine::Vector3 at = part->Rigidbody()->worldCenterOfMass();
  const engine::Vector3 from = at + engine::Vector3(0, 0.2f, -3);
  std::string reached = "nothing";
  // Captures `reached` by reference, so the token has to be dropped before the function returns. A
  // shot that reports no collider leaves "nothing" in the log.
  auto token = gun.Shoted.Subscribe([&](ShotData shot) {
    if (shot.ShotCollider) reached = shot.ShotCollider->gameObject().name();
  });
  gun.Shot(from, glm::normalize(at - from));
  gun.Shoted.Unsubscribe(token);
  detach.Dispose();
  engine::log::Info("[GORELAB] Shot at " + subject.name + "'s " + NameOf(type) + " reached " + reached);
}

// Fires the spawned rifle's own Firearm but passes the start and direction in, so the rifle object
// is not moved. The log line tells that a shot was fired, not that it hit.
void GoreLab::ShootWith(const std::string& what, const engine::Vector3& at) {
  engine::GameObject* gun = _rifle.Get();
  auto* entity = gun ? gun->GetComponent<InteractableObject>() : nullptr;
  Firearm* firearm = entity ? entity->GetInteractive<Firearm>() : nullptr;
  if (!firearm) return;
  const engine::Vector3 from = at + engine::Vector3(0, 0.1f, -2.5f);
  firearm->Shot(from, glm::normalize(at - from));
  engine::log::Info("[GORELAB] Rifle shot at " + what);
}

int GoreLab::WoundsOnSkins(Subject& subject) const {
  RagdollCharacterController* c = subject.controller.Get();
  CharacterAppearance* appearance = c ? c->GetCharacterAppearance() : nullptr;
  if (!appearance) return 0;
  // Parts of one piece share its paintable: each paintable is counted once.
  std::vector<engine::Paintable*> seen;
  int wounds = 0;
  for (Skin* skin : appearance->CurentSkins()) {
    engine::Paintable* paintable = skin->Paintable();
    if (!paintable || std::find(seen.begin(), seen.end(), paintable) != seen.end()) continue;
    seen.push_back(paintable);
    // A call that touched no texel left no mark, so it isn't counted.
    for (const engine::PaintCall& call : paintable->callLog()) wounds += call.texels > 0 ? 1 : 0;
  }
  return wounds;
}

void GoreLab::Throw(const std::string& address, Subject& subject, BodyPart target, float speed) {
  HumanBodyPart* part = PartOf(subject, target);
  if (!part || !part->Rigidbody()) return;
  const engine::Vector3 at = part->Rigidbody()->worldCenterOfMass();
  const engine::Vector3 from = at + engine::Vector3(-0.4f, 1.8f, 0);
  engine::GameObject* thrown = SpawnProp(address, from);
  auto* body = thrown ? thrown->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return;
  // at - from is (0.4, -1.8, 0), about 1.84 long, so the direction is about (0.22, -0.98, 0); a
  // speed of 12 gives a velocity of about (2.6, -11.7, 0) and a flight of some 0.15 s. Neither
  // gravity nor the body's own movement is allowed for over so short a way.
  const engine::Vector3 direction = glm::normalize(at - from);
  thrown->transform().SetRotation(engine::math::LookRotation(direction));
  // A body just made joins the physics at the next step: it is launched once it has.
  _launches.push_back({thrown, direction * speed});
  _thrown.emplace_back(thrown);
  engine::log::Info("[GORELAB] " + thrown->name() + " thrown at " + subject.name + " at " +
                    std::to_string(static_cast<int>(speed)) + " m/s");
}

void GoreLab::DropOntoSpikes(Subject& subject) {
  if (RagdollCharacterController* c = subject.controller.Get()) c->LoseBalanceImmediatly(false);
  engine::log::Info("[GORELAB] " + subject.name + " falls onto the spike trap");
}

int GoreLab::SeveredMuscles(Subject& subject) const {
  RagdollCharacterController* c = subject.controller.Get();
  engine::PuppetMaster* puppet = c ? c->PuppetRig() : nullptr;
  int severed = 0;
  if (puppet)
    for (const engine::Muscle& m : puppet->muscles())
      if (m.isDisconnected) ++severed;
  return severed;
}

// Also 0 when the character or its health container is gone, so a 0 in the log is not by itself a
// death.
int GoreLab::Health(Subject& subject) const {
  RagdollCharacterController* c = subject.controller.Get();
  HealthContainer* health = c ? c->CharacterHealth() : nullptr;
  return health ? health->CurentHealth() : 0;
}

void GoreLab::Report() {
  // Splats are told by name: a decal counts only while "BloodSplat" is part of its object's name,
  // so renaming that object empties the count. The stumps below depend on "Stump" in the same way.
  int splats = 0;
  for (ThudraDecal* decal : engine::Engine::Current().FindObjectsOfType<ThudraDecal>())
    if (decal->gameObject().name().find("BloodSplat") != std::string::npos) ++splats;
  engine::log::Info("[GORELAB] Blood splats placed: " + std::to_string(splats) + (splats > 0 ? ", bleeding shown" : ""));
  for (Subject& s : _subjects) {
    int stumps = 0;
    if (s.kit.dismemberment)
      for (engine::SkinnedMeshRenderer* r : s.kit.dismemberment->gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        if (r->gameObject().name().find("Stump") != std::string::npos) ++stumps;
    // These are the kit's own two paintables, body and clothes, added together; WoundsOnSkins,
    // used further down, reads the skins the character wears instead.
    int painted = 0;
    if (s.kit.paint)
      for (engine::Paintable* paintable : {s.kit.paint->BodyPaintable(), s.kit.paint->ClothesPaintable()})
        if (paintable)
          for (const engine::PaintCall& call : paintable->callLog()) painted += call.texels > 0 ? 1 : 0;
    engine::log::Info("[GORELAB] " + s.name + ": health " + std::to_string(Health(s)) + ", " +
                      std::to_string(SeveredMuscles(s)) + " muscles severed, " + std::to_string(stumps) +
                      " stumps shown, " + std::to_string(painted) + " paints on the skin" + (painted > 0 ? ", wounds painted" : ""));
  }
  for (Subject& s : _subjects)
    if (const int wounds = WoundsOnSkins(s); wounds > 0)
      engine::log::Info("[GORELAB] " + s.name + "'s skins show wounds: " + std::to_string(wounds));
  if (engine::GameObject* crate = _target.Get()) {
    auto* paint = crate->GetComponent<MaterialPaintable>();
    int holes = 0;
    if (engine::Paintable* paintable = paint ? paint->TargetPaintable() : nullptr)
      for (const engine::PaintCall& call : paintable->callLog()) holes += call.texels > 0 ? 1 : 0;
    engine::log::Info("[GORELAB] The crate took " + std::to_string(holes) + " bullet holes");
  }
  if (Spike* spike = _spike.Get()) {
    // A connection counts only while its joint handle still resolves.
    int held = 0;
    for (const auto& connection : spike->PierceConnections())
      if (connection.Joint.Get()) ++held;
    engine::log::Info("[GORELAB] The spike trap holds " + std::to_string(held) + " joints" +
                      (held > 0 ? ", a body is pierced" : ""));
  }
  for (const auto& handle : _thrown)
    if (engine::GameObject* thrown = handle.Get(); thrown && thrown->GetComponent<InteractableObject>()) {
      // The spear is known by having an IPiercer among its interactives, not by its address; a
      // thrown object without one is passed over. The first piercer found decides.
      IPiercer* piercer = nullptr;
      for (const auto& entry : thrown->GetComponent<InteractableObject>()->Interactives())
        if ((piercer = dynamic_cast<IPiercer*>(entry.Get()))) break;
      if (piercer) engine::log::Info(std::string("[GORELAB] The spear is ") + (piercer->PiercedObject() ? "stuck" : "loose"));
    }
}

// At most one step runs per frame, since the switch reads _step once. After a long frame the
// overdue steps catch up in order, one per frame, instead of all together.
void GoreLab::Update() {
  _age += engine::Time::deltaTime();
  // Ahead of the steps, so a throw made further down waits for the next Update before it gets its
  // velocity. An object destroyed in the meantime is skipped.
  for (const Launch& launch : _launches)
    if (engine::GameObject* thrown = launch.object.Get())
      if (auto* body = thrown->GetComponent<engine::Rigidbody>()) body->SetVelocity(launch.velocity);
  _launches.clear();
  // The steps index up to _subjects[3], and a failed Spawn would also shift the later characters
  // down, so with fewer than four the whole sequence is left out, report included.
  if (_subjects.size() < 4) return;
  // Runs `f` once the clock has reached `at`, then moves on. With _step at 1, nothing happens at
  // an _age of 1.49; at 1.51 the cut is made and the next frame looks at step 2.
  auto act = [&](float at, auto&& f) {
    if (_age >= at) {
      f();
      ++_step;
    }
  };
  switch (_step) {
    case 0: act(1.0f, [&] { DropOntoSpikes(_subjects[3]); }); break;
    case 1: act(1.5f, [&] { Cut(_subjects[0], BodyPart::LeftUpperArm); }); break;
    // Comes 0.2 s after the upper arm and is the last use of the katana. Cut places the blade by
    // its transform, so it stays kinematic until both swings are done.
    case 2:
      act(1.7f, [&] {
        Cut(_subjects[0], BodyPart::LeftForearm);
        // The swing is over: the blade drops.
        if (engine::GameObject* blade = _katana.Get())
          if (auto* body = blade->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
      });
      break;
    case 3: act(2.5f, [&] { ShootOff(_subjects[1], BodyPart::RightLowerLeg); }); break;
    case 4:
      act(2.55f, [&] {
        // The first one has lost its left arm and bleeds out anyway: the rifle wounds it.
        for (BodyPart part : {BodyPart::Chest, BodyPart::RightForearm})
          if (HumanBodyPart* p = PartOf(_subjects[0], part); p && p->Rigidbody())
            ShootWith(_subjects[0].name + "'s " + NameOf(part), p->Rigidbody()->worldCenterOfMass());
        if (engine::GameObject* crate = _target.Get()) ShootWith("the crate", crate->transform().position());
      });
      break;
    case 5:
      // Thrown things meet a standing character's walking capsule first: it is knocked down,
      // so that they reach the body itself.
      act(2.6f, [&] {
        if (RagdollCharacterController* c = _subjects[2].controller.Get()) c->LoseBalanceImmediatly(false);
      });
      break;
    case 6: act(4.0f, [&] { Throw(spear, _subjects[2], BodyPart::Chest, 12); }); break;
    // Health is read just before the crate is thrown and a second after the spear, so that the
    // spear's own blow is already in the starting figure.
    case 7:
      act(5.0f, [&] {
        _crateHealthBefore = Health(_subjects[2]);
        Throw(crate, _subjects[2], BodyPart::Chest, 10);
      });
      break;
    // Leaves the crate 1.5 s to land. Any drop counts: 80 to 72 logs "hurt", 80 to 80 "unhurt".
    case 8:
      act(6.5f, [&] {
        const int after = Health(_subjects[2]);
        engine::log::Info("[GORELAB] Crate hit: health " + std::to_string(_crateHealthBefore) + " -> " +
                          std::to_string(after) + (after < _crateHealthBefore ? ", hurt" : ", unhurt"));
      });
      break;
    // reportAt is a scene field, but the step order still holds: set to 3, the report would come
    // only once step 8 has run, after 6.5 s. It moves _step to 10, where the switch has nothing
    // left to do.
    case 9:
      act(reportAt, [&] {
        Report();
        engine::log::Info("[GORELAB] Report done");
      });
      break;
    default: break;
  }
}

ENGINE_REGISTER_COMPONENT(GoreLab, "bonebox.GoreLab")

}  // namespace bonebox
