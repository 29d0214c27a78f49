#pragma once
// Saves the current location under the name the player types, with a picture of the main
// camera's view beside it. A save that is refused (a reserved or invalid name, no location, a
// chosen save not restored yet) or cannot be written keeps the window open with the reason on its
// notice, and counts as nothing: no task progress, no saved event.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IGameplayTasksService;
class IPersistanceDataService;
class IStaticDataService;
class IUIService;
class LocationsService;
class RuntimeLocationData;
class UIFactory;

class UISaveLocationWindow : public UIWindow {
 public:
  // What the name field offers after entering from an automatic save, which has no name.
  static constexpr const char* kDefaultSaveName = "SAVE NAME";

  void Construct(IUIService* uiService, IAnalyticsService* analyticsService, IStaticDataService* staticDataService,
                 UIFactory* uiFactory, IPersistanceDataService* persistanceDataService,
                 LocationsService* locationsService, RuntimeLocationData* runtimeLocationData,
                 IGameplayTasksService* gameplayTasksService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  // Whether the location was saved (then the window is closed).
  bool SaveButtonClicked(UIButton* uiButton);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_saveButton", &UISaveLocationWindow::_saveButton);
    f.Field("_inputField", &UISaveLocationWindow::_inputField);
    f.Field("_inputText", &UISaveLocationWindow::_inputText);
    f.Field("_notice", &UISaveLocationWindow::_notice);
  }

 private:
  void ShowNotice(const std::string& text);

  engine::Handle<UIButton> _saveButton;
  engine::Handle<engine::InputField> _inputField;
  // The label that shows what is typed.
  engine::Handle<engine::Text> _inputText;
  // Says why the last save was refused; empty otherwise.
  engine::Handle<engine::Text> _notice;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IGameplayTasksService* _gameplayTasksService = nullptr;
  LocationsService* _locationsService = nullptr;
  RuntimeLocationData* _runtimeLocationData = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
