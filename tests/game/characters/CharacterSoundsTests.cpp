// The shipped character's own sounds: footsteps from its clips' step events (only from a clip
// weighted above one half), crouch, stand and jump from the controller, throw and swing from the
// clips' events and the aim clicks from the combat part, each heard as a one-shot of its clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterCombat.h"
#include "game/characters/HandlingSounds.h"
#include "game/characters/MovementSounds.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox {
namespace {

class CharacterSoundsTest : public ::testing::Test, public testing::CharacterFixture {
 protected:
  void SetUp() override {
    _character = Spawn(testing::kDummyRecord);
    ASSERT_TRUE(_character);
    RunFor(0.5f);
    _log.Clear();
  }
  // The character's clips heard since the last call, in order ("Crouch", "Footstep2", ...).
  std::vector<std::string> Heard() {
    std::vector<std::string> heard;
    const std::string prefix = "[audio] one-shot 'Sounds/Characters/";
    for (const engine::log::Entry& e : _log.Entries())
      if (e.text.rfind(prefix, 0) == 0) heard.push_back(e.text.substr(prefix.size(), e.text.find('\'', prefix.size()) - prefix.size()));
    _log.Clear();
    return heard;
  }
  void RaiseAnimationEvent(const std::string& id, float weight) {
    engine::AnimationEvent e;
    e.stringParameter = &id;
    e.weight = weight;
    _character->GetCharacterAnimator()->AnimatorEvent.Raise(e);
  }

  engine::AudioSystem _audio;  // the silent back end, which logs what plays
  RagdollCharacterController* _character = nullptr;
};

struct EventCase {
  std::string id;
  float weight;
  std::vector<std::string> heard;  // "Whoosh" stands for any of the swings
};

class AnimationEventSounds : public CharacterSoundsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEventSounds, PlayTheirClip) {
  const EventCase& c = GetParam();
  RaiseAnimationEvent(c.id, c.weight);
  std::vector<std::string> heard = Heard();
  for (std::string& h : heard)
    if (h.rfind("Footstep", 0) == 0 || h.rfind("Whoosh", 0) == 0) h.resize(h.size() - 1);  // drop the variant number
  EXPECT_EQ(heard, c.heard) << c.id << " at weight " << c.weight;
}

INSTANTIATE_TEST_SUITE_P(
    Character, AnimationEventSounds,
    ::testing::Values(EventCase{"ID_STEP", 1.0f, {"Footstep"}}, EventCase{"ID_STEP", 0.51f, {"Footstep"}},
                      EventCase{"ID_STEP", 0.5f, {}}, EventCase{"ID_STEP", 0.2f, {}},
                      EventCase{"ID_THROW", 1.0f, {"Throw"}}, EventCase{"ID_WHOOSH", 0.3f, {"Whoosh"}},
                      EventCase{"ID_HIT", 1.0f, {}}));

TEST_F(CharacterSoundsTest, AWalkSoundsItsStepsAndEachStepPicksAFootstep) {
  _character->Move(engine::Vector2(0, 1));
  RunFor(3);
  const std::vector<std::string> heard = Heard();
  ASSERT_GE(heard.size(), 4u) << "three seconds of walking take several steps";
  for (const std::string& h : heard) EXPECT_EQ(h.rfind("Footstep", 0), 0u) << h;
}

TEST_F(CharacterSoundsTest, CrouchStandAndJumpSoundAndAJumpWhileCrouchedOnlyStands) {
  _character->Crouch(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Crouch"}));
  _character->Jump();  // stands up instead of jumping
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Stand"}));
  _character->Jump();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Jump"}));
}

TEST_F(CharacterSoundsTest, AimingInAndOutClicks) {
  auto* combat = _character->gameObject().GetComponentInChildren<CharacterCombat>(true);
  ASSERT_TRUE(combat);
  combat->Aimed.Raise(combat, nullptr, true);
  combat->Aimed.Raise(combat, nullptr, false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"AimIn", "AimOut"}));
}

TEST_F(CharacterSoundsTest, SwitchedOffTheyHearNothing) {
  auto* movement = _character->gameObject().GetComponentInChildren<MovementSounds>(true);
  auto* handling = _character->gameObject().GetComponentInChildren<HandlingSounds>(true);
  ASSERT_TRUE(movement && handling);
  movement->SetEnabled(false);
  handling->SetEnabled(false);
  RaiseAnimationEvent("ID_STEP", 1);
  RaiseAnimationEvent("ID_THROW", 1);
  _character->Crouch(true);
  EXPECT_TRUE(Heard().empty());
  movement->SetEnabled(true);
  _character->Crouch(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Stand"}));
}

}  // namespace
}  // namespace bonebox
