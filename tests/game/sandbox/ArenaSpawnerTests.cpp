// The wave arena over the shipped catalogue: one enemy a second up to the wave's cap, a new one
// within a second of each death, at most two bodies kept, the pause and countdown between waves,
// and arenas with nothing to send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/ui/Graphic.h"
#include "game/sandbox/arena/SandboxSpawner.h"
#include "game/sandbox/arena/Spawner.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/game/combat/TemplateSupport.h"

namespace bonebox::sandboxtests {
namespace {

// These tests build spawners from JSON templates, step the engine through simulated time and check
// live lists, labels and log lines. The constructor binds the entities factory into the container,
// and each template is instantiated with that container in its options so that its components can
// be given the factory. The wave tests make an arena with Arena(), start it, wait for enemies to
// appear and end their health with Kill(). A derived fixture reuses the same container, template
// list and log lookup for the dummy counters.
class ArenaSpawnerTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  // A spawner with the given waves (JSON), spawning at one gate.
  ArenaSpawnerTest() { _container.Bind<EntitiesFactory>().FromInstance(&_factory); }

  // The waves text is spliced in as it stands, so it has to be a whole JSON array. The "$ref": 2
  // in "_positions" points at the "Gate" child through its "$id". The result is null when there is
  // no template, object or Spawner, so each caller asserts on it first.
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
    // The comma goes before every entry but the first, so WaveOf(2, 1) gives two quoted records
    // and "MaxOnArena": 1, and zero enemies would give an empty list.
    for (int i = 0; i < enemies; ++i) list += std::string(i ? ", " : "") + "\"" + testing::kDummyRecord + "\"";
    return R"({"Enemies": [)" + list + R"(], "MaxOnArena": )" + std::to_string(cap) + "}";
  }
  int Alive(Spawner& spawner) {
    // With no current wave the count is zero, so this can be polled at any moment of a run.
    Wave* wave = spawner.CurentWave();
    return wave ? static_cast<int>(wave->AliveEnemies.size()) : 0;
  }
  // Needs a current wave and a live enemy at the index, since the wave is not checked and at()
  // throws out of range. A dead enemy leaves the live list at once, so repeated calls with index 0
  // kill one enemy after another. The ASSERT ends only this helper, not the test that called it.
  void Kill(Spawner& spawner, size_t index = 0) {
    InteractableObject* enemy = spawner.CurentWave()->AliveEnemies.at(index).Get();
    ASSERT_NE(enemy, nullptr);
    enemy->GetInteractive<IHealth>()->EndHealth();
  }
  bool Logged(const std::string& text) const { return testing::IndexOfLogLine(_log, text) >= 0; }

  // Owns the parsed templates for the length of a test; the builders push one and then use back().
  std::vector<std::unique_ptr<engine::Template>> _templates;
};

TEST_F(ArenaSpawnerTest, OneEnemyASecondUpToTheCapThenOneWithinASecondOfEachDeath) {
  Spawner* spawner = Arena("[" + WaveOf(6, 2) + "]");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  // The checks fall at 0.9, 1.2, 2.2 and 4.2 seconds after the start: nothing before the first
  // second is up, then one enemy, then two, and still two long after a third would have been due.
  RunFor(0.9f);
  EXPECT_EQ(Alive(*spawner), 0);
  RunFor(0.3f);
  EXPECT_EQ(Alive(*spawner), 1);
  RunFor(1.0f);
  EXPECT_EQ(Alive(*spawner), 2);
  RunFor(2.0f);
  EXPECT_EQ(Alive(*spawner), 2) << "at the cap";
  // Six enemies less the two sent leaves four in the queue; the replacement below brings it to
  // three.
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 4u);
  Kill(*spawner);
  EXPECT_EQ(Alive(*spawner), 1);
  // The limit is the one-second beat plus a little slack, so it holds wherever in the beat the
  // death fell.
  EXPECT_TRUE(RunUntil([&] { return Alive(*spawner) == 2; }, 1.1f));
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 3u);
  spawner->InitiateSpawning();  // a second start sends nothing more
  RunFor(0.5f);
  EXPECT_EQ(spawner->CurentWave()->QueuePoolEnemies.size(), 3u);
  EXPECT_EQ(spawner->WaveNumber(), 1);
}

TEST_F(ArenaSpawnerTest, TheThirdDeathTakesAwayTheFirstBody) {
  // Four enemies under a cap of three leave one in the queue, so the wave is not over when all
  // three live ones have been killed.
  Spawner* spawner = Arena("[" + WaveOf(4, 3) + "]");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 3; }, 4));
  // Taken before the first kill, because the death removes this enemy from the live list. No frame
  // runs between here and the last check, so the pointer can still be asked whether its object is
  // being destroyed.
  InteractableObject* first = spawner->CurentWave()->AliveEnemies[0].Get();
  Kill(*spawner);
  Kill(*spawner);
  EXPECT_FALSE(first->gameObject().IsBeingDestroyed());
  Kill(*spawner);
  EXPECT_TRUE(first->gameObject().IsBeingDestroyed());
  // The first two deaths fill the limit of two bodies; the third pushes out the oldest and leaves
  // the second and third.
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
  // Counted from the kill, the checks fall at 1.9, 2.1, 4.1 and 5.1 seconds. That places "3" at
  // about two seconds, "1" at about four and the next wave at about five.
  RunFor(1.9f);
  EXPECT_FALSE(Logged("[ARENA WAVES] Countdown 3"));
  RunFor(0.2f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Countdown 3"));
  RunFor(2.0f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Countdown 1"));
  EXPECT_FALSE(Logged("[ARENA WAVES] Wave 2 starts"));
  RunFor(1.0f);
  EXPECT_TRUE(Logged("[ARENA WAVES] Wave 2 starts: 1 enemies, at most 1 at once"));
  // The second wave also waits about a second before its first enemy, so starting the wave and
  // having someone to kill are two separate moments.
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 1; }, 2));
  Kill(*spawner);
  EXPECT_TRUE(Logged("[ARENA WAVES] Every wave is cleared"));
  EXPECT_EQ(spawner->WavesLeft(), 0u);
}

TEST_F(ArenaSpawnerTest, DeathsAreHeardFromTheHealthSystemOncePerEnemy) {
  // The older kit's gunman and the catalogue's humanoid both carry the health system.
  constexpr const char* kGunner = "5d0c1a7e3b9f4c28a61e0d4b7f2c9a13";
  // The cap of three is above the two enemies listed, so both can be alive together.
  Spawner* spawner = Arena(std::string(R"([{"Enemies": [")") + kGunner + "\", \"" + testing::kDummyRecord +
                           R"("], "MaxOnArena": 3}])");
  ASSERT_NE(spawner, nullptr);
  spawner->InitiateSpawning();
  ASSERT_TRUE(RunUntil([&] { return Alive(*spawner) == 2; }, 3));
  // The health is kept in a pointer because the first EndHealth() takes its owner out of the live
  // list; the second call then reaches an enemy already counted as dead. Counting it again would
  // make the list of bodies two instead of one.
  IHealth* first = spawner->CurentWave()->AliveEnemies[0].Get()->GetInteractive<IHealth>();
  first->EndHealth();
  first->EndHealth();
  EXPECT_EQ(spawner->DeadEnemies().size(), 1u) << "one death, however often its health ends";
  // Index 0 is now the other enemy, and with the queue empty its death clears the wave.
  Kill(*spawner);
  EXPECT_EQ(spawner->DeadEnemies().size(), 2u);
  EXPECT_TRUE(Logged("[ARENA WAVES] Wave 1 cleared"));
}

TEST_F(ArenaSpawnerTest, ArenasWithNothingToSendNeitherFailNorHang) {
  struct Case {
    const char* waves;
    const char* expected;
  };
  // The cases are no waves at all, a wave with no enemies, and a wave whose only record is not in
  // the catalogue. The last two must end as cleared waves, because no death will ever come to
  // finish them.
  for (const Case& c : {Case{"[]", "[ARENA WAVES] The arena has no waves: nothing is sent"},
                        Case{R"([{"Enemies": [], "MaxOnArena": 2}])", "[ARENA WAVES] Every wave is cleared"},
                        Case{R"([{"Enemies": ["no such record"], "MaxOnArena": 2}])", "[ARENA WAVES] Every wave is cleared"}}) {
    // Two of the cases expect the same line, so without this the third could pass on what the
    // second one logged.
    _log.Clear();
    Spawner* spawner = Arena(c.waves);
    ASSERT_NE(spawner, nullptr) << c.waves;
    spawner->InitiateSpawning();
    // Longer than the one-second beat, so the unknown record has had its turn to be sent.
    RunFor(2.5f);
    EXPECT_TRUE(Logged(c.expected)) << c.waves;
    EXPECT_EQ(spawner->WavesLeft(), 0u) << c.waves;
    // The arena is destroyed and a few frames are run so that it is gone before the next case
    // builds its own.
    _engine.Destroy(&spawner->gameObject());
    RunFor(0.1f);
  }
}

TEST_F(ArenaSpawnerTest, TheEnemiesPlacedInTheSceneAreSwitchedOffThreeSecondsAfterTheStart) {
  // Built here rather than with Arena() because the pool refers to two child objects.
  // InitiateSpawning() is not called: the three seconds run from the object's own start.
  _templates.push_back(test::TemplateFromText(R"({"name": "Arena", "components": [
    {"$type": "bonebox.Spawner", "_enemiesForPool": [{"$ref": 2}, {"$ref": 3}], "_waves": []}],
    "children": [{"name": "Pool 1", "$id": 2}, {"name": "Pool 2", "$id": 3}]})"));
  ASSERT_NE(_templates.back(), nullptr);
  engine::InstantiateOptions options;
  options.container = &_container;
  engine::GameObject* arena = engine::Instantiate(*_templates.back(), options);
  // The two checks, at 2.9 and 3.1 seconds, bracket the switch-off.
  RunFor(2.9f);
  for (const char* name : {"Pool 1", "Pool 2"}) EXPECT_TRUE(arena->transform().Find(name)->gameObject().activeSelf()) << name;
  RunFor(0.2f);
  for (const char* name : {"Pool 1", "Pool 2"}) EXPECT_FALSE(arena->transform().Find(name)->gameObject().activeSelf()) << name;
}

class ArenaDummiesTest : public ArenaSpawnerTest {
 protected:
  // The zombie: its behaviour walks it to the player.
  static constexpr const char* kWalkerRecord = "c82e49e012df3f348820488655b59964";

  // The record goes between quotes, so it is a bare identifier, and an unknown one still gives a
  // working spawner. The two references tie the counters to the text components on the "Standing"
  // and "Walking" children, which Label() reads back by child name.
  SandboxSpawner* Dummies(const std::string& record) {
    _templates.push_back(test::TemplateFromText(R"({"name": "Dummies", "components": [
      {"$type": "bonebox.SandboxSpawner", "_standingDummiesText": {"$ref": 2}, "_walkingDummiesText": {"$ref": 3},
       "_dummy": ")" + record + R"("}],
      "children": [{"name": "Standing", "components": [{"$type": "engine.Text", "$id": 2}]},
                   {"name": "Walking", "components": [{"$type": "engine.Text", "$id": 3}]}]})"));
    engine::InstantiateOptions options;
    options.container = &_container;
    engine::GameObject* object = _templates.back() ? engine::Instantiate(*_templates.back(), options) : nullptr;
    return object ? object->GetComponent<SandboxSpawner>() : nullptr;
  }
  static std::string Label(SandboxSpawner& spawner, const char* name) {
    return spawner.transform().Find(name)->gameObject().GetComponent<engine::Text>()->text();
  }
  // False both for a dummy without a graph owner and for one whose owner is switched off. The
  // walking dummy of the same record must give true, which shows that the standing one has
  // something to switch off.
  static bool BehaviourOn(InteractableObject& dummy) {
    auto* owner = dummy.gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true);
    return owner && owner->enabled();
  }
};

TEST_F(ArenaDummiesTest, TheCountersFollowEachAddAndRemoveAndStandingDummiesDoNotWalk) {
  SandboxSpawner* spawner = Dummies(kWalkerRecord);
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnStandingDummy();
  spawner->SpawnWalkingDummy();
  spawner->SpawnWalkingDummy();
  // Dummies do not have to be there when the spawn call returns, so the test waits for both lists
  // before it reads them.
  ASSERT_TRUE(RunUntil([&] { return spawner->WalkingDummies().size() == 2 && spawner->StandingDummies().size() == 1; }, 2));
  EXPECT_EQ(Label(*spawner, "Standing"), "1");
  EXPECT_EQ(Label(*spawner, "Walking"), "2");
  InteractableObject* standing = spawner->StandingDummies()[0].Get();
  EXPECT_FALSE(BehaviourOn(*standing)) << "it stands where it lands";
  EXPECT_TRUE(BehaviourOn(*spawner->WalkingDummies()[1].Get()));
  EXPECT_NEAR(standing->transform().position().x, 0.0f, 0.5f);

  // Taken first, since removal drops it from the list; in a list of two, index 1 is the one added
  // last.
  InteractableObject* newest = spawner->WalkingDummies()[1].Get();
  spawner->DestroyWalkingDummy();
  EXPECT_TRUE(newest->gameObject().IsBeingDestroyed()) << "the newest goes";
  EXPECT_EQ(Label(*spawner, "Walking"), "1");
  spawner->DestroyStandingDummy();
  spawner->DestroyStandingDummy();  // from none: nothing changes
  EXPECT_EQ(Label(*spawner, "Standing"), "0");
  EXPECT_EQ(spawner->WalkingDummies().size(), 1u);
}

TEST_F(ArenaDummiesTest, ADummyRemovedByOtherMeansIsNoLongerCounted) {
  SandboxSpawner* spawner = Dummies(testing::kDummyRecord);
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnStandingDummy();
  spawner->SpawnStandingDummy();
  ASSERT_TRUE(RunUntil([&] { return spawner->StandingDummies().size() == 2; }, 2));
  InteractableObject* oldest = spawner->StandingDummies()[0].Get();
  // This goes round the spawner, which must notice the loss by itself within the next frames. The
  // later DestroyStandingDummy() then removes the one that is left, and the label reaches "0".
  oldest->Destroy();  // the sandbox's destroyer
  RunFor(0.1f);
  EXPECT_EQ(spawner->StandingDummies().size(), 1u);
  spawner->DestroyStandingDummy();
  EXPECT_EQ(Label(*spawner, "Standing"), "0");
}

TEST_F(ArenaDummiesTest, AnUnknownDummyRecordIsLoggedAndCountsNothing) {
  SandboxSpawner* spawner = Dummies("no such record");
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnWalkingDummy();
  RunFor(0.5f);
  EXPECT_TRUE(spawner->WalkingDummies().empty());
  EXPECT_TRUE(Logged("[ARENA DUMMIES] The dummy \"no such record\" could not be made"));
}

}  // namespace
}  // namespace bonebox::sandboxtests
