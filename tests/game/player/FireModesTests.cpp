// The fire-mode row of a vehicle: one button per gun in the controller's order, the selected
// gun's lit, a press selecting its gun; a rebinding builds the row anew, and buttons of a build
// that outlived its view are never wired to a controller that was let go.
#include <gtest/gtest.h>

#include "game/player/controllers/VehicleController.h"
#include "game/vehicles/guns/VehicleStaticGun.h"
#include "tests/game/player/HudFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {
namespace {

using engine::Vector3;

// Two guns firing different shots: a machine gun (Bullets 0) and a rocket launcher (Rocket 5).
constexpr const char* kGuns = R"({"$type": "bonebox.player_test.TestVehicle"},
    {"$type": "bonebox.VehicleStaticGun", "ShotPosition": {"$ref": 1}, "CameraRoot": {"$ref": 1},
     "CameraOffset": [0, 1, -3], "UIShotButtonViewType": 0},
    {"$type": "bonebox.VehicleStaticGun", "ShotPosition": {"$ref": 1}, "CameraRoot": {"$ref": 1},
     "CameraOffset": [0, 2, -4], "UIShotButtonViewType": 5})";

class FireModesTest : public testing::HudFixture {
 protected:
  FireModesTest() {
    _car = Entity("Car", kGuns, Vector3(3, 0.3f, 0));
    _character = Spawn(testing::kDummyRecord);
    _player->BindInteractable(_character->Interactable());
    Open();
  }
  UIPlayerVehicleControllerView* View() const {
    return Find("InputPanel/VehicleView")->GetComponent<UIPlayerVehicleControllerView>();
  }
  VehicleController* Controller() const { return dynamic_cast<VehicleController*>(_player->CurentInteractableController()); }
  // Binds the car and lets its fire-mode buttons load.
  void Drive() {
    _player->BindInteractable(_car);
    engine::Task<void> built = View()->ModesBuilt();
    ASSERT_TRUE(_engine.StepUntil([&] { return built.IsCompleted(); }, 60));
  }
  // The buttons under the row, live ones only, in sibling order.
  std::vector<UIModesButton*> RowButtons() const {
    std::vector<UIModesButton*> buttons;
    engine::Transform& row = Find("InputPanel/VehicleView/ModesPanel/Buttons")->transform();
    for (size_t i = 0; engine::Transform* child = row.GetChild(i); ++i)
      if (!child->gameObject().IsBeingDestroyed())
        if (auto* button = child->gameObject().GetComponent<UIModesButton>()) buttons.push_back(button);
    return buttons;
  }
  // Which shot icon each button shows.
  static bool ShowsIcon(UIModesButton* button, const char* icon) {
    for (size_t i = 0; engine::Transform* child = button->transform().GetChild(i); ++i)
      if (child->gameObject().name() == icon) return child->gameObject().activeSelf();
    return false;
  }

  InteractableObject* _car = nullptr;
  RagdollCharacterController* _character = nullptr;
};

TEST_F(FireModesTest, OneButtonPerGunInOrderWithTheSelectedGunLit) {
  Drive();
  ASSERT_NE(Controller(), nullptr);
  const std::vector<UIModesButton*> buttons = View()->MappedButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(RowButtons(), buttons);
  EXPECT_TRUE(ShowsIcon(buttons[0], "Bullets"));
  EXPECT_TRUE(ShowsIcon(buttons[1], "Rocket"));
  EXPECT_EQ(View()->ActiveButton(), buttons[0]) << "the first gun starts selected";
  EXPECT_TRUE(Shown("InputPanel/VehicleView/Root/ShotButton"));

  buttons[1]->Press();
  EXPECT_EQ(Controller()->SelectedGun(), Controller()->Guns()[1]);
  EXPECT_EQ(View()->ActiveButton(), buttons[1]);
  ASSERT_NE(buttons[0]->image(), nullptr);
  EXPECT_EQ(buttons[0]->image()->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(buttons[1]->image()->color(), engine::Color(1, 0.8f, 0, 1));
}

TEST_F(FireModesTest, RebindingBuildsTheRowAnewForTheNewController) {
  Drive();
  const std::vector<UIModesButton*> first = View()->MappedButtons();
  _player->BindInteractable(_character->Interactable());
  RunFor(0.1f);
  EXPECT_TRUE(RowButtons().empty()) << "getting out takes the row away";
  EXPECT_EQ(View()->ActiveButton(), nullptr);

  Drive();
  const std::vector<UIModesButton*> again = View()->MappedButtons();
  ASSERT_EQ(again.size(), 2u) << "only this binding's buttons, not the old ones as well";
  EXPECT_EQ(RowButtons(), again);
  again[1]->Press();
  EXPECT_EQ(Controller()->SelectedGun(), Controller()->Guns()[1]) << "the new buttons reach the new controller";
}

TEST_F(FireModesTest, ButtonsArrivingAfterTheViewWasDisposedAreDestroyedAndWiredToNothing) {
  _player->BindInteractable(_car);
  engine::Task<void> built = View()->ModesBuilt();
  // Out again before the first button has loaded.
  _player->BindInteractable(_character->Interactable());
  ASSERT_TRUE(_engine.StepUntil([&] { return built.IsCompleted(); }, 60));
  RunFor(0.1f);
  EXPECT_TRUE(RowButtons().empty());
  EXPECT_TRUE(View()->MappedButtons().empty());
  EXPECT_EQ(View()->ActiveButton(), nullptr);
}

TEST_F(FireModesTest, APressAfterThePlayerLetTheControllerGoReachesNoController) {
  Drive();
  const std::vector<UIModesButton*> buttons = View()->MappedButtons();
  ASSERT_EQ(buttons.size(), 2u);
  // Let go silently: the view is not told, its buttons stay, the controller is disposed.
  _player->Dispose();
  buttons[1]->Press();
  EXPECT_EQ(View()->ActiveButton(), buttons[0]) << "nothing was selected on the disposed controller";
}

TEST_F(FireModesTest, APanelBuildReturnsOnlyItsOwnButtons) {
  UIModesPanel* panel = View()->ModesPanel();
  ASSERT_NE(panel, nullptr);
  auto build = [&](std::vector<UIShotButtonViewType> types) {
    engine::Task<std::vector<UIModesButton*>> made = panel->CreateModesButtons(std::move(types));
    EXPECT_TRUE(_engine.StepUntil([&] { return made.IsCompleted(); }, 60));
    return made.Result();
  };
  EXPECT_EQ(build({UIShotButtonViewType::Bullets, UIShotButtonViewType::Arrow}).size(), 2u);
  EXPECT_EQ(build({UIShotButtonViewType::Pin}).size(), 1u);
  panel->Hide();
  RunFor(0.1f);
  EXPECT_TRUE(panel->CreatedButtons().empty());
  EXPECT_TRUE(RowButtons().empty());
}

}  // namespace
}  // namespace bonebox
