#include "tests/game/meta/ads/AdWindowsFixture.h"

#include "game/core/ui/IUIService.h"

namespace bonebox::adwindows {

AdWindowsFixture::AdWindowsFixture() : testing::WindowDriving(2, 3) {
  engine::GameObject* root = _engine.CreateGameObject("Context");
  _application = root->AddComponent<ApplicationService>();
  _sdk = root->AddComponent<StandInAdsSdk>();
  _sdk->SetShowsWindow(false);
  // Half a second to initialise and 0.2 s to load make about 0.7 s, well inside the two seconds
  // that Ready() steps.
  _sdk->SetInitializeDelaySeconds(0.5f);
  _sdk->SetLoadLatencySeconds(0.2f);
  _ads = root->AddComponent<AdvertisingService>();
  _ads->SetSdk(_sdk);
  AdsKeys keys;
  keys.SDK_KEY = std::string(86, 'k');
  keys.ANDROID_REWARD_ID = "00000000000000a1";
  keys.ANDROID_INTER_ID = "00000000000000a2";
  keys.ANDROID_BANNER_ID = "00000000000000a3";
  _ads->SetSettings(keys);
  _ads->Construct(&_analytics, _application);
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IStaticDataService>().FromInstance(static_cast<IStaticDataService*>(&_catalogue));
  _container.Bind<IAdvertisingService>().FromInstance(static_cast<IAdvertisingService*>(_ads));
  _container.Bind<IAnalyticsService>().FromInstance(static_cast<IAnalyticsService*>(&_analytics));
}

engine::GameObject* AdWindowsFixture::Instantiate(const std::string& json) {
  auto made = engine::Template::FromText(json, "Test.json", {});
  EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error());
  if (!made.ok()) return nullptr;
  // The template is kept for the rest of the test, and as it sits behind a pointer, it stays at
  // the same address when the vector grows.
  _templates.push_back(std::move(made).value());
  engine::InstantiateOptions options;
  options.container = &_container;
  return engine::Instantiate(*_templates.back(), options);
}

}  // namespace bonebox::adwindows
