// Sandbox scenes carry a component with nothing to do at run time: they still load, and it stays.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/sandbox/tools/TransformsPiner.h"
#include "tests/game/combat/TemplateSupport.h"

namespace bonebox::sandboxtests {
namespace {

TEST(TransformsPinerTest, AnObjectCarryingItLoadsAndLivesThroughFrames) {
  engine::Engine engine;
  auto scene = test::TemplateFromText(R"({"name": "Mover", "position": [1, 2, 3], "components": [{"$type": "bonebox.TransformsPiner"}]})");
  ASSERT_NE(scene, nullptr);
  engine::GameObject* object = engine::Instantiate(*scene);
  engine.Step(0.02f);
  EXPECT_NE(object->GetComponent<TransformsPiner>(), nullptr);
  EXPECT_EQ(object->transform().position(), engine::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace bonebox::sandboxtests
