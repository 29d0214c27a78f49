/*
 * Plays the save windows from a script: types into a text field, opens the load window or the file
 * manager through the window service, and checks the list the load window shows. Typing and
 * checking work only on a window that is already open, so an opening step has to come first. The
 * load window fills its list as a task, and the check fails while that is still running, so a
 * script must leave time between the two steps.
 */
#include "app/runtime/SaveWindowsScriptActions.h"

#include <algorithm>
#include <any>
#include <exception>
#include <string>
#include <vector>

#include "app/runtime/SessionScript.h"
#include "app/runtime/UiScriptActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/WindowsByName.h"
#include "game/saves/ui/UILoadLocationWindow.h"
#include "game/saves/ui/UILocationSaveDataButton.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// Counted in bytes, not letters: a letter that takes two bytes in UTF-8 uses up two of the 255.
constexpr std::size_t kLongestTypedText = 255;

Status Type(engine::Engine& engine, const Json& step) {
  const std::string windowName = step.value("window", std::string());
  const std::string fieldName = step.value("field", std::string());
  const std::string typed = step.value("text", std::string());
  if (typed.size() > kLongestTypedText) return Error{"the text to type is longer than 255 bytes"};
  UIWindow* window = FindOpenWindow(engine, windowName);
  if (!window) return Error{"no open window named \"" + windowName + "\""};
  // The search starts at the window's own object, so a field of the same name in another window is
  // not picked up.
  engine::GameObject* object = FindBelow(window->gameObject(), fieldName);
  auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
  if (!field) return Error{"the window \"" + windowName + "\" has no text field named \"" + fieldName + "\""};
  if (!object->activeInHierarchy()) return Error{"the text field \"" + fieldName + "\" is not active"};
  // The order matters: the field is focused, emptied by backspaces, given the new text and then
  // left. An empty text therefore just clears the field.
  field->ActivateInputField();
  while (!field->text().empty()) field->ProcessBackspace();
  field->ProcessText(typed);
  field->DeactivateInputField();
  engine::log::Info("[SCRIPT] Typed \"" + typed + "\" into " + windowName + " / " + fieldName);
  return {};
}

Status OpenNamed(engine::DiContainer& container, const std::string& className, WindowParameters parameters) {
  auto* ui = container.TryResolve<IUIService>();
  if (!ui) return Error{"the game's window service is not running"};
  // Looking up the window type by name is inside the try as well, so an exception from either call
  // becomes an error of this step instead of leaving the action.
  try {
    ui->OpenWindowOfType(LocationWindowNamed(className), std::move(parameters));
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
  return {};
}

Status ExpectSaveButtons(engine::Engine& engine, const Json& step) {
  UILoadLocationWindow* window = nullptr;
  // If several load windows are open, the last one found is used.
  for (UILoadLocationWindow* candidate : engine.FindObjectsOfType<UILoadLocationWindow>())
    if (candidate->IsOpen()) window = candidate;
  if (!window) return Error{"the load window is not open"};
  if (!window->Filling().IsCompleted()) return Error{"the load window is still listing its saves"};
  // Top to bottom as on screen.
  std::vector<std::pair<int, std::string>> listed;
  // The order of DataButtons is not relied on. Sorting by sibling index gives the order on screen:
  // (2, "Castle") and (1, "AUTOSAVE") become AUTOSAVE, Castle.
  for (UILocationSaveDataButton* button : window->DataButtons())
    listed.emplace_back(button->gameObject().transform().GetSiblingIndex(), button->LocationSave()->SaveName());
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> names;
  for (auto& [index, name] : listed) names.push_back(name);
  // Leaving out "names" means an empty list, so the step then passes only if the window lists no
  // saves.
  const std::vector<std::string> expected = step.value("names", std::vector<std::string>());
  auto join = [](const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& name : list) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return "[" + text + "]";
  };
  if (names != expected) return Error{"the load window lists " + join(names) + ", not " + join(expected)};
  // Checked only on request. The window must hold the button as its selection and the button must
  // also show its highlight, so a mismatch between the two fails.
  if (step.contains("selected")) {
    const std::string selected = step.value("selected", std::string());
    UILocationSaveDataButton* chosen = window->SelectedSaveButton();
    if (!chosen || chosen->LocationSave()->SaveName() != selected || !chosen->IsHighlighted())
      return Error{"the load window has not chosen \"" + selected + "\""};
  }
  return {};
}

}  // namespace

void RegisterSaveWindowsScriptActions(engine::Engine& engine, engine::DiContainer& container) {
  SessionScript::RegisterAction("type", [&engine](const Json& step, ScriptHost&) { return Type(engine, step); });
  SessionScript::RegisterAction("openLoadWindow", [&container](const Json& step, ScriptHost&) -> Status {
    std::string location = step.value("location", std::string());
    // An empty location counts the same as one left out.
    if (location.empty()) {
      auto* locations = container.TryResolve<LocationsService>();
      const LocationEntity* current = locations ? locations->CurrentLocation() : nullptr;
      if (!current) return Error{"no location given and there is no current location"};
      location = current->ID();
    }
    // The ID travels inside the std::any as a std::string, so the window has to read it back as
    // exactly that type.
    return OpenNamed(container, "UILoadLocationWindow", {std::any(location)});
  });
  SessionScript::RegisterAction("openFileManager", [&container](const Json&, ScriptHost&) -> Status {
    return OpenNamed(container, "UIFileManagerWindow", {});
  });
  SessionScript::RegisterAction("expectSaveButtons",
                                [&engine](const Json& step, ScriptHost&) { return ExpectSaveButtons(engine, step); });
}

}  // namespace bonebox::app
