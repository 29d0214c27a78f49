/*
 * Turns each enabled graphic of the event system's element tree into ImGui draw commands. Draw
 * passes on the pointer state, updates the layouts and opens the window, then walks the elements,
 * calling DrawElement for each and keeping a clip rectangle pushed while it is inside a scroll
 * view. Screen rectangles have y up, so their corners are flipped through Corner on the way to
 * ImGui. DrawElement notes the vertex count before it draws, which lets ApplyGradient recolour
 * just that element's vertices afterwards.
 */
#include "engine/ui/imgui/UiImGuiRenderer.h"

#include <imgui.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VertexGradient.h"
#include "engine/ui/imgui/TextPlacement.h"

namespace engine {
namespace {

constexpr float kPressedTint = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

ImU32 ToImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Pixels with y up to ImGui's y down.
ImVec2 Corner(float x, float y, float screenHeight) { return ImVec2(x, screenHeight - y); }

// The alpha factors multiply: a colour alpha of 0.8 in a group at 0.5 on a widget that is not
// interactable gives 0.8 * 0.5 * 0.5 = 0.2. The interactable test comes first, so such a widget is
// not darkened as pressed too.
Color Tinted(const GameObject& object, Color color) {
  color.a *= CanvasGroup::EffectiveAlpha(object);
  if (const auto* s = object.GetComponent<Selectable>()) {
    if (!s->IsInteractable()) {
      color.a *= kDisabledAlpha;
    } else if (s->isPressed()) {
      color.r *= kPressedTint;
      color.g *= kPressedTint;
      color.b *= kPressedTint;
    }
  }
  return color;
}

// Reads the anchor's value as row * 3 + column, so the order of TextAnchor's values matters: 5
// gives column 2 and row 1, the right edge at middle height. Text larger than the rectangle makes
// the gap negative and sticks out on both sides when centred.
Vector2 AlignedOrigin(TextAnchor anchor, const Rect& r, const ImVec2& size) {
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float x = r.x + (r.width - size.x) * 0.5f * static_cast<float>(column);
  // Rows count from the top; y is the text's top edge, y up.
  const float top = r.y + r.height - (r.height - size.y) * 0.5f * static_cast<float>(row);
  return {x, top};
}

// Multiplies the colours of the vertices [first, end) of `draw` by the gradient over `rect`.
void ApplyGradient(ImDrawList& draw, int first, const VertexGradient& gradient, const Rect& rect, float screenHeight) {
  for (int i = first; i < draw.VtxBuffer.Size; ++i) {
    ImDrawVert& v = draw.VtxBuffer[i];
    // Vertices are already in ImGui's y-down pixels, while the gradient's rectangle has y up,
    // hence the flip back.
    const Color tint = gradient.ColorAt(rect, Vector2(v.pos.x, screenHeight - v.pos.y));
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    // Multiplying keeps what was drawn: a white vertex takes the gradient's colour, a transparent
    // one stays transparent.
    v.col = ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * tint.r, c.y * tint.g, c.z * tint.b, c.w * tint.a));
  }
}

}  // namespace

void UiImGuiRenderer::Draw() {
  EventSystem* events = _events.Get();
  // Leaves before anything is pushed, so ImGui's stacks stay balanced.
  if (!events) return;
  ImGuiIO& io = ImGui::GetIO();
  // Our window takes no input, so wanting the mouse means some other window has it.
  events->SetPointerCapturedElsewhere(io.WantCaptureMouse);
  // Must come before the walk, which reads the elements' screen rectangles.
  events->UpdateLayouts();

  const float screenHeight = io.DisplaySize.y;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  // With no padding or border the window's content area covers the whole display, so widgets at
  // the screen's edge are not cut off.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                     ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("##bonebox_ui", nullptr, flags)) {
    // A scroll view clips everything under it to its rect (nested views to their overlap).
    events->ForEachElement(
        [&](GameObject& object) {
          // Drawn before the push below, so a scroll view's own graphic is not clipped by its own
          // rectangle, only by those of the views around it.
          DrawElement(object, screenHeight);
          if (!ScrollRect::Clipping(object)) return;
          const Rect r = object.GetComponent<RectTransform>()->screenRect();
          ImGui::PushClipRect(Corner(r.x, r.y + r.height, screenHeight), Corner(r.x + r.width, r.y, screenHeight),
                              true);
        },
        [](GameObject& object) {
          // Has to give the same answer as the test before the push, or the clip stack ends up
          // unbalanced.
          if (ScrollRect::Clipping(object)) ImGui::PopClipRect();
        });
  }
  // ImGui requires End even when Begin returned false, so it stays outside the if.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

void UiImGuiRenderer::DrawElement(GameObject& object, float screenHeight) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImGui::PushID(static_cast<int>(object.GetInstanceID()));
  // One graphic per element, found without allocating.
  if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) {
    const Rect r = graphic->rectTransform().screenRect();
    const Color color = Tinted(object, graphic->color());
    // At zero alpha both pointers stay null: nothing is drawn, and the gradient below finds no new
    // vertices.
    auto* image = color.a > 0 ? dynamic_cast<Image*>(graphic) : nullptr;
    auto* text = color.a > 0 ? dynamic_cast<Text*>(graphic) : nullptr;
    const int firstVertex = draw->VtxBuffer.Size;
    if (image) {
      Rect shown = r;
      Vector2 uvMax(1, 1);
      // Size and texture range shrink together, so a partial fill crops the picture instead of
      // squeezing it. A 200 pixel wide image filled horizontally to 0.25 is drawn 50 pixels wide
      // with the left quarter of its texture.
      if (image->fillMethod() == FillMethod::Horizontal) {
        shown.width *= image->fillAmount();
        uvMax.x = image->fillAmount();
      } else {
        shown.height *= image->fillAmount();
        uvMax.y = image->fillAmount();
      }
      const ImVec2 topLeft = Corner(shown.x, shown.y + shown.height, screenHeight);
      const ImVec2 bottomRight = Corner(shown.x + shown.width, shown.y, screenHeight);
      // A raw texture is shown whole, as a sprite whose v runs downwards: its bottom edge is v = 1.
      const SpriteView wholeTexture{image->textureId(), Vector2(0, 1), Vector2(1, 0)};
      const SpriteView* sprite = &wholeTexture;
      // A texture id other than 0 takes precedence over a sprite name. A null sprite here leads to
      // the plain rectangle below.
      if (image->textureId() == 0) sprite = !image->sprite().empty() && _sprites ? _sprites(image->sprite()) : nullptr;
      if (sprite) {
        // uvMin is the sprite's bottom edge, and a vertical fill shows the bottom part of it.
        const Vector2 span = sprite->uvMax - sprite->uvMin;
        // uv0 belongs to the top left corner and uv1 to the bottom right. For a whole texture at a
        // vertical fill of 0.5, span is (1, -1), so uv0 is (0, 0.5) and uv1 is (1, 1): the lower
        // half.
        const ImVec2 uv0(sprite->uvMin.x, sprite->uvMin.y + span.y * uvMax.y);
        const ImVec2 uv1(sprite->uvMin.x + span.x * uvMax.x, sprite->uvMin.y);
        draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(sprite->textureId)), topLeft, bottomRight,
                       uv0, uv1, ToImGui(color));
      } else {
        draw->AddRectFilled(topLeft, bottomRight, ToImGui(color));
      }
      if (image->outline()) {
        // The outline goes round the full rectangle, not just the filled part, and fades with the
        // image's tinted alpha.
        Color outline = image->outlineColor();
        outline.a *= color.a;
        draw->AddRect(Corner(r.x, r.y + r.height, screenHeight), Corner(r.x + r.width, r.y, screenHeight),
                      ToImGui(outline));
      }
    } else if (text && !text->text().empty()) {
      const TextPlacement placement = PlaceText(*text, *ImGui::GetFont(), graphic->rectTransform().scaleFactor(), r);
      const int column = static_cast<int>(text->alignment()) % 3;
      // Only the top edge is taken from the block; x is worked out for each line below.
      float top = AlignedOrigin(text->alignment(), r, ImVec2(placement.size.x, placement.size.y)).y;
      // The scale is relative to the current font size: 36 pixels wanted with a font of 18 gives
      // 2.
      ImGui::SetWindowFontScale(placement.pixelSize / ImGui::GetFontSize());
      ImGui::PushClipRect(Corner(r.x, r.y + r.height, screenHeight), Corner(r.x + r.width, r.y, screenHeight), true);
      ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
      for (const TextLine& line : placement.lines) {
        // Each line takes the alignment's column on its own.
        const float x = r.x + (r.width - line.width) * 0.5f * static_cast<float>(column);
        ImGui::SetCursorScreenPos(Corner(x, top, screenHeight));
        ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
        // y is up here, so the next line down has a smaller y.
        top -= placement.pixelSize;
      }
      ImGui::PopStyleColor();
      ImGui::PopClipRect();
      // GetFontSize includes the window's scale, so the next text's ratio is right only if this
      // one is undone.
      ImGui::SetWindowFontScale(1);
    }
    // Uses the full rectangle, so a partly filled image shows only its part of the gradient.
    if (auto* gradient = object.GetComponent<VertexGradient>(); gradient && gradient->enabled())
      ApplyGradient(*draw, firstVertex, *gradient, r, screenHeight);
  }
  ImGui::PopID();
}

}  // namespace engine
