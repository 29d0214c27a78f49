#pragma once
// A light-puppet character built in code for the balance and relax tests: an animator rig at the
// origin over a floor, eight weightless muscles on their bones (0 pelvis at 0.9 m, 1-3 left leg, 4-6 right
// leg, 7 chest), and the balance over them with the upper body [7] and the lower body [1..6].
// Its controller knows the balance's states; "StandUpBack" and "StandUpFront" carry the tag
// "StandingUp" and never end by themselves, so a test ends a get-up by playing "Idle".
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/LightPuppet.h"
#include "game/characters/lightpuppet/CharacterActiveRagdoll.h"
#include "game/entities/interactive/CollidersContainer.h"

namespace lightpuppet_test {

using namespace engine;
using bonebox::CharacterActiveRagdoll;
using bonebox::RagdollState;

constexpr float kDt = 0.02f;
constexpr int kMuscles = 8;

struct LightPuppetRig {
  explicit LightPuppetRig(Engine& engine) : engine(engine) {
    GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));

    AnimatorLayer base;
    base.name = "Base";
    for (const char* name : {"Idle", "FallOver", "Death", "StandUpBack", "StandUpFront"}) {
      AnimatorState state;
      state.name = name;
      if (std::string(name).starts_with("StandUp")) state.tag = "StandingUp";
      base.states.push_back(std::move(state));
    }
    controller.mutableLayers().push_back(std::move(base));
    AnimatorParameter lying;
    lying.name = "Lying";
    lying.type = AnimatorParameterType::Bool;
    controller.mutableParameters().push_back(lying);
    controller.OnLoaded();

    rig = engine.CreateGameObject("Rig");
    animator = rig->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(&controller);
    GameObject* ragdoll = engine.CreateGameObject("Ragdoll");
    ragdoll->SetActive(false);  // the puppet sets up once its muscles are in
    std::vector<Muscle> muscles(kMuscles);
    const int parents[kMuscles] = {-1, 0, 1, 2, 0, 4, 5, 0};
    const Vector3 at[kMuscles] = {{0, 0.9f, 0},       {-0.1f, 0.7f, 0}, {-0.1f, 0.4f, 0}, {-0.1f, 0.1f, 0},
                                  {0.1f, 0.7f, 0}, {0.1f, 0.4f, 0},  {0.1f, 0.1f, 0},  {0, 1.4f, 0}};
    for (int i = 0; i < kMuscles; ++i) {
      Transform* parent = parents[i] < 0 ? &rig->transform() : bones[parents[i]];
      bones[i] = &engine.CreateGameObject("Bone", parent)->transform();
      bones[i]->SetPosition(at[i]);
      GameObject* body = engine.CreateGameObject("Muscle", &ragdoll->transform());
      body->transform().SetPosition(at[i]);
      body->AddComponent<BoxCollider>()->SetSize(Vector3(0.1f));
      muscles[i].rigidbody = body->AddComponent<Rigidbody>();
      muscles[i].rigidbody->SetUseGravity(false);
      muscles[i].target = bones[i];
      muscles[i].parentIndex = parents[i];
    }
    puppet = ragdoll->AddComponent<LightPuppet>();
    puppet->SetMuscles(std::move(muscles));
    ragdoll->SetActive(true);
    colliders = ragdoll->AddComponent<bonebox::CollidersContainer>();

    GameObject* character = engine.CreateGameObject("Character");
    character->SetActive(false);
    ragdollBalance = character->AddComponent<CharacterActiveRagdoll>();
    CharacterActiveRagdoll::Setup setup;
    setup.animator = animator;
    setup.puppet = puppet;
    setup.colliders = colliders;
    setup.upperBodyMuscles = {7};
    setup.lowerBodyMuscles = {1, 2, 3, 4, 5, 6};
    setup.upperBodyPinWeight = 1;
    setup.lowerBodyPinWeight = 1;
    ragdollBalance->Configure(setup);
    ragdollBalance->SetFadeInSpeeds(4, 4);
    ragdollBalance->SetStandupCooldown(0.5f);
    states = std::make_shared<std::vector<RagdollState>>();
    ragdollBalance->StateChanged.Subscribe([s = states](RagdollState state) { s->push_back(state); });
  }

  // Switches the character on and lets the physics world take the bodies in.
  void Start() {
    ragdollBalance->gameObject().SetActive(true);
    engine.Step(kDt);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) engine.Step(kDt);
  }
  // Lays the pelvis body face up (head towards -Z) or face down (head towards +Z); the puppet writes the physical pose onto the bones, so the pelvis bone lies
  // so from the next frame.
  void LayPelvis(bool onBack) {
    muscle(0).body()->transform().SetRotation(math::AngleAxis(onBack ? -90.0f : 90.0f, Vector3(1, 0, 0)));
  }
  Muscle& muscle(int index) { return *puppet->GetMuscle(index); }
  // One balance step over offsets the test sets (the puppet's own steps would recompute them).
  void BalanceStep() { ragdollBalance->FixedUpdate(); }

  Engine& engine;
  AnimatorController controller;
  GameObject* rig = nullptr;
  Animator* animator = nullptr;
  Transform* bones[kMuscles] = {};
  LightPuppet* puppet = nullptr;
  bonebox::CollidersContainer* colliders = nullptr;
  CharacterActiveRagdoll* ragdollBalance = nullptr;
  std::shared_ptr<std::vector<RagdollState>> states;
};

}  // namespace lightpuppet_test
