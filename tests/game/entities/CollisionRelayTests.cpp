// The filtered relays: the layer mask, the cooldown and the caught colliders, first with hand-fed
// contacts at chosen times, then in a real drop.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/interactive/CollisionRelays.h"
#include "engine/serialization/Template.h"

namespace bonebox::test {
namespace {

// Calls the relays' collision handlers directly with made-up contacts and steps the engine between
// them to move the clock, which gives exact control over the cooldown. The fixture counts the
// begins and ends that an observer passes on, and one contact can be fed in repeatedly to act as
// the same collider. Real crates dropped on floors then show the same filtering with contacts from
// the physics. The last two tests turn to the senders and the listener, which pass contacts on
// without the mask.
constexpr int kPropsLayer = 8;

class CollisionRelay : public ::testing::Test {
 protected:
  // An observer listening to the props layer, built the way templates configure it.
  CollisionObserver* MakeObserver(const char* extra = "") {
    // The mask 256 is 1 shifted left by 8, the bit of kPropsLayer. The extra text is pasted right
    // after it, so it has to start with a comma.
    auto result = engine::Template::FromText(std::string(R"({"name": "Relay", "components": [
      {"$type": "bonebox.CollisionObserver", "collidingLayerMask": 256)") + extra + "}]}", "Relay.json", {});
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    relayTemplate = std::move(result).value();
    auto* observer = engine::Instantiate(*relayTemplate)->GetComponent<CollisionObserver>();
    observer->CollisionEnter.Subscribe([this](const engine::Collision&) { ++enters; });
    observer->CollisionExit.Subscribe([this](const engine::Collision&) { ++exits; });
    return observer;
  }
  engine::Collision ContactWith(int layer) {
    engine::GameObject* other = engine.CreateGameObject("Other");
    other->SetLayer(layer);
    // Just the collider and the object are filled in; a relay that came to read other fields would
    // see their defaults here.
    engine::Collision c;
    c.collider = other->AddComponent<engine::BoxCollider>();
    c.gameObject = other;
    return c;
  }
  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.02f);
  }

  // Shared by every observer a test makes, so a test with two of them has to reset the count in
  // between.
  int enters = 0;
  int exits = 0;
  engine::Engine engine;
  std::unique_ptr<engine::Template> relayTemplate;
};

TEST_F(CollisionRelay, ABeginDuringTheCooldownIsDroppedAndOneACooldownLaterIsCaught) {
  CollisionObserver* observer = MakeObserver();
  engine::Collision contact = ContactWith(kPropsLayer);
  observer->OnCollisionEnter(contact);
  Wait(2);  // 0.04 s
  observer->OnCollisionEnter(contact);
  EXPECT_EQ(enters, 1);
  // Two and three frames make 0.1 s since the caught begin. The default cooldown is therefore
  // longer than 0.04 s and over by this point.
  Wait(3);  // 0.1 s after the caught one
  observer->OnCollisionEnter(contact);
  EXPECT_EQ(enters, 2);
  // Three begins came in and two are stored: the one dropped during the cooldown leaves no entry.
  EXPECT_EQ(observer->CatchedColliders().size(), 2u) << "duplicates are kept";
}

TEST_F(CollisionRelay, WithoutCooldownEveryAllowedBeginIsRelayed) {
  CollisionObserver* observer = MakeObserver(R"(, "_useCooldown": false)");
  engine::Collision contact = ContactWith(kPropsLayer);
  // No time passes between the three calls, so even a very short cooldown would have dropped the
  // last two.
  for (int i = 0; i < 3; ++i) observer->OnCollisionEnter(contact);
  EXPECT_EQ(enters, 3);
}

TEST_F(CollisionRelay, OtherLayersAreIgnoredOnBeginButTheirEndsAreRelayed) {
  CollisionObserver* observer = MakeObserver();
  // Layer 3 is the bit of value 8, which 256 does not contain. The mask is applied to begins
  // alone, so ends can arrive without a matching begin.
  engine::Collision contact = ContactWith(3);
  observer->OnCollisionEnter(contact);
  observer->OnCollisionExit(contact);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(observer->IsReadyToCatch()) << "a dropped begin starts no cooldown";
}

TEST_F(CollisionRelay, ARelaySwitchedOffDuringItsCooldownIsReadyWhenSwitchedOnAgain) {
  // A minute's cooldown cannot run out here, as no step is taken; it is the switching off and on
  // that makes the relay ready.
  CollisionObserver* observer = MakeObserver(R"(, "_cooldown": 60)");
  engine::Collision contact = ContactWith(kPropsLayer);
  observer->OnCollisionEnter(contact);
  observer->gameObject().SetActive(false);
  observer->gameObject().SetActive(true);
  observer->OnCollisionEnter(contact);
  EXPECT_EQ(enters, 2);
}

TEST_F(CollisionRelay, CollidingNowForgetsCollidersThatWereDeactivatedWithoutAnEnd) {
  CollisionObserver* observer = MakeObserver();
  engine::Collision contact = ContactWith(kPropsLayer);
  observer->OnCollisionEnter(contact);
  EXPECT_TRUE(observer->IsCollidingNow());
  // No OnCollisionExit is sent, so the stored collider is still listed until IsCollidingNow checks
  // whether it is active.
  contact.gameObject->SetActive(false);
  EXPECT_FALSE(observer->IsCollidingNow());
}

TEST_F(CollisionRelay, NotStoringCaughtCollidersMeansNeverColliding) {
  CollisionObserver* observer = MakeObserver(R"(, "_storeCatchedColliders": false)");
  engine::Collision contact = ContactWith(kPropsLayer);
  observer->OnCollisionEnter(contact);
  // The begin is still passed on; the setting affects the stored list, and with it the answer of
  // IsCollidingNow.
  EXPECT_EQ(enters, 1);
  EXPECT_FALSE(observer->IsCollidingNow());
}

// A crate dropped on two floors: one on the props layer, one on a layer outside the mask.
TEST_F(CollisionRelay, ADroppedCrateReportsOnlyTheFloorOnItsMask) {
  engine::GameObject* floor = engine.CreateGameObject("Floor");
  floor->SetLayer(kPropsLayer);
  // A height of 1 centred at -0.5 puts the top at 0. The floors are 4 wide and 10 apart, so a
  // crate dropped over one does not touch the other.
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 1, 4));
  engine::GameObject* otherFloor = engine.CreateGameObject("Other floor");
  otherFloor->SetLayer(3);
  otherFloor->transform().SetPosition(engine::Vector3(10, -0.5f, 0));
  otherFloor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 1, 4));

  // The observer's own object becomes the crate, so the physics calls its handlers just as the
  // tests above do by hand.
  auto drop = [&](float x) {
    CollisionObserver* observer = MakeObserver();
    observer->transform().SetPosition(engine::Vector3(x, 1, 0));
    observer->gameObject().AddComponent<engine::BoxCollider>();
    observer->gameObject().AddComponent<engine::Rigidbody>()->SetMass(10);
    return observer;
  };
  CollisionObserver* onMask = drop(0);
  // A hundred steps are 2 s, time enough to fall and come to rest.
  Wait(100);
  EXPECT_EQ(enters, 1) << "a crate that lands and settles reports one hit within the cooldown";
  EXPECT_TRUE(onMask->IsCollidingNow());

  // The first crate's begin is in the shared counter and has to go before the second drop.
  enters = 0;
  CollisionObserver* offMask = drop(10);
  Wait(100);
  EXPECT_EQ(enters, 0);
  EXPECT_FALSE(offMask->IsCollidingNow());
}

TEST_F(CollisionRelay, SendersPassThemselvesAlong) {
  engine::GameObject* object = engine.CreateGameObject("Part");
  auto* sender = object->AddComponent<SimpleCollisionSender>();
  ICollisionEnter* relayed = nullptr;
  sender->CollisionEnter.Subscribe([&](const engine::Collision&, ICollisionEnter* from) { relayed = from; });
  engine::Collision contact = ContactWith(0);
  sender->OnCollisionEnter(contact);
  EXPECT_EQ(relayed, sender);

  auto* advanced = object->AddComponent<AdvancedCollisionSender>();
  // Subscribing through the interface checks that the event reached that way is the one the
  // component raises.
  ICollisionEventsProvider* provider = advanced;
  ICollisionExit* ended = nullptr;
  provider->CollisionExit.Subscribe([&](const engine::Collision&, ICollisionExit* from) { ended = from; });
  advanced->OnCollisionExit(contact);
  EXPECT_EQ(ended, advanced);
  // An end without an earlier begin is passed on and does not leave the provider colliding.
  EXPECT_FALSE(provider->IsColliding());
}

// The unfiltered relays hear a real crate land on a floor and leave it again, with no cooldown.
TEST_F(CollisionRelay, UnfilteredRelaysPassOnEveryBeginAndEndOfARealContact) {
  engine::GameObject* floor = engine.CreateGameObject("Floor");
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  crate->transform().SetPosition({0, 1.5f, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto* body = crate->AddComponent<engine::Rigidbody>();
  auto* sender = crate->AddComponent<CollisionSender>();
  auto* listener = crate->AddComponent<CollisionListener>();
  std::vector<std::string> heard;
  sender->CollisionEnter.Subscribe([&](const engine::Collision& c, CollisionSender* from) {
    heard.push_back(std::string("sender begin ") + c.gameObject->name() + (from == sender ? "" : " (wrong sender)"));
  });
  sender->CollisionExit.Subscribe([&](const engine::Collision& c, CollisionSender*) {
    heard.push_back("sender end " + c.gameObject->name());
  });
  listener->OnCollisionEnterCaught.Subscribe([&](const engine::Collision& c) { heard.push_back("listener begin " + c.gameObject->name()); });
  listener->OnCollisionExitCaught.Subscribe([&](const engine::Collision& c) { heard.push_back("listener end " + c.gameObject->name()); });
  Wait(60);
  // The crate rests on the floor for many frames, yet each relay reports one begin; the sender
  // comes first, as it was added first.
  EXPECT_EQ(heard, (std::vector<std::string>{"sender begin Floor", "listener begin Floor"}));
  heard.clear();
  // Made kinematic before it is lifted, so gravity does not bring it back and start a new contact.
  body->SetIsKinematic(true);
  crate->transform().SetPosition({0, 5, 0});
  // The move itself reports nothing; the physics has to step before it finds that the contact has
  // ended.
  Wait(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"sender end Floor", "listener end Floor"}));
}

}  // namespace
}  // namespace bonebox::test
