#include "game/saves/ui/UIMapSaveButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIMapSaveButton::SetMapSave(const WorkshopMapSavePreview& mapSave, bool isLoaded) {
  _mapSave = mapSave;
  _isLoaded = isLoaded;
}

void UIMapSaveButton::Init() {
  if (!_mapSave) return;
  items::SetText(_saveName, _mapSave->SaveName());
  items::SetShown(_downloadButton, !_isLoaded);
  items::SetShown(_playButton, _isLoaded);
  StopListeningToPlay();
  if (engine::Button* play = _playButton.Get()) {
    _playClicked = play->onClick.AddListener([this] {
      if (_mapSave) PlayButtonClicked.Raise(*_mapSave);
    });
  }
}

void UIMapSaveButton::StopListeningToPlay() {
  if (engine::Button* play = _playButton.Get()) play->onClick.RemoveListener(_playClicked);
  _playClicked = {};
}

void UIMapSaveButton::OnDestroy() { StopListeningToPlay(); }

ENGINE_REGISTER_COMPONENT(UIMapSaveButton, "bonebox.UIMapSaveButton")

engine::Task<UIMapSaveButton*> CreateWorkbanchMapSaveButton(UIFactory& factory, const WorkshopMapSavePreview& mapSave, bool isLoaded,
                                                            engine::Transform* parent) {
  return factory.CreateListItem<UIMapSaveButton>(parent, [mapSave, isLoaded](UIMapSaveButton& item) {
    item.SetMapSave(mapSave, isLoaded);
    item.Init();
  });
}

}  // namespace bonebox
