// Explosives: what a blast reaches (bodies only, one contact per collider, strict distances), land
// or air, repeated blasts, and each reactor's effect on what it reaches.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/damage/DamageContracts.h"
#include "game/combat/explosions/ExplosionReactors.h"
#include "game/core/util/ForceParameters.h"
#include "tests/game/combat/ExplosionFixture.h"

namespace bonebox::test {
namespace {

// Records every damage its object takes.
class CountingDamageable : public engine::Component, public IDamageable {
 public:
  // Counts hits apart from their sum, so a test can tell two small hits from one large one.
  void TakeDamage(const Damage& damage) override {
    ++count;
    total += damage.DamageCount;
  }
  int count = 0;
  float total = 0;
};

// Detachable that comes off at the first Detach and remembers the latest type. Reducing its
// attachment does nothing, so only a real Detach call can change its state.
class CountingDetachable : public engine::Component, public IDetachable {
 public:
  bool Detached() const override { return detached; }
  void Detach(DetachType type) override {
    detached = true;
    lastType = type;
  }
  void ReduceAttach(int, DetachType) override {}
  bool detached = false;
  // Starts as Cut, so reading Tear afterwards proves that the reactor passed its own type.
  DetachType lastType = DetachType::Cut;
};

// Adds to the fixture a way to capture what one explosion reports and to count its contacts per
// object.
class ExplosionTest : public ExplosionFixture {
 protected:
  // Explodes `entity` once and returns the record its reactors saw.
  ExplosionData Blast(InteractableObject* entity) {
    // Stays default-constructed when the entity is null or holds no explosive; the failed
    // expectation then marks the test without a null being dereferenced.
    ExplosionData seen;
    IExplodeable* explosive = ExplosiveOf(entity);
    EXPECT_NE(explosive, nullptr);
    if (!explosive) return seen;
    auto token = explosive->Exploded.Subscribe([&](const ExplosionData& data) { seen = data; });
    explosive->Explode();
    // The handler writes to a local by reference, so it has to be removed before returning; a
    // later Explode on the same entity would otherwise write to a dead variable.
    explosive->Exploded.Unsubscribe(token);
    return seen;
  }
  // Matches the object that owns the collider, not the one that owns the body, so a child's
  // collider is counted under the child.
  int ContactsOf(const ExplosionData& data, const engine::GameObject* object) {
    int n = 0;
    for (const ExplosionContact& c : data.ExplosionContacts)
      if (c.Collider && &c.Collider->gameObject() == object) ++n;
    return n;
  }
};

TEST_F(ExplosionTest, ContactsAreTheCollidersWithABodyInReachEachWithItsClosestPoint) {
  engine::GameObject* crate = Box("Crate", centre + engine::Vector3(1.5f, 0, 0));
  engine::GameObject* wall = Box("Wall", centre + engine::Vector3(-1.5f, 0, 0), false);
  engine::GameObject* sensor = Box("Sensor", centre + engine::Vector3(0, 0, 1.5f));
  sensor->GetComponent<engine::Collider>()->SetIsTrigger(true);
  // Its near face is at 3.5 - 0.25 = 3.25, beyond the radius of 3.
  engine::GameObject* far = Box("Far", centre + engine::Vector3(0, 0, -3.5f));
  // A body reached through two colliders: its own and a child's.
  engine::GameObject* pair = Box("Pair", centre + engine::Vector3(0, -1.5f, 0));
  // Has a collider but no body of its own, so it belongs to the body of Pair and must give a
  // second contact.
  engine::GameObject* child = engine.CreateGameObject("PairChild");
  child->transform().SetParent(&pair->transform(), false);
  child->transform().SetLocalPosition(engine::Vector3(0.2f, 0, 0));
  child->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f));
  InteractableObject* charge = Explosive("[]");
  Step();

  const ExplosionData data = Blast(charge);
  EXPECT_EQ(data.ExplosionPosition, centre);
  EXPECT_FLOAT_EQ(data.ExplosionRadius, 3);
  EXPECT_EQ(ContactsOf(data, wall), 0) << "scenery has no body to push";
  EXPECT_EQ(ContactsOf(data, sensor), 0) << "triggers are never reached";
  EXPECT_EQ(ContactsOf(data, far), 0);
  // Summed over both objects, as each collider is a contact of its own even though they share a
  // body.
  EXPECT_EQ(ContactsOf(data, pair) + ContactsOf(data, child), 2);
  ASSERT_EQ(ContactsOf(data, crate), 1);
  for (const ExplosionContact& c : data.ExplosionContacts) {
    if (&c.Collider->gameObject() != crate) continue;
    EXPECT_EQ(c.Rigidbody, crate->GetComponent<engine::Rigidbody>());
    // The crate is 0.5 wide and centred 1.5 away, so its closest point is on the near face at 1.5
    // - 0.25 = 1.25. The normal points from there back to the centre, hence the minus sign below.
    EXPECT_NEAR(c.ContactPosition.x, centre.x + 1.25f, 1e-4f);
    EXPECT_NEAR(c.DistanceToExplosionCenter, 1.25f, 1e-4f);
    // Not normalised: its length is the distance.
    EXPECT_NEAR(c.ContactNormal.x, -1.25f, 1e-4f);
    EXPECT_EQ(c.ExplosionCenter, centre);
  }
}

// The closest point of a box around the centre is the centre itself, so the distance and the
// normal are both zero. Code that uses the contact normal must expect this and not divide by its
// length.
TEST_F(ExplosionTest, ACentreInsideAColliderGivesItDistanceZeroAndAZeroNormal) {
  engine::GameObject* barrel = Box("Barrel", centre, true, engine::Vector3(1));
  InteractableObject* charge = Explosive("[]");
  Step();
  const ExplosionData data = Blast(charge);
  ASSERT_EQ(ContactsOf(data, barrel), 1);
  EXPECT_FLOAT_EQ(data.ExplosionContacts.front().DistanceToExplosionCenter, 0);
  EXPECT_EQ(data.ExplosionContacts.front().ContactNormal, engine::Vector3(0));
}

// The Reach preset looks 1 unit down for land, so ground at 0.5 counts and ground at 1.5 does not.
// The ground has no body, which shows that the land check does not depend on the contact list.
TEST_F(ExplosionTest, GroundWithinTheLandDistanceBelowMakesALandExplosion) {
  struct Case {
    const char* name;
    float groundBelow;  // from the centre to the ground's top
    bool trigger;
    ExplodePositionType expected;
  };
  const Case cases[] = {
      {"solid ground near", 0.5f, false, ExplodePositionType::Land},
      {"solid ground beyond the ray", 1.5f, false, ExplodePositionType::Air},
      {"a trigger under the centre", 0.5f, true, ExplodePositionType::Air},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The slab is 0.1 thick, so lowering its middle by a further 0.05 puts its top exactly
    // groundBelow under the centre.
    engine::GameObject* ground = Box("Ground", centre - engine::Vector3(0, c.groundBelow + 0.05f, 0), false,
                                     engine::Vector3(4, 0.1f, 4));
    ground->GetComponent<engine::Collider>()->SetIsTrigger(c.trigger);
    InteractableObject* charge = Explosive("[]");
    Step();
    EXPECT_EQ(Blast(charge).ExplodePositionType, c.expected);
    // Both objects go before the next case; solid ground left over from the first one would turn
    // the later cases into land explosions too.
    engine.Destroy(ground);
    engine.Destroy(&charge->gameObject());
    Step();
  }
}

// The crate is reached once by each of the two explosions, giving 2 contacts in total, so the
// second blast is neither swallowed nor shortened. The cone sits at the same centre with the same
// crate in reach, yet reports an empty list.
TEST_F(ExplosionTest, EveryExplodeIsAWholeExplosionAndAConeReachesNobody) {
  Box("Crate", centre + engine::Vector3(1, 0, 0));
  InteractableObject* sphere = Explosive("[]");
  InteractableObject* cone = Explosive("[]", "bonebox.ConeExplosion");
  Step();
  int raised = 0;
  size_t contacts = 0;
  IExplodeable* explosive = ExplosiveOf(sphere);
  explosive->Exploded.Subscribe([&](const ExplosionData& d) {
    ++raised;
    contacts += d.ExplosionContacts.size();
  });
  explosive->Explode();
  explosive->Explode();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(contacts, 2u);
  // Without this flag the check inside the handler would pass silently if the cone never raised
  // its event.
  bool coneRaised = false;
  ExplosiveOf(cone)->Exploded.Subscribe([&](const ExplosionData& d) {
    coneRaised = true;
    EXPECT_TRUE(d.ExplosionContacts.empty());
  });
  ExplosiveOf(cone)->Explode();
  EXPECT_TRUE(coneRaised);
}

TEST_F(ExplosionTest, ApplyForcePushesEachBodyOnceAndOnlyOnItsLayers) {
  Preset<ForceParameters>("Push", R"({"_force": 6, "_forceMode": 3})");
  engine::GameObject* single = Box("Single", centre + engine::Vector3(1.5f, 0, 0));
  // Placed as far from the centre as Single, on the opposite side, so that equal pushes give equal
  // speeds and the two can be compared directly.
  engine::GameObject* twice = Box("Twice", centre + engine::Vector3(-1.5f, 0, 0));
  twice->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.5f));  // a second collider, same place
  engine::GameObject* shielded = Box("Shielded", centre + engine::Vector3(0, 0, 1.5f));
  // The reactor's mask is 1, which has only the bit of layer 0 set. Layer 3 is bit value 8, and 1
  // & 8 is 0, so this box is left out although it is in reach.
  shielded->SetLayer(3);
  InteractableObject* charge = Explosive(R"([{"$type": "bonebox.explosions.ApplyForce", "_layerMask": 1,
                                              "_addForceParameters": "Push"}])");
  Step();
  Blast(charge);
  Step();
  const float a = glm::length(single->GetComponent<engine::Rigidbody>()->velocity());
  const float b = glm::length(twice->GetComponent<engine::Rigidbody>()->velocity());
  EXPECT_GT(a, 1.0f);
  EXPECT_NEAR(a, b, 1e-3f) << "two colliders of one body are one push";
  EXPECT_FLOAT_EQ(glm::length(shielded->GetComponent<engine::Rigidbody>()->velocity()), 0);
}

TEST_F(ExplosionTest, DealDamageGivesTheFullAmountPerColliderStrictlyInsideItsDistance) {
  Preset<DamageParameters>("Harm", R"({"_damageCount": 40, "_damageType": 5})");
  struct Case {
    const char* name;
    float boxCentre;  // along x from the centre; the box is 0.5 wide, so its face is 0.25 nearer
    int expected;
  };
  // The limit is 2 and is measured to the face: 2.24 - 0.25 = 1.99 is hit, while 2.25 - 0.25 = 2
  // is not, because the comparison is strict. A box around the centre has distance 0 and takes the
  // same 40 as one near the limit.
  const Case cases[] = {{"just inside", 2.24f, 1}, {"exactly at the limit", 2.25f, 0}, {"centre inside", 0, 1}};
  InteractableObject* charge = Explosive(R"([{"$type": "bonebox.explosions.DealDamage", "_damageDistance": 2,
                                              "_damageParameters": "Harm"}])");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* target = Box("Target", centre + engine::Vector3(c.boxCentre, 0, 0));
    auto* counter = target->AddComponent<CountingDamageable>();
    Step();
    Blast(charge);
    EXPECT_EQ(counter->count, c.expected);
    EXPECT_FLOAT_EQ(counter->total, 40.0f * c.expected) << "no falloff with distance";
    // The charge is reused for every case, so the old target has to be gone before the next blast.
    engine.Destroy(target);
    Step();
  }
  // A body reached through two colliders, each with its damageable, is damaged twice.
  engine::GameObject* body = Box("Body", centre + engine::Vector3(1, 0, 0));
  auto* first = body->AddComponent<CountingDamageable>();
  // Created without a body and then parented to Body, so its collider counts as part of that body
  // while carrying its own damageable.
  engine::GameObject* limb = Box("Limb", centre + engine::Vector3(1, 0.6f, 0), false);
  limb->transform().SetParent(&body->transform(), true);
  auto* second = limb->AddComponent<CountingDamageable>();
  Step();
  Blast(charge);
  EXPECT_EQ(first->count + second->count, 2);
}

TEST_F(ExplosionTest, DetachLimbTearsOffOnlyWhatLiesWithinTheDetachRadius) {
  Preset<DetachParameters>("Tear", "{}");  // the default radius, 0.01
  // The near face is at 0.255 - 0.25 = 0.005, inside the radius of 0.01. The other box has its
  // face at 0.3 - 0.25 = 0.05, which is outside, though still well within the blast.
  engine::GameObject* near = Box("Near", centre + engine::Vector3(0.255f, 0, 0));
  engine::GameObject* far = Box("Far", centre + engine::Vector3(0, 0, 0.3f));
  auto* nearPart = near->AddComponent<CountingDetachable>();
  auto* farPart = far->AddComponent<CountingDetachable>();
  InteractableObject* charge = Explosive(R"([{"$type": "bonebox.explosions.DetachLimb", "_detachParameters": "Tear"}])");
  Step();
  Blast(charge);
  EXPECT_TRUE(nearPart->detached);
  EXPECT_EQ(nearPart->lastType, DetachType::Tear);
  EXPECT_FALSE(farPart->detached);
}

TEST_F(ExplosionTest, ReactorsStopListeningWhenTheExplosiveIsDisposed) {
  Preset<DamageParameters>("Harm", R"({"_damageCount": 5})");
  engine::GameObject* target = Box("Target", centre + engine::Vector3(1, 0, 0));
  auto* counter = target->AddComponent<CountingDamageable>();
  InteractableObject* charge = Explosive(R"([{"$type": "bonebox.explosions.DealDamage", "_damageDistance": 3,
                                              "_damageParameters": "Harm"}])");
  Step();
  charge->gameObject().SetActive(false);
  charge->gameObject().SetActive(true);  // disposed and initialised again: still one subscription
  // If switching off had left the old subscription in place, this one blast would deal damage
  // twice and the count would be 2.
  Blast(charge);
  EXPECT_EQ(counter->count, 1);
  charge->gameObject().SetActive(false);
  // Explode is called directly on the inactive entity, and the count stays at 1 because the
  // reactor is no longer subscribed.
  ExplosiveOf(charge)->Explode();
  EXPECT_EQ(counter->count, 1);
}

}  // namespace
}  // namespace bonebox::test
