// The beam line: vertices per curve, curves per control-point count (never past the list's end),
// and what switching it off and on does to the line and its points.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/helpers/BezierLine.h"

namespace bonebox::test {
namespace {

// Each test builds a beam through evenly spaced points on the x axis. On such points a cubic curve
// moves evenly with its parameter, so the x of a vertex shows directly how far along the curve it
// was sampled.
class BezierLineTest : public ::testing::Test {
 protected:
  // A line through `count` points at x = 0, 1, 2, ...
  BezierLine* Line(int count) {
    engine::GameObject* root = engine.CreateGameObject("Beam");
    line = root->AddComponent<engine::LineRenderer>();
    // A test may build several lines in turn. The list and the line pointer then describe the
    // newest one, while earlier beams stay in the engine.
    objects.clear();
    std::vector<engine::Handle<engine::Transform>> points;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* point = engine.CreateGameObject("Point" + std::to_string(i));
      // The points are children of the beam, which matters to the test that hides them at their
      // parent's origin.
      point->transform().SetParent(&root->transform(), false);
      point->transform().SetLocalPosition(engine::Vector3(static_cast<float>(i), 0, 0));
      points.emplace_back(&point->transform());
      objects.push_back(point);
    }
    auto* beam = root->AddComponent<BezierLine>();
    beam->SetControlPoints(points);
    beam->SetLineRenderer(line);
    // The vertices are read after one step, which gives the beam its chance to draw.
    engine.Step(0.02f);
    return beam;
  }

  engine::Engine engine;
  engine::LineRenderer* line = nullptr;
  std::vector<engine::GameObject*> objects;
};

TEST_F(BezierLineTest, FourPointsOnALineGiveFiftyEvenVerticesEndingAtTheLastPoint) {
  BezierLine* beam = Line(4);
  EXPECT_EQ(beam->CurveCount(), 1);
  ASSERT_EQ(line->positionCount(), 50);
  // Sampling begins one fiftieth along, not at the start: 3 × 1/50 = 0.06 for the first vertex and
  // 3 × 50/50 = 3 for the last.
  EXPECT_NEAR(line->GetPosition(0).x, 0.06f, 1e-5f);
  EXPECT_NEAR(line->GetPosition(49).x, 3.0f, 1e-5f);
  for (int k = 1; k < 50; ++k) EXPECT_NEAR(line->GetPosition(k).x - line->GetPosition(k - 1).x, 0.06f, 1e-4f);
}

TEST_F(BezierLineTest, CurvesNeverReadPastTheLastControlPoint) {
  // The first curve takes four points and each further one three more, as neighbours share an end.
  // That is (points − 1) / 3 in whole numbers: 6 gives 1, 7 gives 2, 9 still gives 2.
  struct Case {
    int points;
    int curves;
  };
  // A multiple of three used to count one curve too many, reading a point beyond the list.
  const Case cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(BezierLine::CurveCountFor(c.points), c.curves);
    BezierLine* beam = Line(c.points);
    EXPECT_EQ(beam->CurveCount(), c.curves);
    EXPECT_EQ(line->positionCount(), c.curves * 50);
  }
}

TEST_F(BezierLineTest, SevenPointsGiveTwoCurvesSharingPointThree) {
  Line(7);
  ASSERT_EQ(line->positionCount(), 100);
  // Vertices 0 to 49 belong to the first curve and 50 to 99 to the second, so the last of each
  // half lies on points 3 and 6.
  EXPECT_NEAR(line->GetPosition(49).x, 3.0f, 1e-5f);
  EXPECT_NEAR(line->GetPosition(99).x, 6.0f, 1e-5f);
}

TEST_F(BezierLineTest, DeactivateHidesThePointsAtTheirParentsOriginAndActivateShowsThem) {
  BezierLine* beam = Line(4);
  beam->Deactivate();
  EXPECT_FALSE(beam->IsActive());
  EXPECT_FALSE(line->enabled());
  // No step has run since the call, so Deactivate itself redraws the line with all points at the
  // origin. A beam switched on later therefore doesn't flash its old shape.
  for (int k = 0; k < 50; ++k) EXPECT_NEAR(line->GetPosition(k).x, 0.0f, 1e-5f);
  for (engine::GameObject* point : objects) {
    EXPECT_FALSE(point->activeSelf());
    EXPECT_EQ(point->transform().localPosition(), engine::Vector3(0));
  }
  beam->Activate();
  EXPECT_TRUE(beam->IsActive());
  for (engine::GameObject* point : objects) EXPECT_TRUE(point->activeSelf());
}

}  // namespace
}  // namespace bonebox::test
