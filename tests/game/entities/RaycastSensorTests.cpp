// The view sensor and the collector that forwards it: what is seen along the main camera's view
// (from the camera projected onto the sensor's plane, solid colliders only, within range), when
// it is announced, and that checks follow real time, not game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/entities/interactive/InteractiveObjectCollector.h"
#include "game/entities/interactive/RaycastSensor.h"

namespace bonebox::test {
namespace {

class RaycastSensorTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  RaycastSensorTest() {
    // The camera stands 10 m behind the sensor, looking forward along +Z.
    engine::GameObject* camera = engine.CreateGameObject("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1, -10});
    camera->AddComponent<engine::Camera>();
    engine::GameObject* sensorObject = engine.CreateGameObject("Sensor");
    sensorObject->SetActive(false);
    sensor = sensorObject->AddComponent<RaycastSensor>();
    sensor->FoundedInteractiveChanged.Subscribe(
        [this](RaycastSensor::Interactive* found) { reports.push_back(found ? NameOf(found) : "none"); });
  }

  static std::string NameOf(RaycastSensor::Interactive* interactive) {
    return dynamic_cast<engine::Component*>(interactive)->gameObject().name();
  }

  // A part whose interactive sits on its parent object; the collider is on the child.
  engine::GameObject* Part(const std::string& name, const engine::Vector3& at, bool trigger = false) {
    engine::GameObject* part = engine.CreateGameObject(name);
    part->transform().SetPosition(at);
    part->AddComponent<RecordingComponentInteractive>();
    engine::GameObject* shape = engine.CreateGameObject(name + "Shape", &part->transform());
    auto* box = shape->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(trigger);
    return part;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  std::vector<std::string> reports;  // before the engine: its teardown still disables the sensor
  engine::Engine engine;
  RaycastSensor* sensor = nullptr;
};

TEST_F(RaycastSensorTest, NothingUnderTheViewIsAnnouncedOnceByTheEnable) {
  sensor->gameObject().SetActive(true);
  Frames(30);
  EXPECT_EQ(reports, std::vector<std::string>{"none"});
}

TEST_F(RaycastSensorTest, ReportsEachChangeOnceFromTheSensorsPlaneWithinRange) {
  // 3 m in front of the sensor: in range from its plane, though 13 m from the camera.
  engine::GameObject* box = Part("Box", {0, 1, 3});
  Part("Far", {3, 1, 5});
  sensor->gameObject().SetActive(true);
  Frames(10);
  EXPECT_EQ(reports, (std::vector<std::string>{"none", "Box"}));
  EXPECT_EQ(NameOf(sensor->LastCatchedInteractive()), "Box");

  box->transform().SetPosition({0, 1, 4.5f});  // beyond the 4 m ray
  Frames(10);
  EXPECT_EQ(reports, (std::vector<std::string>{"none", "Box", "none"}));
}

TEST_F(RaycastSensorTest, TriggersAreLookedThrough) {
  Part("Ghost", {0, 1, 1}, true);
  Part("Wall", {0, 1, 3});
  sensor->gameObject().SetActive(true);
  Frames(10);
  EXPECT_EQ(reports, (std::vector<std::string>{"none", "Wall"}));
}

TEST_F(RaycastSensorTest, EveryDisableAndEnableAnnouncesNoneFirst) {
  Part("Box", {0, 1, 2});
  sensor->gameObject().SetActive(true);
  Frames(2);
  sensor->SetEnabled(false);
  Frames(10);
  sensor->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(reports, (std::vector<std::string>{"none", "Box", "none", "none", "Box"}));
}

TEST_F(RaycastSensorTest, ChecksFollowRealTimeEvenWhenGameTimeStands) {
  sensor->gameObject().SetActive(true);
  Frames(1);
  engine::Time::SetTimeScale(0);
  Part("Box", {0, 1, 2});
  Frames(10);  // 0.2 s of real time: at least one check
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(reports, (std::vector<std::string>{"none", "Box"}));
}

TEST_F(RaycastSensorTest, TheCollectorForwardsEveryReportWhileEnabled) {
  // Listening before the sensor starts, so that it hears the sensor's first reports.
  engine::GameObject* detector = engine.CreateGameObject("Detector");
  detector->SetActive(false);
  auto* collector = detector->AddComponent<InteractiveObjectCollector>();
  collector->SetSensor(sensor);
  detector->SetActive(true);
  std::vector<std::string> forwarded;
  collector->NearestObjectChanged.Subscribe(
      [&](RaycastSensor::Interactive* found) { forwarded.push_back(found ? NameOf(found) : "none"); });
  engine::GameObject* box = Part("Box", {0, 1, 2});
  sensor->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(forwarded, (std::vector<std::string>{"none", "Box"}));
  EXPECT_EQ(NameOf(collector->NearestObject()), "Box");

  collector->SetEnabled(false);
  box->transform().SetPosition({0, 1, 30});
  Frames(10);
  EXPECT_EQ(forwarded.size(), 2u) << "a disabled collector hears nothing";
  EXPECT_EQ(NameOf(collector->NearestObject()), "Box") << "and keeps what it last forwarded";
}

}  // namespace
}  // namespace bonebox::test
