/*
 * Builds a row of buttons asynchronously and destroys them on request. A build token ties the two
 * together: each build remembers its own number and compares it after every button that loads,
 * while Clear and newer builds change the number.
 */
#include "game/player/ui/UIModesPanel.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"

namespace bonebox {

engine::Task<std::vector<UIModesButton*>> UIModesPanel::CreateModesButtons(std::vector<UIShotButtonViewType> types) {
  co_await engine::OwnedBy(this);
  const uint64_t token = ++_buildToken;
  std::vector<UIModesButton*> created;
  if (!_uiFactory) co_return created;
  engine::Transform* parent = _buttonsParent.Get() ? _buttonsParent.Get() : &transform();
  try {
    for (UIShotButtonViewType type : types) {
      UIModesButton* button = co_await _uiFactory->CreateModesButton(type, parent);
      if (token != _buildToken) {
        if (button) engine::Engine::Current().Destroy(&button->gameObject());
        for (UIModesButton* early : created) engine::Engine::Current().Destroy(&early->gameObject());
        co_return std::vector<UIModesButton*>{};
      }
      // A type whose button comes back null is skipped, which makes the result shorter than the
      // request.
      if (!button) continue;
      _createdButtonsList.emplace_back(button);
      created.push_back(button);
    }
  } catch (const std::exception& e) {
    // A failure ends the build but not the caller: the buttons made so far are still returned.
    engine::log::Error(std::string("[PLAYER] The fire-mode buttons could not be made: ") + e.what());
  }
  co_return created;
}

void UIModesPanel::Hide() {
  UIPanel::Hide();
  Clear();
}

void UIModesPanel::Clear() {
  // Bumped even with no buttons listed, since a build may still be waiting for its first.
  ++_buildToken;
  for (const engine::Handle<UIModesButton>& button : _createdButtonsList)
    if (UIModesButton* live = button.Get()) engine::Engine::Current().Destroy(&live->gameObject());
  _createdButtonsList.clear();
}

ENGINE_REGISTER_COMPONENT(UIModesPanel, "bonebox.UIModesPanel")

}  // namespace bonebox
