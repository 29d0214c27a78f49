#pragma once
// A binding of an action to controls: a control path, or a composite head ("2DVector(mode=2)",
// "1DAxis") followed by its parts ("up", "down", "left", "right"; "negative", "positive").
#include <string>
#include <vector>

#include "engine/input/InputProcessor.h"

namespace engine {

// "Press" (behavior 0: press only), "Press(behavior=1)" (release only), "Press(behavior=2)"
// (press and release).
struct InputInteraction {
  enum class Kind { None, Press };
  Kind kind = Kind::None;
  int behavior = 0;
  float pressPoint = 0.5f;

  // The first interaction of a list we know; unknown ones are logged and left out.
  static InputInteraction Parse(const std::string& text);
};

struct InputBinding {
  enum class Composite { None, Vector2D, Axis1D };
  enum class Part { None, Up, Down, Left, Right, Negative, Positive };

  std::string name;
  std::string path;  // the control path, or the composite definition of a head
  std::string groups;
  std::string interactionsText;
  std::string processorsText;
  bool isComposite = false;
  bool isPartOfComposite = false;

  std::vector<InputProcessor> processors;
  InputInteraction interaction;
  Composite composite = Composite::None;
  int compositeMode = 0;  // 2DVector: 0 normalised digital, 1 digital, 2 analog
  int head = -1;          // for a part: its head's index among the action's bindings
  Part part = Part::None;  // for a part: which one, from its name
  std::vector<int> controls;  // resolved against the current devices

  // Fills the parsed fields from the texts.
  void Parse();
};

}  // namespace engine
