// The sandbox HUD and the 2D catalogue window in the flat sandbox: the catalogue opened and
// closed from the HUD, picks without a 3D sandbox, the slow-motion controls and the restart.
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/services/TimeService.h"
#include "game/sandbox/ui/UISpawnPanel.h"
#include "game/sandbox2d/ui/UISandbox2DWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/ads/StandInAdsSdk.h"
#include "tests/game/sandbox2d/Sandbox2DFixture.h"

namespace bonebox::sandbox2dtests {
namespace {

class Sandbox2DHudTest : public Sandbox2DFixture {
 protected:
  // Invokes the button's handler directly, without pointer or hit test, so it also reaches a
  // button that is hidden. A failed ASSERT leaves only this helper; the calling test goes on.
  void Click(UIWindow* window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name;
    engine::GameObject* object = testing::FindChild(window->gameObject(), name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  UISandbox2DWindow* OpenCatalogue() {
    Click(_hud, "SandboxModeButton");
    // The HUD opens the catalogue asynchronously, so its task must complete before the window is
    // looked up. The result is null if no open window of that name and type is found.
    EXPECT_TRUE(StepUntil([&] { return _hud->SandboxModeOpened().IsCompleted(); }));
    return dynamic_cast<UISandbox2DWindow*>(OpenWindow("UISandbox2DWindow"));
  }
  InteractableObject* SpawnDummy(const engine::Vector3& at) {
    auto* factory = SceneContainer().TryResolve<EntitiesFactory>();
    // The quaternion is given w first, so 1, 0, 0, 0 means no rotation.
    auto created = factory->CreateCharacter(kDummyID, at, engine::Quaternion(1, 0, 0, 0), false);
    EXPECT_TRUE(StepUntil([&] { return created.IsCompleted(); }));
    return created.Result();
  }
};

TEST_F(Sandbox2DHudTest, TheSpawnButtonOpensTheCatalogueOverHiddenBarsAndClosingItShowsThemAgain) {
  ASSERT_TRUE(EnterFlatSandbox());
  EXPECT_TRUE(_hud->BarsShown());
  _log.Clear();
  UISandbox2DWindow* catalogue = OpenCatalogue();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_FALSE(_hud->BarsShown());
  Click(_hud, "SandboxModeButton");  // hidden, but a press from a script or a stale click is harmless
  Frames(5);
  Click(catalogue, "CloseButton");
  ASSERT_TRUE(StepUntil([&] { return OpenWindow("UISandbox2DWindow") == nullptr; }));
  EXPECT_TRUE(_hud->BarsShown());
  // The second opening checks that the HUD follows the new window too; a listener bound only to
  // the first would leave the bars in the wrong state.
  UISandbox2DWindow* again = OpenCatalogue();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(_hud->BarsShown()) << "the reopened window is listened to afresh";
}

TEST_F(Sandbox2DHudTest, AnItemOfTheCatalogueArmsTheSpawnerWithNoSandboxBehindThePanel) {
  ASSERT_TRUE(EnterFlatSandbox());
  UISandbox2DWindow* catalogue = OpenCatalogue();
  ASSERT_NE(catalogue, nullptr);
  UISpawnPanel* panel = catalogue->EntitiesPanel();
  ASSERT_NE(panel, nullptr);
  // With both tools null, the calls below pass by not crashing: the panel must check for a missing
  // tool before using it.
  EXPECT_EQ(panel->Spawner(), nullptr);
  EXPECT_EQ(panel->Destroyer(), nullptr);
  // Every call that reaches a 3D tool is a no-op here.
  panel->ActivateDestroyer();
  panel->ActivateSpawner();
  panel->SpawnButtonClicked();
  panel->SpawnInHandButtonClicked();
  panel->DeleteButtonClicked();
  panel->RotateLeftButtonClicked();
  panel->RotateRightButtonClicked();
  // The items appear over later frames, so the barrel has to exist before it can be clicked.
  ASSERT_TRUE(StepUntil([&] { return testing::FindChild(catalogue->gameObject(), "Item Barrel") != nullptr; }));
  Click(catalogue, "TabProps");
  Click(catalogue, "Item Barrel");
  EXPECT_TRUE(_controller->SpawnerTool()->IsActive());
  // Compares pointers: the spawner must hold the catalogue's own record, not an equal copy.
  EXPECT_EQ(_controller->SpawnerTool()->SpawningResource(), Record(kBarrelID));
  Click(catalogue, "CloseButton");
  Frames(2);
  EXPECT_TRUE(_controller->SpawnerTool()->IsActive()) << "a pick made before closing stays armed";
}

TEST_F(Sandbox2DHudTest, TheSlowMotionSliderSetsTheTimeScaleAndFillsTheButtonGauge) {
  ASSERT_TRUE(EnterFlatSandbox());
  // The same button toggles the slider: this click shows it and the one at the end hides it.
  Click(_hud, "TimeSlowerButton");
  engine::GameObject* sliderObject = testing::FindChild(_hud->gameObject(), "TimeScaleSlider");
  ASSERT_NE(sliderObject, nullptr);
  ASSERT_TRUE(sliderObject->activeSelf());
  auto* slider = sliderObject->GetComponent<engine::Slider>();
  auto* gauge = testing::FindChild(_hud->gameObject(), "Gauge")->GetComponent<engine::Image>();
  // The slider's 0 to 1 maps to a time scale of 0.3 to 1, and the gauge runs the other way: 0
  // gives scale 0.3 with a full gauge, 1 gives scale 1 with an empty one.
  slider->SetValue(0);
  EXPECT_NEAR(engine::Time::timeScale(), 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
  slider->SetValue(1);
  EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0) << "empty at normal speed";
  Click(_hud, "TimeSlowerButton");
  EXPECT_FALSE(sliderObject->activeSelf());
}

// Covers both branches of the restart in one session: first the bound character is alive and is
// moved, then its health is ended and it is replaced.
TEST_F(Sandbox2DHudTest, TheRestartMovesALivingCharacterToTheSpawnPointAndReplacesADeadOneOnce) {
  ASSERT_TRUE(EnterFlatSandbox());
  const engine::GameObject* spawn = _engine.FindWithTag("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  InteractableObject* dummy = SpawnDummy({12, 1, kSandbox2DPlaneZ});
  ASSERT_NE(dummy, nullptr);
  _player->BindInteractable(dummy);
  Click(_hud, "RestartButton");
  ASSERT_TRUE(StepUntil([&] { return _hud->RestartFinished().IsCompleted(); }));
  EXPECT_EQ(_player->BindedInteractable(), dummy) << "a living character keeps its entity";
  auto* ragdoll = dummy->GetInteractive<RagdollCharacterController>();
  ASSERT_NE(ragdoll, nullptr);
  Frames(2);
  // The puppet rig is measured because the ragdoll's body is what has to arrive. Two frames have
  // passed since the restart, hence a tolerance of 2 units rather than an exact match.
  EXPECT_LT(glm::distance(ragdoll->PuppetRig()->transform().position(), spawn->transform().position()), 2.0f);

  // The handle resolves to null once the entity is destroyed, whereas the raw pointer would keep
  // its old value and may afterwards only be compared.
  engine::Handle<InteractableObject> dead(dummy);
  ragdoll->EndHealth();
  // Counted while the dead character still exists. Destroying one and creating one leaves the
  // number as it was; if the second press started its own creation, the count would end one
  // higher.
  const size_t before = testing::LiveEntities(_engine).size();
  Click(_hud, "RestartButton");
  Click(_hud, "RestartButton");  // a second press while the first creates the character
  ASSERT_TRUE(StepUntil([&] { return _hud->RestartFinished().IsCompleted(); }));
  // Gives the destruction of the old entity time to take effect before the handle and the count
  // are read.
  Frames(2);
  EXPECT_FALSE(dead.Get());
  ASSERT_NE(_player->BindedInteractable(), nullptr);
  EXPECT_NE(_player->BindedInteractable(), dummy);
  EXPECT_EQ(testing::LiveEntities(_engine).size(), before) << "one character replaced by one";
}

TEST_F(Sandbox2DHudTest, WithoutASpawnPointTheRestartLeavesTheCharacterWhereItIs) {
  ASSERT_TRUE(EnterFlatSandbox());
  engine::GameObject* spawn = _engine.FindWithTag("SpawnPoint");
  ASSERT_NE(spawn, nullptr);
  // An inactive object is not found by its tag, which stands for a scene without a spawn point. It
  // must be switched off before the restart looks for it.
  spawn->SetActive(false);
  InteractableObject* dummy = SpawnDummy({12, 1, kSandbox2DPlaneZ});
  ASSERT_NE(dummy, nullptr);
  _player->BindInteractable(dummy);
  // The character is dead, so the restart would take the replacing branch; the binding must
  // survive because the spawn point is looked for before anything is destroyed.
  dummy->GetInteractive<RagdollCharacterController>()->EndHealth();
  Click(_hud, "RestartButton");
  ASSERT_TRUE(StepUntil([&] { return _hud->RestartFinished().IsCompleted(); }));
  EXPECT_EQ(_player->BindedInteractable(), dummy) << "a dead character is not destroyed with nowhere to put a new one";
  // A negative index would mean that the log has no such line, so the refusal must also be
  // reported.
  EXPECT_GE(IndexOf("no object tagged \"SpawnPoint\""), 0);
}

TEST_F(Sandbox2DHudTest, TheRestartOnTheSandboxCameraChangesNothing) {
  ASSERT_TRUE(EnterFlatSandbox());
  Click(_hud, "RestartButton");
  ASSERT_TRUE(StepUntil([&] { return _hud->RestartFinished().IsCompleted(); }));
  // After entering, the player is bound to the sandbox camera rather than a character, so there is
  // nothing to move or replace and the task must still complete.
  EXPECT_EQ(_player->BindedInteractable(), _controller->SandboxCamera());
}

TEST_F(Sandbox2DHudTest, ClearingShowsAnInterstitialAndAfterItTheAdFreeOffer) {
  ASSERT_TRUE(EnterFlatSandbox());
  auto* ads = SceneContainer().TryResolve<IAdvertisingService>();
  auto* sdk = _engine.FindObjectOfType<StandInAdsSdk>(true);
  ASSERT_TRUE(ads && sdk);
  // Without this the cooldown between interstitials could keep the ad from showing on the click
  // below.
  ads->DropInterCooldown();
  ASSERT_TRUE(StepUntil([&] { return ads->ReadyToShowInter(); }));
  Frames(90);  // the dropped cooldown ends at its next step
  Click(_hud, "ClearLocationButton");
  ASSERT_TRUE(StepUntil([&] { return sdk->IsShowing(); }, 30));
  // Half a second with the ad still up, long enough for an offer that failed to wait for the ad to
  // appear and be caught.
  Frames(30);
  EXPECT_NE(OpenWindow("UISandboxClearLocationWindow"), nullptr);
  EXPECT_EQ(OpenWindow("UIDisableAdsWindow"), nullptr);  // not before the interstitial has closed
  sdk->FinishShowing(true);
  EXPECT_TRUE(StepUntil([&] { return OpenWindow("UIDisableAdsWindow") != nullptr; }, 60));
}

TEST_F(Sandbox2DHudTest, TheNoAdsButtonOpensTheAdFreeOffer) {
  ASSERT_TRUE(EnterFlatSandbox());
  Click(_hud, "DisableAdsButton");
  EXPECT_TRUE(StepUntil([&] { return OpenWindow("UIDisableAdsWindow") != nullptr; }, 30));
}

}  // namespace
}  // namespace bonebox::sandbox2dtests
