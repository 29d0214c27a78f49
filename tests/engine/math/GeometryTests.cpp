/*
 * Checks the box, ray and plane types used for spatial queries. Boxes are held as a centre and
 * half-sizes, and their faces count as part of them. Rays keep a unit direction, which makes the
 * parameter of GetPoint and the result of Raycast true distances. A plane holds a unit normal n
 * and a distance d, with dot(n, p) + d = 0 for points p on it.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

// Each test gets its own box, so Encapsulate and Expand can change it freely.
class BoundsFixture : public ::testing::Test {
 protected:
  // The second argument is the half-size, so the full size is 2 on each axis.
  Bounds box{Vector3(1, 2, 3), Vector3(1, 1, 1)};  // from (0, 1, 2) to (2, 3, 4)
};

TEST_F(BoundsFixture, CornersAndSize) {
  EXPECT_EQ(box.min(), Vector3(0, 1, 2));
  EXPECT_EQ(box.max(), Vector3(2, 3, 4));
  EXPECT_EQ(box.size(), Vector3(2));
  EXPECT_EQ(Bounds::FromMinMax(Vector3(0, 1, 2), Vector3(2, 3, 4)), box);
}

TEST_F(BoundsFixture, EncapsulateGrowsOnlyAsNeeded) {
  box.Encapsulate(Vector3(1, 2, 3));  // already inside
  EXPECT_EQ(box.max(), Vector3(2, 3, 4));
  // Just the sides that fall short move: min x from 0 to -1 and max y from 3 to 5. z = 3 is
  // already covered.
  box.Encapsulate(Vector3(-1, 5, 3));
  EXPECT_EQ(box.min(), Vector3(-1, 1, 2));
  EXPECT_EQ(box.max(), Vector3(2, 5, 4));
  // This box spans (9, -1, -1) to (11, 1, 1). The union takes the smaller min and the larger max
  // on each axis.
  box.Encapsulate(Bounds{Vector3(10, 0, 0), Vector3(1)});
  EXPECT_EQ(box.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(box.max(), Vector3(11, 5, 4));
}

TEST_F(BoundsFixture, ContainsAndIntersectsCountTheFaces) {
  EXPECT_TRUE(box.Contains(Vector3(2, 3, 4)));
  EXPECT_FALSE(box.Contains(Vector3(2.001f, 3, 4)));
  // The other box starts at x = 2, exactly where this one ends. At 3.5 below it starts at 2.5,
  // which leaves a gap.
  EXPECT_TRUE(box.Intersects(Bounds{Vector3(3, 2, 3), Vector3(1)}));  // touching faces
  EXPECT_FALSE(box.Intersects(Bounds{Vector3(3.5f, 2, 3), Vector3(1)}));
  EXPECT_TRUE(box.Intersects(Bounds{Vector3(1, 2, 3), Vector3(0.1f)}));  // inside
}

TEST_F(BoundsFixture, ClosestPointClampsOntoTheBox) {
  EXPECT_EQ(box.ClosestPoint(Vector3(1, 2, 3)), Vector3(1, 2, 3));
  // Each axis clamps on its own: 10 to 2, -10 to 1, and 3 stays.
  EXPECT_EQ(box.ClosestPoint(Vector3(10, -10, 3)), Vector3(2, 1, 3));
}

TEST_F(BoundsFixture, ExpandGrowsTheSize) {
  // The amount is added to the full size, 2 + 2 = 4, so each face moves by half of it and the
  // centre stays.
  box.Expand(2);
  EXPECT_EQ(box.size(), Vector3(4));
  EXPECT_EQ(box.center, Vector3(1, 2, 3));
  box.Expand(Vector3(0, 2, 0));
  EXPECT_EQ(box.size(), Vector3(4, 6, 4));
}

TEST(RayTest, DirectionIsKeptUnitLength) {
  Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 5));
  EXPECT_EQ(ray.direction(), Vector3(0, 0, 1));
  EXPECT_EQ(ray.GetPoint(2), Vector3(1, 0, 2));
  ray.SetDirection(Vector3(0, -3, 0));
  EXPECT_EQ(ray.direction(), Vector3(0, -1, 0));
  EXPECT_EQ(Ray().direction(), Vector3(0, 0, 1));
}

TEST(PlaneTest, DistancesAndSides) {
  // The arguments are a normal, which is normalised, and a point on the plane.
  const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, facing up
  EXPECT_EQ(ground.normal, Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 4, 5)), 3);
  EXPECT_TRUE(ground.GetSide(Vector3(0, 2, 0)));
  EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
  EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(3, 7, -2)), Vector3(3, 1, -2));
  // The order of the points decides the facing: (b - a) x (c - a) = (0, 0, 1) x (1, 0, 0) = (0, 1,
  // 0).
  const Plane fromPoints = Plane::FromPoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
  EXPECT_EQ(fromPoints.normal, Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(fromPoints.distance, -1);
}

// Raycast writes enter even when it returns false: a negative distance if the plane is behind, 0
// if the ray is parallel. Callers must go by the return value.
TEST(PlaneTest, RaycastReportsHitsAheadOnly) {
  const Plane ground(Vector3(0, 1, 0), Vector3(0));
  float enter = -1;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(0, -1, 0)), enter));
  EXPECT_FLOAT_EQ(enter, 10);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(0, 1, 0)), enter));
  EXPECT_FLOAT_EQ(enter, -10);  // the plane is behind
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(1, 0, 0)), enter));
  EXPECT_EQ(enter, 0);  // parallel
}

}  // namespace
}  // namespace engine
