#pragma once
// How a Text widget's string is laid out in its rectangle with an ImGui font: the lines, their
// height and the size of the whole block, in screen pixels. The renderer draws from it; headless
// checks use it to see whether a text fits its rectangle. Needs an ImGui context whose font
// atlas is built; no frame has to be running.
#include <vector>

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"

struct ImFont;

namespace engine {

class Text;

struct TextPlacement {
  std::vector<TextLine> lines;
  float pixelSize = 0;  // the font's size on screen: the text's size times the canvas scale
  Vector2 size{0};      // the block: the widest line by the lines' total height
};

// `box` is the text's rectangle in screen pixels; `canvasScale` its canvas's pixels per unit.
TextPlacement PlaceText(const Text& text, ImFont& font, float canvasScale, const Rect& box);

}  // namespace engine
