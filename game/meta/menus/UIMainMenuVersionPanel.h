#pragma once
// The corner of the main menu that tells the player which version they run: the application's
// version in upper case, written each time the panel shows.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class ApplicationService;

class UIMainMenuVersionPanel : public UIPanel {
 public:
  void Construct(ApplicationService* applicationService) { _applicationService = applicationService; }

  void Show() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_versionLabel", &UIMainMenuVersionPanel::_versionLabel);
  }

 private:
  engine::Handle<engine::Text> _versionLabel;
  ApplicationService* _applicationService = nullptr;
};

}  // namespace bonebox
