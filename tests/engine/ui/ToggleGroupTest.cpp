// Toggles in a group: one on at a time, and whether the one on may be switched off.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// The members are public because the actions in the case table are free lambdas that work on the
// fixture from outside.
class ToggleGroupTest : public UiTest {
 public:
  // Three toggles in one group, 100 pixels apart and 50 wide, so a click on one cannot touch its
  // neighbour. Each writes its name and new state to the journal.
  ToggleGroupTest() {
    group = engine.CreateGameObject("Group", &canvas->transform())->AddComponent<ToggleGroup>();
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      toggles[i] = Add<Toggle>(names[i], Vector2(static_cast<float>(i) * 100, 0), Vector2(50));
      toggles[i]->SetGroup(group);
      toggles[i]->onValueChanged.AddListener(
          [this, name = std::string(names[i])](bool on) { journal.push_back(name + (on ? " on" : " off")); });
    }
  }
  std::vector<bool> States() const { return {toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; }
  // Aims at the middle of the toggle's rectangle, and gives the case table a way to the fixture's
  // protected Click.
  void ClickToggle(int i) { Click(kMousePointer, toggles[i]->gameObject().GetComponent<RectTransform>()->screenRect().center()); }

  ToggleGroup* group = nullptr;
  Toggle* toggles[3] = {};
};

// One row of the table: what is done once "a" is on, the states it leaves, and the notifications
// it causes in order.
struct ToggleCase {
  const char* name;
  bool allowSwitchOff;
  std::function<void(ToggleGroupTest&)> act;  // with "a" on
  std::vector<bool> states;
  std::vector<std::string> journal;
};

class ToggleTableTest : public ToggleGroupTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTableTest, StatesAndNotifications) {
  const ToggleCase& c = GetParam();
  group->SetAllowSwitchOff(c.allowSwitchOff);
  toggles[0]->SetIsOn(true);
  // The group does its start-up work in this step, before the journal is cleared, so that the
  // notifications compared below come from the action alone.
  engine.Step(0.02f);
  journal.clear();
  c.act(*this);
  EXPECT_EQ(States(), c.states);
  EXPECT_EQ(journal, c.journal);
}

using S = std::vector<std::string>;
using B = std::vector<bool>;

// The toggle losing the choice reports before the one gaining it. Names become part of the test
// names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ToggleTableTest,
    ::testing::Values(
        ToggleCase{"clicking_another_moves_the_choice", false, [](ToggleGroupTest& t) { t.ClickToggle(1); },
                   B{false, true, false}, S{"a off", "b on"}},
        ToggleCase{"clicking_the_one_on_keeps_it", false, [](ToggleGroupTest& t) { t.ClickToggle(0); },
                   B{true, false, false}, S{}},
        ToggleCase{"code_cannot_turn_off_the_last_one", false,
                   [](ToggleGroupTest& t) { t.toggles[0]->SetIsOn(false); }, B{true, false, false}, S{}},
        ToggleCase{"switching_off_allowed", true, [](ToggleGroupTest& t) { t.ClickToggle(0); },
                   B{false, false, false}, S{"a off"}},
        ToggleCase{"code_moves_the_choice_quietly", false,
                   [](ToggleGroupTest& t) { t.toggles[2]->SetIsOnWithoutNotify(true); }, B{false, false, true},
                   S{}},
        ToggleCase{"reset_from_code_turns_all_off", false, [](ToggleGroupTest& t) { t.group->SetAllTogglesOff(); },
                   B{false, false, false}, S{"a off"}},
        ToggleCase{"a_toggle_that_left_is_free", false,
                   [](ToggleGroupTest& t) {
                     // Outside the group, "b" can be on beside "a", and "a" hears nothing of it.
                     t.toggles[1]->SetGroup(nullptr);
                     t.toggles[1]->SetIsOn(true);
                   },
                   B{true, true, false}, S{"b on"}},
        ToggleCase{"a_disabled_toggle_is_out_of_the_group", false,
                   [](ToggleGroupTest& t) {
                     // Disabled, "a" no longer counts as the group's last one on, so it can be
                     // turned off from code, which is refused while it is enabled.
                     t.toggles[0]->SetEnabled(false);
                     t.toggles[0]->SetIsOn(false);
                     t.toggles[2]->SetIsOn(true);
                   },
                   B{false, false, true}, S{"a off", "c on"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A group that forbids switching off may not stay without a choice, so its first step turns on
// "a".
TEST_F(ToggleGroupTest, StartTurnsTheFirstOnAndAJoiningToggleThatIsOnWins) {
  engine.Step(0.02f);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  Toggle* extra = Add<Toggle>("d", Vector2(400, 0), Vector2(50));
  extra->SetIsOn(true);
  // The newcomer is already on when it joins, so "a" has to give way. States() covers the three
  // toggles of the fixture, which is why it shows all off while "d" is the one on.
  extra->SetGroup(group);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group->FirstActiveToggle(), extra);

  ToggleGroup* relaxed = engine.CreateGameObject("Relaxed")->AddComponent<ToggleGroup>();
  relaxed->SetAllowSwitchOff(true);
  Add<Toggle>("e", Vector2(500, 0), Vector2(50))->SetGroup(relaxed);
  engine.Step(0.02f);
  EXPECT_FALSE(relaxed->AnyTogglesOn());  // switching off is allowed: none on is fine
}

}  // namespace
}  // namespace engine
