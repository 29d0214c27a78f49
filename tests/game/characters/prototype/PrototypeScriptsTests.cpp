// The prototype character's small scripts: the mouse look's limits, the root turned toward a
// target and the animation-event relay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Template.h"
#include "game/characters/prototype/CharacterTransformRotator.h"
#include "game/characters/prototype/MouseLook.h"

namespace bonebox {
namespace {

using engine::Vector2;
using engine::Vector3;

// In the look vector x is the turn and y the pitch, both in degrees. Each mouse movement is
// multiplied by the sensitivity and then limited: from 80, a movement of 1000 would give 2080 and
// stops at 90. Pitch is subtracted, so a movement of 5 gives -10.
TEST(PrototypeMouseLook, StopsAtNinetyDegreesEitherWay) {
  struct Case {
    Vector2 start;
    float mouseX, mouseY;
    Vector2 expected;
  };
  const Case cases[] = {
      {{0, 0}, 10, 0, {20, 0}},      // sensitivity 2
      {{80, 0}, 1000, 0, {90, 0}},   // far right stops at 90
      {{0, 0}, -1000, 0, {-90, 0}},  // and far left at -90
      {{0, 0}, 0, 5, {0, -10}},      // pitch goes against the mouse
      {{0, 0}, 0, -1000, {0, 90}},
      {{0, -85}, 0, 1000, {0, -90}},
  };
  // The message prints the mouse movement because the cases share one loop and a failure would not
  // otherwise say which one it was.
  for (const Case& c : cases) {
    const Vector2 look = AdvanceMouseLook(c.start, c.mouseX, c.mouseY, 2);
    EXPECT_FLOAT_EQ(look.x, c.expected.x) << c.mouseX << ", " << c.mouseY;
    EXPECT_FLOAT_EQ(look.y, c.expected.y) << c.mouseX << ", " << c.mouseY;
  }
}

class PrototypeScriptsTest : public ::testing::Test {
 protected:
  // Returns null after recording a failure if the text is not a valid template. The resolver is
  // left empty because the texts in these tests name no assets.
  engine::GameObject* FromText(const std::string& text) {
    auto tpl = engine::Template::FromText(text, "Prototype.json", {});
    EXPECT_TRUE(tpl.ok()) << (tpl.ok() ? "" : tpl.error());
    if (!tpl.ok()) return nullptr;
    _templates.push_back(std::move(tpl).value());
    return engine::Instantiate(*_templates.back());
  }
  // The signed angle in degrees from world +Z to the transform's forward, measured about the up
  // axis: facing +X reads 90 and facing -X reads -90.
  float Heading(const engine::Transform& t) const {
    return engine::math::SignedAngle(Vector3(0, 0, 1), t.forward(), Vector3(0, 1, 0));
  }
  engine::Engine _engine;
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

// The first target lies at +X and 3 m up, so a root that looked straight at it would tilt; the
// expected heading is 90 with a level forward. The second target lies at -X and is approached
// smoothly.
TEST_F(PrototypeScriptsTest, TheRootFacesItsTargetAcrossTheGroundAtOnceOrSmoothly) {
  engine::GameObject* rig = FromText(R"({"name": "Rig", "children": [
    {"name": "Root", "$id": 2}, {"name": "Target", "$id": 3, "position": [4, 3, 0]},
    {"name": "Snap", "components": [{"$type": "bonebox.CharacterTransformRotator", "_root": {"$ref": 2}, "_target": {"$ref": 3}}]}]})");
  ASSERT_NE(rig, nullptr);
  engine::Transform* root = rig->transform().Find("Root");
  _engine.Step(0.02f);
  EXPECT_NEAR(Heading(*root), 90, 0.01f) << "at once, the height of the target ignored";
  EXPECT_NEAR(root->forward().y, 0, 1e-5f);

  engine::GameObject* smooth = FromText(R"({"name": "Smooth", "children": [
    {"name": "Root", "$id": 2}, {"name": "Target", "$id": 3, "position": [-4, 0, 0]},
    {"name": "Turn", "components": [{"$type": "bonebox.CharacterTransformRotator", "_root": {"$ref": 2},
     "_target": {"$ref": 3}, "_smooth": true, "lerp": 10}]}]})");
  ASSERT_NE(smooth, nullptr);
  engine::Transform* turning = smooth->transform().Find("Root");
  _engine.Step(0.02f);
  EXPECT_LT(Heading(*turning), -10) << "part of the way";
  EXPECT_GT(Heading(*turning), -80);
  // A further 100 steps of 0.02 make 2 seconds, enough for the smooth turn to close in. The
  // tolerance is wider than for the snapping root because the turn approaches its goal gradually.
  for (int i = 0; i < 100; ++i) _engine.Step(0.02f);
  EXPECT_NEAR(Heading(*turning), -90, 0.5f);
}

TEST_F(PrototypeScriptsTest, AnimationEventsAreRelayedWithTheirText) {
  engine::GameObject* object = FromText(R"({"name": "Relay", "components": [{"$type": "bonebox.AnimatorEventHandler"}]})");
  ASSERT_NE(object, nullptr);
  auto* relay = object->GetComponent<AnimatorEventHandler>();
  std::vector<std::string> heard;
  relay->AnimationEvent.Subscribe([&](const std::string& name) { heard.push_back(name); });
  // The event holds only a pointer to its text, so the string needs a name and must outlive the
  // call to OnAnimationEvent.
  const std::string step = "ID_STEP";
  engine::AnimationEvent event;
  event.stringParameter = &step;
  relay->OnAnimationEvent(event);
  relay->TriggerEvent("Punch");
  relay->OnAnimationEvent(engine::AnimationEvent{});  // an event without text is nothing to relay
  // Both ways in, the animation event and the direct trigger, reach the same subscribers in the
  // order they were called. The event without text leaves no entry, not even an empty one.
  EXPECT_EQ(heard, (std::vector<std::string>{"ID_STEP", "Punch"}));
}

}  // namespace
}  // namespace bonebox
