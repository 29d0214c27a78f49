/*
 * Sets up a location for window tests without a screen: the constructor binds the fixture's
 * services into one container and creates the player and the spawn point in the engine. The
 * container is given raw pointers, so the fixture or its engine keeps the objects behind them.
 * After that, tests spawn a character, click buttons and compare the open windows through the
 * helpers, all working on the same engine.
 */
#include "tests/game/locationwindows/WindowsFixture.h"

#include <algorithm>

#include "engine/math/Euler.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "game/core/services/IPlayer.h"

namespace bonebox::locationwindows {

WindowsFixture::WindowsFixture() {
  _catalogue.Load();
  // Made before the bindings because its raw pointer is bound below; the fixture keeps ownership.
  _settings = std::make_unique<GameSettingsService>(_preferences);
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IAdvertisingService>().FromInstance(&_ads);
  _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
  _container.Bind<IGameplayTasksService>().FromInstance(&_tasks);
  _container.Bind<IPersistanceDataService>().FromInstance(&_persistance);
  _container.Bind<TimeService>().FromInstance(&_time);
  _container.Bind<GameSettingsService>().FromInstance(_settings.get());
  _container.Bind<EntitiesFactory>().FromInstance(&_entities);
  engine::GameObject* services = _engine.CreateGameObject("Services");
  _locations = services->AddComponent<LocationsService>();
  _container.Bind<LocationsService>().FromInstance(_locations);
  _container.Bind<ApplicationService>().FromInstance(services->AddComponent<ApplicationService>());
  _player = _engine.CreateGameObject("Player")->AddComponent<Player>();
  _container.Bind<IPlayer>().FromInstance(static_cast<IPlayer*>(_player));

  _spawnPoint = _engine.CreateGameObject("SpawnPoint");
  _spawnPoint->SetTag("SpawnPoint");
  _spawnPoint->transform().SetPosition({3.0f, 0.5f, -2.0f});
  _spawnPoint->transform().SetRotation(engine::EulerToQuaternion({0.0f, 90.0f, 0.0f}));
}

WindowsFixture::~WindowsFixture() {
  // The settings apply themselves to the engine's global quality state: leave it as found.
  engine::QualitySettings::Reset();
}

std::vector<std::string> WindowsFixture::OpenWindows() const {
  std::vector<std::string> names;
  for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>(true))
    if (window->IsOpen() && !window->gameObject().IsBeingDestroyed()) names.push_back(window->gameObject().name());
  // Sorting frees the tests from the order in which the engine finds the windows.
  std::sort(names.begin(), names.end());
  return names;
}

// A failed ASSERT returns from this helper only, so the calling test records the failure and runs
// on.
void WindowsFixture::Click(UIWindow* window, const std::string& name) {
  ASSERT_NE(window, nullptr);
  engine::GameObject* object = testing::FindChild(window->gameObject(), name);
  ASSERT_NE(object, nullptr) << "no \"" << name << "\" in " << window->gameObject().name();
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name << " has no button";
  // The click is invoked directly on the button, so a hidden one would answer too without this
  // check.
  ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
  button->onClick.Invoke();
}

InteractableObject* WindowsFixture::SpawnPlayerCharacter(engine::Vector3 position) {
  engine::Task<InteractableObject*> created = _entities.CreatePlayer(position, engine::Quaternion(1, 0, 0, 0), SkinID::Player);
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; a failed
  // creation binds null to the player and returns null.
  EXPECT_TRUE(Await(created) && created.IsCompletedSuccessfully()) << created.ErrorMessage();
  InteractableObject* character = created.IsCompletedSuccessfully() ? created.Result() : nullptr;
  _player->BindInteractable(character);
  return character;
}

std::vector<InteractableObject*> WindowsFixture::LiveEntities() const { return testing::LiveEntities(_engine); }

}  // namespace bonebox::locationwindows
