// The body sensor: bodies entering and leaving its sphere, destroyed ones, colliders without a
// body, and the cap on colliders per sweep, heard through its three events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/RangeSensor.h"

namespace bonebox::test {
namespace {

// Builds a range sensor from a template and writes its three events into one text journal: a plus
// and the name for a body found, a minus and the name for one lost, and "deleted" for the third
// event. Tests place, move or destroy bodies, let a sweep period pass with Period and compare the
// journal, so the order of events is checked along with their content. The journal is declared
// before the engine and therefore outlives it, which keeps it valid for events raised while the
// engine is torn down.
class BodyRangeSensor : public ::testing::Test {
 protected:
  RangeSensor* MakeSensor(int bufferSize) {
    auto result = engine::Template::FromText(R"({"name": "Sensor", "components": [{"$type": "bonebox.RangeSensor",
        "_sensePeriod": 0.1, "_radius": 1, "_bufferSize": )" + std::to_string(bufferSize) + "}]}", "Sensor.json", {});
    EXPECT_TRUE(result.ok());
    sensorTemplate = std::move(result).value();
    auto* sensor = engine::Instantiate(*sensorTemplate)->GetComponent<RangeSensor>();
    sensor->ObjectDetected.Subscribe([this](engine::Rigidbody* b) { journal.push_back("+" + b->gameObject().name()); });
    // The body can be null here: one destroyed in range is reported without a pointer, so its name
    // cannot be read.
    sensor->ObjectLost.Subscribe([this](engine::Rigidbody* b) { journal.push_back("-" + (b ? b->gameObject().name() : std::string("<gone>"))); });
    sensor->ObjectDelected.Subscribe([this] { journal.push_back("deleted"); });
    return sensor;
  }
  engine::GameObject* Body(const char* name, engine::Vector3 at, bool withBody = true) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    // Kinematic bodies neither fall nor get pushed, so they stay where a test puts them between
    // sweeps.
    if (withBody) o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return o;
  }
  // A little over one sweep period of game time.
  void Period() {
    // Six steps make 0.12 s, just past the 0.1 s sense period set in the template.
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  }

  std::vector<std::string> journal;
  engine::Engine engine;
  std::unique_ptr<engine::Template> sensorTemplate;
};

TEST_F(BodyRangeSensor, ReportsBodiesComingAndGoingAndThoseDestroyedInRange) {
  RangeSensor* sensor = MakeSensor(10);
  engine::GameObject* crate = Body("Crate", {0.5f, 0, 0});
  Body("Wall", {0, 0.5f, 0}, false);
  engine.Step(0.02f);
  EXPECT_TRUE(journal.empty()) << "the first sweep comes a period after enabling";
  Period();
  EXPECT_EQ(journal, (std::vector<std::string>{"+Crate"})) << "a collider without a body is ignored";
  Period();
  EXPECT_EQ(journal.size(), 1u) << "a body still in range is not reported again";

  journal.clear();
  // With a radius of 0.2 the crate now reaches no nearer than 4.8, well outside the sensor's
  // radius of 1.
  crate->transform().SetPosition({5, 0, 0});
  Period();
  EXPECT_EQ(journal, (std::vector<std::string>{"-Crate"}));
  EXPECT_TRUE(sensor->DetectedRigidbodies().empty());

  journal.clear();
  engine::GameObject* ball = Body("Ball", {-0.5f, 0, 0});
  Period();
  engine.Destroy(ball);
  Period();
  EXPECT_EQ(journal, (std::vector<std::string>{"+Ball", "-<gone>", "deleted"}));

  journal.clear();
  sensor->SetEnabled(false);
  // The crate comes back into range while the sensor is off, so its entry has to be found by the
  // first sweep after enabling.
  crate->transform().SetPosition({0.5f, 0, 0});
  Period();
  EXPECT_TRUE(journal.empty()) << "a disabled sensor does not sweep";
  sensor->SetEnabled(true);
  Period();
  EXPECT_EQ(journal, (std::vector<std::string>{"+Crate"}));
}

TEST_F(BodyRangeSensor, ASweepTakesNoMoreCollidersThanItsBuffer) {
  RangeSensor* sensor = MakeSensor(1);
  Body("First", {0.5f, 0, 0});
  Body("Second", {-0.5f, 0, 0});
  Period();
  // Another sweep shows that the second body is left out for good while the first fills the
  // one-place buffer, and not merely reported late.
  Period();
  EXPECT_EQ(journal, (std::vector<std::string>{"+First"}));
  EXPECT_EQ(sensor->DetectedRigidbodies().size(), 1u);
}

}  // namespace
}  // namespace bonebox::test
