#pragma once
// What the game's road tests stand on, stepped headless: the whole game over the shipped content
// started as the app starts it, or the entities factory over a content folder of the test's own;
// and the search through the captured log lines that tells in which order things happened.
//
// Header-only, so every test target includes it without a library of its own. A fixture derives
// from ::testing::Test (or TestWithParam) and from one of these.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/core/TempContent.h"

namespace bonebox::testing {

// The index of the first captured line containing `text` at or after `from`; -1 when none, and
// when `from` is -1 (what the line should follow was not found).
inline int IndexOfLine(const engine::log::LogCapture& log, const std::string& text, int from = 0) {
  if (from < 0) return -1;
  const auto entries = log.Entries();
  for (int i = from; i < static_cast<int>(entries.size()); ++i)
    if (entries[i].text.find(text) != std::string::npos) return i;
  return -1;
}

// The first object named `name` anywhere below `root`, depth first; nullptr when there is none.
inline engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
  for (size_t i = 0; engine::Transform* child = root.transform().GetChild(i); ++i) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindChild(child->gameObject(), name)) return found;
  }
  return nullptr;
}

// The entities in the engine that are neither destroyed nor on their way out.
inline std::vector<InteractableObject*> LiveEntities(const engine::Engine& engine) {
  std::vector<InteractableObject*> live;
  for (InteractableObject* entity : engine.FindObjectsOfType<InteractableObject>(true))
    if (!entity->IsBeingDestroyed() && !entity->gameObject().IsBeingDestroyed()) live.push_back(entity);
  return live;
}

// The game over the shipped content with preferences of its own, nothing started until Boot.
class ShippedGame {
 protected:
  ShippedGame() = default;
  // The scene goes while its container still lives: its components let go of what it binds.
  ~ShippedGame() {
    if (engine::Scene* scene = _engine.activeScene()) _scenes.UnloadScene(*scene);
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  // Binds what the app provides, makes the project context and starts the bootstrap scene, as
  // the app's start does; fails with the context's error when it cannot be made.
  ::testing::AssertionResult Boot() {
    _container.Bind<engine::Preferences>().FromInstance(&_preferences);
    _container.Bind<engine::AssetStore>().FromInstance(&_store);
    _container.Bind<engine::Engine>().FromInstance(&_engine);
    _container.Bind<engine::SceneLoader>().FromInstance(&_scenes);
    auto context = _scenes.InstantiateContext("ProjectContext");
    if (!context) return ::testing::AssertionFailure() << context.error();
    _scenes.LoadSceneAsync("Scenes/Bootstrap");
    return ::testing::AssertionSuccess();
  }

  // Runs 60 Hz frames until `condition` holds, at most `frames` of them; true when it held.
  bool StepUntil(const std::function<bool()>& condition, int frames = 1200) {
    return _engine.StepUntil(condition, frames, 1.0f / 60.0f);
  }
  std::string SceneName() const { return _engine.activeScene() ? _engine.activeScene()->name() : ""; }
  LocationsService& Locations() { return *_container.Resolve<LocationsService>(); }
  IStaticDataService& Catalogue() { return *_container.Resolve<IStaticDataService>(); }
  // What the active scene's installers bound.
  engine::DiContainer& SceneContainer() { return *_scenes.ContainerOf(_engine.activeScene()); }
  int IndexOf(const std::string& text, int from = 0) const { return IndexOfLine(_log, text, from); }

  engine::log::LogCapture _log;
  TempContent _preferencesDir;
  engine::Preferences _preferences{_preferencesDir.root() / "preferences.json"};
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  engine::SceneLoader _scenes{_engine, _store, &_container};
};

// The entities factory made as a location makes it, over a content folder the test fills; the
// test loads the catalogue once its records are written.
class OwnContentFactory {
 protected:
  OwnContentFactory() = default;
  OwnContentFactory(const OwnContentFactory&) = delete;
  OwnContentFactory& operator=(const OwnContentFactory&) = delete;

  // Steps until the task completes, at most `frames` frames; true when it did.
  template <class T>
  bool StepUntilDone(const engine::Task<T>& task, int frames = 120) {
    return _engine.StepUntil([&] { return task.IsCompleted(); }, frames);
  }

  engine::log::LogCapture _log;
  TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  StaticDataService _catalogue{_store};
  AssetProviderService _assets{_store};
  engine::DiContainer _container;
  EntitiesFactory _factory{_container, _assets, _catalogue};
};

}  // namespace bonebox::testing
