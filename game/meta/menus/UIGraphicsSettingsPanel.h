#pragma once
// The graphics tab of the settings window: target frame rate and quality level, each with a
// step up and down, and the frame-rate display switch. The texts show what the engine applies,
// not what is stored.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/ButtonBindings.h"

namespace bonebox {

class GameSettingsService;

class UIGraphicsSettingsPanel : public UIPanel {
 public:
  void Construct(GameSettingsService* gameSettingsService) { _gameSettingsService = gameSettingsService; }

  void Show() override;
  void IncreaseTargetFPS();
  void DecreaseTargetFPS();
  void IncreaseQualityLevel();
  void DecreaseQualityLevel();
  void SwitchShowFPSState();
  void UpdateValues();

  // 30 "30", 60 "60", 300 "UNLIMITED"; -1 and every other rate "AUTO".
  static std::string GetFPSName(int fps);
  // 0 "VeryLow", 1 "Low", 2 "Medium"; 3 and every other level "High".
  static std::string GetQualityNameByLevelIndex(int level);
  std::string GetShowFPSState() const;

  void OnEnable() override;
  void OnDisable() override { _buttons.UnbindAll(); }

  template <class L>
  static void DeclareFields(L& f) {
    UIPanel::DeclareFields(f);
    f.Field("_fpsCountText", &UIGraphicsSettingsPanel::_fpsCountText);
    f.Field("_qualityLevelText", &UIGraphicsSettingsPanel::_qualityLevelText);
    f.Field("_increaseTargetFpsButton", &UIGraphicsSettingsPanel::_increaseTargetFpsButton);
    f.Field("_decreaseTargetFpsButton", &UIGraphicsSettingsPanel::_decreaseTargetFpsButton);
    f.Field("_increaseQualityLevelButton", &UIGraphicsSettingsPanel::_increaseQualityLevelButton);
    f.Field("_decreaseQualityLevelButton", &UIGraphicsSettingsPanel::_decreaseQualityLevelButton);
    f.Field("_switchShowFpsButton", &UIGraphicsSettingsPanel::_switchShowFpsButton);
  }

 private:
  engine::Handle<engine::Text> _fpsCountText;
  engine::Handle<engine::Text> _qualityLevelText;
  engine::Handle<UIButton> _increaseTargetFpsButton;
  engine::Handle<UIButton> _decreaseTargetFpsButton;
  engine::Handle<UIButton> _increaseQualityLevelButton;
  engine::Handle<UIButton> _decreaseQualityLevelButton;
  engine::Handle<UIButton> _switchShowFpsButton;
  GameSettingsService* _gameSettingsService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
