#pragma once
// The community vote's banner on the main menu: pressing it raises BannerClicked and opens the
// vote window. The menu activates it when it opens and deactivates it when it closes; the banner
// lives and dies with the menu, so deactivating only lets go of the button. The two items show
// the vote's vehicles as the template sets them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IStaticDataService;
class IUIService;

struct UIVotingBannerItem {
  engine::Handle<engine::Image> Image;
  engine::Handle<engine::Text> Name;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Image", &UIVotingBannerItem::Image);
    f.Field("Name", &UIVotingBannerItem::Name);
  }
};

class UIVotingBanner : public engine::Component {
 public:
  // The window the banner opens; it lives with the vote, above the menu.
  static constexpr const char* kVotingWindow = "UIVotingWindow";

  engine::Event<> BannerClicked;

  void Construct(IUIService* uiService, IStaticDataService* staticDataService);

  bool IsActive() const { return _isActive; }
  void Activate();
  void Deactivate();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_bannerButton", &UIVotingBanner::_bannerButton);
    f.Field("firstItemButton", &UIVotingBanner::firstItemButton);
    f.Field("secondItemButton", &UIVotingBanner::secondItemButton);
  }

  UIVotingBannerItem firstItemButton;
  UIVotingBannerItem secondItemButton;

 private:
  void BannerButtonClicked();

  engine::Handle<UIButton> _bannerButton;
  IUIService* _uiService = nullptr;
  IStaticDataService* _staticDataService = nullptr;  // held: the catalogue's banners do not choose the keys
  bool _isActive = false;
  engine::SubscriptionToken _clicked;
};

}  // namespace bonebox
