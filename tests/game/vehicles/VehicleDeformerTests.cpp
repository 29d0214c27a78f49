// Crash deformation: which contacts become dents, how hard and how far they reach, what the parts
// in range take, and a real crash into a wall that crumples the front.
#include <cmath>

#include <glm/geometric.hpp>

#include "VehicleFixture.h"
#include "game/vehicles/damage/DamageableObject.h"
#include "game/vehicles/deformation/DeformVehicle.h"
#include "game/vehicles/deformation/DeformVehicleAfterShot.h"

namespace bonebox::test {
namespace {

// Most tests feed hand-built contacts or records to the deformer and read the outcome from
// applied, the parts' health and the panel's vertices. With the body kinematic, local points
// turned into world points stay valid across steps.
class VehicleDeformerTest : public VehicleFixture {
 protected:
  void SetUp() override {
    // Has to come first: it creates body and deformer, and through Furnish the two parts as well.
    VehicleFixture::SetUp();
    body->SetIsKinematic(true);  // held still, so that records land where they are aimed
    deformer->OnDamageAction.Subscribe([this](const DamageData& d) { applied.push_back(d); });
  }
  // The panel's front face is at z = 2, so a dent there is 0.5 m from the near part and 2.6 m from
  // the far one. The reach tests rest on these distances.
  void Furnish() override {
    nearPart = PartAt(engine::Vector3(0, 0, 1.5f));
    farPart = PartAt(engine::Vector3(0, 0, -0.6f));
  }
  // A damageable part placed at a local point of the car.
  Korvel::DamageableObject* PartAt(const engine::Vector3& local) {
    // Parented to the car, so that the part is in place when the deformer lists its parts.
    engine::GameObject* o = engine.CreateGameObject("Part", &car->transform());
    o->transform().SetLocalPosition(local);
    return o->AddComponent<Korvel::DamageableObject>();
  }
  Korvel::DamageableObject* nearPart = nullptr;
  Korvel::DamageableObject* farPart = nullptr;
  DamageData Record(const engine::Vector3& point, const engine::Vector3& force) {
    DamageData d;
    d.DamagePoint = point;
    d.DamageForce = force;
    // The normal lies along the force, which makes the hit fully head-on. A zero force can't be
    // normalized, so callers pass a real one.
    d.SurfaceNormal = glm::normalize(force);
    return d;
  }
  // Records as the deformer reports them through OnDamageAction. The list grows over a whole test,
  // so tests that loop over cases clear it first.
  std::vector<DamageData> applied;
};

TEST_F(VehicleDeformerTest, ABeginningContactDentsOnlyAboveTheSpeedGateAndAtOnce) {
  struct Case {
    float speed;
    size_t records;
  } cases[] = {{0.9f, 0}, {1.1f, 1}};
  // The gate lies between the two speeds: 0.9 leaves no record and 1.1 leaves one. The queue must
  // be empty both times, since a beginning contact does not wait for a step.
  for (const Case& c : cases) {
    applied.clear();
    deformer->OnCollisionEnter(Contact(engine::Vector3(0, 0, -c.speed), 1));
    EXPECT_EQ(applied.size(), c.records) << c.speed;  // applied within the same callback
    EXPECT_EQ(deformer->QueueCount(), 0u);
  }
}

TEST_F(VehicleDeformerTest, AContinuingContactBelowTheRelativeSpeedIsIgnoredWhateverItsImpulse) {
  // The impulse here is ten times that of the second contact, yet only the second is queued: the
  // relative speed decides, 0.5 against 3.
  deformer->OnCollisionStay(Contact(engine::Vector3(0, 0, -0.5f), 1, nullptr, engine::Vector3(0, 0, -90000)));
  EXPECT_EQ(deformer->QueueCount(), 0u);
  deformer->OnCollisionStay(Contact(engine::Vector3(0, 0, -3), 1, nullptr, engine::Vector3(0, 0, -9000)));
  EXPECT_EQ(deformer->QueueCount(), 1u);  // waits for the next step
  Step();
  EXPECT_EQ(applied.size(), 1u);
  // The record keeps its origin through the queue, so listeners can tell a continuing contact from
  // a beginning one.
  EXPECT_TRUE(applied.front().FromStayCollision);
}

TEST_F(VehicleDeformerTest, FiveContactPointsMakeThreeRecordsOfAThirdEach) {
  deformer->OnCollisionEnter(Contact(engine::Vector3(0, 0, -12), 5));
  ASSERT_EQ(applied.size(), 3u);
  // The share follows the records kept, not the five points reported, so the multipliers of one
  // contact still add up to 1.
  for (const DamageData& d : applied) EXPECT_FLOAT_EQ(d.DamageMultiplier, 1.0f / 3);
}

TEST_F(VehicleDeformerTest, ALightOtherBodyScalesTheDentByTheRootOfTheMassRatio) {
  struct Case {
    float mass;
    bool kinematic;
    // The car's mass is 1000, so a body of 50 gives a ratio of 0.05 and a factor of about 0.22. A
    // body of 200 already counts in full, a kinematic one counts in full whatever its mass, and a
    // heavier one does not raise the factor above 1.
    float factor;
  } cases[] = {{50, false, std::sqrt(0.05f)}, {200, false, 1}, {50, true, 1}, {5000, false, 1}};
  for (const Case& c : cases) {
    engine::GameObject* o = engine.CreateGameObject("Other");
    // Placed away from the car, and no step runs in this loop, so the body takes part only through
    // the contact built below.
    o->transform().SetPosition(engine::Vector3(20, 5, 0));
    o->AddComponent<engine::BoxCollider>();
    auto* other = o->AddComponent<engine::Rigidbody>();
    other->SetMass(c.mass);
    other->SetIsKinematic(c.kinematic);
    applied.clear();
    deformer->OnCollisionEnter(Contact(engine::Vector3(0, 0, -12), 1, other));
    ASSERT_EQ(applied.size(), 1u) << c.mass;
    EXPECT_NEAR(applied.front().MassFactor, c.factor, 1e-4f) << c.mass;
  }
}

TEST_F(VehicleDeformerTest, TheForceIsCappedAndTheReachGrowsWithIt) {
  // A panel 2.6 m from the dent: inside the 3 m reach at full power, outside the 1.5 m at half.
  Korvel::DamageableObject* part = farPart;
  // On the front face at z = 2, which is 2.6 m from the far part at z = -0.6.
  const engine::Vector3 point = car->transform().TransformPoint(engine::Vector3(0, 0, 2));
  const engine::Vector3 back = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
  // Half of the 50 cap gives half the reach: 25 / 50 * 3 m = 1.5 m, short of the part.
  deformer->AddDamageToQueue(Record(point, back * 25.0f));
  Step();
  EXPECT_FLOAT_EQ(part->Health(), 100);
  deformer->AddDamageToQueue(Record(point, back * 80.0f));  // treated as 50
  Step();
  EXPECT_LT(part->Health(), 100);
  // The cap applies to the calculation alone; listeners still receive the force that was asked
  // for.
  EXPECT_FLOAT_EQ(glm::length(applied.back().DamageForce), 80);  // the record itself is unchanged
}

TEST_F(VehicleDeformerTest, AForceAlongTheSurfaceDentsNothing) {
  // Counted first, so the test compares against the panel's starting state and does not assume it
  // is undented.
  const int before = DentedVertices();
  DamageData d = Record(car->transform().TransformPoint(engine::Vector3(0, 0, 2)), engine::Vector3(20, 0, 0));
  // Replaces the normal that Record derived from the force. The force now runs along x and the
  // normal along z, so their dot product is 0 and the record is dropped without being reported.
  d.SurfaceNormal = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
  deformer->AddDamageToQueue(d);
  Step();
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(DentedVertices(), before);
}

TEST_F(VehicleDeformerTest, APartHitTwiceInAStepTakesTheStrongerHitNotTheSum) {
  Korvel::DamageableObject* part = nearPart;
  const engine::Vector3 point = car->transform().TransformPoint(engine::Vector3(0, 0, 2));
  const engine::Vector3 back = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
  float single[2];
  const float forces[2] = {20, 35};
  for (int i = 0; i < 2; ++i) {
    // Brings the part back to full health, so each loss is measured from 100 and the hits do not
    // add up between rounds.
    part->RestoreObject();
    deformer->AddDamageToQueue(Record(point, back * forces[i]));
    Step();
    single[i] = 100 - part->Health();
  }
  part->RestoreObject();
  deformer->AddDamageToQueue(Record(point, back * forces[0]));
  // Both records wait in the queue and are applied in the same step, unlike the two single hits
  // above, which had a step each.
  deformer->AddDamageToQueue(Record(point, back * forces[1]));
  Step();
  // The weaker hit must do damage of its own, otherwise the larger hit and the sum would be the
  // same number and the next check would prove nothing.
  EXPECT_GT(single[0], 0);
  EXPECT_NEAR(100 - part->Health(), std::max(single[0], single[1]), 1e-3f);
}

TEST_F(VehicleDeformerTest, AFullQueueRefusesContactsButNotRequests) {
  deformer->SetEnabled(false);  // nothing drains while it is off
  // Empty records are enough, as none of them is applied. All 210 are taken, since requests are
  // not held to the limit that turns the contact away.
  for (int i = 0; i < 210; ++i) deformer->AddDamageToQueue(DamageData{});
  deformer->OnCollisionStay(Contact(engine::Vector3(0, 0, -12), 1));
  EXPECT_EQ(deformer->QueueCount(), 210u);
  // A request is still accepted at the length that has just refused a contact.
  deformer->AddDamageToQueue(DamageData{});
  EXPECT_EQ(deformer->QueueCount(), 211u);
}

TEST_F(VehicleDeformerTest, AVertexJustInsideTheReachIsDentedNearTheMeshBounds) {
  // The dent point 1.2 m in front of the bumper face with a reach of 1.5 m: the face's vertices
  // are within reach though a box of edge R (half 0.75 m) around the point would miss the mesh.
  const engine::Vector3 point = car->transform().TransformPoint(engine::Vector3(0, 0, 3.2f));
  const engine::Vector3 back = car->transform().TransformDirection(engine::Vector3(0, 0, -1));
  // A force of 25 reaches 1.5 m and the face is 1.2 m away. A box of edge 1.5 around z = 3.2 would
  // end at z = 2.45, short of the face at z = 2.
  deformer->AddDamageToQueue(Record(point, back * 25.0f));
  Step();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_GT(DentedVertices(), 0);
}

TEST_F(VehicleDeformerTest, AShotQueuesTheSameDentAtTheCentreWhereverItHits) {
  DeformVehicleAfterShot reactor;
  reactor.SetSettings(12, 0.5f, 1);
  // Only the Shoted event matters to the reactor, so the remaining members do nothing.
  struct Shooter : IShootable {
    engine::Transform* ShotPosition() const override { return nullptr; }
    const bonebox::FirearmParameters& FirearmParameters() const override { return parameters; }
    bonebox::UIShotButtonViewType UIShotButtonViewType() const override { return {}; }
    void Shot() override {}
    void Shot(const engine::Vector3&, const engine::Vector3&) override {}
    void StopShooting() override {}
    void Restore() override {}
    bonebox::FirearmParameters parameters;
  } gun;
  reactor.Init(&gun);
  ShotData shot;
  // The default shot has no collider, which is how a miss is told from a hit.
  gun.Shoted.Raise(shot);  // a miss
  EXPECT_EQ(deformer->QueueCount(), 0u);
  shot.ShotCollider = panel->GetComponent<engine::MeshCollider>();
  shot.ShotPoint = engine::Vector3(5, 5, 5);
  gun.Shoted.Raise(shot);
  // The second hit lands elsewhere on purpose; both records must still come out at the deformer's
  // centre.
  shot.ShotPoint = engine::Vector3(-5, 0, 0);
  gun.Shoted.Raise(shot);
  ASSERT_EQ(deformer->QueueCount(), 2u);
  Step();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0].DamagePoint, applied[1].DamagePoint);
  EXPECT_EQ(applied[0].DamagePoint, deformer->Center()->position());
  // The setting fills each component, giving (12, 12, 12), so the vector's length is about 20.8
  // and not 12.
  EXPECT_EQ(applied[0].DamageForce, engine::Vector3(12));
  EXPECT_FLOAT_EQ(applied[0].DamageMultiplier, 0.5f);
  // The gun is declared after the reactor and so is destroyed before it; the reactor is disposed
  // while the gun still exists.
  reactor.Dispose();
}

// A blast reaching two colliders of this car and a second car queues one dent on each deformer;
// contacts of bodies without a deformer (a crate) and without a body are passed over.
TEST_F(VehicleDeformerTest, ABlastDentsEachCarInReachOnceHoweverManyOfItsCollidersItReaches) {
  engine::GameObject* other = engine.CreateGameObject("OtherCar");
  // Kept inactive until its panel is attached, because the deformer lists its parts once, when it
  // starts.
  other->SetActive(false);
  other->transform().SetPosition(engine::Vector3(6, 0.6f, 0));
  auto* otherBody = other->AddComponent<engine::Rigidbody>();
  otherBody->SetIsKinematic(true);
  auto* otherDeformer = other->AddComponent<VehicleDeformer>();
  engine::GameObject* otherPanel = engine.CreateGameObject("Body", &other->transform());
  otherPanel->AddComponent<engine::MeshFilter>()->SetSharedMesh(panel->GetComponent<engine::MeshFilter>()->sharedMesh());
  otherPanel->AddComponent<engine::MeshRenderer>();
  other->SetActive(true);
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  auto* crateBody = crate->AddComponent<engine::Rigidbody>();

  struct Blast : IExplodeable {
    void Explode() override {}
  } blast;
  explosions::DeformVehicle reactor;
  reactor.SetSettings(20, 0.25f, 1);
  reactor.Init(&blast);
  // Gives the second car's deformer a step to start before the blast arrives.
  Step();
  ExplosionData data;
  auto* collider = panel->GetComponent<engine::MeshCollider>();
  // The first car's body appears twice and must yield one record. The crate has a body but no
  // deformer, and the empty entry has no body.
  data.ExplosionContacts = {{body, collider}, {crateBody, nullptr}, {nullptr, nullptr}, {body, collider}, {otherBody, nullptr}};
  blast.Exploded.Raise(data);
  EXPECT_EQ(deformer->QueueCount(), 1u);
  EXPECT_EQ(otherDeformer->QueueCount(), 1u);
  Step();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].DamagePoint, deformer->Center()->position());
  EXPECT_EQ(applied[0].DamageForce, engine::Vector3(20));
  EXPECT_FLOAT_EQ(applied[0].DamageMultiplier, 0.25f);
  reactor.Dispose();
  // The step above drained the queue, so a count of 0 after this event means that nothing new was
  // added.
  blast.Exploded.Raise(data);
  EXPECT_EQ(deformer->QueueCount(), 0u);  // disposed: no longer listening
}

TEST_F(VehicleDeformerTest, DrivenIntoAWallTheFrontCrumplesAndThePartsThereAreHurt) {
  body->SetIsKinematic(false);
  // The panel is 0.8 high, so its underside is 0.05 above the floor. With gravity off it keeps
  // that gap, and the dents come from the wall.
  body->transform().SetPosition(engine::Vector3(0, 0.45f, 0));  // just clear of the floor
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  // The near face is at z = 7.5, 5.5 m ahead of the bumper. At 20 m/s the car covers 0.4 m a step
  // and arrives after about 14 of the 40 steps.
  wall->transform().SetPosition(engine::Vector3(0, 1, 8));
  wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(10, 3, 1));
  body->SetUseGravity(false);
  body->SetVelocity(engine::Vector3(0, 0, 20));
  // A copy, since the deformer moves the vertices in its own list; after, below, is a reference to
  // that live list.
  std::vector<engine::Vector3> before = deformer->DamageableMeshes().front().Verts;
  Step(40);
  EXPECT_FALSE(applied.empty());
  EXPECT_GT(DentedVertices(), 10);
  const std::vector<engine::Vector3>& after = deformer->DamageableMeshes().front().Verts;
  float frontMoved = 0;
  float rearMoved = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const float moved = glm::length(after[i] - before[i]);
    // Vertices are sorted by where they were before the crash. Those between z = -1 and 1.5 belong
    // to neither group.
    if (before[i].z > 1.5f) frontMoved = std::max(frontMoved, moved);
    if (before[i].z < -1) rearMoved = std::max(rearMoved, moved);
  }
  EXPECT_GT(frontMoved, 0.02f);
  EXPECT_LT(rearMoved, frontMoved * 0.25f);  // the back stays nearly as it was
  EXPECT_LT(nearPart->Health(), 100);  // 0.5 m behind the bumper face
  EXPECT_FLOAT_EQ(farPart->Health(), 100);
}

}  // namespace
}  // namespace bonebox::test
