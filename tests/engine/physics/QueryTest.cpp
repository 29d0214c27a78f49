// Scene queries: hits and misses, masks, trigger choice, casts starting inside and sorting.
#include <array>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Three static boxes in a row along +Z, each 1 m deep: the trigger's near face is at z = 2.5, the
// solid's at 4.5 and the far one's at 8.5. The distances expected below follow from these faces.
class QueryTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    solid = Box(Vector3(0, 0, 5), Vector3(1), false);
    trigger = Box(Vector3(0, 0, 3), Vector3(1), false);
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    far = Box(Vector3(0, 0, 9), Vector3(1), false);
    far->SetLayer(4);
    Step();
  }
  GameObject* solid = nullptr;
  GameObject* trigger = nullptr;
  GameObject* far = nullptr;
};

// Every cast kind answers the same way along +Z from the origin.
enum class Cast { Ray, Sphere, Box, Capsule };

bool CastAlongZ(Cast kind, RaycastHit& hit, int mask, QueryTriggerInteraction q, const Vector3& origin = Vector3(0)) {
  const Vector3 dir(0, 0, 1);
  switch (kind) {
    case Cast::Ray: return Physics::Raycast(origin, dir, hit, 100, mask, q);
    case Cast::Sphere: return Physics::SphereCast(origin, 0.2f, dir, hit, 100, mask, q);
    // The quaternion is the identity (w comes first), so the box is swept unrotated.
    case Cast::Box: return Physics::BoxCast(origin, Vector3(0.2f), dir, hit, Quaternion(1, 0, 0, 0), 100, mask, q);
    case Cast::Capsule:
      return Physics::CapsuleCast(origin - Vector3(0, 0.2f, 0), origin + Vector3(0, 0.2f, 0), 0.2f, dir, hit, 100, mask, q);
  }
  // Reached only by a value outside the enum, since each case returns.
  return false;
}

TEST_F(QueryTest, EveryCastKindHonoursTriggerChoiceAndMask) {
  for (Cast kind : {Cast::Ray, Cast::Sphere, Cast::Box, Cast::Capsule}) {
    SCOPED_TRACE(static_cast<int>(kind));
    RaycastHit hit;
    // A mask of -1 has all bits set, so no layer is filtered out and the nearest box, the trigger,
    // must win.
    ASSERT_TRUE(CastAlongZ(kind, hit, -1, QueryTriggerInteraction::UseGlobal));
    EXPECT_EQ(hit.collider, trigger->GetComponent<Collider>()) << "the global default hits triggers";
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    ASSERT_TRUE(CastAlongZ(kind, hit, -1, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, &solid->transform());
    // The solid's face is 4.5 away, or about 4.3 for the shapes that reach 0.2 ahead. The trigger
    // would give at most 2.5, so 3.5 tells them apart.
    EXPECT_GT(hit.distance, 3.5f);
    ASSERT_TRUE(CastAlongZ(kind, hit, 1 << 4, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.transform, &far->transform());
    // No box is on layer 5. The hit still holds the far box from the cast before, so the empty
    // fields below show that a miss clears it.
    EXPECT_FALSE(CastAlongZ(kind, hit, 1 << 5, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vector3(0));
  }
}

TEST_F(QueryTest, CastsIgnoreCollidersTheyStartInside) {
  for (Cast kind : {Cast::Ray, Cast::Sphere, Cast::Box, Cast::Capsule}) {
    SCOPED_TRACE(static_cast<int>(kind));
    RaycastHit hit;
    // Starts at the centre of the solid box, so the next face ahead is the far box's at 8.5.
    ASSERT_TRUE(CastAlongZ(kind, hit, -1, QueryTriggerInteraction::Ignore, Vector3(0, 0, 5)));
    EXPECT_EQ(hit.transform, &far->transform());
  }
}

// Bodies are dropped before Bullet's narrow phase where it can be decided early (a body of one
// collider): the answers must be those of the colliders one by one.
TEST_F(QueryTest, BodiesAnswerLikeTheirCollidersAndASkippedTreeIsLeftOut) {
  GameObject* owner = Box(Vector3(0), Vector3(1), true);  // the casts start inside it
  owner->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* carried = engine.CreateGameObject("Carried");  // a second collider of the same body
  carried->transform().SetParent(&owner->transform(), false);
  // Spans z = 1.25 to 1.75, ahead of the owner's own box, which ends at 0.5.
  carried->transform().SetLocalPosition(Vector3(0, 0, 1.5f));
  carried->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  GameObject* limb = Box(Vector3(0, 0, 2.2f), Vector3(0.3f), true);  // a body of its own under the owner
  limb->GetComponent<Rigidbody>()->SetIsKinematic(true);
  // Keeps its world position (true), so it stays at z = 2.05 to 2.35.
  limb->transform().SetParent(&owner->transform(), true);
  // Spans z = 1.8 to 2.0, in the gap between the carried box and the limb, so it is the nearest
  // hit once the carried one is skipped and its layer is let through.
  GameObject* masked = Box(Vector3(0, 0, 1.9f), Vector3(0.2f), true);
  masked->GetComponent<Rigidbody>()->SetIsKinematic(true);
  masked->SetLayer(6);
  Step();

  const int mask = ~(1 << 6);
  RaycastHit hit;
  for (Cast kind : {Cast::Ray, Cast::Sphere, Cast::Box, Cast::Capsule}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(CastAlongZ(kind, hit, mask, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, &carried->transform()) << "inside the body's first collider, not its second";
  }
  // The last argument names the tree to skip. Without the owner, carried box and limb, and with
  // layer 6 masked, the solid at 4.5 is the first thing left.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.2f, Vector3(0, 0, 1), hit, 100, mask, QueryTriggerInteraction::Ignore,
                                  &owner->transform()));
  EXPECT_EQ(hit.transform, &solid->transform()) << "the owner's colliders and bodies are left out, the masked one too";
  // Only the carried box is skipped here. The owner still takes part but the cast starts inside
  // it, and the masked box at 1.8 comes before the limb at 2.05.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.2f, Vector3(0, 0, 1), hit, 100, -1, QueryTriggerInteraction::Ignore,
                                  &carried->transform()));
  EXPECT_EQ(hit.transform, &masked->transform()) << "a skipped collider inside a body leaves the rest of it";

  const Vector3 centre(0, 0, 1.9f);
  // The sphere covers z = 1.85 to 1.95, which lies inside the masked box and touches neither
  // neighbour.
  EXPECT_EQ(Physics::OverlapSphere(centre, 0.05f).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere(centre, 0.05f, mask).empty());
}

TEST_F(QueryTest, RaycastAllSortsByDistanceAndTheBufferVariantCaps) {
  auto hits = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 100, -1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
  std::array<RaycastHit, 2> buffer;
  // Three boxes lie on the ray but the buffer holds two, so the count returned is what was
  // written, not what was hit.
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(0), Vector3(0, 0, 1), buffer, 100, -1), 2);
  EXPECT_EQ(buffer[1].transform, &solid->transform());
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), 100, -1)) << "a zero direction never hits";
  // The nearest face is at 2.5, beyond the length of 2.
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), 2, -1)) << "too short";
}

TEST_F(QueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  trigger->SetLayer(2);
  solid->SetLayer(2);
  RaycastHit hit;
  // No mask is passed, so the default applies. With both nearer boxes on layer 2, only the far one
  // can be hit.
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.transform, &far->transform());
}

TEST_F(QueryTest, OverlapsHonourTriggerChoiceAndMask) {
  // The gap between the two boxes runs from 3.5 to 4.5. A reach of 0.6 from its middle covers 3.4
  // to 4.6 and enters each by 0.1.
  const Vector3 centre(0, 0, 4);  // touches the trigger and the solid box
  EXPECT_EQ(Physics::OverlapSphere(centre, 0.6f).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere(centre, 0.6f, -1, QueryTriggerInteraction::Ignore).size(), 1u);
  EXPECT_EQ(Physics::OverlapBox(centre, Vector3(0.6f)).size(), 2u);
  EXPECT_EQ(Physics::OverlapCapsule(centre - Vector3(0, 1, 0), centre + Vector3(0, 1, 0), 0.6f,
                                    -1, QueryTriggerInteraction::Ignore).size(), 1u);
  EXPECT_TRUE(Physics::OverlapSphere(centre, 0.6f, 1 << 4).empty());
  std::array<Collider*, 1> buffer{};
  // Both boxes are equally far from the centre, so distance cannot decide which one fills the
  // single slot. SetUp creates the solid before the trigger.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(centre, 0.6f, buffer), 1);
  EXPECT_EQ(buffer[0], solid->GetComponent<Collider>()) << "creation order";
}

TEST_F(QueryTest, ClosestPointIsThePointItselfInside) {
  auto* box = solid->GetComponent<BoxCollider>();
  // Compared exactly: a point inside comes back unchanged, not moved to the nearest face. The
  // outside point at y = 3 is brought down to the top face at 0.5.
  EXPECT_EQ(box->ClosestPoint(Vector3(0.1f, 0, 5)), Vector3(0.1f, 0, 5));
  const Vector3 outside = box->ClosestPoint(Vector3(0, 3, 5));
  EXPECT_NEAR(outside.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
