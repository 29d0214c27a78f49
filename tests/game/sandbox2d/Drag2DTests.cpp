// The drag tool and the physics of the flat sandbox: a caught body follows the finger, a caught
// character stays down until let go, and things fall, collide and are heard.
#include <algorithm>

#include "engine/puppet/BehaviourPuppet.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/effects/interactions/ThudraAudioSource.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/sandbox2d/Sandbox2DFixture.h"

namespace bonebox::sandbox2dtests {
namespace {

class Drag2DTest : public Sandbox2DFixture {
 protected:
  // Creation through the factory is asynchronous, so the engine is stepped until it completes.
  // Frames have therefore already run when this returns, and a body created in the air may have
  // begun to fall. Both branches pass the identity rotation, with w first.
  InteractableObject* Create(const std::string& id, const engine::Vector3& at, bool character) {
    auto* factory = SceneContainer().TryResolve<EntitiesFactory>();
    auto created = character ? factory->CreateCharacter(id, at, engine::Quaternion(1, 0, 0, 0), false)
                             : factory->CreateProp(id, at, engine::Quaternion(1, 0, 0, 0), nullptr);
    EXPECT_TRUE(StepUntil([&] { return created.IsCompleted(); }));
    return created.Result();
  }
  // Counts only what is playing at this instant, so a short sound is missed unless the caller
  // polls frame by frame. Components without an underlying source are skipped.
  int SoundsPlaying() const {
    int playing = 0;
    for (ThudraAudioSource* source : _engine.FindObjectsOfType<ThudraAudioSource>())
      if (source->Source() && source->Source()->isPlaying()) ++playing;
    return playing;
  }
};

TEST_F(Drag2DTest, ACaughtBodyIsDrivenAtTwentyTimesItsDistanceToTheFingerAndReleasedOnLift) {
  ASSERT_TRUE(EnterFlatSandbox());
  InteractableObject* barrel = Create(kBarrelID, {8, 0.6f, kSandbox2DPlaneZ}, false);
  ASSERT_NE(barrel, nullptr);
  // Let the barrel settle first, so that the centre read next is still where the press lands.
  Frames(30);
  const engine::Vector3 centre = barrel->Rigidbody()->worldCenterOfMass();
  // The pointer takes world coordinates. A last argument of 1 presses, -1 lifts, and leaving it
  // out moves the finger with the button still held.
  Pointer(centre.x, centre.y, 1);
  DragTool* drag = _controller->DragTool();
  ASSERT_TRUE(drag->HasDragObject());
  Pointer(centre.x, centre.y + 1);
  // The speed is proportional to the distance: 1 unit * 20 = 20, with a tenth allowed either way.
  EXPECT_NEAR(glm::length(drag->DesiredVelocity()), 20.0f, 2.0f) << "one unit away: 20 units a second";
  Frames(60);
  // The speed shrinks as the gap closes, so the body comes to rest near the finger.
  EXPECT_NEAR(barrel->Rigidbody()->worldCenterOfMass().y, centre.y + 1, 0.2f);
  Pointer(centre.x, centre.y + 1, -1);
  EXPECT_FALSE(drag->HasDragObject());
}

TEST_F(Drag2DTest, APressOnTheHudCatchesNothingBehindIt) {
  ASSERT_TRUE(EnterFlatSandbox());
  engine::GameObject* button = testing::FindChild(_hud->gameObject(), "RestartButton");
  ASSERT_NE(button, nullptr);
  const engine::Vector2 over = button->GetComponent<engine::RectTransform>()->screenRect().center();
  // The barrel goes on the ray through the button's centre, keeping the ray point's x and y but
  // taking the sandbox plane's z.
  const engine::Vector3 behind = engine::Camera::main()->ScreenPointToRay({over.x, over.y, 0}).GetPoint(20);
  InteractableObject* barrel = Create(kBarrelID, {behind.x, behind.y, kSandbox2DPlaneZ}, false);
  ASSERT_NE(barrel, nullptr);
  // Kinematic, so gravity cannot pull it out from behind the button before the press, which would
  // let the test pass for the wrong reason.
  barrel->Rigidbody()->SetIsKinematic(true);
  engine::InputSystem& input = engine::InputSystem::Of(_engine);
  // Queued directly because the button's centre is in screen coordinates.
  input.QueueMousePosition(over);
  input.QueueMouseButton(0, true);
  Frames(1);
  EXPECT_FALSE(_controller->DragTool()->HasDragObject());
  input.QueueMouseButton(0, false);
  Frames(1);
}

TEST_F(Drag2DTest, ACaughtCharacterIsKnockedDownAndGetsUpOnlyWhenLetGoOrTheModeChanges) {
  ASSERT_TRUE(EnterFlatSandbox());
  InteractableObject* dummy = Create(kDummyID, {10, 0, kSandbox2DPlaneZ}, true);
  ASSERT_NE(dummy, nullptr);
  Frames(30);
  auto* ragdoll = dummy->GetInteractive<RagdollCharacterController>();
  ASSERT_NE(ragdoll, nullptr);
  const engine::Vector3 chest = ragdoll->PuppetRig()->transform().position() + engine::Vector3(0, 1.2f, 0);
  Pointer(chest.x, chest.y, 1);
  DragTool* drag = _controller->DragTool();
  ASSERT_EQ(drag->CatchedCharacter(), ragdoll);
  EXPECT_FALSE(ragdoll->PuppetBehaviour()->canGetUp);
  // The finger is still down here and lifts only at the end, so the release can come only from the
  // mode change.
  _controller->ChangeMode(SandboxControllerState::Connect);
  EXPECT_FALSE(drag->HasDragObject()) << "switching the mode lets go";
  EXPECT_TRUE(ragdoll->PuppetBehaviour()->canGetUp);
  Pointer(chest.x, chest.y, -1);
}

TEST_F(Drag2DTest, PropsAndRagdollsFallCollideAndAreHeard) {
  ASSERT_TRUE(EnterFlatSandbox());
  InteractableObject* barrel = Create(kBarrelID, {8, 6, kSandbox2DPlaneZ}, false);
  InteractableObject* dummy = Create(kDummyID, {-10, 7, kSandbox2DPlaneZ}, true);
  ASSERT_TRUE(barrel && dummy);
  int heard = 0;
  // Polls after each frame and stops at the first sound, giving up after 180 frames.
  for (int i = 0; i < 180 && heard == 0; ++i) {
    Frames(1);
    heard = SoundsPlaying();
  }
  EXPECT_GE(heard, 1) << "a landing is heard";
  Frames(120);
  EXPECT_LT(barrel->Root()->position().y, 1.5f) << "the barrel fell to the floor";
  EXPECT_GT(barrel->Root()->position().y, 0.0f) << "and stays on it";
  // This is the rig's own height, without the 1.2 added elsewhere to reach the chest. Starting
  // from 7, it stays above 5 only if the platform holds the dummy.
  const float chest = dummy->GetInteractive<RagdollCharacterController>()->PuppetRig()->transform().position().y;
  EXPECT_GT(chest, 5.0f) << "the dummy landed on the platform, not through it";
}

}  // namespace
}  // namespace bonebox::sandbox2dtests
