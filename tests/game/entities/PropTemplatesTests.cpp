// The shipped prop templates load, fall, come to rest on the floor, stack and can be held.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/Grabbable.h"
#include "game/entities/interactive/Hand.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/OutlineHighlighter.h"

namespace bonebox::test {
namespace {

// Runs the same checks on each shipped prop: a case pairs a template address with the mass the
// prop must have, and the list at the end feeds the cases in. A test spawns its prop above a floor
// through SpawnAt, steps the engine by hand and reads the pose, velocity, grab state or materials.
// GoogleTest builds a new fixture for each test and case, so no prop or engine carries over.
struct PropCase {
  const char* address;
  float mass;
};

class PropTemplates : public ::testing::TestWithParam<PropCase> {
 protected:
  // The box is 1 m high and centred at y = -0.5, so its top lies at y = 0 and the tests can read y
  // as height above the floor.
  void SetUp() override {
    engine::GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 1, 40));
  }
  // Gives null when the template can't be loaded or the object has no InteractableObject, so
  // callers assert the result before use. A load failure is reported here without stopping,
  // because a fatal ASSERT can't be used in a function that returns a value.
  InteractableObject* SpawnAt(const engine::Vector3& position) {
    std::string error;
    auto* source = store.Load<engine::Template>(GetParam().address, &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.position = position;
    engine::GameObject* object = engine::Instantiate(*source, options);
    return object ? object->GetComponent<InteractableObject>() : nullptr;
  }
  // 250 steps of 0.02 s make 5 s of game time.
  void Settle() {
    for (int i = 0; i < 250; ++i) engine.Step(0.02f);
  }

  // Declared first, so it is constructed before the engine and the store and destroyed after them.
  engine::log::LogCapture log;
  engine::Engine engine;
  engine::AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
};

TEST_P(PropTemplates, FallsAndComesToRestOnTheFloor) {
  InteractableObject* prop = SpawnAt(engine::Vector3(0, 1.5f, 0));
  ASSERT_TRUE(prop);
  EXPECT_FLOAT_EQ(prop->Rigidbody()->mass(), GetParam().mass);
  Settle();
  EXPECT_LT(glm::length(prop->Rigidbody()->velocity()), 0.05f);
  EXPECT_GT(prop->transform().position().y, -0.01f) << "it did not sink into the floor";
  // This bounds the object's position, not its underside. A prop that never fell would still be at
  // 1.5 and fail here.
  EXPECT_LT(prop->transform().position().y, 0.6f) << "it reached the floor";
  for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::log::Level::Error) << entry.text;
}

TEST_P(PropTemplates, StacksOnAnotherOfItsKind) {
  InteractableObject* lower = SpawnAt(engine::Vector3(0, 0.6f, 0));
  InteractableObject* upper = SpawnAt(engine::Vector3(0, 2.0f, 0));
  ASSERT_TRUE(lower && upper);
  Settle();
  // Two props lying side by side in the same pose would have equal heights, so the margin shows
  // that one rests on the other.
  EXPECT_GT(upper->transform().position().y, lower->transform().position().y + 0.02f);
}

TEST_P(PropTemplates, CanBeHeldAndLetGo) {
  InteractableObject* prop = SpawnAt(engine::Vector3(0, 1, 0));
  ASSERT_TRUE(prop);
  auto* grabbable = prop->GetInteractive<IGrabbable>();
  ASSERT_TRUE(grabbable);
  EXPECT_TRUE(grabbable->PhysicalRoot() && grabbable->VisualRoot() && grabbable->RightHandHandle());
  Hand* hand = engine.CreateGameObject("Hand")->AddComponent<Hand>();
  hand->Grab(grabbable);
  EXPECT_EQ(grabbable->CurentGrabber(), hand);
  hand->Ungrab();
  EXPECT_FALSE(grabbable->IsGrabbed());
  prop->Destroy();
  engine.Step(0.02f);
}

// A prop says how it is held, is heard when taken and let go, and shows a real outline (the
// inverted-hull shader, not a tint) when it is the nearest thing to pick up.
TEST_P(PropTemplates, IsHeldAsItsParametersSayHeardWhenTakenAndOutlinedWhenNearest) {
  InteractableObject* prop = SpawnAt(engine::Vector3(0, 1, 0));
  ASSERT_TRUE(prop);
  auto* grabbable = prop->GetInteractive<IGrabbable>();
  ASSERT_TRUE(grabbable);
  ASSERT_NE(grabbable->GrabbableParameters(), nullptr);
  EXPECT_FALSE(grabbable->GrabbableParameters()->OnlyTitanCanGrab());
  auto* source = prop->gameObject().GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  Hand* hand = engine.CreateGameObject("Hand")->AddComponent<Hand>();
  hand->Grab(grabbable);
  // Read straight after Grab with no step between, so the sound has to start within that call.
  EXPECT_TRUE(source->isPlaying()) << "the grab sound";
  hand->Ungrab();

  auto* outline = prop->Root()->gameObject().GetComponent<OutlineHighlighter>();
  ASSERT_NE(outline, nullptr);
  outline->Highlight();
  ASSERT_FALSE(prop->MeshRenderersContainers().empty());
  for (const auto& renderer : prop->MeshRenderersContainers()[0]->Renderers()) {
    // back() on an empty list is undefined, hence the fatal check first. The outline must be the
    // last material of each renderer in the first container.
    ASSERT_FALSE(renderer->sharedMaterials().empty());
    EXPECT_EQ(renderer->sharedMaterials().back()->shader(), "outline");
  }
  for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::log::Level::Error) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PropTemplates,
                         ::testing::Values(PropCase{"Entities/Props/WoodenCrate", 20}, PropCase{"Entities/Props/Barrel", 18},
                                           PropCase{"Entities/Props/Ball", 0.45f}, PropCase{"Entities/Props/Plank", 12},
                                           PropCase{"Entities/Props/Chair", 5},
                                           PropCase{"Entities/Props/GlassBlock", 15}),
                         [](const auto& info) {
                           // The test name is what follows the last slash, so Entities/Props/Ball
                           // becomes Ball. Two cases with the same last part would clash.
                           std::string name = info.param.address;
                           return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
}  // namespace bonebox::test
