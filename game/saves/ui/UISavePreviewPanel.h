#pragma once
// The load window's description of the chosen save: its name, its preview picture (or the
// location's catalogue icon when it has none) and the button that enters the location with it.
// A save that cannot be read, or that names a location the game does not have, is shown with a
// notice instead and cannot be loaded, so the player is never left on a loading screen.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIPanel.h"
#include "game/saves/LocationSaveFile.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace bonebox {

class IAnalyticsService;
class IGameplayTasksService;
class IStaticDataService;
class IUIService;
class LocationsService;

class UISavePreviewPanel : public UIPanel {
 public:
  static constexpr const char* kDamagedNotice = "DAMAGED SAVE: it cannot be read";
  static constexpr const char* kUnknownLocationNotice = "This save's location is not in the game";

  void Construct(IUIService* uiService, IGameplayTasksService* gameplayTasksService,
                 IAnalyticsService* analyticsService, LocationsService* locationsService,
                 IStaticDataService* staticDataService);

  void Init(const LocationSaveFile& save);
  void Refresh();
  void Show() override;
  void Hide() override;
  // Whether the location's load started.
  bool LoadLocationButtonClicked(UIButton* uiButton);

  const std::optional<LocationSaveFile>& Save() const { return _locationSave; }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_locationPreview", &UISavePreviewPanel::_locationPreview);
    f.Field("_locationDescription", &UISavePreviewPanel::_locationDescription);
    f.Field("_loadLocationButton", &UISavePreviewPanel::_loadLocationButton);
    f.Field("_notice", &UISavePreviewPanel::_notice);
  }

 private:
  // The save's record when it can be loaded here; otherwise none, with the notice shown.
  std::optional<LocationSaveData> LoadableRecord();
  void ShowPicture(const LocationSaveData& record);
  void ClearPicture();
  void ShowNotice(const std::string& text);

  engine::Handle<engine::Image> _locationPreview;
  engine::Handle<engine::Text> _locationDescription;
  engine::Handle<UIButton> _loadLocationButton;
  engine::Handle<engine::Text> _notice;
  std::optional<LocationSaveFile> _locationSave;
  // The decoded preview, kept while it is shown.
  std::shared_ptr<engine::Texture2D> _previewTexture;
  IUIService* _uiService = nullptr;
  LocationsService* _locationsService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
