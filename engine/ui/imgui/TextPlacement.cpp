/*
 * Measures and breaks a text at its on-screen font size, so that line widths and the box width are
 * compared in the same pixels.
 */
#include "engine/ui/imgui/TextPlacement.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/ui/Graphic.h"

namespace engine {

TextPlacement PlaceText(const Text& text, ImFont& font, float canvasScale, const Rect& box) {
  TextPlacement placement;
  placement.pixelSize = static_cast<float>(text.fontSize()) * canvasScale;
  const float size = placement.pixelSize;
  // FLT_MAX and a wrap width of 0 keep ImGui from breaking the run itself; LayOutText alone
  // chooses the breaks.
  const TextMeasure measure = [&font, size](std::string_view run) {
    return font.CalcTextSizeA(size, FLT_MAX, 0.0f, run.data(), run.data() + run.size()).x;
  };
  placement.lines = LayOutText(text.text(), text.wrap(), box.width, measure);
  for (const TextLine& line : placement.lines) placement.size.x = std::max(placement.size.x, line.width);
  placement.size.y = size * static_cast<float>(placement.lines.size());
  return placement;
}

}  // namespace engine
