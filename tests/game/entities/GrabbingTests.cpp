// Grab and release through a Hand: event order, swapping, taking from another hand, and what
// destroying a held or a free prop leaves behind.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/core/Transform.h"
#include "game/entities/interactive/Grabbable.h"
#include "game/entities/interactive/GrabbableReactor.h"
#include "game/entities/interactive/Hand.h"
#include "engine/serialization/Registration.h"
#include <algorithm>

namespace bonebox::test {
namespace {

// Journals the grab events its grabbable raises, with whether a grabber came along.
class JournalingGrabReactor : public GrabbableReactor {
 public:
  // The journal entries below start with "reactor" rather than with this name, and that is the
  // prefix the tests filter by.
  std::string_view Name() const override { return "JOURNAL GRAB"; }

 protected:
  // Both handlers write at the moment they are called, so the place of the entry in the journal
  // shows when the reactor ran relative to the events of the grabbable and the hand.
  void ReactOnGrab(const GrabData& data) override { Journal().push_back(std::string("reactor grab ") + Who(data)); }
  void ReactOnUngrab(const GrabData& data) override { Journal().push_back(std::string("reactor ungrab ") + Who(data)); }

 private:
  // A null Grabber marks a release that no hand made, as when a free prop is destroyed.
  static const char* Who(const GrabData& data) { return data.Grabber ? "by hand" : "by none"; }
};

// Registered under the reactor interface for grabbables, which lets the template list it in a
// grabbable's "Reactors".
ENGINE_REGISTER_TYPE(JournalingGrabReactor, "bonebox.test.JournalingGrabReactor", IReactor<IGrabbable>)

// A crate whose collider and mesh roots hang under its body.
constexpr const char* kCrate = R"({
  "name": "Crate", "$id": 1,
  "components": [
    {"$type": "engine.Rigidbody", "$id": 2},
    {"$type": "bonebox.InteractableObject", "Interactives": [
      {"$type": "bonebox.Grabbable", "GrabbableRigidbody": {"$ref": 2},
       "PhysicalRoot": {"$ref": 3}, "VisualRoot": {"$ref": 4},
       "Reactors": [{"$type": "bonebox.test.JournalingGrabReactor"}]}]}
  ],
  "children": [
    {"name": "Physical", "$id": 3, "components": [{"$type": "engine.BoxCollider"}]},
    {"name": "Visual", "$id": 4}
  ]
})";

// Each test gets a fresh engine and template, but the journal is static and carries over. The
// engine member is destroyed after TearDown has run, so anything its teardown writes stays in the
// journal until the next SetUp clears it.
class Grabbing : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    crate = ReadTemplate(kCrate);
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // crate without a check.
    ASSERT_TRUE(crate);
  }
  void TearDown() override { Journal().clear(); }

  // Every call instantiates the same template again, so two calls give two separate crates.
  Grabbable* SpawnGrabbable() { return Spawn(*crate)->GetInteractive<Grabbable>(); }
  // The handlers keep the name as a bare pointer, not a copy, so it must outlive the hand's
  // subscriptions. String literals do.
  Hand* MakeHand(const char* name) {
    Hand* hand = engine.CreateGameObject(name)->AddComponent<Hand>();
    hand->Grabbed.Subscribe([name](GrabData) { Journal().push_back(std::string(name) + " grabbed"); });
    hand->Ungrabbed.Subscribe([name](GrabData) { Journal().push_back(std::string(name) + " ungrabbed"); });
    return hand;
  }
  // As in MakeHand, the name has to outlive the subscriptions.
  void Watch(Grabbable* g, const char* name) {
    g->Grabbed.Subscribe([name](GrabData) { Journal().push_back(std::string(name) + " taken"); });
    // One check covers both kinds of release: with a hand, Grabber is that hand and IsGrabbed is
    // still true; without one, Grabber is null and IsGrabbed is false.
    g->Ungrabbed.Subscribe([g, name](GrabData data) {
      // While the release is announced the thing still reads as held by the releasing grabber.
      EXPECT_EQ(g->IsGrabbed(), data.Grabber != nullptr);
      EXPECT_EQ(g->CurentGrabber(), data.Grabber);
      Journal().push_back(std::string(name) + " released");
    });
  }

  // Declared before the engine, so it is destroyed after it and the template is still there while
  // the engine tears down its instances.
  std::unique_ptr<engine::Template> crate;
  engine::Engine engine;
};

TEST_F(Grabbing, GrabAndReleaseRaiseTheGrabbablesEventsBeforeTheHands) {
  Grabbable* box = SpawnGrabbable();
  Hand* hand = MakeHand("hand");
  Watch(box, "box");

  hand->Grab(box);
  EXPECT_TRUE(box->IsGrabbed());
  EXPECT_EQ(box->CurentGrabber(), hand);
  EXPECT_EQ(hand->CurentGrabbable(), box);
  hand->Ungrab();
  EXPECT_FALSE(box->IsGrabbed()) << "the hand tells the grabbable it is free";
  EXPECT_FALSE(hand->HasGrabbable());
  // Two calls give six entries: each passes through the reactor, then the grabbable's subscribers,
  // then the hand's.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"reactor grab by hand", "box taken", "hand grabbed",
                                                 "reactor ungrab by hand", "box released", "hand ungrabbed"}));
  Journal().clear();
  hand->Ungrab();
  EXPECT_TRUE(Journal().empty()) << "releasing an empty hand does nothing";
}

TEST_F(Grabbing, GrabbingAnotherReleasesTheFirstBeforeTakingTheSecond) {
  Grabbable* a = SpawnGrabbable();
  Grabbable* b = SpawnGrabbable();
  Hand* hand = MakeHand("hand");
  Watch(a, "a");
  Watch(b, "b");
  hand->Grab(a);
  // Moves the root of a under the hand, so that the release has something to restore for the check
  // on its parent below.
  a->PhysicalRoot()->SetParent(&hand->transform(), true);
  Journal().clear();

  hand->Grab(b);
  // The journal was cleared after a was grabbed, so its release is the one entry left. The space
  // in the prefix limits the match to entries that begin with the name a.
  EXPECT_EQ(JournalWith("a "), (std::vector<std::string>{"a released"}));
  EXPECT_EQ(Journal().back(), "hand grabbed");
  // std::find gives end() for an entry that is not there, so a missing "hand ungrabbed" would fail
  // this comparison as well.
  EXPECT_LT(std::find(Journal().begin(), Journal().end(), "hand ungrabbed"),
            std::find(Journal().begin(), Journal().end(), "b taken"));
  EXPECT_EQ(a->PhysicalRoot()->parent(), &a->GrabbableRigidbody()->transform()) << "a was restored";
  EXPECT_EQ(hand->CurentGrabbable(), b);
}

TEST_F(Grabbing, AThingTakenByAnotherHandIsReleasedFromTheFirst) {
  Grabbable* box = SpawnGrabbable();
  Hand* left = MakeHand("left");
  Hand* right = MakeHand("right");
  left->Grab(box);
  Journal().clear();

  right->Grab(box);
  EXPECT_FALSE(left->HasGrabbable());
  // The link is kept on both sides, so the hand's view and the grabbable's view must change
  // together.
  EXPECT_EQ(right->CurentGrabbable(), box);
  EXPECT_EQ(box->CurentGrabber(), right);
  EXPECT_EQ(JournalWith("left"), (std::vector<std::string>{"left ungrabbed"}));
}

TEST_F(Grabbing, DestroyingAHeldPropMakesTheHandLetGoAndLeavesNoDanglingReference) {
  Grabbable* box = SpawnGrabbable();
  Hand* hand = MakeHand("hand");
  hand->Grab(box);
  // Interactable() returns the interface, while Destroy is called on the entity, hence the cast.
  auto* entity = dynamic_cast<InteractableObject*>(box->Interactable());
  Journal().clear();

  entity->Destroy();
  // Checked before the engine steps, which shows that the hand lets go inside Destroy and not
  // later, when the object is removed.
  EXPECT_FALSE(hand->HasGrabbable());
  EXPECT_EQ(JournalWith("hand"), (std::vector<std::string>{"hand ungrabbed"}));
  EXPECT_EQ(JournalWith("reactor"), (std::vector<std::string>{"reactor ungrab by hand"}));
  engine.Step(0.02f);
  EXPECT_EQ(hand->CurentGrabbable(), nullptr);

  // A prop removed without Destroy (its scene unloading) is not told, yet the hand's handle
  // still reads null once it is gone.
  Grabbable* other = SpawnGrabbable();
  hand->Grab(other);
  engine.Destroy(&dynamic_cast<InteractableObject*>(other->Interactable())->gameObject());
  engine.Step(0.02f);
  EXPECT_FALSE(hand->HasGrabbable());
  EXPECT_EQ(hand->CurentGrabbable(), nullptr);
}

TEST_F(Grabbing, DestroyingAFreePropAnnouncesOneReleaseWithNoGrabberAndRestoresItsRoots) {
  Grabbable* box = SpawnGrabbable();
  engine::Rigidbody* body = box->GrabbableRigidbody();
  // Puts the prop into a state that a release has to undo: a kinematic body, and a visual root
  // under another parent with an offset of 3. Without these changes the checks for a restored prop
  // would pass on an untouched one.
  body->SetIsKinematic(true);
  engine::GameObject* elsewhere = engine.CreateGameObject("Elsewhere");
  box->VisualRoot()->SetParent(&elsewhere->transform(), false);
  box->VisualRoot()->SetLocalPosition(engine::Vector3(3, 0, 0));
  Journal().clear();

  dynamic_cast<InteractableObject*>(box->Interactable())->Destroy();
  // Nobody held the prop, so the single release carries a null grabber, unlike the "by hand" entry
  // for a held one.
  EXPECT_EQ(JournalWith("reactor"), (std::vector<std::string>{"reactor ungrab by none"}));
  // No step has run since Destroy, so the body and roots still exist and can be read, and the
  // restoring must have happened within the call.
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(box->VisualRoot()->parent(), &body->transform());
  EXPECT_EQ(box->VisualRoot()->localPosition(), engine::Vector3(0));
}

TEST_F(Grabbing, AGrabbableWithoutReactorsOrRootsStillGrabsAndReleases) {
  // Neither body, roots nor reactors are given, so grabbing and releasing must cope with every one
  // of those references being empty.
  auto bare = ReadTemplate(R"({"name": "Bare", "components": [
    {"$type": "bonebox.InteractableObject", "Interactives": [{"$type": "bonebox.Grabbable"}]}]})");
  Grabbable* thing = Spawn(*bare)->GetInteractive<Grabbable>();
  Hand* hand = MakeHand("hand");
  hand->Grab(thing);
  EXPECT_TRUE(thing->IsGrabbed());
  hand->Ungrab();
  EXPECT_FALSE(thing->IsGrabbed());
}

}  // namespace
}  // namespace bonebox::test
