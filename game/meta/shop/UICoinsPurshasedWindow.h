#pragma once
// The coins-received notice: an integer parameter is the amount ("100 COINS"), a boolean picks the
// big coins picture (true) or the small one (false); parameters of other kinds are skipped.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UICoinsPurshasedWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_coinsCount", &UICoinsPurshasedWindow::_coinsCount);
    f.Field("_lowCoins", &UICoinsPurshasedWindow::_lowCoins);
    f.Field("_bigCoins", &UICoinsPurshasedWindow::_bigCoins);
  }

 private:
  engine::Handle<engine::Text> _coinsCount;
  engine::Handle<engine::GameObject> _lowCoins;
  engine::Handle<engine::GameObject> _bigCoins;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
