/*
 * Builds the scene that the sandbox window tests share, and finds, opens and clicks the parts of
 * its windows. The constructor loads the catalogue, binds the services and the player into the
 * container, sets up floor, camera and crate, and instantiates the controller rig last, with that
 * same container. OpenSandbox then enters the mode, opens the window and steps the engine until
 * the catalogue panel is shown. The lookups go by object name below a window, so renaming an
 * object in a template breaks the tests that use it.
 */
#include "tests/game/sandbox/SandboxWindowsFixture.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/serialization/Template.h"
#include "engine/ui/Button.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IPlayer.h"
#include "game/player/ui/UIPlayerWindow.h"

namespace bonebox::sandboxtests {

// Stores the ID and the count as they are at the moment of the call, so later changes to the entry
// do not alter what was recorded.
void StoringPersistance::SaveSalableEntityStatus(const SalableEntity& entry) {
  salableSaves.emplace_back(entry.ID(), entry.CurentState());
}

SandboxWindowsFixture::SandboxWindowsFixture() {
  // The player's window is opened by class name; naming its class keeps it linked in.
  (void)WindowType::Of<UIPlayerWindow>();
  _catalogue.Load();
  _settings = std::make_unique<GameSettingsService>(_preferences);
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IStaticDataService>().FromInstance(static_cast<IStaticDataService*>(&_catalogue));
  _container.Bind<IAssetProvider>().FromInstance(static_cast<IAssetProvider*>(&_assets));
  _container.Bind<IAdvertisingService>().FromInstance(&_ads);
  _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
  _container.Bind<IGameplayTasksService>().FromInstance(&_tasks);
  _container.Bind<IPersistanceDataService>().FromInstance(&_persistance);
  _container.Bind<TimeService>().FromInstance(&_time);
  _container.Bind<GameSettingsService>().FromInstance(_settings.get());
  _container.Bind<EntitiesFactory>().FromInstance(&_entities);
  // These two services are components, so they need a game object to live on.
  engine::GameObject* services = _engine.CreateGameObject("Services");
  _container.Bind<LocationsService>().FromInstance(services->AddComponent<LocationsService>());
  _container.Bind<ApplicationService>().FromInstance(services->AddComponent<ApplicationService>());
  _player = _engine.CreateGameObject("Player")->AddComponent<Player>();
  _container.Bind<IPlayer>().FromInstance(static_cast<IPlayer*>(_player));

  engine::GameObject* floor = _engine.CreateGameObject("Floor");
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0. It reaches 100 units
  // from the origin along x and z.
  floor->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 1, 200));

  // The main camera sits on a holder of its own, as under the player's camera rig.
  _cameraHolder = _engine.CreateGameObject("CameraHolder");
  _cameraHolder->transform().SetPosition(engine::Vector3(0, 3, -6));
  _mainCamera = _engine.CreateGameObject("MainCamera", &_cameraHolder->transform());
  _mainCamera->SetTag("MainCamera");
  _mainCamera->AddComponent<engine::Camera>();
  // A local offset other than zero lets a test tell whether the camera really came back to its
  // place: with the holder at (0, 3, -6) it stands at (0, 3.5, -7) in the world.
  _mainCamera->transform().SetLocalPosition(engine::Vector3(0, 0.5f, -1));

  engine::Task<InteractableObject*> crate = _entities.CreateProp(kCrateID, {0.0f, 0.5f, 0.0f}, engine::Quaternion(1, 0, 0, 0), nullptr);
  // Constructors cannot use the ASSERT macros, which return from the function. Failures here are
  // recorded with EXPECT, and the code after them copes with a missing crate or rig.
  EXPECT_TRUE(Await(crate) && crate.IsCompletedSuccessfully()) << crate.ErrorMessage();
  _character = crate.IsCompletedSuccessfully() ? crate.Result() : nullptr;
  _player->BindInteractable(_character);

  std::string error;
  engine::Template* rig = _store.Load<engine::Template>("SandboxController", &error);
  EXPECT_NE(rig, nullptr) << error;
  engine::InstantiateOptions options;
  options.container = &_container;
  if (rig) engine::Instantiate(*rig, options);
  // Nothing above binds a Sandbox: it becomes resolvable through the rig that was just
  // instantiated with this container, so this lookup has to come after it.
  _sandbox = _container.TryResolve<Sandbox>();
  EXPECT_NE(_sandbox, nullptr);
  Step();
}

// The quality settings are static and outlive the fixture, so they are reset to keep one test's
// changes from reaching the next.
SandboxWindowsFixture::~SandboxWindowsFixture() { engine::QualitySettings::Reset(); }

// Returns null when the window did not open. Waiting for Showing matters because the panel builds
// its items over several frames, and a click on an item before that would find nothing.
UISandboxWindow* SandboxWindowsFixture::OpenSandbox() {
  _sandbox->ActivateSandboxMode();
  UISandboxWindow* window = Open<UISandboxWindow>();
  if (!window) return nullptr;
  UISpawnPanel* panel = SpawnPanel(window);
  EXPECT_NE(panel, nullptr);
  if (panel) {
    EXPECT_TRUE(Await(panel->Showing()));
  }
  return window;
}

UISpawnPanel* SandboxWindowsFixture::SpawnPanel(UISandboxWindow* window) {
  engine::GameObject* object = Find(window, "SpawnPanel");
  return object ? object->GetComponent<UISpawnPanel>() : nullptr;
}

std::vector<std::string> SandboxWindowsFixture::OpenWindows() const {
  std::vector<std::string> names;
  // A closed window may still exist until its destruction is carried out, so objects on their way
  // out are skipped. Sorting afterwards makes the result independent of the search order.
  for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>(true))
    if (window->IsOpen() && !window->gameObject().IsBeingDestroyed()) names.push_back(window->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

engine::GameObject* SandboxWindowsFixture::Find(UIWindow* window, const std::string& name) const {
  return window ? testing::FindChild(window->gameObject(), name) : nullptr;
}

// The assertions end only this function, not the calling test. The check for being on screen is
// needed because invoking onClick directly would work on a hidden button too.
void SandboxWindowsFixture::Click(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  ASSERT_NE(object, nullptr) << "no \"" << name << "\" in " << root.name();
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name << " has no button";
  ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
  button->onClick.Invoke();
}

// Items whose button is gone or that have no record are passed over, and the result is null when
// no item carries the ID.
UIEntityItemButton* SandboxWindowsFixture::ItemOf(UISpawnPanel& panel, const std::string& recordID) const {
  for (const auto& item : panel.Items())
    if (item.Get() && item->GetResourceEntity() && item->GetResourceEntity()->ID() == recordID) return item.Get();
  return nullptr;
}

}  // namespace bonebox::sandboxtests
