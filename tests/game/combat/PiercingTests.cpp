// Piercers stick into what can be pierced: a prop becomes a kinematic, colliderless child of the
// part it hit and tells its reactors; a spike holds each body it touches with a joint of its own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/painting/Paintable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/combat/piercing/PierceReactors.h"
#include "game/combat/piercing/SimplePiercer.h"
#include "game/combat/piercing/Spike.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// The fixture raises collision events by hand instead of waiting for bodies to meet, so a test
// decides exactly which contact a piercer sees. Body makes the things that take part, Contact
// describes their touch, and Spear sets up a piercer listening to an observer. The spike tests use
// the first two and wire their own sender.
class PiercingTest : public ::testing::Test {
 protected:
  // A cube with edges of 0.3 and a rigidbody. Gravity is off unless asked for, so bodies keep the
  // places the tests give them.
  engine::GameObject* Body(const std::string& name, const engine::Vector3& at, bool gravity = false) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f));
    o->AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
    return o;
  }
  // The contact point and normal are fixed, whatever the two colliders are and wherever they
  // stand: (0, 1, 0.1), facing back along negative z. The expected directions and positions in the
  // tests follow from these two values.
  engine::Collision Contact(engine::Collider* own, engine::Collider* other) {
    engine::Collision c;
    c.collider = other;
    c.thisCollider = own;
    c.gameObject = &other->gameObject();
    c.contacts.push_back({engine::Vector3(0, 1, 0.1f), engine::Vector3(0, 0, -1), own, other, 0});
    return c;
  }
  // A spear: an entity whose piercer has the given reactors.
  SimplePiercer* Spear(std::vector<std::unique_ptr<IReactor<IPiercer>>> reactors) {
    spear = Body("Spear", engine::Vector3(0, 1, -1));
    observer = spear->AddComponent<CollisionObserver>();
    auto* colliders = spear->AddComponent<CollidersContainer>();
    // The spear's own box already exists at this point, so the search can find it. That is the
    // collider which is expected to go off when the spear sticks.
    colliders->TryFindColliders();
    auto piercer = std::make_unique<SimplePiercer>();
    SimplePiercer* raw = piercer.get();
    raw->SetParts(spear->GetComponent<engine::Rigidbody>(), observer, colliders);
    // Parts and reactors are handed over before Init, so the piercer is complete when it starts to
    // listen.
    for (auto& r : reactors) raw->AddReactor(std::move(r));
    // The fixture owns the piercer from here on, and the raw pointer returned stays good until the
    // fixture is torn down.
    held = std::move(piercer);
    raw->Init(nullptr);
    return raw;
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the piercer lets go while the engine and
    // the spear still exist. Tests that build no spear leave held empty.
    if (held) held->Dispose();
  }

  engine::Engine engine;
  engine::GameObject* spear = nullptr;
  CollisionObserver* observer = nullptr;
  std::unique_ptr<SimplePiercer> held;
};

TEST_F(PiercingTest, ASpearThatHitsABodyPartBecomesItsKinematicColliderlessChild) {
  SimplePiercer* piercer = Spear({});  // no reactors: it still sticks
  engine::GameObject* chest = Body("Chest", engine::Vector3(0, 1, 0));
  auto* part = chest->AddComponent<HumanBodyPart>();
  std::vector<PierceData> pierces;
  piercer->Pierce.Subscribe([&](PierceData d) { pierces.push_back(d); });
  // The two bodies stand a unit apart and do not really touch. The raised event alone makes the
  // spear stick.
  observer->CollisionEnter.Raise(Contact(spear->GetComponent<engine::Collider>(), chest->GetComponent<engine::Collider>()));
  EXPECT_EQ(spear->transform().parent(), &chest->transform());
  EXPECT_TRUE(spear->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(spear->GetComponent<engine::Rigidbody>()->detectCollisions());
  EXPECT_FALSE(spear->GetComponent<engine::Collider>()->enabled());
  ASSERT_EQ(part->AttachedPiercers().size(), 1u);
  // The link is kept on both sides: the part lists its piercers, and the piercer knows the part it
  // is in.
  EXPECT_EQ(part->AttachedPiercers()[0], piercer);
  EXPECT_EQ(piercer->PiercedObject(), part);
  ASSERT_EQ(pierces.size(), 1u);
  EXPECT_EQ(pierces[0].PierceDirection, engine::Vector3(0, 0, 1));  // the reverse of the contact normal
  EXPECT_EQ(pierces[0].PiercedCollider, chest->GetComponent<engine::Collider>());
  // Removing the spear frees it first.
  int unpierced = 0;
  // This counts only a release from this very part, so an event about some other object would
  // leave the count at 0.
  piercer->Unpierce.Subscribe([&](IPiercer*, IPirceable* p) { unpierced += p == part; });
  // Stopping the interaction has to undo the sticking: the spear leaves its parent, moves by
  // physics again and gets its collider back. The event must be raised once on the way.
  piercer->StopInteract();
  EXPECT_EQ(unpierced, 1);
  EXPECT_EQ(spear->transform().parent(), nullptr);
  EXPECT_FALSE(spear->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(spear->GetComponent<engine::Collider>()->enabled());
}

TEST_F(PiercingTest, SomethingThatCannotBePiercedIsIgnored) {
  SimplePiercer* piercer = Spear({});
  // The wall has a collider and a rigidbody like the chest, but no body part on it. That is the
  // one thing that makes the spear pass it by.
  engine::GameObject* wall = Body("Wall", engine::Vector3(0, 1, 0));
  observer->CollisionEnter.Raise(Contact(spear->GetComponent<engine::Collider>(), wall->GetComponent<engine::Collider>()));
  EXPECT_EQ(piercer->PiercedObject(), nullptr);
  EXPECT_FALSE(spear->GetComponent<engine::Rigidbody>()->isKinematic());
}

TEST_F(PiercingTest, DamageOfThePiercerFacesBackOutOfTheWoundAndPaintGoesOnTheSkin) {
  DamageParameters parameters;
  // Type 2 in the text is the Pierce type checked at the end.
  ReadAssetFields(parameters, R"({"_damageCount": 35, "_damageType": 2})");
  auto damage = std::make_unique<piercing::DealDamage>();
  damage->SetDamageParameters(&parameters);
  engine::PaintDecal wound;
  auto paint = std::make_unique<piercing::PaintDecal>();
  paint->SetDecals({&wound}, {});
  std::vector<std::unique_ptr<IReactor<IPiercer>>> reactors;
  reactors.push_back(std::move(damage));
  reactors.push_back(std::move(paint));
  // The pointer returned is not needed, because the test drives the spear through the fixture's
  // observer.
  Spear(std::move(reactors));
  engine::GameObject* character = engine.CreateGameObject("Character");
  auto* system = character->AddComponent<DeformableSystem>();
  engine::GameObject* skin = engine.CreateGameObject("Skin");
  skin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Cube));
  skin->AddComponent<engine::MeshRenderer>();
  auto* paintable = skin->AddComponent<engine::Paintable>();
  paintable->textures().emplace_back();
  system->SetPaintables(paintable, 0, nullptr, 0);
  // The system is blocked before the blow, so the check at the end can tell painting apart from
  // waking the paintable.
  system->Block();
  engine::GameObject* chest = Body("Chest", engine::Vector3(0, 1, 0));
  // The chest goes under the object that carries the deformable system, which links the part that
  // is hit to the skin to be painted.
  chest->transform().SetParent(&character->transform());
  auto* part = chest->AddComponent<HumanBodyPart>();
  std::vector<Damage> taken;
  part->DamageTaken.Subscribe([&](Damage d, IDamageable*) { taken.push_back(d); });
  observer->CollisionEnter.Raise(Contact(spear->GetComponent<engine::Collider>(), chest->GetComponent<engine::Collider>()));
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].DamageType, DamageType::Pierce);
  EXPECT_FLOAT_EQ(taken[0].DamageCount, 35);
  // The damage carries the contact normal as it is, (0, 0, -1), while the pierce direction of the
  // same contact is (0, 0, 1).
  EXPECT_EQ(taken[0].Normal, engine::Vector3(0, 0, -1));
  EXPECT_EQ(taken[0].Position, engine::Vector3(0, 1, 0.1f));
  // A blocked system is painted into without waking its paintables.
  EXPECT_FALSE(paintable->isActive());
}

TEST_F(PiercingTest, ASpikeHoldsTheSameBodyTwiceWithTwoJointsThatGoWithIt) {
  engine::GameObject* trap = Body("Spikes", engine::Vector3(0, 0, 0));
  // Being kinematic, the trap stays put while it holds a body by joints.
  trap->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* sender = trap->AddComponent<AdvancedCollisionSender>();
  auto* spike = trap->AddComponent<Spike>();
  spike->SetParts(trap->GetComponent<engine::Rigidbody>(), sender, nullptr);
  engine::GameObject* thigh = Body("Thigh", engine::Vector3(0, 0.5f, 0));
  auto* part = thigh->AddComponent<HumanBodyPart>();
  int pierces = 0;
  spike->Pierce.Subscribe([&](PierceData d) {
    ++pierces;
    EXPECT_EQ(d.PierceDirection, engine::Vector3(0, 1, 0));  // the spike's up axis
  });
  // The same contact is raised twice, and the second is not treated as a duplicate: it brings a
  // joint, an event and an entry in the part's list of its own.
  for (int i = 0; i < 2; ++i)
    sender->CollisionEnter.Raise(Contact(trap->GetComponent<engine::Collider>(), thigh->GetComponent<engine::Collider>()), sender);
  ASSERT_EQ(spike->PierceConnections().size(), 2u);
  EXPECT_EQ(pierces, 2);
  EXPECT_EQ(part->AttachedPiercers().size(), 2u);
  for (const auto& connection : spike->PierceConnections())
    EXPECT_EQ(connection.Joint->connectedBody(), thigh->GetComponent<engine::Rigidbody>());
  engine.Destroy(thigh);
  // The step gives the engine time to carry out the destruction. After it, the joint handles must
  // read as null rather than point at something gone.
  engine.Step(0.02f);
  for (const auto& connection : spike->PierceConnections()) EXPECT_FALSE(connection.Joint.Get());
}

TEST_F(PiercingTest, ASpikeIgnoresWhatHasNoBody) {
  engine::GameObject* trap = Body("Spikes", engine::Vector3(0, 0, 0));
  auto* sender = trap->AddComponent<AdvancedCollisionSender>();
  auto* spike = trap->AddComponent<Spike>();
  spike->SetParts(trap->GetComponent<engine::Rigidbody>(), sender, nullptr);
  engine::GameObject* statue = engine.CreateGameObject("Statue");
  auto* collider = statue->AddComponent<engine::BoxCollider>();
  // The statue has a body part and so could be pierced, but it has no rigidbody for a joint to
  // hold. The list of connections must stay empty.
  statue->AddComponent<HumanBodyPart>();
  sender->CollisionEnter.Raise(Contact(trap->GetComponent<engine::Collider>(), collider), sender);
  EXPECT_TRUE(spike->PierceConnections().empty());
}

}  // namespace
}  // namespace bonebox::test
