// Skin kits of the humanoid character: the factory puts on the record's skin and the player's
// chosen one, every skin ID gives a look of its own (read from the parts and their materials,
// no rendering), a switch hides the old kit's parts, and an ID without a kit changes nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/Skin.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

// Dresses characters in skin kits and compares the outcome as text built from part names and
// material addresses. LookOf turns the visible parts of the current kit into one string, so two
// looks are equal exactly when their strings are, while SkullMaterial picks out the single part
// that tells the records apart. The tests change skins through the factory or ChangeSkin and read
// the result back from CharacterAppearance. The count is the last ID plus one, which holds while
// the IDs run from 0 without gaps and BonnieTheBunny stays last.
constexpr int kSkinCount = static_cast<int>(SkinID::BonnieTheBunny) + 1;

// What a player sees of a look: every shown part with the material it wears.
std::string LookOf(const CharacterAppearance& appearance) {
  // A set sorts the entries and drops repeats, so the order in which a kit lists its parts cannot
  // make two equal looks differ.
  std::set<std::string> parts;
  for (Skin* skin : appearance.CurentSkins()) {
    if (!skin->IsActive()) continue;
    engine::RendererComponent* renderer = skin->Renderer();
    const auto refs = renderer->materialRefs();
    // Only the first material is taken, and a part without materials still enters as its name and
    // an equals sign. A skull in gold gives "SkullMesh=Characters/Humanoid/Materials/Skins/Gold".
    parts.insert(skin->gameObject().name() + "=" + (refs.empty() ? "" : refs.front().address()));
  }
  std::string look;
  for (const std::string& part : parts) look += part + ";";
  return look;
}

// Looks at the kit's parts whether shown or not, and expects the skull to have at least one
// material. A kit without a skull gives an empty string, which matches none of the addresses the
// tests expect.
std::string SkullMaterial(const CharacterAppearance& appearance) {
  for (Skin* skin : appearance.CurentSkins())
    if (skin->gameObject().name() == "SkullMesh") return skin->Renderer()->materialRefs().front().address();
  return "";
}

class SkinTest : public ::testing::Test, public testing::CharacterFixture {};

TEST_F(SkinTest, EverySkinIdGivesItsOwnLookAndASwitchHidesTheOldKit) {
  RagdollCharacterController* character = SpawnPlayer(SkinID::Player);
  ASSERT_TRUE(character);
  auto* changer = character->gameObject().GetComponent<ChangeSkin>();
  CharacterAppearance* appearance = character->GetCharacterAppearance();
  ASSERT_TRUE(changer && appearance);
  std::set<std::string> looks;
  // Empty on the first round, so the check for leftover parts begins with the second skin.
  std::vector<Skin*> previous;
  for (int id = 0; id < kSkinCount; ++id) {
    ASSERT_TRUE(changer->SetSkinByNumber(static_cast<SkinID>(id))) << "no kit for skin " << id;
    ASSERT_FALSE(appearance->CurentSkins().empty());
    for (Skin* skin : appearance->CurentSkins()) EXPECT_TRUE(skin->IsActive()) << "skin " << id;
    // Headgear of the old kit is gone unless the new kit wears the same part.
    for (Skin* old : previous) {
      const auto& now = appearance->CurentSkins();
      if (std::find(now.begin(), now.end(), old) == now.end() && old->Renderer() != nullptr) {
        bool shared = false;
        // Two kits can each have their own Skin entry for one renderer. An old entry whose
        // renderer the new kit also uses is rightly still showing, so only parts with no such
        // match must be hidden.
        for (Skin* s : now) shared = shared || s->Renderer() == old->Renderer();
        if (!shared) {
          EXPECT_FALSE(old->IsActive()) << old->gameObject().name() << " of the old kit still shows";
        }
      }
    }
    looks.insert(LookOf(*appearance));
    previous = appearance->CurentSkins();
  }
  // Equal looks collapse into one entry of the set, so a single pair of identical skins already
  // leaves it one short of the count.
  EXPECT_EQ(static_cast<int>(looks.size()), kSkinCount) << "two skin IDs look the same";
}

TEST_F(SkinTest, TheFactoryPutsOnTheRecordsSkinAndThePlayersChosenOne) {
  RagdollCharacterController* zombie = Spawn(testing::kZombieRecord, engine::Vector3(2, 0, 0));
  RagdollCharacterController* dummy = Spawn(testing::kDummyRecord, engine::Vector3(-2, 0, 0));
  // All three stand in the world together, so a skin put on one character must not spill over to
  // the others.
  RagdollCharacterController* player = SpawnPlayer(SkinID::GoldenBoy, engine::Vector3(0, 0, 3));
  ASSERT_TRUE(zombie && dummy && player);
  EXPECT_EQ(SkullMaterial(*zombie->GetCharacterAppearance()), "Characters/Humanoid/Materials/Skins/ZombieGreen");
  EXPECT_EQ(SkullMaterial(*dummy->GetCharacterAppearance()), "Characters/Humanoid/Materials/Skins/DummyYellow");
  EXPECT_EQ(SkullMaterial(*player->GetCharacterAppearance()), "Characters/Humanoid/Materials/Skins/Gold");
}

TEST_F(SkinTest, ASkinWithoutAKitKeepsTheLookAndAddsNoEntry) {
  RagdollCharacterController* character = SpawnPlayer(SkinID::Soldier);
  ASSERT_TRUE(character);
  auto* changer = character->gameObject().GetComponent<ChangeSkin>();
  const std::string before = LookOf(*character->GetCharacterAppearance());
  // The number of kits is compared as well as the look, since a lookup that inserts missing keys
  // would add an entry for 99 or -3 without any visible change.
  const size_t kits = changer->Kits().size();
  EXPECT_FALSE(changer->SetSkinByNumber(static_cast<SkinID>(99)));
  EXPECT_FALSE(changer->SetSkinByNumber(static_cast<SkinID>(-3)));
  EXPECT_EQ(LookOf(*character->GetCharacterAppearance()), before);
  EXPECT_EQ(changer->Kits().size(), kits);
  EXPECT_FALSE(changer->HasKit(static_cast<SkinID>(99)));
  EXPECT_NE(testing::IndexOfLogLine(_log, "[SKINS]"), -1);
}

TEST_F(SkinTest, AnOutOfRangeChosenSkinDressesThePlayerInTheDefault) {
  // Unlike SetSkinByNumber, which refuses an unknown ID and keeps the present look, spawning a
  // player has no earlier look to keep and must fall back to a default.
  RagdollCharacterController* character = SpawnPlayer(static_cast<SkinID>(4000));
  ASSERT_TRUE(character);
  EXPECT_EQ(SkullMaterial(*character->GetCharacterAppearance()), "Characters/Humanoid/Materials/Skins/Flesh");
}

TEST_F(SkinTest, HidingTheCharacterHidesItsKitAndShowBringsItBack) {
  RagdollCharacterController* character = SpawnPlayer(SkinID::TVman);
  ASSERT_TRUE(character);
  CharacterAppearance* appearance = character->GetCharacterAppearance();
  appearance->Hide();
  for (Skin* skin : appearance->CurentSkins()) EXPECT_FALSE(skin->IsActive());
  EXPECT_TRUE(appearance->GetSkinsByMaterial(PaintMaterialType::Glass).empty());
  // Asked while the character is hidden, so finding metal parts shows that the search by material
  // does not depend on a part being visible.
  EXPECT_FALSE(appearance->GetSkinsByMaterial(PaintMaterialType::Metall).empty()) << "the screen head";
  appearance->Show();
  for (Skin* skin : appearance->CurentSkins()) EXPECT_TRUE(skin->IsActive());
}

}  // namespace
}  // namespace bonebox
