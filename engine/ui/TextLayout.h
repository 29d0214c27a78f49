#pragma once
// Breaks a text into the lines it is drawn in. Line breaks in the text always start a new line;
// with wrapping on, a line that would be wider than the box also breaks at its last space (the
// space is dropped), and a single word wider than the box breaks between two characters (never
// inside a UTF-8 sequence). Widths come from a measure of the font, so the same layout serves
// the renderer and headless checks.
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

// The width of a run of text, in the units the box is given in.
using TextMeasure = std::function<float(std::string_view)>;

struct TextLine {
  std::string_view text;
  float width = 0;
};

std::vector<TextLine> LayOutText(std::string_view text, bool wrap, float maxWidth, const TextMeasure& measure);

}  // namespace engine
