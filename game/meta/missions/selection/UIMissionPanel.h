#pragma once
// A tab of the mission selection: one button per mission of its category (those in development
// left out), in catalogue order, beside the shared location preview that shows the selected
// mission and offers its Play.
//
// The buttons are built on the panel's first showing, one after another, without holding up the
// window, and reused by later showings of the same window; every showing selects the first
// button again. A panel hidden while its buttons were being built leaves them hidden and the
// preview to the panel now shown.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class IStaticDataService;
class UIButton;
class UIFactory;
class UILocationsPreviewPanel;
class UIMissionButton;

class UIMissionPanel : public UIPanel {
 public:
  void Construct(IStaticDataService* staticDataService, UIFactory* uIFactory);

  void Show() override;
  void Hide() override;
  void OnDestroy() override { _buttonClicks.UnbindAll(); }

  void SelectButton(UIMissionButton* button);
  void UnselectButton(UIMissionButton* button);
  void MissionButtonClicked(UIButton* button);

  bool Initialized() const { return _initialized; }
  const std::vector<engine::Handle<UIMissionButton>>& MissionButtons() const { return _missionButtons; }
  UIMissionButton* CurentSelectedButton() const { return _curentSelectedButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_uiLocationsPreview", &UIMissionPanel::_uiLocationsPreview);
    f.Field("_missionCategory", &UIMissionPanel::_missionCategory);
    f.Field("_cardsRoot", &UIMissionPanel::_cardsRoot);
  }

 private:
  engine::Task<void> InitMissionButtons();
  void Subscribe(UIMissionButton* button);

  engine::Handle<UILocationsPreviewPanel> _uiLocationsPreview;
  MissionCategory _missionCategory = MissionCategory::Locomotion;
  engine::Handle<engine::Transform> _cardsRoot;
  std::vector<engine::Handle<UIMissionButton>> _missionButtons;
  engine::Handle<UIMissionButton> _curentSelectedButton;
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  ButtonBindings _buttonClicks;
  bool _initialized = false;
  bool _initRunning = false;
};

}  // namespace bonebox
