/*
 * Turns a parsed input-definitions document into live maps and actions, and finds them again by
 * name. FromJson parses text and hands the result to FromDocument, which builds each map with its
 * actions first and its bindings second. The asset owns its maps and each map owns its actions
 * through unique pointers, so the raw pointers that lookups return stay good while the asset
 * lives. Enabling or disabling passes down from asset to map to action.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/input/InputPath.h"

namespace engine {

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& a : _actions)
    if (a->name() == name) return a.get();
  return nullptr;
}

// Actions live on the heap, so the returned reference survives later growth of the list. A name
// already taken is not looked for here; FromDocument checks that before calling.
InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType) {
  _actions.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(expectedControlType)));
  // The back pointer is raw: the map must stay at this address, which holding maps by unique_ptr
  // ensures.
  _actions.back()->_map = this;
  return *_actions.back();
}

void InputActionMap::Enable() {
  for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
  for (auto& a : _actions) a->Disable();
}

// True when no action is disabled; a map without actions counts as not enabled.
bool InputActionMap::enabled() const {
  for (const auto& a : _actions)
    if (!a->enabled()) return false;
  return !_actions.empty();
}

namespace {

bool ParseType(const std::string& text, InputActionType& out) {
  // An absent type reads as an empty string and means Value. The match is case-sensitive, so
  // "button" is refused.
  if (text.empty() || text == "Value") out = InputActionType::Value;
  else if (text == "Button") out = InputActionType::Button;
  else if (text == "PassThrough") out = InputActionType::PassThrough;
  else return false;
  return true;
}

}  // namespace

Result<std::unique_ptr<InputActionAsset>> InputActionAsset::FromDocument(const InputActionsDocument& document) {
  // Each error return below drops this half-built asset, so a caller gets a complete asset or a
  // message.
  auto asset = std::make_unique<InputActionAsset>();
  asset->_name = document.name;
  asset->_schemes = document.controlSchemes;
  for (const InputActionMapDefinition& m : document.maps) {
    auto map = std::make_unique<InputActionMap>(m.name, m.id);
    for (const InputActionDefinition& a : m.actions) {
      InputActionType type;
      if (!ParseType(a.type, type))
        return Error{"input action \"" + a.name + "\" has unknown type \"" + a.type + "\""};
      if (map->FindAction(a.name)) return Error{"input map \"" + m.name + "\" has two actions \"" + a.name + "\""};
      InputAction& action = map->AddAction(a.name, type, a.expectedControlType);
      action.SetInteractions(a.interactions);
      action.SetProcessors(a.processors);
      action.SetInitialStateCheck(a.initialStateCheck);
    }
    // Bindings name their action, so the map's actions must all exist by now. They are added in
    // document order, which keeps a composite head ahead of its parts.
    for (const InputBindingDefinition& b : m.bindings) {
      InputAction* action = map->FindAction(b.action);
      if (!action)
        return Error{"a binding of input map \"" + m.name + "\" feeds unknown action \"" + b.action + "\""};
      InputBinding binding;
      binding.name = b.name;
      binding.path = b.path;
      binding.groups = b.groups;
      binding.interactionsText = b.interactions;
      binding.processorsText = b.processors;
      binding.isComposite = b.isComposite;
      binding.isPartOfComposite = b.isPartOfComposite;
      action->AddParsedBinding(std::move(binding));
    }
    asset->_maps.push_back(std::move(map));
  }
  return asset;
}

Result<std::unique_ptr<InputActionAsset>> InputActionAsset::FromJson(std::string_view json) {
  Result<InputActionsDocument> document = InputActionsDocument::Parse(json);
  if (!document) return Error{document.error()};
  return FromDocument(*document);
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
  for (const auto& m : _maps)
    if (m->name() == name) return m.get();
  return nullptr;
}

// Splits at the first slash: "Player/Fire" looks for "Fire" in map "Player" alone, with no
// fallback to other maps. Without a slash, the first map in document order that has the action
// wins.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* map = FindMap(name.substr(0, slash));
    return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
  }
  for (const auto& m : _maps)
    if (InputAction* a = m->FindAction(name)) return a;
  return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < _schemes.size(); ++i)
    if (_schemes[i].name == name) return static_cast<int>(i);
  return -1;
}

void InputActionAsset::Enable() {
  for (auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
  for (auto& m : _maps) m->Disable();
}

}  // namespace engine
