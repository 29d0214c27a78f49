// The context popup of the thing the character looks at: what it offers lights its button, the
// main popup lists the fixed offers that hold, the second popup one button per action, which runs
// it; the popup never keeps buttons of an entity that is gone, or of the one the player controls.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/serialization/Registration.h"
#include "game/player/ui/UIPlayerActions.h"
#include "tests/game/player/HudFixture.h"
#include "tests/game/player/PlayerTestRoles.h"

namespace bonebox {

// An action that is allowed in every state and does nothing but count its runs, so a test can tell
// which button reached which action. It is built from template text rather than by hand, so its
// name arrives through DeclareFields.
class HudCountedAction : public IInteractiveAction {
 public:
  void Init() override {}
  void Dispose() override {}
  ActionState CurrentState() const override { return ActionState::Allowed; }
  std::string_view ActionName() const override { return _name; }
  void DoAction() override { ++runs; }
  int runs = 0;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &HudCountedAction::_name);
  }

 private:
  std::string _name;
};

// The quoted name has to match the "$type" that Thing writes into its template text; change both
// together.
ENGINE_REGISTER_TYPE(HudCountedAction, "bonebox.hud_test.CountedAction", IInteractiveAction)

namespace {

using engine::Vector3;

class PlayerActionsTest : public testing::HudFixture {
 protected:
  // The character is bound to the player before the HUD opens, and the popup is looked up last
  // because it belongs to the opened view. TheControlledEntityIsNeverOffered relies on this
  // binding.
  PlayerActionsTest() {
    _character = Spawn(testing::kDummyRecord);
    _player->BindInteractable(_character->Interactable());
    Open();
    _actions = Find("InputPanel/CharacterView/Root/PlayerActions")->GetComponent<UIPlayerActions>();
  }
  // An entity with these interactives and actions named as given.
  InteractableObject* Thing(const std::string& roles, const std::vector<std::string>& actions) {
    std::string list;
    // The separator goes before every element but the first, so {"open", "lock"} gives two objects
    // with one comma between them and an empty list gives an empty array.
    for (size_t i = 0; i < actions.size(); ++i)
      list += std::string(i ? ", " : "") + R"({"$type": "bonebox.hud_test.CountedAction", "name": ")" + actions[i] + R"("})";
    // Root refers back to "$id" 1, the object that carries the component, so the entity is its own
    // root.
    auto source = engine::Template::FromText(
        R"({"name": "Thing", "$id": 1, "components": [{"$type": "bonebox.InteractableObject", "Root": {"$ref": 1},
            "Interactives": [)" + roles + R"(], "InteractiveActions": [)" + list + "]}]}",
        "Thing.json", {});
    EXPECT_TRUE(source.ok()) << (source.ok() ? "" : source.error());
    auto* thing = engine::Instantiate(*source.value())->GetComponent<InteractableObject>();
    // Moved only after Instantiate has read it; the fixture's list then holds the template beyond
    // this call.
    _templates.push_back(std::move(source).value());
    return thing;
  }
  UIHighlightedButton* Button(const std::string& path) const {
    return Find("InputPanel/CharacterView/Root/PlayerActions/" + path)->GetComponent<UIHighlightedButton>();
  }
  bool Entry(const std::string& name) const { return Shown("InputPanel/CharacterView/Root/PlayerActions/MainActions/Entries/" + name); }
  // Buttons are made asynchronously, so the engine is stepped until the task completes. A failed
  // ASSERT here leaves only this helper, and the calling test carries on.
  void LoadButtons() {
    engine::Task<void> made = _actions->ButtonsCreated();
    ASSERT_TRUE(_engine.StepUntil([&] { return made.IsCompleted(); }, 60));
  }

  RagdollCharacterController* _character = nullptr;
  UIPlayerActions* _actions = nullptr;
};

TEST_F(PlayerActionsTest, TheMainPopupListsWhatTheEntityOffers) {
  ASSERT_NE(_actions, nullptr);
  struct Case {
    const char* name;
    const char* roles;
    std::vector<std::string> actions;
    bool lit, open, drive, more;
  };
  // The role alone decides drive and the actions alone decide more; either one is enough to light
  // the button and let the popup open.
  const Case cases[] = {
      {"a car", R"({"$type": "bonebox.player_test.TestVehicle"})", {}, true, true, true, false},
      {"a door with actions only", "", {"Open", "Close"}, true, true, false, true},
      {"nothing to offer", "", {}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One popup component serves all three cases, so the previous entity is released before the
    // next is bound.
    _actions->Dispose();
    _actions->Init(Thing(c.roles, c.actions));
    EXPECT_EQ(Button("OpenActionsButton")->IsHighlighted(), c.lit);
    Button("OpenActionsButton")->Press();
    EXPECT_EQ(_actions->IsMainPopupOpen(), c.open) << "an entity with nothing to offer opens nothing";
    EXPECT_EQ(Entry("DriveButton"), c.drive);
    EXPECT_EQ(Entry("MoreButton"), c.more);
    EXPECT_FALSE(Entry("GrabButton"));
    EXPECT_FALSE(Entry("UnlockButton"));
  }
}

TEST_F(PlayerActionsTest, TheSecondPopupRunsTheEntitysActionsAndGoesBackToTheFirst) {
  InteractableObject* door = Thing("", {"open", "lock"});
  _actions->Init(door);
  Button("OpenActionsButton")->Press();
  Button("MainActions/Entries/MoreButton")->Press();
  LoadButtons();
  EXPECT_FALSE(_actions->IsMainPopupOpen());
  ASSERT_EQ(_actions->AdditionalButtons().size(), 2u);
  // Index 1 is "lock" in the list given to Thing. The same index is read from the entity below, so
  // the check also holds the buttons to the order of the actions.
  _actions->AdditionalButtons()[1]->button()->Press();
  auto* lock = dynamic_cast<HudCountedAction*>(door->InteractiveActions()[1].Get());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->runs, 1);

  Button("AdditionalActions/BackButton")->Press();
  RunFor(0.1f);
  EXPECT_TRUE(_actions->IsMainPopupOpen()) << "back reopens the main popup rather than closing all";
  EXPECT_FALSE(_actions->IsAdditionalPopupOpen());
  EXPECT_TRUE(_actions->AdditionalButtons().empty());
}

TEST_F(PlayerActionsTest, AnEntityGoneWhileItsButtonsLoadLeavesNoButtonBehind) {
  InteractableObject* door = Thing("", {"open", "lock", "knock"});
  _actions->Init(door);
  Button("OpenActionsButton")->Press();
  Button("MainActions/Entries/MoreButton")->Press();
  // Destroyed after the press has started the loading and before LoadButtons lets it finish, so
  // completion meets an entity that is already gone.
  door->Destroy();
  LoadButtons();
  RunFor(0.1f);
  EXPECT_EQ(_actions->BindedInteractable(), nullptr);
  EXPECT_TRUE(_actions->AdditionalButtons().empty());
  EXPECT_FALSE(_actions->IsAdditionalPopupOpen());
  engine::Transform& list = Find("InputPanel/CharacterView/Root/PlayerActions/AdditionalActions/Buttons")->transform();
  // A destroyed child may still hang in the list, so each one found must at least be marked for
  // destruction. The loop ends at the first null child, and an empty list passes too.
  for (size_t i = 0; engine::Transform* child = list.GetChild(i); ++i)
    EXPECT_TRUE(child->gameObject().IsBeingDestroyed()) << child->gameObject().name();
}

TEST_F(PlayerActionsTest, TheControlledEntityIsNeverOffered) {
  auto* view = Find("InputPanel/CharacterView")->GetComponent<UIPlayerCharacterControllerView>();
  // The view's reaction is called directly, without the detector, so it is the view itself that
  // has to refuse the controlled character. The car below shows that the same call does bind
  // another entity.
  view->NearestInteractableChangedReact(_character->Interactable());
  EXPECT_EQ(_actions->BindedInteractable(), nullptr);
  EXPECT_FALSE(Button("OpenActionsButton")->IsHighlighted());
  Button("OpenActionsButton")->Press();
  EXPECT_FALSE(_actions->IsMainPopupOpen());

  InteractableObject* car = Thing(R"({"$type": "bonebox.player_test.TestVehicle"})", {});
  view->NearestInteractableChangedReact(car);
  EXPECT_EQ(_actions->BindedInteractable(), car);
}

}  // namespace
}  // namespace bonebox
