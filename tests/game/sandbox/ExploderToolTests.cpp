// The shipped sandbox's exploder: its explosive follows the aim one frame late, shows only while
// the tool is on, goes off where it stands as often as asked and stays where it was when the aim
// finds nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/ExploderTool.h"

namespace bonebox {
namespace {

class ExploderToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* floor = _engine.CreateGameObject("Floor");
    floor->transform().SetPosition(engine::Vector3(0, -0.05f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 0.1f, 40));
    std::string error;
    engine::Template* source = _store.Load<engine::Template>("SandboxController", &error);
    ASSERT_NE(source, nullptr) << error;
    engine::GameObject* controller = engine::Instantiate(*source);
    ASSERT_NE(controller, nullptr);
    _sandbox = controller->GetComponent<Sandbox>();
    ASSERT_NE(_sandbox, nullptr);
    _exploder = _sandbox->GetSandboxToolByType<ExploderTool>();
    ASSERT_NE(_exploder, nullptr);
    ASSERT_NE(_exploder->Exploder(), nullptr);
    // It lives as long as the sandbox: a location clear spares it.
    ASSERT_TRUE(_exploder->Exploder()->HasInteractive<IIndestructible>());
    _eye = _sandbox->Player() ? _sandbox->Player()->CameraRoot() : nullptr;
    ASSERT_NE(_eye, nullptr);
    Frames();
  }
  void Look(const engine::Vector3& from, const engine::Vector3& to) {
    _eye->SetPositionAndRotation(from, engine::math::LookRotation(to - from));
  }
  void Frames(int count = 2) {
    for (int i = 0; i < count; ++i) _engine.Step(1.0f / 60.0f);
  }
  engine::Vector3 ExplosivePosition() const { return _exploder->Exploder()->transform().position(); }

  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  Sandbox* _sandbox = nullptr;
  ExploderTool* _exploder = nullptr;
  engine::Transform* _eye = nullptr;
};

TEST_F(ExploderToolTest, TheExplosiveShowsOnlyWhileActiveAndFollowsTheAimAFrameLate) {
  EXPECT_FALSE(_exploder->Exploder()->gameObject().activeSelf());
  _exploder->Activate();
  EXPECT_TRUE(_exploder->Exploder()->gameObject().activeSelf());
  Look({4, 5, -3}, {4, 0, 2});
  _engine.Step(1.0f / 60.0f);  // aimed after this frame, moved in the next
  Frames(1);
  EXPECT_NEAR(ExplosivePosition().x, 4, 1e-3f);
  EXPECT_NEAR(ExplosivePosition().z, 2, 1e-3f);
  // The sky: the explosive stays where it last was rather than jumping to the world origin.
  Look({4, 5, -3}, {4, 10, 2});
  Frames();
  EXPECT_NEAR(ExplosivePosition().x, 4, 1e-3f);
  _exploder->Deactivate();
  EXPECT_FALSE(_exploder->Exploder()->gameObject().activeSelf());
}

TEST_F(ExploderToolTest, TwoPressesSetOffTwoExplosionsAtTheSamePointAndPushWhatIsNear) {
  engine::GameObject* crate = _engine.CreateGameObject("Crate");
  crate->transform().SetPosition(engine::Vector3(1, 0.5f, 0));
  crate->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1));
  auto* body = crate->AddComponent<engine::Rigidbody>();
  _exploder->Activate();
  Look({0, 6, -4}, {0, 0, 0});
  Frames(3);
  IExplodeable* explosive = _exploder->Exploder()->GetInteractive<IExplodeable>();
  ASSERT_NE(explosive, nullptr);
  std::vector<engine::Vector3> centres;
  explosive->Exploded.Subscribe([&](const ExplosionData& data) { centres.push_back(data.ExplosionPosition); });
  EXPECT_TRUE(_exploder->Explode());
  EXPECT_TRUE(_exploder->Explode());
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_EQ(centres[0], centres[1]);
  Frames(2);
  EXPECT_GT(body->velocity().x, 1.0f) << "pushed away from the blast";
  EXPECT_TRUE(_exploder->Exploder()->gameObject().activeSelf()) << "the explosive stays for the next press";
}

}  // namespace
}  // namespace bonebox
