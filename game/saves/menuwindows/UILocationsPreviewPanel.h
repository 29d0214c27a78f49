#pragma once
// The selected location of the location selection: its picture, name and description, and Play
// for a location that can be played (the locked and in-development buttons only inform).
//
// Play leads to the location's saves when the player has saved there (the load window takes
// over), and otherwise closes every window, shows the loading window and loads the location. A
// build without the load window logs that and loads the location without a save, so Play never
// leaves the player stuck in the menu.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class IFileManagementService;
class IUIService;
class LocationEntity;
class LocationsService;

class UILocationsPreviewPanel : public UIPanel {
 public:
  static constexpr const char* kLoadLocationWindow = "UILoadLocationWindow";

  void Construct(LocationsService* locationsService, IUIService* uiService, IFileManagementService* fileManagementService);

  void Show() override;
  void Hide() override;

  LocationEntity* PreviewLocation() const { return _locationEntity; }
  void SetPreviewLocation(LocationEntity* location);
  void UpdateView();

  // Completes when the flow of the press has handed over (the load window open, or the location's
  // load asked for).
  engine::Task<void> OnPlayButtonClicked();

  void OnDestroy() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_playButton", &UILocationsPreviewPanel::_playButton);
    f.Field("_lockedButton", &UILocationsPreviewPanel::_lockedButton);
    f.Field("_inDevelomentButton", &UILocationsPreviewPanel::_inDevelomentButton);
    f.Field("_locationImage", &UILocationsPreviewPanel::_locationImage);
    f.Field("_locationName", &UILocationsPreviewPanel::_locationName);
    f.Field("_locationDescription", &UILocationsPreviewPanel::_locationDescription);
    f.Field("_playButtonSource", &UILocationsPreviewPanel::_playButtonSource);
  }

 private:
  engine::Handle<UIButton> _playButton;
  engine::Handle<UIButton> _lockedButton;
  engine::Handle<UIButton> _inDevelomentButton;
  engine::Handle<engine::Image> _locationImage;
  engine::Handle<engine::Text> _locationName;
  engine::Handle<engine::Text> _locationDescription;
  engine::Handle<engine::AudioSource> _playButtonSource;
  LocationEntity* _locationEntity = nullptr;
  LocationsService* _locationsService = nullptr;
  IUIService* _uiService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
