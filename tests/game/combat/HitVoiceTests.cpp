// The shipped character's voice when hurt: a grunt a moment after a blow, never two at once; one
// death sound, quiet when a blow of a fist or club killed, a cry when a wound did; and a moan
// that starts when a limb comes off and loops until death.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/melee/HitAudioReaction.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

// The fixture spawns the dummy character and hurts it through its chest, then reads what was heard
// out of the log, because the audio back end here logs its clips instead of sounding them. A test
// deals damage, lets time pass with RunFor and then compares the names Heard() returns. Those
// names are used up by the reading, so two checks in a row cover separate stretches of time.
class HitVoiceTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(character);
    voice = character->gameObject().GetComponent<HitAudioReaction>();
    ASSERT_NE(voice, nullptr);
    for (HumanBodyPart* part : character->gameObject().GetComponentsInChildren<HumanBodyPart>())
      if (part->BodyPartType() == BodyPart::Chest) chest = part;
    ASSERT_NE(chest, nullptr);
    // The character gets half a second to settle, and the log of that time is dropped so that the
    // first Heard() of a test holds nothing from the spawn.
    RunFor(0.5f);
    _log.Clear();
  }
  void Hurt(float amount, DamageType type) { chest->TakeDamage(Damage(amount, nullptr, nullptr, type, {}, {}, {})); }
  // The voice clips heard since the last call ("HitGrunt", "DeathCry", ...), variant numbers dropped.
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    // One-shot lines alone match this prefix. A looping clip is logged with "play" instead, so the
    // moan never shows up among the names returned.
    const std::string prefix = "[audio] one-shot 'Sounds/Characters/";
    for (const engine::log::Entry& e : _log.Entries()) {
      if (e.text.rfind(prefix, 0) != 0) continue;
      // The name runs from the end of the prefix to the closing quote, so a line with
      // 'Sounds/Characters/DeathCry' in it gives "DeathCry".
      std::string name = e.text.substr(prefix.size(), e.text.find('\'', prefix.size()) - prefix.size());
      if (name.rfind("HitGrunt", 0) == 0) name = "HitGrunt";
      // Footsteps and fall screams can sound while the hurt character moves or drops, and would
      // upset the exact comparisons.
      if (name.rfind("Footstep", 0) != 0 && name.rfind("FallScream", 0) != 0) heard.push_back(name);
    }
    // This empties the whole log, not just the voice lines, so any direct look at the log has to
    // come before Heard().
    _log.Clear();
    return heard;
  }

  engine::AudioSystem _audio;  // the silent back end, which logs what plays
  RagdollCharacterController* character = nullptr;
  HitAudioReaction* voice = nullptr;
  HumanBodyPart* chest = nullptr;
};

TEST_F(HitVoiceTest, ABlowIsAnsweredByOneGruntAMomentLater) {
  Hurt(5, DamageType::Hit);
  EXPECT_TRUE(Heard().empty()) << "the grunt waits its delay";
  // The first grunt is still waiting here, so this blow falls while the voice is taken. The list
  // read 0.3 s later must hold one grunt, not two.
  Hurt(5, DamageType::Hit);
  RunFor(0.3f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"HitGrunt"}) << "a blow while the voice is busy adds none";
  // Another 0.3 s frees the voice again, which is why the third blow earns a grunt of its own.
  RunFor(0.3f);
  Hurt(5, DamageType::Hit);
  RunFor(0.3f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"HitGrunt"});
}

struct DeathCase {
  const char* name;
  DamageType type;
  const char* heard;
};

class HitVoiceDeath : public HitVoiceTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(HitVoiceDeath, PlaysOnceByTheKillingBlow) {
  Hurt(1000, GetParam().type);
  // The second blow lands on a character already dead and must add neither a second death sound
  // nor a grunt.
  Hurt(1000, GetParam().type);
  RunFor(0.5f);
  EXPECT_EQ(Heard(), std::vector<std::string>{GetParam().heard}) << "one death sound and no grunt";
  EXPECT_TRUE(voice->DeathPlayed());
}

// The last argument names the cases after their first field, so a failure reads as ".../Punch"
// rather than ".../0". The test library needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(Blows, HitVoiceDeath,
                         ::testing::Values(DeathCase{"Punch", DamageType::Punch, "DeathGasp"},
                                           DeathCase{"Hit", DamageType::Hit, "DeathGasp"},
                                           DeathCase{"Shot", DamageType::Shot, "DeathCry"},
                                           DeathCase{"Cut", DamageType::Cut, "DeathCry"}),
                         [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(HitVoiceTest, ALostLimbStartsOneMoanThatDeathSilences) {
  HumanBodyPart* arm = nullptr;
  for (HumanBodyPart* part : character->gameObject().GetComponentsInChildren<HumanBodyPart>())
    if (part->BodyPartType() == BodyPart::LeftForearm) arm = part;
  ASSERT_NE(arm, nullptr);
  arm->Detach(DetachType::Cut);
  RunFor(0.1f);
  EXPECT_TRUE(voice->Moaning());
  // An index of 0 or more means the line was found. It is looked up here, before Heard() below
  // clears the log.
  EXPECT_GE(testing::IndexOfLogLine(_log, "play 'Sounds/Characters/LimbMoan'"), 0);
  Hurt(1000, DamageType::Shot);
  RunFor(3);
  EXPECT_TRUE(voice->DeathPlayed());
  const std::vector<std::string> heard = Heard();
  // The cry is counted rather than the whole list compared, so other one-shots from the detaching
  // or the fall do not matter.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "DeathCry"), 1);
}

// A voice set up without any clips: every reaction runs and stays silent.
TEST(HitVoiceWithoutClips, ReactsSilently) {
  engine::Engine engine;
  engine::GameObject* root = engine.CreateGameObject("Mute");
  auto* health = root->AddComponent<HealthContainer>();
  auto* damage = root->AddComponent<CharacterDamageSystem>();
  auto* dismemberment = root->AddComponent<Dismemberment>();
  auto* mouth = root->AddComponent<engine::AudioSource>();
  auto* voice = root->AddComponent<HitAudioReaction>();
  voice->SetParts(health, damage, dismemberment, mouth);
  voice->SetReactOnDismemberLimb(true);
  // Switching the voice off and on runs its enabling again, now that SetParts has given it the
  // objects it listens to.
  voice->SetEnabled(false);
  voice->SetEnabled(true);
  // The event is raised by hand with a null second argument, since this bare object has no body
  // part to be hit.
  damage->DamageTaked.Raise(Damage(5), nullptr);
  // Thirty steps of 0.02 s make 0.6 s, twice the time in which the shipped character's grunt is
  // heard above, so the delayed reaction has come due.
  for (int i = 0; i < 30; ++i) engine.Step(0.02f);
  dismemberment->LimbDetached.Raise(nullptr);
  engine.Step(0.02f);
  EXPECT_TRUE(voice->Moaning());
  health->EndHealth();
  damage->DamageTaked.Raise(Damage(5), nullptr);
  EXPECT_TRUE(voice->DeathPlayed());
  EXPECT_EQ(mouth->oneShotCount(), 0);
}

}  // namespace
}  // namespace bonebox::test
