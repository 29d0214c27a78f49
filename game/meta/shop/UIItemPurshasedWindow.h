#pragma once
// The item-bought notice: a SalableEntity parameter shows its thing's upper-case name and the
// record's promotional image; other parameters are skipped. Opened by the shop, the wardrobe, the
// spawn panel's unlock and the unlockable things on maps.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIItemPurshasedWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_itemName", &UIItemPurshasedWindow::_itemName);
    f.Field("_itemPromo", &UIItemPurshasedWindow::_itemPromo);
  }

 private:
  engine::Handle<engine::Text> _itemName;
  engine::Handle<engine::Image> _itemPromo;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
