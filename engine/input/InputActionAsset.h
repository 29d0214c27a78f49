#pragma once
// Actions built from an input-definitions document: maps of actions, looked up by name. Control
// schemes are kept as data and never filter bindings: every binding is live, whatever its group.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionsDocument.h"

namespace engine {

class InputActionMap {
 public:
  InputActionMap(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}

  const std::string& name() const { return _name; }
  const std::string& id() const { return _id; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }
  InputAction* FindAction(std::string_view name) const;
  InputAction& AddAction(std::string name, InputActionType type, std::string expectedControlType = {});

  void Enable();
  void Disable();
  bool enabled() const;

 private:
  std::string _name;
  std::string _id;
  std::vector<std::unique_ptr<InputAction>> _actions;
};

class InputActionAsset {
 public:
  // Builds every map, action and binding of `document`. Bad entries (an unknown action type, a
  // binding of an action that does not exist) fail the whole asset with a message.
  static Result<std::unique_ptr<InputActionAsset>> FromDocument(const InputActionsDocument& document);
  static Result<std::unique_ptr<InputActionAsset>> FromJson(std::string_view json);

  const std::string& name() const { return _name; }
  const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return _maps; }
  const std::vector<InputControlSchemeDefinition>& controlSchemes() const { return _schemes; }
  InputActionMap* FindMap(std::string_view name) const;
  // "Map/Action", or an action name searched in every map.
  InputAction* FindAction(std::string_view name) const;
  // The index of the control scheme of that name, or -1.
  int FindControlSchemeIndex(std::string_view name) const;

  void Enable();
  void Disable();

 private:
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  std::vector<InputControlSchemeDefinition> _schemes;
};

}  // namespace engine
