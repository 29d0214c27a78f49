// Driving as the player: F next to a car binds it with the vehicle controller, the stick reaches
// the car as it is, the view, aim and fire keys move the camera between the car's and the guns'
// presets, a turret follows the view only from its own view, and getting out (or being thrown
// out) gives the player the driver back with its gun silent. The car is a test stand-in with real
// guns on it; the driver is a real character.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/player/controllers/CharacterController.h"
#include "game/player/controllers/VehicleController.h"
#include "game/vehicles/guns/VehicleStaticGun.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {
namespace {

using engine::Vector2;
using engine::Vector3;
using player_test::Journal;
using player_test::TestVehicle;

// Gun views differ by their offsets; the turret's mount is the car's Yaw and Pitch children.
constexpr const char* kGun = R"({"$type": "bonebox.VehicleStaticGun", "ShotPosition": {"$ref": 4},
    "CameraRoot": {"$ref": 1}, "CameraOffset": [0, 1, -3]})";
constexpr const char* kTurret = R"({"$type": "bonebox.VehicleTurret", "ShotPosition": {"$ref": 4},
    "CameraRoot": {"$ref": 1}, "CameraOffset": [0, 2, -4], "VehicleRoot": {"$ref": 1},
    "TurretHorizontalRoot": {"$ref": 2}, "TurretVerticalRoot": {"$ref": 3}, "HorizontalRotateSpeed": 20,
    "VerticalRotateSpeed": 20})";
constexpr const char* kSiren = R"({"$type": "bonebox.player_test.TestSiren"})";

class VehicleControllerTest : public testing::PlayerFixture {
 protected:
  VehicleControllerTest() { Journal().clear(); }
  ~VehicleControllerTest() override { Journal().clear(); }

  // A car beside the character carrying these interactives after its vehicle role, with the
  // turret mount and a muzzle among its children.
  InteractableObject* Car(const std::string& extras) {
    const std::string roles = std::string(R"({"$type": "bonebox.player_test.TestVehicle"})") + (extras.empty() ? "" : ", " + extras);
    auto source = engine::Template::FromText(
        R"({"name": "Car", "$id": 1, "components": [{"$type": "bonebox.InteractableObject", "Root": {"$ref": 1},
            "Interactives": [)" + roles + R"(]}, {"$type": "engine.BoxCollider", "size": [0.5, 0.5, 0.5]}],
            "children": [{"name": "Yaw", "$id": 2, "position": [0, 1, 0], "children": [{"name": "Pitch", "$id": 3,
            "children": [{"name": "Muzzle", "$id": 4, "position": [0, 0, 1]}]}]}]})",
        "Car.json", {});
    EXPECT_TRUE(source.ok()) << (source.ok() ? "" : source.error());
    if (!source.ok()) return nullptr;
    auto* car = engine::Instantiate(*source.value())->GetComponent<InteractableObject>();
    car->Root()->SetPosition(Vector3(0.4f, 0.3f, 1.4f));
    _templates.push_back(std::move(source).value());
    return car;
  }

  // The player's character walks up to the car and presses F.
  VehicleController* EnterCar(InteractableObject* car) {
    if (!_camera) AddView();
    _character = Spawn(testing::kDummyRecord, Vector3(0));
    if (!_character || !car) return nullptr;
    RunFor(1.0f);
    _player->BindInteractable(_character->Interactable());
    LookDown();
    RunFor(0.6f);
    EXPECT_EQ(_detector->NearestObject(), car);
    Press("f");
    Click(0);  // takes the mouse into the game: that click fires nothing
    _vehicle = car->GetInteractive<TestVehicle>();
    auto* controller = dynamic_cast<VehicleController*>(_player->CurentInteractableController());
    if (controller) controller->AimStateChanged.Subscribe([this](bool aiming) { _aims.push_back(aiming); });
    return controller;
  }

  bool Shows(const ObserveSetup& setup) const {
    const ObserveSetup& current = _camera->CurentObserveSetup();
    return current.Root.Get() == setup.Root.Get() && current.Mode == setup.Mode && current.Offset == setup.Offset;
  }
  void Mouse(int button, bool down) {
    Keys().QueueMouseButton(button, down);
    RunFor(0.1f);
  }
  void Click(int button) {
    Mouse(button, true);
    Mouse(button, false);
  }

  RagdollCharacterController* _character = nullptr;
  TestVehicle* _vehicle = nullptr;
  std::vector<bool> _aims;
};

constexpr int kFire = 0;
constexpr int kAim = 1;

TEST_F(VehicleControllerTest, EnteringTakesTheCarsViewStopsItsOwnDrivingAndPassesTheStickAsItIs) {
  InteractableObject* car = Car("");
  VehicleController* controller = EnterCar(car);
  ASSERT_TRUE(controller);
  EXPECT_EQ(_player->BindedInteractable(), car);
  EXPECT_EQ(controller->Vehicle(), _vehicle);
  EXPECT_EQ(_vehicle->CurentDriver(), _character);
  EXPECT_TRUE(Shows(_vehicle->TPPSetup()));
  EXPECT_FALSE(_detector->IsActive()) << "nothing is picked up while driving";
  EXPECT_FALSE(_vehicle->randomDriving);

  // A half deflection stays a half: the car gets the stick unscaled and unnormalised.
  for (const Vector2& stick : {Vector2(0.5f, 0), Vector2(0.3f, -0.4f), Vector2(0)}) {
    Keys().QueueControl("<Gamepad>/leftStick", stick);
    RunFor(0.1f);
    EXPECT_NEAR(_vehicle->stick.x, stick.x, 1e-4f);
    EXPECT_NEAR(_vehicle->stick.y, stick.y, 1e-4f);
  }
}

TEST_F(VehicleControllerTest, TwoGunsStartWithTheFirstAndChoosingTheSecondWhileAimingMovesTheViewAtOnce) {
  VehicleController* controller = EnterCar(Car(std::string(kGun) + ", " + kTurret));
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->Guns().size(), 2u);
  VehicleStaticGun* first = controller->Guns()[0];
  VehicleStaticGun* second = controller->Guns()[1];
  EXPECT_EQ(controller->SelectedGun(), first);
  EXPECT_FALSE(controller->IsAiming());

  Click(kAim);
  EXPECT_TRUE(Shows(first->ObserveSetup()));
  Mouse(kFire, true);
  ASSERT_TRUE(first->Firing());
  controller->ChangeActiveGun(second);
  EXPECT_FALSE(first->Firing()) << "the gun let go stops";
  EXPECT_EQ(controller->SelectedGun(), second);
  EXPECT_TRUE(Shows(second->ObserveSetup()));
  Mouse(kFire, false);
  EXPECT_EQ(_aims, (std::vector<bool>{true}));
}

// Fire from the driving view starts the gun and moves to its view; aim from any view goes to
// the gun's, and aim from the gun's view goes to the car's third-person view, whichever came
// before (here the first-person one).
TEST_F(VehicleControllerTest, FireAndAimMoveBetweenTheGunsViewAndTheCarsThirdPersonView) {
  VehicleController* controller = EnterCar(Car(kGun));
  ASSERT_TRUE(controller);
  VehicleStaticGun* gun = controller->SelectedGun();
  ASSERT_TRUE(gun);
  Mouse(kFire, true);
  EXPECT_TRUE(gun->Firing());
  EXPECT_TRUE(Shows(gun->ObserveSetup()));
  EXPECT_TRUE(controller->IsAiming());
  Mouse(kFire, false);
  EXPECT_FALSE(gun->Firing());

  Click(kAim);  // from the gun's view back to driving
  EXPECT_TRUE(Shows(_vehicle->TPPSetup()));
  Press("x");
  ASSERT_TRUE(Shows(_vehicle->FPPSetup()));
  Click(kAim);
  EXPECT_TRUE(Shows(gun->ObserveSetup()));
  Click(kAim);
  EXPECT_TRUE(Shows(_vehicle->TPPSetup())) << "not back to the first-person view";
  EXPECT_EQ(_aims, (std::vector<bool>{true, false, true, false}));
}

TEST_F(VehicleControllerTest, TheViewSwitchShrinksTheDriversHeadAwayAndGettingOutBringsItBack) {
  VehicleController* controller = EnterCar(Car(""));
  ASSERT_TRUE(controller);
  engine::Transform* head = CharacterController::Head(*_character);
  ASSERT_TRUE(head);
  Press("x");
  EXPECT_TRUE(Shows(_vehicle->FPPSetup()));
  EXPECT_EQ(head->localScale(), Vector3(0));
  Press("x");
  EXPECT_TRUE(Shows(_vehicle->TPPSetup()));
  EXPECT_EQ(head->localScale(), Vector3(1));
  Press("x");
  Press("f");
  EXPECT_EQ(_player->BindedInteractable(), _character->Interactable());
  RunFor(0.2f);
  EXPECT_EQ(head->localScale(), Vector3(1)) << "the walking animation brings the head back";
}

TEST_F(VehicleControllerTest, ATurretFollowsTheViewOnlyWhileItsOwnViewIsOn) {
  VehicleController* controller = EnterCar(Car(kTurret));
  ASSERT_TRUE(controller);
  auto* turret = dynamic_cast<VehicleTurret*>(controller->SelectedGun());
  ASSERT_TRUE(turret);
  engine::Transform* pitch = _vehicle->Interactable()->Root()->Find("Yaw/Pitch");
  ASSERT_TRUE(pitch);
  _camera->LookInput(Vector2(40, 0));  // the view turns away from the car's heading
  const engine::Quaternion resting = pitch->rotation();
  RunFor(0.5f);
  EXPECT_EQ(pitch->rotation(), resting) << "the driving view leaves the turret alone";

  Click(kAim);
  RunFor(1.0f);
  engine::Transform* view = _camera->CameraRoot();
  const Vector3 aim = view->position() + view->forward() * VehicleController::kTurretAimDistance;
  EXPECT_GT(glm::dot(pitch->forward(), glm::normalize(aim - pitch->position())), 0.98f);
}

TEST_F(VehicleControllerTest, GettingOutPutsTheDriverBesideTheCarRebindsItAndSilencesTheGun) {
  VehicleController* controller = EnterCar(Car(kGun));
  ASSERT_TRUE(controller);
  VehicleStaticGun* gun = controller->SelectedGun();
  Mouse(kFire, true);
  ASSERT_TRUE(gun->Firing());
  Press("f");
  EXPECT_FALSE(gun->Firing()) << "the gun stops with its driver gone";
  EXPECT_EQ(_vehicle->CurentDriver(), nullptr);
  EXPECT_EQ(_character->CurentVehicle(), nullptr);
  EXPECT_EQ(_player->BindedInteractable(), _character->Interactable());
  EXPECT_TRUE(dynamic_cast<CharacterController*>(_player->CurentInteractableController()));
  EXPECT_TRUE(_detector->IsActive());
  EXPECT_EQ(_aims, (std::vector<bool>{true, false}));
  Mouse(kFire, false);
}

TEST_F(VehicleControllerTest, AKnockOutHandsThePlayerTheThrownDriverAndLeavesTheAimAsItWas) {
  VehicleController* controller = EnterCar(Car(kGun));
  ASSERT_TRUE(controller);
  Click(kAim);
  _vehicle->OutDriver(_character);
  _vehicle->DriverKnockedOut.Raise(_character);
  EXPECT_EQ(_player->BindedInteractable(), _character->Interactable());
  EXPECT_EQ(_aims, (std::vector<bool>{true}));
}

// What a car lacks, its keys do nothing for: no guns, no siren, no driver.
TEST_F(VehicleControllerTest, KeysForWhatTheCarLacksDoNothing) {
  struct Case {
    const char* what;
    std::string extras;
    std::function<void()> act;
    std::vector<std::string> journal;
    std::vector<bool> aims;
    bool stillInCar;
  };
  const std::vector<Case> cases{
      {"aim and fire without guns", "", [this] { Click(kAim); Click(kFire); }, {}, {}, true},
      {"the siren without one", "", [this] { Press("h"); }, {}, {}, true},
      {"the siren with one", kSiren, [this] { Press("h"); Press("h"); }, {"siren", "siren"}, {}, true},
      {"getting out of a car nobody drives",
       "",
       [this] {
         _vehicle->SetDriver(nullptr);
         Press("f");
       },
       {"out nobody"},
       {false},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InteractableObject* car = Car(c.extras);
    ASSERT_TRUE(EnterCar(car));
    const ObserveSetup view = _camera->CurentObserveSetup();
    Journal().clear();
    _aims.clear();
    c.act();
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(_aims, c.aims);
    EXPECT_EQ(_player->BindedInteractable() == car, c.stillInCar);
    EXPECT_TRUE(Shows(view));
    // The next case starts on foot again, away from this car.
    _vehicle->OutDriver(_vehicle->CurentDriver());
    _player->BindInteractable(nullptr);
    _engine.Destroy(&car->gameObject());
    _engine.Destroy(&_character->Interactable()->Root()->gameObject());
    RunFor(0.1f);
  }
}

}  // namespace
}  // namespace bonebox
