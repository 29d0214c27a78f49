#pragma once
// Loads scenes by address. A scene file lists its root objects in the template format:
//
//   { "scene": "MainMenu", "objects": [ { "name": "Camera", ... }, ... ] }
//
// Loading in Single mode replaces every loaded scene (objects marked to persist stay). The new
// scene gets its own container, a child of the application's, which ends with the scene; its
// `SceneInstaller` components bind into it first, then every component is injected and woken.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"

namespace engine {

class SceneAsset : public Asset {
 public:
  const std::string& sceneName() const { return _name; }
  std::vector<const GameObject*> roots() const;
  static Result<std::unique_ptr<SceneAsset>> FromText(std::string_view text, const std::string& file, AssetResolver assets);

 private:
  std::string _name;
  std::unique_ptr<Template> _tree;  // a holder whose children are the scene's roots
};

enum class LoadSceneMode { Single, Additive };

class SceneLoader {
 public:
  SceneLoader(Engine& engine, AssetStore& store, DiContainer* applicationContainer);
  ~SceneLoader();

  // Completes with the activated scene, or faults with why it could not load (the current scene
  // is then left as it was).
  Task<Scene*> LoadSceneAsync(std::string address, LoadSceneMode mode = LoadSceneMode::Single);
  bool isLoading() const { return _loading > 0; }
  // Builds the application-wide context from a template: it persists across scene loads, and its
  // `SceneInstaller` components bind into the application container before anything resolves.
  Result<GameObject*> InstantiateContext(const std::string& templateAddress);
  DiContainer* ContainerOf(const Scene* scene) const;
  void UnloadScene(Scene& scene);

 private:
  Task<Scene*> Load(std::string address, LoadSceneMode mode);
  Engine& _engine;
  AssetStore& _store;
  DiContainer* _appContainer;
  std::unordered_map<const Scene*, std::unique_ptr<DiContainer>> _containers;
  int _loading = 0;
};

}  // namespace engine
