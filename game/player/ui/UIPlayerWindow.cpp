/*
 * Opens and closes the player window by driving its two panels around the base window's own
 * opening and closing. Open shows the input panel, lets the parameters hide single objects, shows
 * the crosshair panel and then awaits the base; Close hides both panels before the base closes.
 */
#include "game/player/ui/UIPlayerWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/installers/PlayerInstaller.h"

namespace bonebox {
namespace {

void HideObject(const engine::Handle<engine::GameObject>& object) {
  if (engine::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

engine::Task<void> UIPlayerWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) co_return;
  engine::log::Info("Open player window!");
  // Shown first, so that the parameters hide controls the chosen view has just shown.
  if (UIPlayerInputPanel* input = _inputPanel.Get()) input->Show();
  // The pointer form of any_cast gives null for a parameter of another type, so such entries are
  // skipped instead of throwing.
  for (const std::any& parameter : parameters)
    if (const auto* hide = std::any_cast<PlayerWindowParameters>(&parameter)) Hide(*hide);
  if (UIPlayerCrosshairPanel* crosshair = _crosshairPanel.Get()) crosshair->Show();
  // The base gets an empty list, as the parameters are already used up; being a local of the
  // coroutine, it outlives the await.
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UIPlayerWindow::Close() {
  if (UIPlayerInputPanel* input = _inputPanel.Get()) input->Hide();
  if (UIPlayerCrosshairPanel* crosshair = _crosshairPanel.Get()) crosshair->Hide();
  UIWindow::Close();
}

void UIPlayerWindow::Hide(PlayerWindowParameters parameter) {
  switch (parameter) {
    case PlayerWindowParameters::HideTimeController:
      HideObject(_timeController);
      break;
    case PlayerWindowParameters::HideCameraModeChangeViewButton:
      HideObject(_changeCameraViewButton);
      break;
    // One parameter covers both the start and the stop button.
    case PlayerWindowParameters::HideMindControllButton:
      HideObject(_mindControllButton);
      HideObject(_stopMindControllButton);
      break;
  }
}

ENGINE_REGISTER_COMPONENT(UIPlayerWindow, "bonebox.UIPlayerWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIPlayerWindow)

}  // namespace bonebox
