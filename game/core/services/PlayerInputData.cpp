/*
 * Turns input-actions JSON into a PlayerInputData whose actions are all resolved, or throws.
 * FromFile reads the bytes and passes them to FromJson, which parses them, checks bindings and
 * scheme devices, builds the asset and looks up each required action in it. The Check functions
 * report through a string: empty means accepted, anything else is the problem text, which FromJson
 * hands to Refuse to be joined with the source name and thrown.
 */
#include "game/core/services/PlayerInputData.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputPath.h"

namespace bonebox {

namespace {

// A control path must name a device layout we know and one of its controls; an empty path is
// allowed (a binding that never fires).
std::string CheckControlPath(const std::string& path) {
  if (path.empty()) return {};
  const engine::InputPath parsed = engine::ParseInputPath(path);
  if (!parsed.valid || parsed.layout.empty()) return "malformed control path \"" + path + "\"";
  if (engine::CanonicalLayout(parsed.layout).empty()) return "unknown device \"" + parsed.layout + "\" in \"" + path + "\"";
  // A two-axis control also answers by its axes and directions: "leftStick/up", "dpad/x".
  static constexpr std::string_view kVectorChildren[] = {"x", "y", "up", "down", "left", "right"};
  for (const engine::InputControlTemplate& control : engine::ControlsOfLayout(parsed.layout)) {
    if (engine::EqualsIgnoreCase(control.name, parsed.control)) return {};
    // Only two-axis controls have children, so for any other kind the name compared above is the
    // single accepted spelling.
    if (control.kind != engine::InputControlKind::Vector2) continue;
    for (std::string_view child : kVectorChildren)
      if (engine::EqualsIgnoreCase(control.name + "/" + std::string(child), parsed.control)) return {};
  }
  return "unknown control \"" + parsed.control + "\" in \"" + path + "\"";
}

std::string CheckComposite(const std::string& path) {
  // Parameters after the name are not examined. "2DVector(mode=1)" is cut to "2DVector"; without a
  // parenthesis, open is npos and substr takes the whole path. back() is reached only when a
  // parenthesis was found, so the path is not empty there.
  const size_t open = path.find('(');
  const std::string name = path.substr(0, open);
  if (!engine::EqualsIgnoreCase(name, "2DVector") || (open != std::string::npos && path.back() != ')'))
    return "unknown composite \"" + path + "\"";
  return {};
}

std::string CheckBindings(const engine::InputActionsDocument& document) {
  for (const engine::InputActionMapDefinition& map : document.maps)
    for (const engine::InputBindingDefinition& binding : map.bindings) {
      // A composite binding holds a composite's name in its path rather than a device control,
      // hence the separate check. The first problem found ends the search.
      std::string problem = binding.isComposite ? CheckComposite(binding.path) : CheckControlPath(binding.path);
      if (!problem.empty()) return "a binding of \"" + binding.action + "\": " + problem;
    }
  for (const engine::InputControlSchemeDefinition& scheme : document.controlSchemes)
    for (const engine::InputDeviceRequirement& device : scheme.devices)
      if (device.devicePath.size() < 3 || device.devicePath.front() != '<' || device.devicePath.back() != '>')
        return "control scheme \"" + scheme.name + "\" has a malformed device \"" + device.devicePath + "\"";
  return {};
}

// Being noreturn, it lets callers use the checked value straight after the call without an else
// branch.
[[noreturn]] void Refuse(const std::string& source, const std::string& problem) {
  throw std::runtime_error("the input-actions document \"" + source + "\" is refused: " + problem);
}

}  // namespace

std::unique_ptr<PlayerInputData> PlayerInputData::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Refuse(file.string(), "it cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return FromJson(text.str(), file.string());
}

std::unique_ptr<PlayerInputData> PlayerInputData::FromJson(std::string_view json, const std::string& source) {
  auto document = engine::InputActionsDocument::Parse(json);
  if (!document) Refuse(source, document.error());
  if (std::string problem = CheckBindings(*document); !problem.empty()) Refuse(source, problem);
  auto asset = engine::InputActionAsset::FromDocument(*document);
  if (!asset) Refuse(source, asset.error());
  engine::InputActionMap* map = asset.value()->FindMap("Player");
  if (!map) Refuse(source, "it has no action map \"Player\"");
  // The size must match PlayerActions::kNames, since the loop below uses one index for both.
  std::array<engine::InputAction*, 27> actions{};
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i] = map->FindAction(PlayerActions::kNames[i]);
    if (!actions[i]) Refuse(source, "the map \"Player\" has no action \"" + std::string(PlayerActions::kNames[i]) + "\"");
  }
  // Moving the unique_ptr passes on ownership but leaves the asset where it is, so the action
  // pointers gathered above stay valid.
  return std::unique_ptr<PlayerInputData>(new PlayerInputData(std::move(asset.value()), PlayerActions(actions)));
}

engine::Vector2 PlayerInputData::TouchPosition() const { return _actions.TouchPosition().ReadValue<engine::Vector2>(); }

engine::Vector2 PlayerInputData::Drag() const { return _actions.Drag().ReadValue<engine::Vector2>(); }

}  // namespace bonebox
