// Welds and ropes between bodies: made by the welder, removed with their entities or joints, and
// refused when their points cannot hold.
#include <limits>

#include "engine/core/Engine.h"
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"
#include "game/sandbox/connections/ConnectionChecks.h"
#include "game/sandbox/connections/PhysicalConnection.h"
#include "tests/game/sandbox/SandboxFixture.h"

namespace bonebox::sandboxtests {
namespace {

// Adds three helpers to the sandbox location. Some tests aim and weld as a player would, through
// WeldAt, while others build the two points with PointOf and hand them to the connector directly.
class PhysicalConnectionTest : public SandboxFixture {
 protected:
  // A connection stops counting as soon as it or its game object is flagged for destruction. A
  // test can therefore expect an empty list straight after a delete, before another frame has run.
  std::vector<PhysicalConnection*> Connections() const {
    std::vector<PhysicalConnection*> live;
    for (PhysicalConnection* c : _engine.FindObjectsOfType<PhysicalConnection>())
      if (!c->IsBeingDestroyed() && !c->gameObject().IsBeingDestroyed()) live.push_back(c);
    return live;
  }
  // Aims the welder at the top of the box at `x` and takes a point.
  void WeldAt(float x) {
    // The camera stands at height 5 and looks straight down. Over a box centred at height 0.5 the
    // ray meets the top face at height 1, so that is the point the welder takes.
    Look({x, 5, 40}, {x, 0, 40});
    Frames(1);
    _welder->Weld();
  }
  // The local connection point keeps its default value. A null entity gives a point with neither
  // entity nor body, which the refusal test relies on.
  ConnectPoint PointOf(InteractableObject* entity) const {
    ConnectPoint point;
    point.InteractableObject = entity;
    point.Rigidbody = entity ? entity->Rigidbody() : nullptr;
    return point;
  }
};

TEST_F(PhysicalConnectionTest, WeldingTwoPropsJoinsTheAimedPointsWithTheDistanceAsLimit) {
  Place("Left", {0, 0.5f, 40});
  Place("Right", {3, 0.5f, 40});
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_welder);
  WeldAt(0);
  EXPECT_TRUE(_welder->HasPendingPoint());
  WeldAt(3);
  EXPECT_FALSE(_welder->HasPendingPoint());
  Frames(1);

  ASSERT_EQ(Connections().size(), 1u);
  PhysicalConnection* connection = Connections()[0];
  ASSERT_NE(connection->Joint(), nullptr);
  // Both points lie on top faces at height 1 and depth 40, at x 0 and x 3, so the distance that
  // becomes the limit is 3.
  EXPECT_NEAR(connection->Joint()->linearLimit().limit, 3.0f, 1e-4f);
  // The anchor is local to the box: the aimed point (0, 1, 40) less the box centre (0, 0.5, 40)
  // leaves (0, 0.5, 0).
  EXPECT_EQ(connection->Joint()->anchor(), engine::Vector3(0, 0.5f, 0));
  EXPECT_EQ(connection->Parameters()->ID(), "weld");
  const auto& line = connection->GetComponent<engine::LineRenderer>()->positions();
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(glm::distance(line[0], engine::Vector3(0, 1, 40)), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(line[1], engine::Vector3(3, 1, 40)), 0, 1e-4f);
  EXPECT_NE(connection->GetComponent<engine::LineRenderer>()->material, nullptr);
}

TEST_F(PhysicalConnectionTest, TheWelderAimsAtAConnectionAndDeletesIt) {
  InteractableObject* left = Place("Left", {0, 0.5f, 40});
  InteractableObject* right = Place("Right", {3, 0.5f, 40});
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_welder);
  WeldAt(0);
  WeldAt(3);
  Frames(2);
  ASSERT_EQ(Connections().size(), 1u);
  std::vector<bool> aimed;
  _welder->HasDeleteConnectionChanged.Subscribe([&aimed](bool on) { aimed.push_back(on); });
  // The boxes cover x from -0.5 to 0.5 and from 2.5 to 3.5. A ray at 1.5 passes between them, so
  // it can meet the connection's trigger before it reaches the floor.
  Look({1.5f, 5, 40}, {1.5f, 0, 40});  // at the middle of the line, above both boxes' tops
  Frames(1);
  ASSERT_NE(_welder->LastCatchedPhysicalConnection(), nullptr);
  EXPECT_EQ(aimed.back(), true);
  _welder->DeleteConnection();
  EXPECT_TRUE(Connections().empty());
  // The connection already counts as gone, but its joint is looked for only after two more frames.
  // Those frames also let the welder report that it no longer aims at a connection.
  Frames(2);
  EXPECT_TRUE(_engine.FindObjectsOfType<engine::ConfigurableJoint>().empty());
  EXPECT_FALSE(left->IsBeingDestroyed() || right->IsBeingDestroyed());
  EXPECT_EQ(aimed.back(), false);
}

TEST_F(PhysicalConnectionTest, DestroyingEitherEntityRemovesTheConnectionOnce) {
  InteractableObject* left = Place("Left", {0, 0.5f, 40});
  InteractableObject* right = Place("Right", {3, 0.5f, 40});
  // Connecting directly needs no sandbox mode, active tool or aim, so this test depends on the
  // entities and the connection alone.
  InteractableObjectPhysicalConnector::Connect(PointOf(left), PointOf(right), *_catalogue.GetAllPhysicalConnectionParameters()[1]);
  Frames(1);
  ASSERT_EQ(Connections().size(), 1u);
  left->Destroy();
  EXPECT_TRUE(Connections().empty());
  // The connection went with the left box, so destroying the right one must cope with a partner
  // whose connection has already been removed.
  right->Destroy();
  Frames(2);
  EXPECT_TRUE(_engine.FindObjectsOfType<engine::ConfigurableJoint>().empty());
}

TEST_F(PhysicalConnectionTest, AConnectionDestroyedFromOutsideTakesItsJoint) {
  InteractableObject* left = Place("Left", {0, 0.5f, 40});
  InteractableObject* right = Place("Right", {3, 0.5f, 40});
  InteractableObjectPhysicalConnector::Connect(PointOf(left), PointOf(right), *_catalogue.GetAllPhysicalConnectionParameters()[1]);
  Frames(1);
  ASSERT_EQ(Connections().size(), 1u);
  // This goes round both the welder and the entities. The connection has to clean up its joint
  // from its own destruction, and the two boxes must survive it.
  _engine.Destroy(&Connections()[0]->gameObject());  // as the location clear does
  Frames(2);
  EXPECT_TRUE(_engine.FindObjectsOfType<engine::ConfigurableJoint>().empty());
  EXPECT_FALSE(left->IsBeingDestroyed() || right->IsBeingDestroyed());
}

// Regression: a joint broken by its load went unnoticed, so its line stayed and a save recorded
// the connection as whole.
TEST_F(PhysicalConnectionTest, ABrokenJointTakesItsConnectionWithIt) {
  Place("Left", {0, 0.5f, 40});
  Place("Right", {3, 0.5f, 40});
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_welder);
  _welder->SetMode(WeldMode::Rope);  // the fixture's rope breaks at once
  WeldAt(0);
  WeldAt(3);
  Frames(1);
  ASSERT_EQ(Connections().size(), 1u);
  // The connection is still found after the first frame. These four give the joint time to break
  // and the connection time to notice and remove itself.
  Frames(4);
  EXPECT_TRUE(Connections().empty());
}

// Regression: a pending first point whose entity had been destroyed was connected all the same.
TEST_F(PhysicalConnectionTest, APendingPointWhoseEntityWasDestroyedConnectsNothing) {
  InteractableObject* left = Place("Left", {0, 0.5f, 40});
  Place("Right", {3, 0.5f, 40});
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_welder);
  WeldAt(0);
  left->Destroy();
  Frames(1);
  // The welder must drop the dead first point and must not keep the new one as a fresh first point
  // either, which is why nothing is pending afterwards.
  WeldAt(3);
  Frames(1);
  EXPECT_TRUE(Connections().empty());
  EXPECT_FALSE(_welder->HasPendingPoint());
}

TEST_F(PhysicalConnectionTest, TheWelderSaysWhyItTookNoPoint) {
  _sandbox->ActivateSandboxMode();
  _sandbox->ActivateSandboxTool(_welder);
  // Straight up from above the floor there is no collider to hit. This has to log a different line
  // from the next case, where a collider is hit but has no body.
  Look({0, 5, 60}, {0, 10, 60});
  _welder->Weld();
  EXPECT_GE(testing::IndexOfLine(_log, "Nothing to catch! Null RB"), 0);
  Look({0, 5, 60}, {0, 0, 60});  // the floor has no body
  _welder->Weld();
  EXPECT_GE(testing::IndexOfLine(_log, "Nothing to catch! Collider has null RB"), 0);
  EXPECT_FALSE(_welder->HasPendingPoint());

  Place("Alone", {0, 0.5f, 60});
  WeldAt(0);
  Look({0, 5, 60}, {0, 0, 60});
  _welder->Weld();  // the same body again: both points forgotten, nothing made
  _welder->Weld();
  EXPECT_TRUE(Connections().empty());
}

// One row for each kind of bad input. The text names the row's entities and its failure messages,
// the flags spoil the entities, and pointX goes into the second point's local position.
struct BadPoints {
  const char* what;
  bool firstMissing;
  bool sameBody;
  float pointX;
};

// Points from a save file are outside input: every one that cannot hold is refused.
TEST_F(PhysicalConnectionTest, InitRefusesPointsThatCannotHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const BadPoints& c : {BadPoints{"missing entity", true, false, 0}, BadPoints{"same body", false, true, 0},
                             BadPoints{"not a number", false, false, nan},
                             BadPoints{"infinite", false, false, std::numeric_limits<float>::infinity()}}) {
    // The row's text is part of the name, so each row gets templates of its own. Boxes from
    // earlier rows stay where they are, which does not matter because nothing here aims at them.
    InteractableObject* left = Place(std::string("Left") + c.what, {0, 0.5f, 80});
    InteractableObject* right = Place(std::string("Right") + c.what, {3, 0.5f, 80});
    ConnectPoint first = PointOf(c.firstMissing ? nullptr : left);
    ConnectPoint second = PointOf(c.sameBody ? left : right);
    second.LocalConnectionPoint.x = c.pointX;
    // The check must give a reason, and the connector below must act on it by leaving neither a
    // connection nor a stray joint behind.
    EXPECT_FALSE(WhyConnectionRefused(first, second).empty()) << c.what;
    InteractableObjectPhysicalConnector::Connect(first, second, *_catalogue.GetAllPhysicalConnectionParameters()[1]);
    Frames(1);
    EXPECT_TRUE(Connections().empty()) << c.what;
    EXPECT_TRUE(_engine.FindObjectsOfType<engine::ConfigurableJoint>().empty()) << c.what;
  }
  // The limit is capped, not refused: 1e9 comes back as kMaxConnectionLength, while 2.5 is below
  // the cap and passes unchanged.
  EXPECT_EQ(ConnectionLimit(1e9f), kMaxConnectionLength);
  EXPECT_EQ(ConnectionLimit(2.5f), 2.5f);
}

}  // namespace
}  // namespace bonebox::sandboxtests
