#pragma once
// The wardrobe, opened in place of the main menu: the skins grid, filled anew on each opening
// without holding up the window; closing brings the main menu back.
#include "engine/core/Handle.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IStaticDataService;
class IUIService;
class UIFactory;
class UIWardrobeSkinsGrid;

class UIWardrobeWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, UIFactory* uiFactory, IStaticDataService* staticDataService);
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  UIWardrobeSkinsGrid* Grid() const { return _UIWardrobeSkinsGrid.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_UIWardrobeSkinsGrid", &UIWardrobeWindow::_UIWardrobeSkinsGrid);
  }

 private:
  engine::Handle<UIWardrobeSkinsGrid> _UIWardrobeSkinsGrid;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
