#pragma once
// The advanced-gore switch, applied as a global shader keyword when created.
#include "game/core/services/settings/ISettings.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class GoreSettings : public ISettings {
 public:
  static constexpr const char* ADVANCED_GORE = "ID_ADVANCED_GORE";
  static constexpr const char* ADVANCED_GORE_SHADER_KEYWORD = "ADVANCED_GORE";

  explicit GoreSettings(engine::Preferences& preferences);

  bool GetAdvancedGoreState() const;
  void ApplyAdvancedGore(bool state);

 private:
  engine::Preferences& _preferences;
};

}  // namespace bonebox
