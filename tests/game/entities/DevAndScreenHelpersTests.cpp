// The visual-variety and screen helpers, the behaviour-graph tasks, and the developers' test-scene
// components.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/behaviour/Blackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/entities/dev/DeveloperComponents.h"
#include "game/entities/dev/GraphTasks.h"
#include "game/entities/dev/ScreenHelpers.h"
#include "game/entities/dev/VisualVariety.h"

namespace bonebox::test {
namespace {

// One screen size in pixels with the field of view expected for it in degrees.
struct FovCase {
  int width, height;
  float expected;
};

class FovForScreens : public ::testing::TestWithParam<FovCase> {};

// The angle itself is scaled by the ratio of the aspects, not its tangent. For 1024x768 that is 60
// * (16/9) / (4/3) = 80, while 1920x1080 has the reference shape and keeps its 60.
TEST_P(FovForScreens, SixtyOnSixteenByNineWidensOrNarrowsWithTheShape) {
  const FovCase c = GetParam();
  EXPECT_NEAR(FovForScreen(60, c.width, c.height), c.expected, 1e-3f) << c.width << "x" << c.height;
}

// The last two screens have no height, so no aspect can be worked out for them, and the given 60
// must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Screens, FovForScreens,
                         ::testing::Values(FovCase{1920, 1080, 60}, FovCase{1024, 768, 80}, FovCase{1024, 0, 60}, FovCase{0, 0, 60}));

// Gives each test its own engine. EndlessTrack builds on it too.
class Helpers : public ::testing::Test {
 protected:
  engine::Engine engine;
};

TEST_F(Helpers, RandomVariantsShowExactlyOneAfterEveryEnable) {
  auto variants = ReadTemplate(R"({"name": "Sign", "components": [
    {"$type": "bonebox.ActiveRandomObjectOnEnable", "_sceneObjects": [{"$ref": 10}, {"$ref": 11}, {"$ref": 12}]}],
    "children": [{"name": "A", "$id": 10, "active": false}, {"name": "B", "$id": 11, "active": false},
                 {"name": "C", "$id": 12, "active": false}]})");
  engine::GameObject* sign = engine::Instantiate(*variants);
  // Counts the children whose own active flag is set. The template starts them all inactive, so
  // anything counted was switched on by the component.
  auto shown = [&] {
    int count = 0;
    for (engine::Transform* child : sign->transform().children()) count += child->gameObject().activeSelf() ? 1 : 0;
    return count;
  };
  // No step has run yet, so the first choice is made while the object is being instantiated.
  EXPECT_EQ(shown(), 1);
  // Disabling must hide the current variant, or a different choice on the next enable would leave
  // two showing. Which one appears is random, so only the number is checked.
  for (int i = 0; i < 5; ++i) {
    sign->GetComponent<ActiveRandomObjectOnEnable>()->SetEnabled(false);
    EXPECT_EQ(shown(), 0);
    sign->GetComponent<ActiveRandomObjectOnEnable>()->SetEnabled(true);
    EXPECT_EQ(shown(), 1);
  }
}

TEST_F(Helpers, TheFrameCounterSettlesOnThirtyAtThirtyFramesASecond) {
  auto counter = ReadTemplate(R"({"name": "Fps", "components": [{"$type": "engine.Text", "$id": 2},
    {"$type": "bonebox.FPScount", "fpsText": {"$ref": 2}}]})");
  engine::GameObject* object = engine::Instantiate(*counter);
  // 200 frames of 1/30 s are about 6.7 seconds, which gives the displayed figure time to settle
  // before it is read.
  for (int frame = 0; frame < 200; ++frame) engine.Step(1.0f / 30);
  EXPECT_EQ(object->GetComponent<engine::Text>()->text(), "FPS:30");
}

#if !defined(BONEBOX_RELEASE)  // developer components exist only in developer builds
// Positions are measured from the centre of the map. With a world from -50 to 50 and a map 200
// wide, 50 is half the extent and lands at 100, and -50 at -100. An extent of zero cannot be
// divided by, so the centre is returned whatever the position.
TEST(Minimap, ARectangleWithNoExtentPutsTheIconAtTheCentre) {
  EXPECT_EQ(MinimapPoint({0, 0}, {0, 0}, {200, 200}, 5, 7), engine::Vector2(0));
  EXPECT_EQ(MinimapPoint({-50, -50}, {50, 50}, {200, 200}, 0, 0), engine::Vector2(0));
  EXPECT_EQ(MinimapPoint({-50, -50}, {50, 50}, {200, 200}, 50, -50), engine::Vector2(100, -100));
}

struct TrackCase {
  int tiles;
  int mostCopies;  // at most two copies of each tile are ever made
};

// Helpers is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class EndlessTrack : public Helpers, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(EndlessTrack, NeverTheSameTileTwiceInARowAndNothingWithoutTiles) {
  const TrackCase c = GetParam();
  auto tile = ReadTemplate(R"({"name": "Tile"})");
  const engine::Template* source = tile.get();
  // Every path resolves to the same template, so all laid tiles are named "Tile" and the count at
  // the end can find them by that name.
  auto resolver = [&](const std::string&, std::type_index, std::string&) -> engine::Asset* {
    return const_cast<engine::Template*>(source);
  };
  // For three tiles this gives "Tiles/T0", "Tiles/T1", "Tiles/T2", and for none an empty string,
  // which leaves an empty array in the template.
  std::string list;
  for (int i = 0; i < c.tiles; ++i) list += std::string(i ? ", " : "") + "\"Tiles/T" + std::to_string(i) + "\"";
  auto trackTemplate = ReadTemplate(R"({"name": "Track", "components": [{"$type": "bonebox.Move", "speed": 2500, "starTiles": 0,
    "Tiles": [)" + list + "]}]}",
                                    resolver);
  engine::GameObject* object = engine::Instantiate(*trackTemplate);
  auto* track = object->GetComponent<Move>();
  engine.Step(0.02f);  // starts; the track runs 50 m a frame, so every frame lays a tile
  // No tile has the index -2, so the first comparison cannot fail by chance.
  int last = -2;
  for (int frame = 0; frame < 12; ++frame) {
    engine.Step(0.02f);
    // With a single tile a repeat cannot be avoided, so the rule applies from two tiles up.
    if (c.tiles > 1) {
      EXPECT_NE(track->LastTile(), last);
    }
    last = track->LastTile();
  }
  int copies = 0;
  for (engine::Transform* t : engine.FindObjectsOfType<engine::Transform>(true)) copies += t->gameObject().name() == "Tile" ? 1 : 0;
  // Twelve frames each lay a tile, more than the limit of six for three tiles, so staying under it
  // requires copies to be used again.
  EXPECT_LE(copies, c.mostCopies);
  // Holds both ways: no copies without tiles, and at least one copy as soon as there is a tile.
  EXPECT_EQ(copies == 0, c.tiles == 0);
}

INSTANTIATE_TEST_SUITE_P(TileCounts, EndlessTrack,
                         ::testing::Values(TrackCase{0, 0}, TrackCase{1, 2}, TrackCase{3, 6}));
#endif

TEST(GraphTasks, PlayingParticlesRunsUntilTheGraphStopsItAndStoppingASoundEndsAtOnce) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateGameObject("Fountain");
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  auto* sound = object->AddComponent<engine::AudioSource>();
  auto* owner = object->AddComponent<engine::BehaviourGraphOwner>();
  engine::Blackboard blackboard;

  PlayParticles play;
  // Binding comes before Execute, as it ties the task to the owner whose object carries the
  // particle system and the audio source.
  ASSERT_TRUE(play.Bind(*owner, blackboard, "$.test"));
  play.Execute();
  EXPECT_TRUE(particles->isPlaying());
  // Repeated updates leave the task running, so a graph that waits for it to finish by itself
  // would wait on. Interrupt is what ends it, and it stops the particles too.
  for (int i = 0; i < 5; ++i) play.Update();
  EXPECT_TRUE(play.isRunning());
  play.Interrupt();
  EXPECT_FALSE(play.isRunning());
  EXPECT_FALSE(particles->isPlaying());

  StopAudioClip stop;
  ASSERT_TRUE(stop.Bind(*owner, blackboard, "$.test"));
  // No Update follows: the task has to finish within Execute, and it reports success even though
  // this source was never started.
  stop.Execute();
  EXPECT_FALSE(stop.isRunning());
  EXPECT_TRUE(stop.succeeded());
  EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
}  // namespace bonebox::test
