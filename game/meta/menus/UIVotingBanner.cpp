/*
 * Ties the banner's button to the vote: activation subscribes to its clicks, a press raises
 * BannerClicked and then opens the window by name, and deactivation drops the subscription.
 */
#include "game/meta/menus/UIVotingBanner.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/WindowsByName.h"

namespace bonebox {

void UIVotingBanner::Construct(IUIService* uiService, IStaticDataService* staticDataService) {
  _uiService = uiService;
  _staticDataService = staticDataService;
  _isActive = false;
}

void UIVotingBanner::Activate() {
  // A second subscription would overwrite _clicked and leave the first one with no token to remove
  // it by.
  if (_isActive) return;
  if (UIButton* button = _bannerButton.Get())
    _clicked = button->ButtonClicked.Subscribe([this](UIButton*) { BannerButtonClicked(); });
  _isActive = true;
}

// IsActive stays set: a closed menu is destroyed, and the next one builds its own banner.
void UIVotingBanner::Deactivate() {
  if (UIButton* button = _bannerButton.Get()) button->ButtonClicked.Unsubscribe(_clicked);
  _clicked = {};
}

void UIVotingBanner::BannerButtonClicked() {
  // Listeners hear of the press before the window begins to open, and they hear of it even without
  // a UI service.
  BannerClicked.Raise();
  if (_uiService) OpenWindowByName(*_uiService, kVotingWindow);
}

ENGINE_REGISTER_COMPONENT(UIVotingBanner, "bonebox.UIVotingBanner")

}  // namespace bonebox
