// The menu character: the shipped humanoid stood where the presentor is, wearing the skin stored
// as the player's choice, and switching at once when the wardrobe stores another; a skin without
// a kit is remembered but leaves the look as it was; once disabled it no longer follows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/Skin.h"
#include "game/meta/wardrobe/PlayerSkinPresentor.h"
#include "tests/engine/puppet/HumanoidFixture.h"
#include "tests/game/meta/MetaWindowsFixture.h"

namespace bonebox::metawindows {
namespace {

// Each test stores a skin, wakes a presentor with Stand, then looks at the character through
// Character and Wears. The ground comes first, in the constructor, so the humanoid has something
// to stand on when Stand runs its steps.
class PlayerSkinPresentorTest : public MetaWindowsFixture {
 protected:
  PlayerSkinPresentorTest() { puppet_test::MakeGround(_engine); }

  // The choice is stored before the presentor wakes, so the skin it first shows comes from the
  // stored value and not from a later change.
  PlayerSkinPresentor* Stand(SkinID stored) {
    _persistance.selectedSkin = stored;
    // Dormant until Awaken, so the position and the persistance passed to Construct are in place
    // before the component first runs.
    engine::GameObject* object = _engine.CreateDormantGameObject("Menu Character", nullptr);
    object->transform().SetPosition(engine::Vector3(0, 0, -3.2f));
    auto* presentor = object->AddComponent<PlayerSkinPresentor>();
    presentor->Construct(&_persistance);
    _engine.Awaken(*object);
    Step(5);
    return presentor;
  }
  ChangeSkin* Character() const {
    // Looked up by name at each call, so a test never holds a stale pointer. Null means that no
    // character stands, which Wears turns into a failure message instead of a crash.
    engine::GameObject* character = _engine.Find("HumanoidCharacter");
    return character ? character->GetComponent<ChangeSkin>() : nullptr;
  }
  // The character's shown skin parts are exactly those of the kit of `id`.
  ::testing::AssertionResult Wears(SkinID id) const {
    ChangeSkin* skins = Character();
    if (!skins) return ::testing::AssertionFailure() << "no menu character";
    const SkinKit* kit = nullptr;
    for (const SkinKit& k : skins->Kits())
      if (k.ID == id) kit = &k;
    if (!kit) return ::testing::AssertionFailure() << "no kit";
    std::vector<Skin*> wanted;
    for (const auto& skin : kit->Skins) wanted.push_back(skin.Get());
    // Vector equality compares the order as well as the parts, so the worn skins must be listed in
    // the same order as the kit lists them.
    if (skins->Appearance()->CurentSkins() != wanted) return ::testing::AssertionFailure() << "another kit is worn";
    for (Skin* skin : wanted)
      if (!skin->IsActive()) return ::testing::AssertionFailure() << "a part of the kit is hidden";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PlayerSkinPresentorTest, StandsACharacterWearingTheStoredSkin) {
  PlayerSkinPresentor* presentor = Stand(SkinID::GoldenBoy);
  ASSERT_TRUE(Character());
  EXPECT_EQ(presentor->CurentSkinID(), SkinID::GoldenBoy);
  EXPECT_TRUE(Wears(SkinID::GoldenBoy));
  const engine::Vector3 at = Character()->transform().position();
  EXPECT_NEAR(at.x, 0, 0.01f);
  EXPECT_NEAR(at.z, -3.2f, 0.01f);
}

TEST_F(PlayerSkinPresentorTest, AppliedInTheWardrobeTheNewSkinIsWornAtOnce) {
  PlayerSkinPresentor* presentor = Stand(SkinID::Player);
  ASSERT_TRUE(Wears(SkinID::Player));
  // No Step follows the save, so the presentor must change its id and the visible parts within the
  // save call itself.
  _persistance.SaveSelectedPlayerSkin(SkinID::GoldenBoy);
  EXPECT_EQ(presentor->CurentSkinID(), SkinID::GoldenBoy);
  EXPECT_TRUE(Wears(SkinID::GoldenBoy));
}

TEST_F(PlayerSkinPresentorTest, ASkinWithoutAKitIsRememberedAndTheLookStays) {
  PlayerSkinPresentor* presentor = Stand(SkinID::Player);
  // The id and the look are checked apart: the presentor reports 99 while the parts of the Player
  // kit stay on.
  const auto unknown = static_cast<SkinID>(99);
  presentor->ApplySkinByID(unknown);
  EXPECT_EQ(presentor->CurentSkinID(), unknown);
  EXPECT_TRUE(Wears(SkinID::Player));
}

TEST_F(PlayerSkinPresentorTest, DisabledItNoLongerFollowsTheStoredSkin) {
  PlayerSkinPresentor* presentor = Stand(SkinID::Player);
  presentor->SetEnabled(false);
  _persistance.SaveSelectedPlayerSkin(SkinID::GoldenBoy);
  // The save made while disabled must not get through. Enabling then has to read the stored value
  // again, as no further save is made to announce it.
  EXPECT_EQ(presentor->CurentSkinID(), SkinID::Player);
  presentor->SetEnabled(true);
  EXPECT_EQ(presentor->CurentSkinID(), SkinID::GoldenBoy) << "enabled again, it shows the stored skin";
  EXPECT_TRUE(Wears(SkinID::GoldenBoy));
}

}  // namespace
}  // namespace bonebox::metawindows
