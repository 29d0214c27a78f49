// Which collider a swing reports, its log lines, and the hit reactors it drives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/damage/DamageApplyer.h"
#include "game/combat/damage/DamageParameters.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/melee/MeleeWeapon.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// A blade standing upright at the origin; the holder's hand overlaps its lower end and the
// enemy's head its upper end.
class MeleeTest : public ::testing::Test {
 protected:
  // Builds the bat from a template in text. The flag picks the value of _test, and with it which
  // of the two ways of finding a collider the swing uses. The blade is 0.6 tall and centred on the
  // origin, so it reaches from -0.3 to 0.3. Reference 3 points ahead to the collider of the child
  // object.
  MeleeWeapon* Blade(bool boxTest) {
    // The fraction is there to show the rounding: 25.9 takes 25 from a health of 100, which leaves
    // the 75 checked below.
    ReadAssetFields(damage, R"({"_damageCount": 25.9, "_damageType": 3})");
    const std::string text = std::string(R"({"name": "Bat", "$id": 1, "components": [
        {"$type": "engine.Rigidbody", "$id": 2, "isKinematic": true, "useGravity": false},
        {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [
          {"$type": "bonebox.MeleeWeapon", "_rigidbody": {"$ref": 2}, "_hitCollider": {"$ref": 3}, "_test": )") +
                             (boxTest ? "true" : "false") + R"(, "_testLength": 0.1, "Reactors": [
            {"$type": "bonebox.weapons.DealDamage", "_damageParameters": "Damage"},
            {"$type": "bonebox.weapons.Detach", "_detachType": 2}]}]}],
      "children": [{"name": "Blade", "components": [{"$type": "engine.BoxCollider", "$id": 3, "size": [0.1, 0.6, 0.1]}]}]})";
    // The callback answers any asset name with the fixture's own damage preset, so the "Damage" in
    // the text leads to the values read above.
    auto result = engine::Template::FromText(text, "Bat.json", [this](const std::string&, std::type_index, std::string&) {
      return static_cast<engine::Asset*>(&damage);
    });
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
    batTemplate = std::move(result).value();
    engine::GameObject* bat = engine::Instantiate(*batTemplate);
    return bat->GetComponent<InteractableObject>()->GetInteractive<MeleeWeapon>();
  }
  // Makes a cube with edges of 0.2. The head at 0.25 therefore fills 0.15 to 0.35 and the hand at
  // -0.25 fills -0.35 to -0.15, and both cut into the blade's ends.
  engine::GameObject* Box(const std::string& name, engine::Vector3 at, engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine.CreateGameObject(name, parent);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.2f));
    return o;
  }
  void SetUp() override {
    holder = engine.CreateGameObject("Holder");
    Box("Hand", engine::Vector3(0, -0.25f, 0), &holder->transform());
    // The list of own colliders is filled after the hand has been made, so that the hand is in it.
    ownBody = holder->AddComponent<CollidersContainer>();
    ownBody->TryFindColliders();
    head = Box("Head", engine::Vector3(0, 0.25f, 0));
    // The head is inactive while it is put together, so its health has a maximum and its damage
    // applier has a sender by the time they wake.
    head->SetActive(false);
    headHealth = head->AddComponent<HealthContainer>();
    headHealth->SetMaxHealth(100);
    auto* sender = head->AddComponent<DamageSender>();
    head->AddComponent<DamageApplyer>()->SetDamageSenders({sender});
    head->SetActive(true);
  }

  engine::Engine engine;
  engine::log::LogCapture log;
  DamageParameters damage;
  std::unique_ptr<engine::Template> batTemplate;
  engine::GameObject* holder = nullptr;
  engine::GameObject* head = nullptr;
  CollidersContainer* ownBody = nullptr;
  HealthContainer* headHealth = nullptr;
};

TEST_F(MeleeTest, ASwingSkipsTheHoldersHandReportsTheHeadAndDamagesItOnce) {
  MeleeWeapon* bat = Blade(false);
  int hits = 0;
  bat->Hitted.Subscribe([&](HitData d) {
    ++hits;
    EXPECT_EQ(&d.Collider->gameObject(), head);
  });
  // The step lies between building the bat and swinging it, so that physics has taken in the new
  // colliders when the swing asks for contacts.
  engine.Step(0.02f);
  EXPECT_TRUE(bat->Hit(ownBody));
  EXPECT_EQ(hits, 1);
  // The hand is met, logged as wrong and passed over, and the same swing goes on to the head.
  EXPECT_EQ(log.Count("WRONG COLLIDER! Hand"), 1u);
  EXPECT_EQ(log.Count("HITTED! Head"), 1u);
  EXPECT_EQ(headHealth->CurentHealth(), 75);
}

TEST_F(MeleeTest, WithoutAnIgnoreListTheFirstContactCountsAndOnlyOwnContactsGiveNoHit) {
  MeleeWeapon* bat = Blade(false);
  engine.Step(0.02f);
  EXPECT_TRUE(bat->Hit(nullptr));
  EXPECT_TRUE(log.Contains("HITTED! Hand"));
  // With the head off, the hand is the one thing left to touch. The step after it lets physics
  // notice.
  head->SetActive(false);
  engine.Step(0.02f);
  int hits = 0;
  bat->Hitted.Subscribe([&](HitData) { ++hits; });
  EXPECT_FALSE(bat->Hit(ownBody));
  EXPECT_EQ(hits, 0);
  // The swing with a null list logged no wrong collider, so the single line comes from the second
  // swing.
  EXPECT_EQ(log.Count("WRONG COLLIDER! Hand"), 1u);
}

TEST_F(MeleeTest, TheBoxTestReportsEvenTheHoldersOwnCollider) {
  MeleeWeapon* bat = Blade(true);
  // The head must be out of the way, or the cast could report it and the test would say nothing
  // about the hand.
  head->SetActive(false);
  // The cast starts at the blade and goes up: the hand waits just above its top.
  holder->transform().GetChild(0)->SetPosition(engine::Vector3(0, 0.45f, 0));
  engine.Step(0.02f);
  // The hand's cube now fills 0.35 to 0.55, which is 0.05 above the blade's top at 0.3 and within
  // the test length of 0.1. It is on the list handed to Hit, yet it is reported.
  EXPECT_TRUE(bat->Hit(ownBody));
  EXPECT_TRUE(log.Contains("HITTED! Hand"));
  EXPECT_FALSE(log.Contains("WRONG COLLIDER!"));
}

TEST_F(MeleeTest, DetachSparesThePelvisAndTakesAForearm) {
  MeleeWeapon* bat = Blade(false);
  auto* body = head->AddComponent<engine::Rigidbody>();
  // A kinematic body does not fall, so the head stays against the blade through the step.
  body->SetIsKinematic(true);
  auto* part = head->AddComponent<HumanBodyPart>();
  part->SetBodyPartType(BodyPart::Pelvis);
  engine.Step(0.02f);
  ASSERT_TRUE(bat->Hit(ownBody));
  EXPECT_FALSE(part->Detached());
  // Bat, head and position are unchanged, so the different outcome of the second swing can come
  // from nothing but the part's type.
  part->SetBodyPartType(BodyPart::LeftForearm);
  ASSERT_TRUE(bat->Hit(ownBody));
  EXPECT_TRUE(part->Detached());
}

}  // namespace
}  // namespace bonebox::test
