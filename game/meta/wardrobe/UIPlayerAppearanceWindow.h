#pragma once
// The character's appearance by category; its one category is the body, whose skins panel it
// shows under the title "BODY". The wardrobe window is where skins are picked and applied.
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;
class LocationsService;

class UIPlayerAppearanceWindow : public UIWindow {
 public:
  static constexpr const char* kBodyCategory = "BODY";

  void Construct(engine::Optional<LocationsService> locationsService, IUIService* uiService);
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_selectedCategoryName", &UIPlayerAppearanceWindow::_selectedCategoryName);
    f.Field("_BodyCharacterSkinPanel", &UIPlayerAppearanceWindow::_BodyCharacterSkinPanel);
  }

 private:
  engine::Handle<engine::Text> _selectedCategoryName;
  engine::Handle<UIPanel> _BodyCharacterSkinPanel;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
