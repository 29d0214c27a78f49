#pragma once
// A shared map of the workshop list: its save name, a download button while the map is not on
// the device and a play button once it is; the play button raises PlayButtonClicked with the map.
// The factory stores the map and whether it is downloaded, then calls Init.
//
// Download (online only): the map's online files are checked first; when either is missing the
// entry raises FileDamaged and the list drops it. Otherwise the loading button shows while the
// workshop downloads it, and the entry turns to play with the save the download returned, or back
// to download when nothing was imported. One check and download at a time: presses meanwhile are
// ignored.
//
// The preview is fetched from the cloud (at most 1 MiB, checked as a PNG) and handed to the file
// service's preview store; the loading mark shows until it has arrived.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/saves/LocationSaveFile.h"
#include "game/saves/workshop/WorkshopMapSavePreview.h"

namespace bonebox {

class ApplicationService;
class IAnalyticsService;
class IFileManagementService;
class IWorkshopService;
class UIFactory;

class UIMapSaveButton : public UIHighlightedButton {
 public:
  static constexpr std::uint64_t kMaxPreviewBytes = 1048576;

  engine::Event<UIMapSaveButton*> FileDamaged;
  engine::Event<const WorkshopMapSavePreview&> PlayButtonClicked;

  // Optional, so that the item can be built and shown where no workshop runs.
  void Construct(engine::Optional<IWorkshopService> workshopService, engine::Optional<IAnalyticsService> analyticsService,
                 engine::Optional<ApplicationService> applicationService,
                 engine::Optional<IFileManagementService> fileManagementService);

  void SetMapSave(const WorkshopMapSavePreview& mapSave, bool isLoaded);
  void Init();
  // None until SetMapSave.
  const std::optional<WorkshopMapSavePreview>& MapSave() const { return _mapSave; }
  bool isLoaded() const { return _isLoaded; }
  // The save this entry's download imported, once it has.
  const std::optional<LocationSaveFile>& DownloadedSave() const { return _downloadedSave; }

  // The download button's press; completes when the check and download have ended.
  engine::Task<void> Download();
  bool IsDownloading() const { return _downloading; }
  // Completes when the preview has arrived or failed.
  engine::Task<void> PreviewLoaded() const { return _preview; }

  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_saveName", &UIMapSaveButton::_saveName);
    f.Field("_savePreview", &UIMapSaveButton::_savePreview);
    f.Field("_downloadButton", &UIMapSaveButton::_downloadButton);
    f.Field("_loadingButton", &UIMapSaveButton::_loadingButton);
    f.Field("_playButton", &UIMapSaveButton::_playButton);
    f.Field("_loadingPreviewPanel", &UIMapSaveButton::_loadingPreviewPanel);
    f.Field("_saveImage", &UIMapSaveButton::_saveImage);
    f.Field("_downloadImage", &UIMapSaveButton::_downloadImage);
    f.Field("_adsIcon", &UIMapSaveButton::_adsIcon);
  }

 private:
  void StopListening();
  engine::Task<void> LoadPreview();
  void ShowDownloadState(bool downloaded);

  engine::Handle<engine::Text> _saveName;
  engine::Handle<engine::Image> _savePreview;
  engine::Handle<UIButton> _downloadButton;
  engine::Handle<UIButton> _loadingButton;
  engine::Handle<engine::Button> _playButton;
  engine::Handle<engine::GameObject> _loadingPreviewPanel;
  engine::Handle<engine::Image> _saveImage;
  engine::Handle<engine::Image> _downloadImage;
  engine::Handle<engine::Image> _adsIcon;
  std::optional<WorkshopMapSavePreview> _mapSave;
  bool _isLoaded = false;
  std::optional<LocationSaveFile> _downloadedSave;
  bool _downloading = false;
  engine::Task<void> _preview = engine::Task<void>::Completed();
  engine::SubscriptionToken _playClicked;
  engine::SubscriptionToken _downloadClicked;

  IWorkshopService* _workshopService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ApplicationService* _applicationService = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UIMapSaveButton*> CreateWorkbanchMapSaveButton(UIFactory& factory, const WorkshopMapSavePreview& mapSave, bool isLoaded,
                                                            engine::Transform* parent);

}  // namespace bonebox
