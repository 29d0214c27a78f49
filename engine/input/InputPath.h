#pragma once
// Control paths as bindings write them: "<Gamepad>/leftStick/up", or "touch1/press" for the
// control of that name on any device. Names compare case-insensitively.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputPath {
  std::string layout;   // empty: any device
  std::string control;  // lower case
  bool valid = false;
};

InputPath ParseInputPath(std::string_view path);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);

// "Name(a=1,b=2)" entries, as interaction, processor and composite lists write them.
struct NamedParameters {
  std::string name;
  std::vector<std::pair<std::string, float>> parameters;
  float Get(std::string_view key, float fallback) const;
};

// Parses a list of entries separated by ',' or ';' outside parentheses. Malformed entries are
// logged and skipped; `what` names the list in the message.
std::vector<NamedParameters> ParseNamedList(std::string_view text, std::string_view what);

}  // namespace engine
