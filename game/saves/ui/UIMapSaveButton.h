#pragma once
// A shared map of the workshop list: its save name, a download button while the map is not on
// the device and a play button once it is; the play button raises PlayButtonClicked with the map.
// The factory stores the map and whether it is downloaded, then calls Init.
//
// The download itself and the preview picture join with the workshop window that lists these.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/saves/workshop/WorkshopMapSavePreview.h"

namespace bonebox {

class UIFactory;

class UIMapSaveButton : public UIHighlightedButton {
 public:
  engine::Event<UIMapSaveButton*> FileDamaged;
  engine::Event<const WorkshopMapSavePreview&> PlayButtonClicked;

  void SetMapSave(const WorkshopMapSavePreview& mapSave, bool isLoaded);
  void Init();
  // None until SetMapSave.
  const std::optional<WorkshopMapSavePreview>& MapSave() const { return _mapSave; }
  bool isLoaded() const { return _isLoaded; }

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
  void StopListeningToPlay();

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
  engine::SubscriptionToken _playClicked;
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UIMapSaveButton*> CreateWorkbanchMapSaveButton(UIFactory& factory, const WorkshopMapSavePreview& mapSave, bool isLoaded,
                                                            engine::Transform* parent);

}  // namespace bonebox
