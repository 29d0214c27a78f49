/*
 * Turns a binding's texts into the typed fields that evaluation needs: processors, interaction,
 * part and composite kind. Unknown names are logged, not treated as failures, and leave the field
 * at None.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/InputPath.h"
#include "engine/platform/Log.h"

namespace engine {

// Returns at the first Press entry, so later entries are not examined. With no Press in the list
// the result stays Kind::None.
InputInteraction InputInteraction::Parse(const std::string& text) {
  InputInteraction out;
  for (const NamedParameters& entry : ParseNamedList(text, "interaction")) {
    if (EqualsIgnoreCase(entry.name, "Press")) {
      out.kind = Kind::Press;
      // The cast drops fractions before the range check, so 1.7 becomes 1, while 3 is logged and
      // becomes 0.
      out.behavior = static_cast<int>(entry.Get("behavior", 0));
      out.pressPoint = entry.Get("pressPoint", 0.5f);
      if (out.behavior < 0 || out.behavior > 2) {
        log::Warningf("Press interaction behavior {} is not 0, 1 or 2; using 0", out.behavior);
        out.behavior = 0;
      }
      return out;
    }
    log::Warningf("Ignoring unknown input interaction \"{}\"", entry.name);
  }
  return out;
}

void InputBinding::Parse() {
  processors = InputProcessor::ParseList(processorsText);
  interaction = InputInteraction::Parse(interactionsText);
  if (isPartOfComposite) {
    // Lower-cased first, so "Up" and "up" name the same part.
    const std::string n = ToLower(name);
    part = n == "up" ? Part::Up : n == "down" ? Part::Down : n == "left" ? Part::Left : n == "right" ? Part::Right
         : n == "negative" ? Part::Negative : n == "positive" ? Part::Positive : Part::None;
    if (part == Part::None) log::Warningf("Composite part \"{}\" is not one a composite has; it is ignored", name);
  }
  // For anything but a head, `path` is a control path and must not be read as a composite
  // definition.
  if (!isComposite) return;
  const std::vector<NamedParameters> parsed = ParseNamedList(path, "composite");
  if (parsed.empty()) {
    log::Warningf("Composite binding \"{}\" has no composite definition; it stays at rest", name);
    return;
  }
  // Only the first entry counts. "2DVector(mode=2)" gives kind "2dvector" and compositeMode 2;
  // without a mode it is 0.
  const std::string kind = ToLower(parsed[0].name);
  if (kind == "2dvector" || kind == "dpad") {
    composite = Composite::Vector2D;
    compositeMode = static_cast<int>(parsed[0].Get("mode", 0));
  } else if (kind == "1daxis" || kind == "axis") {
    composite = Composite::Axis1D;
  } else {
    log::Warningf("Unknown composite \"{}\" in binding \"{}\"; it stays at rest", parsed[0].name, name);
  }
}

}  // namespace engine
