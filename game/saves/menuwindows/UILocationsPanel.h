#pragma once
// The grid of the location selection: one button per location of the panel's location types, in
// catalogue order (the first type's locations, then each further type's), Hidden ones left out.
// The first button is selected once all are built; clicking a button selects it, previews its
// location and plays the selection sound. Hiding the panel removes every button.
//
// The further types let one grid hold the sandbox maps and the challenges alike, so that both are
// one Play away; the missions have a selection of their own.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/UIPanel.h"

namespace bonebox {

class AdaptiveGridCellSize;
class IStaticDataService;
class LocationEntity;
class UIButton;
class UIFactory;
class UILocationButton;
class UILocationsPreviewPanel;

class UILocationsPanel : public UIPanel {
 public:
  void Construct(IStaticDataService* staticDataService, UIFactory* uiFactory);

  // Fills the list and shows the panel; nothing when it is already shown. Completes once the
  // list is built.
  engine::Task<void> ShowAsync();
  void Show() override { ShowAsync(); }
  void Hide() override;
  void OnDestroy() override;

  void ButtonClickedReact(UIButton* button);

  const std::vector<engine::Handle<UILocationButton>>& LocationButtons() const { return _UILocationButtons; }
  UILocationButton* SelectedButton() const { return _selectedMapButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_locationPreviewPanel", &UILocationsPanel::_locationPreviewPanel);
    f.Field("_UILocationButtonsRoot", &UILocationsPanel::_UILocationButtonsRoot);
    f.Field("_locationType", &UILocationsPanel::_locationType);
    f.Field("_moreLocationTypes", &UILocationsPanel::_moreLocationTypes);
    f.Field("_adaptiveGridCellSize", &UILocationsPanel::_adaptiveGridCellSize);
    f.Field("_selectedLocationChangedSource", &UILocationsPanel::_selectedLocationChangedSource);
  }

 private:
  engine::Task<void> InstantiateLocationButtons(std::vector<LocationEntity*> locations);
  void RemoveButtons();
  void Select(UILocationButton* button);

  engine::Handle<UILocationsPreviewPanel> _locationPreviewPanel;
  engine::Handle<engine::Transform> _UILocationButtonsRoot;
  LocationType _locationType = LocationType::Sandbox;
  std::vector<LocationType> _moreLocationTypes;
  engine::Handle<AdaptiveGridCellSize> _adaptiveGridCellSize;
  engine::Handle<engine::AudioSource> _selectedLocationChangedSource;
  std::vector<engine::Handle<UILocationButton>> _UILocationButtons;
  engine::Handle<UILocationButton> _selectedMapButton;
  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  // Set while a fill runs, so that a second Show waits for nothing and builds nothing twice.
  bool _filling = false;
  // Each fill's number: a fill overtaken by a hide and a new show stops adding buttons.
  unsigned _fill = 0;
};

}  // namespace bonebox
