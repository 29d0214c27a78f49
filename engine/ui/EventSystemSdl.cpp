// The SDL events the UI takes itself: typed text, the window's size, and mouse presses. Presses
// are taken from the events rather than from the once-a-frame device state, so that a click
// whose press and release fall within one frame still clicks.
#include <SDL.h>

#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystem::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_TEXTINPUT:
      SubmitText(event.text.text);
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) SubmitBackspace();
      else if (event.key.keysym.scancode == SDL_SCANCODE_RETURN || event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
        SubmitEnd();
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      _mouseFromEvents = true;
      const Vector2 at(static_cast<float>(event.button.x), _screenSize.y - static_cast<float>(event.button.y));
      PointerMove(kMousePointer, at);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A stuck input system (one that never dispatches) must not make this grow.
        if (_eventPressesForUi.size() >= 8) _eventPressesForUi.erase(_eventPressesForUi.begin());
        _eventPressesForUi.push_back(MousePressIsUis(at));
        PointerDown(kMousePointer, at);
      }
      else
        PointerUp(kMousePointer, at);
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetScreenSize(Vector2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
      return;
    default:
      return;
  }
}

}  // namespace engine
