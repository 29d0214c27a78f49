// Particles hit the world's colliders while the installer lives, and pass through once it is gone;
// the shipped application context carries it.
#include <fstream>

#include "engine/serialization/Json.h"

#include "EffectsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/effects/core/ParticleCollisionsInstaller.h"

namespace bonebox::test {
namespace {

// Sprays particles at a wall and reads from this journal who hit it, to show that collisions exist
// only while a ParticleCollisionsInstaller does. The fixture builds the wall and the hose, and
// Spray emits and steps, so the first test can repeat the same shot before, during and after the
// installer's life. The other two tests use no particles: one calls the installer's segment query
// directly, and the other counts the installer's entries in the project context file.
class HitJournal : public engine::Component, public engine::IParticleCollisionHandler {
 public:
  void OnParticleCollision(engine::GameObject& other) override { hitsBy.push_back(other.name()); }
  std::vector<std::string> hitsBy;
};

class ParticleCollisionsInstallerTest : public EffectsFixture {
 protected:
  ParticleCollisionsInstallerTest() {
    engine::GameObject* wall = engine.CreateGameObject("Wall");
    // Its face at z = 0.4 is where a particle at 10 m/s stands after two steps: a step that ends
    // on the face and one that starts on it must still hit.
    wall->transform().SetPosition({0, 0, 0.5f});
    // Half of the depth 0.2 in front of the centre at 0.5 gives the face at 0.4. Changing the
    // depth, the position or the start speed moves the face off the point where a step ends, and
    // that case is then no longer covered.
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.2f});
    journal = wall->AddComponent<HitJournal>();
    hose = engine.CreateGameObject("Hose")->AddComponent<engine::ParticleSystem>();
    hose->collisionEnabled = true;
    hose->startSpeed = 10;
    hose->shape = engine::ParticleShapeType::Box;
    // A box of no size makes the particles start at one point, so their distance to the wall is
    // known.
    hose->boxSize = engine::Vector3(0);
    hose->simulationSpace = engine::ParticleSimulationSpace::World;
    hose->Stop();
  }
  // Covering 0.4 m in two steps means 0.2 m a step, so five steps carry a free particle 1 m, well
  // past the wall's back at 0.6.
  void Spray() {
    hose->Emit(2);
    Step(5);
  }

  HitJournal* journal = nullptr;
  engine::ParticleSystem* hose = nullptr;
};

TEST_F(ParticleCollisionsInstallerTest, ParticlesHitCollidersOnlyWhileTheInstallerLives) {
  Spray();
  EXPECT_TRUE(journal->hitsBy.empty()) << "with no query installed particles pass through";

  engine::GameObject* context = engine.CreateGameObject("Context");
  context->AddComponent<ParticleCollisionsInstaller>();
  Spray();
  ASSERT_FALSE(journal->hitsBy.empty());
  EXPECT_EQ(journal->hitsBy.front(), "Hose");

  engine.Destroy(context);
  Step();
  // Cleared after the step, so hits recorded before the installer was gone can't be taken for new
  // ones.
  journal->hitsBy.clear();
  Spray();
  EXPECT_TRUE(journal->hitsBy.empty()) << "the query goes with the installer";
}

// The solid's near face is at 1.5, and the trigger sits before it at z = 1. The segment to 3
// passes the trigger and hits the solid. The segment to 1.2 stops short of the solid, so only the
// trigger is in reach and it misses. The mask ~1 drops bit 0 and with it the solid.
TEST(ParticleCollisionsInstallerSegment, HitsSolidCollidersOnTheMaskAndNeverTriggers) {
  engine::Engine engine;
  engine::GameObject* solid = engine.CreateGameObject("Solid");
  solid->transform().SetPosition({0, 0, 2});
  auto* box = solid->AddComponent<engine::BoxCollider>();
  engine::GameObject* sensor = engine.CreateGameObject("Sensor");
  sensor->transform().SetPosition({0, 0, 1});
  sensor->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  struct Case {
    engine::Vector3 to;
    int mask;
    bool hits;
  };
  for (const Case& c : {Case{{0, 0, 3}, -1, true}, Case{{0, 0, 1.2f}, -1, false}, Case{{0, 0, 3}, ~1, false}}) {
    engine::ParticleCollisionHit hit;
    EXPECT_EQ(ParticleCollisionsInstaller::RaycastSegment({0, 0, 0}, c.to, c.mask, hit), c.hits)
        << "to z " << c.to.z << " mask " << c.mask;
    if (!c.hits) continue;
    EXPECT_EQ(hit.object, solid);
    EXPECT_EQ(hit.colliderId, static_cast<int>(box->GetInstanceID()));
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
    // The normal points back towards the start of the segment.
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  }
}

// Exactly one entry is wanted, so both a missing and a doubled installer fail. A component without
// a type reads as an empty string and adds nothing.
TEST(ParticleCollisionsInstallerContent, TheApplicationContextInstallsParticleCollisions) {
  std::ifstream file(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content/ProjectContext.json");
  const auto context = engine::Json::parse(file);
  int installers = 0;
  for (const auto& component : context["components"])
    installers += component.value("$type", "") == "bonebox.ParticleCollisionsInstaller" ? 1 : 0;
  EXPECT_EQ(installers, 1);
}

}  // namespace
}  // namespace bonebox::test
