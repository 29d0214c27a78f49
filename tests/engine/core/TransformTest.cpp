/*
 * These tests check how a transform's position, rotation, scale and parent combine, and how points
 * and directions convert between local and world space. Objects come from a fresh engine in each
 * test, and expected values follow from 90-degree turns that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"

using namespace engine;

namespace {
// Compares each component within 1e-4, because rotations leave small float errors, and prints both
// vectors on failure.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
}  // namespace

TEST(Transforms, ParentingKeepsWorldPoseOrLocalValues) {
  Engine engine;
  Transform& parent = engine.CreateGameObject("p")->transform();
  Transform& child = engine.CreateGameObject("c")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  child.SetPosition({10, 0, 1});

  child.SetParent(&parent, true);
  ExpectNear(child.position(), {10, 0, 1});
  ExpectNear(child.localPosition(), {-1, 0, 0});  // +90 yaw takes +Z to +X, so world +Z is local -X

  Transform& other = engine.CreateGameObject("o")->transform();
  other.SetLocalPosition({0, 0, 1});
  other.SetParent(&parent, false);
  // The local offset survives parenting, so (0, 0, 1) is turned to +X and added to the parent: 10
  // + 1 = 11.
  ExpectNear(other.position(), {11, 0, 0});
}

TEST(Transforms, PointsDirectionsAndVectorsBothWays) {
  Engine engine;
  Transform& t = engine.CreateGameObject("t")->transform();
  t.SetPosition({1, 2, 3});
  t.SetEulerAngles({0, 90, 0});
  t.SetLocalScale({2, 2, 2});
  // Scale applies first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0), then (3, 2, 3).
  ExpectNear(t.TransformPoint({0, 0, 1}), {3, 2, 3});
  ExpectNear(t.InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(t.TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(t.InverseTransformVector({2, 0, 0}), {0, 0, 1});
  ExpectNear(t.forward(), {1, 0, 0});
}

TEST(Transforms, LookAtEulerReadBackAndSiblingOrder) {
  Engine engine;
  Transform& t = engine.CreateGameObject("t")->transform();
  t.LookAt({-5, 0, 0});
  ExpectNear(t.forward(), {-1, 0, 0});
  // The yaw toward -X reads back as 270, not -90.
  ExpectNear(t.eulerAngles(), {0, 270, 0});

  Transform& p = engine.CreateGameObject("p")->transform();
  Transform& a = engine.CreateGameObject("a")->transform();
  Transform& b = engine.CreateGameObject("b")->transform();
  a.SetParent(&p);
  b.SetParent(&p);
  b.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &b);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(p.Find("a"), &a);
  EXPECT_TRUE(a.IsChildOf(p));
}
