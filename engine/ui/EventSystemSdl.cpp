// The SDL events the UI takes itself: typed text and the window's size.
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
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetScreenSize(Vector2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
      return;
    default:
      return;
  }
}

}  // namespace engine
