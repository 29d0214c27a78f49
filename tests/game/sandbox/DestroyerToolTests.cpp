// The destroyer's aim, its refusals and its forgetting of what it aimed at.
#include "tests/game/sandbox/SandboxFixture.h"

namespace bonebox::sandboxtests {
namespace {

using DestroyerToolTest = SandboxFixture;

struct Refusal {
  const char* name;
  const char* roles;
  bool destroyed;
};

TEST_F(DestroyerToolTest, ProtectedEntitiesAreFoundButNeverDestroyed) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_destroyer);
  for (const Refusal& c : {Refusal{"Plain", "", true},
                           Refusal{"Indestructible", R"({"$type": "bonebox.sandboxtests.TestUnbreakable"})", false},
                           Refusal{"MindMaster", R"({"$type": "bonebox.sandboxtests.TestMind", "canControllMind": true})", false},
                           Refusal{"MindSlave", R"({"$type": "bonebox.sandboxtests.TestMind", "controlled": true})", false},
                           Refusal{"DrivenCar", R"({"$type": "bonebox.sandboxtests.TestCar", "driven": true})", false},
                           Refusal{"EmptyCar", R"({"$type": "bonebox.sandboxtests.TestCar"})", true}}) {
    InteractableObject* entity = Place(c.name, {30, 0.5f, 0}, c.roles);
    Look({30, 5, 0}, {30, 0, 0});
    Frames();
    EXPECT_TRUE(_destroyer->EntityForDeleteDetected()) << c.name;
    EXPECT_EQ(_destroyer->LastCatchedInteractive(), entity) << c.name;
    EXPECT_EQ(_destroyer->Destroy(), c.destroyed) << c.name;
    if (!c.destroyed) entity->Destroy();  // clear the spot for the next case
    Frames();
  }
}

TEST_F(DestroyerToolTest, TheCharacterThePlayerLeftIsFoundButNotDestroyed) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_destroyer);
  Look(_character->Root()->position() + engine::Vector3(0, 5, 0), _character->Root()->position());
  Frames();
  EXPECT_TRUE(_destroyer->EntityForDeleteDetected());
  EXPECT_FALSE(_destroyer->Destroy());
  Frames();
  EXPECT_FALSE(_character->IsBeingDestroyed());
}

// Regression: an entity destroyed by someone else, or the aim held while the tool was switched
// off, stayed remembered: no event told the panel, and reactivating showed no highlight.
TEST_F(DestroyerToolTest, WhatItAimedAtIsForgottenOnDestructionAndOnDeactivation) {
  std::vector<bool> changes;
  _destroyer->HasEntityToDestroyChanged.Subscribe([&changes](bool found) { changes.push_back(found); });
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_destroyer);
  InteractableObject* first = Place("First", {-30, 0.5f, 0});
  Look({-30, 5, 0}, {-30, 0, 0});
  Frames();
  first->Destroy();
  EXPECT_EQ(_destroyer->LastCatchedInteractive(), nullptr);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  Frames();

  Place("Second", {-30, 0.5f, 0});
  Frames();
  _sandbox->ActivateSandboxTool(_spawner);
  EXPECT_EQ(_destroyer->LastCatchedInteractive(), nullptr);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace bonebox::sandboxtests
