/*
 * Holds the handles and bindings of the player tab, while the settings themselves stay in the
 * service. The panel is usable once Construct has supplied the service and OnEnable has bound the
 * buttons.
 */
#pragma once
// The player tab of the settings window: camera sensitivity with a step up and down (shown as a
// whole number), and the seasonal outfit switch.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/ButtonBindings.h"

namespace bonebox {

class GameSettingsService;

class UIPlayerSettingsPanel : public UIPanel {
 public:
  void Construct(GameSettingsService* gameSettingsService) { _gameSettingsService = gameSettingsService; }

  void Show() override;
  void IncreaseSensitivity();
  void DeacreaseSensitivity();
  void SwitchPlayerSantaSkin();
  // Call it after any change to the sensitivity: the text does not follow the service by itself.
  void UpdateValues();

  void OnEnable() override;
  // Pairs with OnEnable, which binds all three buttons again, so a disabled panel does not react
  // to clicks and enabling it anew does not bind them twice.
  void OnDisable() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_cameraSensitivityText", &UIPlayerSettingsPanel::_cameraSensitivityText);
    f.Field("_increaseSensitivityButton", &UIPlayerSettingsPanel::_increaseSensitivityButton);
    f.Field("_decreaseSensitivityButton", &UIPlayerSettingsPanel::_decreaseSensitivityButton);
    f.Field("_switchPlayerSantaSkinButton", &UIPlayerSettingsPanel::_switchPlayerSantaSkinButton);
  }

 private:
  engine::Handle<engine::Text> _cameraSensitivityText;
  engine::Handle<UIButton> _increaseSensitivityButton;
  engine::Handle<UIButton> _decreaseSensitivityButton;
  engine::Handle<UIButton> _switchPlayerSantaSkinButton;
  // Borrowed, not owned: the service must outlive the panel's use of it.
  GameSettingsService* _gameSettingsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
