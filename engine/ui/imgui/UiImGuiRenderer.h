#pragma once
// Draws the widget trees of an event system's canvases through Dear ImGui: images as coloured
// rectangles, textures or sprites (with fill amount and outline), texts line by line as
// TextPlacement lays them out, scaled with their canvas (a string is never a format), tinted
// while pressed or not interactable, recoloured vertex by vertex by a VertexGradient.
// World-space canvases draw where their point is seen (see Canvas). Everything goes into one
// full-screen window that takes no input; our own raycasts do the hit-testing, and ImGui's
// answer to "does another window want the mouse" is fed back so that pointers over a developer
// window reach no widget.
//
// Call `Draw` inside an ImGui frame (between ImGui::NewFrame and ImGui::Render), e.g. from the
// renderer's overlay pass. Nothing else in the UI toolkit needs an ImGui context.
#include "engine/core/Handle.h"
#include "engine/ui/imgui/SpriteView.h"

namespace engine {

class EventSystem;
class GameObject;

class UiImGuiRenderer {
 public:
  // Images naming a sprite are drawn with it when `sprites` resolves the address; otherwise as a
  // coloured rectangle.
  explicit UiImGuiRenderer(EventSystem& events, SpriteResolver sprites = {})
      : _events(&events), _sprites(std::move(sprites)) {}

  void Draw();

 private:
  void DrawElement(GameObject& object, float screenHeight);

  Handle<EventSystem> _events;
  SpriteResolver _sprites;
};

}  // namespace engine
