/*
 * Checks the input-actions document that ships with the game in three ways: what it parses to, how
 * damaged copies of it are refused, and which actions and values injected device events give. The
 * first and last tests load the file through PlayerInputData, while the second edits its text in
 * memory and hands that to FromJson, so the file itself is not written to. Counts, positions and
 * names are spelled out here, so an edit that adds, moves or renames an entry in the document has
 * to be matched in these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "game/core/services/PlayerInputData.h"

namespace bonebox {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(BONEBOX_SOURCE_DIR) / "content" / PlayerInputData::kDocumentPath;

// A file that cannot be opened gives an empty string, which Replaced then reports as text not
// found.
std::string ShippedText() {
  std::ifstream in(kShipped);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every occurrence, so an action renamed is renamed in its bindings too.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // A case whose text has gone from the document fails here, instead of handing an undamaged copy
  // to the loader and blaming the loader for accepting it.
  EXPECT_NE(text.find(from), std::string::npos) << from;
  // The search resumes behind the inserted text, so a replacement that contained the searched text
  // would not be replaced again without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(PlayerInputDocumentTest, TheShippedDocumentHasTheMapActionsBindingsAndSchemes) {
  auto input = PlayerInputData::FromFile(kShipped);
  const engine::InputActionAsset& asset = input->asset();
  EXPECT_EQ(asset.name(), "PlayerInputData");
  ASSERT_EQ(asset.maps().size(), 1u);
  const engine::InputActionMap& map = *asset.maps()[0];
  EXPECT_EQ(map.name(), "Player");
  ASSERT_EQ(map.actions().size(), 27u);
  // Names are compared by position, so the document has to list its actions in the order of
  // kNames. The count is asserted first because the loop indexes into the actions.
  for (size_t i = 0; i < PlayerActions::kNames.size(); ++i) EXPECT_EQ(map.actions()[i]->name(), PlayerActions::kNames[i]);
  EXPECT_EQ(input->MouseAndKeyboardScheme(), 0);
  EXPECT_EQ(input->MobileScheme(), 1);

  // The 53 bindings of the map's table, then the desktop's mouse bindings; every id unique.
  auto document = engine::InputActionsDocument::Parse(ShippedText());
  ASSERT_TRUE(document);
  const auto& bindings = document->maps[0].bindings;
  // An ASSERT rather than an EXPECT, since the checks below index the bindings up to 60.
  ASSERT_EQ(bindings.size(), 61u);
  // The map's own id, the 27 action ids and the 61 binding ids share one set. With no duplicates
  // it holds 1 + 27 + 61 = 89 entries, and an id used twice anywhere makes it smaller.
  std::set<std::string> ids{document->maps[0].id};
  for (const auto& a : document->maps[0].actions) ids.insert(a.id);
  for (const auto& b : bindings) ids.insert(b.id);
  EXPECT_EQ(ids.size(), 1u + 27u + 61u);
  // The path of a composite entry holds the composite's name and parameters instead of a control
  // path.
  EXPECT_EQ(bindings[0].path, "2DVector(mode=2)");
  EXPECT_TRUE(bindings[0].isComposite);
  EXPECT_EQ(bindings[0].interactions, "Press");
  EXPECT_EQ(bindings[11].processors, "StickDeadzone(min=0.05)");
  EXPECT_EQ(bindings[52].path, "<Keyboard>/n");
  for (int i = 53; i < 61; ++i) EXPECT_EQ(bindings[i].groups, "Mouse And Keyboard") << i;
  ASSERT_EQ(document->controlSchemes.size(), 2u);
  EXPECT_EQ(document->controlSchemes[0].devices[0].devicePath, "<VirtualMouse>");
  EXPECT_EQ(document->controlSchemes[1].devices[1].devicePath, "<Gamepad>");
}

TEST(PlayerInputDocumentTest, BrokenDocumentsAreRefusedNamingTheFileAndTheFault) {
  // One edit of the shipped text, from `from` to `to`, and a fragment that the resulting error has
  // to contain.
  struct Case {
    const char* what;
    std::string from, to, message;
  };
  // Each edit breaks one thing and leaves the rest as shipped, so the message can be tied to that
  // fault. The last case has an empty fragment, which is found in any text, so there only the file
  // name is really checked.
  const std::vector<Case> cases{
      {"a missing action", "\"Ragdoll\"", "\"Ragdol\"", "no action \"Ragdoll\""},
      {"a missing map", "\"name\": \"Player\"", "\"name\": \"Players\"", "no action map \"Player\""},
      {"an unknown action type", "\"type\": \"PassThrough\"", "\"type\": \"Passthrough2\"", "unknown type"},
      {"an unknown device", "\"<Keyboard>/n\"", "\"<Keybored>/n\"", "unknown device \"Keybored\""},
      {"an unknown control", "\"<Keyboard>/n\"", "\"<Keyboard>/nn\"", "unknown control \"nn\""},
      {"a path without a device", "\"<Keyboard>/n\"", "\"n\"", "malformed control path"},
      {"an unknown composite", "\"2DVector(mode=2)\"", "\"3DVector(mode=2)\"", "unknown composite"},
      {"a malformed scheme device", "\"<VirtualMouse>\"", "\"VirtualMouse\"", "malformed device"},
      {"text that is not JSON", "{", "[", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // The name given here only labels the text, and the error has to quote it.
      PlayerInputData::FromJson(Replaced(ShippedText(), c.from, c.to), "Input/Broken.json");
      // Reached only when the loader returns normally. An exception that is not a
      // std::runtime_error passes the handler below and fails the test through the framework.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("\"Input/Broken.json\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  EXPECT_THROW(PlayerInputData::FromFile("/nonexistent/Input.json"), std::runtime_error);
}

// One device event reaches every action bound to its control, each once; values as the
// composites and processors give them.
TEST(PlayerInputDocumentTest, InjectedInputGivesTheActionsTheirValues) {
  // `performed` lists the expected actions in the order they fire. `move` and `look` default to
  // zero, so a row that leaves them out also requires that its input moves neither.
  struct Case {
    const char* what;
    std::function<void(engine::InputSystem&)> inject;
    std::vector<std::string> performed;
    engine::Vector2 move{0}, look{0};
  };
  // W with D gives (1, 1), not a vector cut down to unit length. A mouse delta of (30, -10)
  // arrives as (3, -1), a tenth of what was injected, and a right stick at 0.04 must perform
  // nothing at all.
  const std::vector<Case> cases{
      {"W and D together", [](auto& in) { in.QueueKey("w", true); in.QueueKey("d", true); }, {"Move"},
       {1, 1}},
      {"space", [](auto& in) { in.QueueKey("space", true); }, {"Jump", "Lift"}},
      {"f", [](auto& in) { in.QueueKey("f", true); }, {"Throw", "Drive", "Out"}},
      {"z", [](auto& in) { in.QueueKey("z", true); }, {"Kick"}},
      {"right mouse", [](auto& in) { in.QueueMouseButton(1, true); }, {"Aim"}},
      {"right trigger", [](auto& in) { in.QueueControl("<Gamepad>/rightTrigger", {1, 0}); },
       {"Hit", "Shot", "Punch"}},
      // The siren has a button of its own: in a car the trigger fires the guns.
      {"h", [](auto& in) { in.QueueKey("h", true); }, {"Siren"}},
      {"west button", [](auto& in) { in.QueueControl("<Gamepad>/buttonWest", {1, 0}); }, {"Siren"}},
      {"left stick half up", [](auto& in) { in.QueueControl("<Gamepad>/leftStick", {0, 0.5f}); }, {"Move"},
       {0, 0.5f}},
      {"right stick inside its dead zone", [](auto& in) { in.QueueControl("<Gamepad>/rightStick", {0.04f, 0}); },
       {}},
      {"mouse moved", [](auto& in) { in.QueueMouseDelta({30, -10}); }, {"Look", "Drag"}, {0, 0}, {3, -1}},
      {"dpad up", [](auto& in) { in.QueueControl("<Gamepad>/dpad/up", {1, 0}); }, {"Lift", "Kick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine and a newly loaded document for each case keep a key held down in one case from
    // reaching the next.
    engine::Engine engine;
    auto input = PlayerInputData::FromFile(kShipped);
    input->Enable();
    std::vector<std::string> performed;
    engine::Vector2 look{0};
    for (const auto& action : input->asset().maps()[0]->actions()) {
      engine::InputAction* a = action.get();
      a->performed.Subscribe([&performed, a, &look](const auto&) {
        // Neighbouring repeats are folded into one: W and D are two events that may both perform
        // Move, yet the list holds a single "Move". An action that came back after a different one
        // would still be listed twice.
        if (performed.empty() || performed.back() != a->name()) performed.push_back(a->name());
        // Look is read while it is being performed. Move is read after the step instead, when the
        // injected keys and stick are still held.
        if (a->name() == "Look") look = a->template ReadValue<engine::Vector2>();
      });
    }
    c.inject(engine::InputSystem::Of(engine));
    engine.Step(0.02f);
    EXPECT_EQ(performed, c.performed);
    const engine::Vector2 move = input->Player().Move().ReadValue<engine::Vector2>();
    EXPECT_NEAR(move.x, c.move.x, 1e-4f);
    EXPECT_NEAR(move.y, c.move.y, 1e-4f);
    EXPECT_NEAR(look.x, c.look.x, 1e-4f);
    EXPECT_NEAR(look.y, c.look.y, 1e-4f);
  }
}

}  // namespace
}  // namespace bonebox
