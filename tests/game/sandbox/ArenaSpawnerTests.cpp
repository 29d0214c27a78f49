// The wave arena over the shipped catalogue: one enemy a second up to the wave's cap, a new one
// within a second of each death, at most two bodies kept, the pause and countdown between waves,
// and arenas with nothing to send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/sandbox/arena/Spawner.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/combat/TemplateSupport.h"

namespace bonebox::sandboxtests {
namespace {

class ArenaSpawnerTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // A spawner with the given waves (JSON), spawning at one gate.
  ArenaSpawnerTest() { _container.Bind<EntitiesFactory>().FromInstance(&_factory); }

  Spawner* Arena(const std::string& waves) {
    _templates.push_back(test::TemplateFromText(R"({"name": "Arena", "components": [
      {"$type": "bonebox.Spawner", "_waves": )" + waves + R"(, "_positions": [{"$ref": 2}]}],
      "children": [{"name": "Gate", "$id": 2, "position": [0, 0, 6]}]})"));
    engine::InstantiateOptions options;
    options.container = &_container;
    engine::GameObject* arena = _templates.back() ? engine::Instantiate(*_templates.back(), options) : nullptr;
    return arena ? arena->GetComponent<Spawner>() : nullptr;
  }
  static std::string WaveOf(int enemies, int cap) {
    std::string list;
    for (int i = 0; i < enemies; ++i) list += std::string(i ? ", " : "") + "\"" + testing::kDummyRecord + "\"";
    return R"({"Enemies": [)" + list + R"(], "MaxOnArena": )" + std::to_string(cap) + "}";
  }
  int Alive(Spawner& spawner) {
    Wave* wave = spawner.CurentWave();
    return wave ? static_cast<int>(wave->AliveEnemies.size()) : 0;
  }
  void Kill(Spawner& spawner, size_t index = 0) {
    InteractableObject* enemy = spawner.CurentWave()->AliveEnemies.at(index).Get();
    ASSERT_NE(enemy, nullptr);
    enemy->GetInteractive<IHealth>()->EndHealth();
  }
  bool Logged(const std::string& text) const { return testing::IndexOfLogLine(_log, text) >= 0; }

  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(ArenaSpawnerTest, OneEnemyASecondUpToTheCapThenOneWithinASecondOfEachDeath) {
  Spawner* spawner = Arena("[" + WaveOf(6, 2) + "]");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  RunFor(0.9f);
  EXPECT_EQ(Alive(*spawner), 0);
  RunFor(0.3f);
  EXPECT_EQ(Alive(*spawner), 1);
  RunFor(1.0f);
  EXPECT_EQ(Alive(*spawner), 2);
  RunFor(2.0f);
  EXPECT_EQ(Alive(*spawner), 2) << "at the cap";
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 4u);
  Kill(*spawner);
  EXPECT_EQ(Alive(*spawner), 1);
  EXPECT_TRUE(RunUntil([&] { return Alive(*spawner) == 2; }, 1.1f));
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 3u);
  spawner->InitiateSpawning();  // a second start sends nothing more
  RunFor(0.5f);
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 3u);
  EXPECT_EQ(spawner->WaveNumber(), 1);
}

TEST_F(ArenaSpawnerTest, TheThirdDeathTakesAwayTheFirstBody) {
  Spawner* spawner = Arena("[" + WaveOf(4, 3) + "]");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 3; }, 4));
  InteractableObject* first = spawner->CurentWave()->AliveEnemies[0].Get();
  Kill(*spawner);
  Kill(*spawner);
  EXPECT_FALSE(first->gameObject().IsBeingDestroyed());
  Kill(*spawner);
  EXPECT_TRUE(first->gameObject().IsBeingDestroyed());
  ASSERT_EQ(spawner->DeadEnemies().size(), 2u);
  for (const auto& body : spawner->DeadEnemies()) EXPECT_FALSE(body.Get()->gameObject().IsBeingDestroyed());
}

TEST_F(ArenaSpawnerTest, AClearedWaveCountsDownThreeBeatsAndSendsTheNextAtFiveSeconds) {
  Spawner* spawner = Arena("[" + WaveOf(1, 1) + ", " + WaveOf(1, 1) + "]");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 1; }, 2));
  Kill(*spawner);
  EXPECT_TRUE(Logged("[ARENA WAVES] Wave 1 cleared"));
  EXPECT_EQ(spawner->WavesLeft(), 1u);
  RunFor(1.9f);
  EXPECT_FALSE(Logged("[ARENA WAVES] Countdown 3"));
  RunFor(0.2f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Countdown 3"));
  RunFor(2.0f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Countdown 1"));
  EXPECT_FALSE(Logged("[ARENA WAVES] Wave 2 starts"));
  RunFor(1.0f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Wave 2 starts: 1 enemies, at most 1 at once"));
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 1; }, 2));
  Kill(*spawner);
  EXPECT_TRUE(Logged("[ARENA WAVES] Every wave is cleared"));
  EXPECT_EQ(spawner->WavesLeft(), 0u);
}

TEST_F(ArenaSpawnerTest, DeathsAreHeardFromTheHealthSystemOncePerEnemy) {
  // The older kit's gunman and the catalogue's humanoid both carry the health system.
  constexpr const char* kGunner = "5d0c1a7e3b9f4c28a61e0d4b7f2c9a13";
  Spawner* spawner = Arena(std::string(R"([{"Enemies": [")") + kGunner + "\", \"" + testing::kDummyRecord +
                           R"("], "MaxOnArena": 3}])");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 2; }, 3));
  IHealth* first = spawner->CurentWave()->AliveEnemies[0].Get()->GetInteractive<IHealth>();
  first->EndHealth();
  first->EndHealth();
  EXPECT_EQ(spawner->DeadEnemies().size(), 1u) << "one death, however often its health ends";
  Kill(*spawner);
  EXPECT_EQ(spawner->DeadEnemies().size(), 2u);
  EXPECT_TRUE(Logged("[ARENA WAVES] Wave 1 cleared"));
}

TEST_F(ArenaSpawnerTest, ArenasWithNothingToSendNeitherFailNorHang) {
  struct Case {
    const char* waves;
    const char* expected;
  };
  for (const Case& c : {Case{"[]", "[ARENA WAVES] The arena has no waves: nothing is sent"},
                        Case{R"([{"Enemies": [], "MaxOnArena": 2}])", "[ARENA WAVES] Every wave is cleared"},
                        Case{R"([{"Enemies": ["no such record"], "MaxOnArena": 2}])", "[ARENA WAVES] Every wave is cleared"}}) {
    _log.Clear();
    Spawner* spawner = Arena(c.waves);
    ASSERT_NE(spawner, nullptr) << c.waves;
    spawner->InitiateSpawning();
    RunFor(2.5f);
    EXPECT_TRUE(Logged(c.expected)) << c.waves;
    EXPECT_EQ(spawner->WavesLeft(), 0u) << c.waves;
    _engine.Destroy(&spawner->gameObject());
    RunFor(0.1f);
  }
}

}  // namespace
}  // namespace bonebox::sandboxtests
