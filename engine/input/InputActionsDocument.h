#pragma once
// The input-definitions document: maps of actions and bindings, and control schemes, as JSON.
// Every key is kept, so a document reads back as it was written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct InputActionDefinition {
  std::string name;
  std::string type;  // "Value", "Button", "PassThrough"
  std::string id;
  std::string expectedControlType;
  std::string processors;
  std::string interactions;
  bool initialStateCheck = false;
};

struct InputBindingDefinition {
  std::string name;
  std::string id;
  std::string path;
  std::string interactions;
  std::string processors;
  std::string groups;
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

struct InputActionMapDefinition {
  std::string name;
  std::string id;
  std::vector<InputActionDefinition> actions;
  std::vector<InputBindingDefinition> bindings;
};

struct InputDeviceRequirement {
  std::string devicePath;
  bool isOptional = false;
  bool isOR = false;
};

struct InputControlSchemeDefinition {
  std::string name;
  std::string bindingGroup;
  std::vector<InputDeviceRequirement> devices;
};

struct InputActionsDocument {
  std::string name;
  std::vector<InputActionMapDefinition> maps;
  std::vector<InputControlSchemeDefinition> controlSchemes;

  // Refuses text that is not such a document, with a message naming what is wrong.
  static Result<InputActionsDocument> Parse(std::string_view json);
  std::string ToJson() const;
};

}  // namespace engine
