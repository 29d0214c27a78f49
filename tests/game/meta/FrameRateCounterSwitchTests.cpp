// The settings' frame-rate display: the counter overlay follows the switch at once and at start.
// Before, the switch was only stored and nothing ever showed the counter for it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialization/Template.h"
#include "game/core/services/GameSettingsService.h"
#include "game/meta/menus/FrameRateCounterSwitch.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// The switch beside the hidden overlay, as the application context carries them.
constexpr const char* kContext = R"({
  "name": "Context", "active": false,
  "components": [{"$type": "bonebox.FrameRateCounterSwitch", "_counter": {"$ref": 2}}],
  "children": [{"name": "FrameRateCounter", "$id": 2, "active": false}]
})";

class FrameRateCounterSwitchTest : public ::testing::Test {
 protected:
  FrameRateCounterSwitchTest() { engine::QualitySettings::Reset(); }
  ~FrameRateCounterSwitchTest() override { engine::QualitySettings::Reset(); }

  // Builds the context and wakes it with the settings service handed in, as the container does.
  void Build() {
    auto source = engine::Template::FromText(kContext, "Context.json", {});
    ASSERT_TRUE(source.ok()) << source.error();
    _source = std::move(source).value();
    engine::GameObject* context = engine::Instantiate(*_source);
    ASSERT_NE(context, nullptr);
    context->GetComponent<FrameRateCounterSwitch>()->Construct(&_settings);
    _counter = &context->transform().GetChild(0)->gameObject();
    context->SetActive(true);
  }

  testing::TempContent _folder;
  engine::Preferences _preferences{_folder.root() / "prefs.json"};
  engine::Engine _engine;
  GameSettingsService _settings{_preferences};
  std::unique_ptr<engine::Template> _source;
  engine::GameObject* _counter = nullptr;
};

TEST_F(FrameRateCounterSwitchTest, TheCounterShowsExactlyWhileTheSwitchIsOn) {
  Build();
  ASSERT_NE(_counter, nullptr);
  EXPECT_FALSE(_counter->activeSelf()) << "off by default";
  _settings.GraphicsSettings().SwitchShowFPSState();
  EXPECT_TRUE(_counter->activeSelf());
  _settings.GraphicsSettings().SwitchShowFPSState();
  EXPECT_FALSE(_counter->activeSelf());
}

TEST_F(FrameRateCounterSwitchTest, ASwitchStoredOnShowsTheCounterFromTheStart) {
  _settings.GraphicsSettings().SwitchShowFPSState();
  Build();
  ASSERT_NE(_counter, nullptr);
  EXPECT_TRUE(_counter->activeSelf());
}

}  // namespace
}  // namespace bonebox
