/*
 * Puts objects around a range sensor and compares the events it raises with an expected journal.
 * The fixture gives each test a fresh engine and sensor, whose two handlers append to the journal
 * in the order events arrive. Tests in Manual mode choose when the sensor looks by calling Pulse,
 * while the others step fixed frames and so depend on the pulse timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/sensors/RangeSensor.h"

using namespace engine;

namespace {

// A sensor at the origin that writes "+name" / "-name" (or "-<gone>") for each event.
class RangeSensorTest : public ::testing::Test {
 protected:
  // Five frames of this step make 0.10 s, the period the timing test expects of a sensor left in
  // its default mode.
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    sensorObject = engine.CreateGameObject("Sensor");
    sensor = sensorObject->AddComponent<RangeSensor>();
    sensor->Detected.Subscribe([this](GameObject* o, RangeSensor* s) {
      EXPECT_EQ(s, sensor);
      journal.push_back("+" + o->name());
    });
    // The object pointer is null once the lost object has been destroyed, so it is tested before
    // name() is called.
    sensor->Lost.Subscribe([this](GameObject* o, RangeSensor*) { journal.push_back(o ? "-" + o->name() : "-<gone>"); });
  }

  GameObject* StaticSphere(const std::string& name, const Vector3& at, float radius = 0.25f) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
  }

  GameObject* FloatingBody(const std::string& name, const Vector3& at) {
    GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>()->SetUseGravity(false);
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  std::vector<std::string> journal;  // before the engine: its teardown may still raise
  Engine engine;
  GameObject* sensorObject = nullptr;
  RangeSensor* sensor = nullptr;
};

}  // namespace

// The two Part boxes have no Rigidbody of their own and count as the Crate above them. The first
// pulse meets both colliders but raises one event, and the second raises none because the Crate is
// already listed.
TEST_F(RangeSensorTest, ReportsABodyOnceByItsOwnObjectHowEverManyCollidersItHas) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  GameObject* body = FloatingBody("Crate", {0.5f, 0, 0});
  for (float y : {-0.2f, 0.2f}) {
    GameObject* part = engine.CreateGameObject("Part", &body->transform());
    part->transform().SetLocalPosition({0, y, 0});
    part->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
  }
  sensor->Pulse();
  sensor->Pulse();
  EXPECT_EQ(journal, (std::vector<std::string>{"+Crate"}));
  ASSERT_EQ(sensor->GetDetected().size(), 1u);
  EXPECT_EQ(sensor->GetDetected()[0].Get(), body);
  EXPECT_TRUE(sensor->IsDetected(*body));
}

TEST_F(RangeSensorTest, IgnoresTriggersOtherLayersAndItsOwnObjects) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  // The mask holds only the bit of layer 0, so the sphere on layer 3 is left out while Near, on
  // the default layer, passes.
  sensor->SetLayerMask(1 << 0);
  StaticSphere("Trigger", {0.3f, 0, 0})->GetComponent<SphereCollider>()->SetIsTrigger(true);
  StaticSphere("OtherLayer", {-0.3f, 0, 0})->SetLayer(3);
  sensorObject->AddComponent<SphereCollider>()->SetRadius(0.2f);                    // the sensor's own body
  engine.CreateGameObject("Child", &sensorObject->transform())->AddComponent<BoxCollider>();  // rides with it
  StaticSphere("Far", {3, 0, 0});
  StaticSphere("Near", {0, 0, 0.9f});
  sensor->Pulse();
  EXPECT_EQ(journal, (std::vector<std::string>{"+Near"}));
}

TEST_F(RangeSensorTest, LosesWhatLeavesIsDeactivatedOrDestroyedAtTheNextPulse) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  GameObject* leaving = StaticSphere("Leaving", {0.5f, 0, 0});
  GameObject* hidden = StaticSphere("Hidden", {-0.5f, 0, 0});
  GameObject* doomed = StaticSphere("Doomed", {0, 0.5f, 0});
  sensor->Pulse();
  ASSERT_EQ(sensor->GetDetected().size(), 3u);
  // Dropping the three detections leaves only the losses for the final comparison.
  journal.clear();

  leaving->transform().SetPosition({5, 0, 0});
  hidden->SetActive(false);
  engine.Destroy(doomed);
  Frames(1);  // the move reaches the physics world and the destruction completes
  EXPECT_TRUE(journal.empty()) << "nothing is reported between pulses";
  sensor->Pulse();
  EXPECT_EQ(journal, (std::vector<std::string>{"-Leaving", "-Hidden", "-<gone>"}));
  EXPECT_TRUE(sensor->GetDetected().empty());
}

TEST_F(RangeSensorTest, PulsesEveryPeriodOfScaledGameTimeStartingOnePeriodAfterEnabling) {
  StaticSphere("Ball", {0.5f, 0, 0});
  Frames(4);  // 0.08 s
  EXPECT_TRUE(journal.empty());
  Frames(1);  // 0.10 s
  EXPECT_EQ(journal, (std::vector<std::string>{"+Ball"}));

  engine.time().timeScale = 0;
  GameObject* second = StaticSphere("Second", {-0.5f, 0, 0});
  Frames(20);
  EXPECT_EQ(journal.size(), 1u) << "no pulses while game time stands still";
  // At half speed a 0.02 s step adds 0.01 s of game time, so nine frames stop at 0.09 s and two
  // more reach 0.11 s. Second is in range throughout, so an early pulse would show up as an extra
  // entry.
  engine.time().timeScale = 0.5f;
  Frames(9);  // 0.09 s of game time
  EXPECT_EQ(journal.size(), 1u);
  Frames(2);
  EXPECT_EQ(journal.back(), "+Second");
  EXPECT_TRUE(sensor->IsDetected(*second));
}

TEST_F(RangeSensorTest, EveryFrameModePulsesAfterUpdateAndManualModeOnlyWhenAsked) {
  // A sensor carried into range during Update sees from where it ended the frame.
  struct Mover : Component {
    void Update() override { transform().SetPosition({4.5f, 0, 0}); }
  };
  sensor->SetPulseMode(SensorPulseMode::EveryFrame);
  StaticSphere("Ball", {5, 0, 0});
  // The ball is 5 away before Update and 0.5 away after it, so an entry after one frame shows that
  // the pulse followed the move.
  Mover* mover = sensorObject->AddComponent<Mover>();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"+Ball"}));

  sensor->SetPulseMode(SensorPulseMode::Manual);
  // Left enabled, the Mover would carry the sensor back to 4.5 on the next frame and the ball
  // would not be lost.
  mover->SetEnabled(false);
  sensorObject->transform().SetPosition({0, 0, 0});
  Frames(10);
  EXPECT_EQ(journal.size(), 1u);
  sensor->Pulse();
  EXPECT_EQ(journal.back(), "-Ball");
}

TEST_F(RangeSensorTest, NeverReportsMoreObjectsThanTheBufferHolds) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  sensor->SetBufferSize(2);
  // The centres are x = -0.3, -0.1, 0.1 and 0.3, so four separate spheres compete for two places.
  // Which two win is left open.
  for (int i = 0; i < 4; ++i) StaticSphere("Ball" + std::to_string(i), {0.2f * i - 0.3f, 0, 0}, 0.05f);
  sensor->Pulse();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RangeSensorTest, RemovedListenersHearNothingAndTheListSurvivesDisabling) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  int heard = 0;
  const SubscriptionToken token = sensor->Detected.Subscribe([&](GameObject*, RangeSensor*) { ++heard; });
  StaticSphere("First", {0.5f, 0, 0});
  sensor->Pulse();
  sensor->Detected.Unsubscribe(token);
  StaticSphere("Second", {-0.5f, 0, 0});
  sensor->SetEnabled(false);
  // First stays listed while the sensor is off, and the pulse after enabling adds Second to it.
  EXPECT_EQ(sensor->GetDetected().size(), 1u);
  sensor->SetEnabled(true);
  sensor->Pulse();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(sensor->GetDetected().size(), 2u);
}

TEST_F(RangeSensorTest, AHandlerThatDestroysTheSensorEndsThePulseSafely) {
  sensor->SetPulseMode(SensorPulseMode::Manual);
  // Destruction is requested from inside the first event, yet B is still reported: the running
  // pulse delivers its remaining events. Once the frames below have run, the fixture's sensor
  // pointer must not be used.
  sensor->Detected.Subscribe([this](GameObject*, RangeSensor* s) { engine.Destroy(s->gameObject().GetComponent<RangeSensor>()); });
  StaticSphere("A", {0.5f, 0, 0});
  StaticSphere("B", {-0.5f, 0, 0});
  sensor->Pulse();
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"+A", "+B"}));
}
