/*
 * Shows a reward passed in as a window parameter and walks the player from the take button to the
 * close button. Open fills in the picture and name before the base opening, so they are set when
 * it starts. The two buttons have separate bindings, so releasing one leaves the other working.
 */
#include "game/meta/missions/UIRewardTakedWindow.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/Reward.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void UIRewardTakedWindow::Construct(IUIService* uiService, IAdvertisingService* advertisingService) {
  _uiService = uiService;
  _advertisingService = advertisingService;
}

engine::Task<void> UIRewardTakedWindow::Open(const WindowParameters& parameters) {
  if (IsOpen()) return engine::Task<void>::Completed();
  _take.UnbindAll();
  _close.UnbindAll();
  _take.Bind(_takeButton, [this] { OnTakeButtonClicked(_takeButton.Get()); });
  _close.Bind(_closeButton, [this] { OnCloseButtonClicked(_closeButton.Get()); });
  // Parameters are type-erased, and the pointer form of any_cast yields null on a mismatch instead
  // of throwing. Entries of another type, null rewards and rewards without a resource entity are
  // skipped.
  for (const std::any& parameter : parameters) {
    Reward* const* reward = std::any_cast<Reward*>(&parameter);
    const ResourceEntity* thing = reward && *reward ? (*reward)->GetResourceEntity() : nullptr;
    if (!thing) continue;
    if (engine::Image* picture = _rewardImage.Get()) picture->SetSprite(thing->UIIcon());
    items::SetText(_rewardName, items::UpperCase(thing->ResourceName()));
  }
  return UIWindow::Open(parameters);
}

void UIRewardTakedWindow::Close() {
  _take.UnbindAll();
  _close.UnbindAll();
  UIWindow::Close();
}

void UIRewardTakedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIRewardTakedWindow>();
}

void UIRewardTakedWindow::OnTakeButtonClicked(UIButton*) {
  // Released first, so a further press cannot request a second ad.
  _take.UnbindAll();
  if (engine::AudioSource* sound = _rewardTakedSource.Get()) sound->Play();
  // Both callbacks are empty: the close button appears right after the request, whatever becomes
  // of the ad.
  if (_advertisingService) _advertisingService->ShowRewardAds([] {}, [] {});
  items::SetShown(_takeButton, false);
  items::SetShown(_closeButton, true);
}

void UIRewardTakedWindow::OnCloseButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIRewardTakedWindow>();
}

ENGINE_REGISTER_COMPONENT(UIRewardTakedWindow, "bonebox.UIRewardTakedWindow")

}  // namespace bonebox
