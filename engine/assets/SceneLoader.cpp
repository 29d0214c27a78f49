/*
 * Reads scene files into SceneAsset trees and turns them into live scenes, each with a container
 * whose parent is the application's. A load first awaits the asset from the store, then unloads
 * the old scenes in Single mode, creates the new scene with its container, and instantiates the
 * roots. Between building the objects and finishing them, a callback lets the installers bind and
 * then resolves the eager bindings. The container map ties each container's life to its scene.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/SceneInstaller.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

std::vector<const GameObject*> SceneAsset::roots() const {
  std::vector<const GameObject*> out;
  const GameObject& holder = _tree->root();
  for (size_t i = 0; i < holder.ChildCount(); ++i) out.push_back(holder.ChildObject(i));
  return out;
}

Result<std::unique_ptr<SceneAsset>> SceneAsset::FromText(std::string_view text, const std::string& file,
                                                         AssetResolver assets) {
  auto json = ParseJson(text, file);
  if (!json) return Error{json.error()};
  const Json& j = *json;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    return Error{file + ": $: a scene needs an \"objects\" array"};
  // Unknown top-level keys are errors, so a misspelt key is reported instead of being silently
  // ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scene" && it.key() != "objects") return Error{file + ": $." + it.key() + ": unknown key of a scene"};
  auto scene = std::make_unique<SceneAsset>();
  // Without a string under "scene", the file path serves as the name.
  scene->_name = j.contains("scene") && j["scene"].is_string() ? j["scene"].get<std::string>() : file;
  // Read the roots as the children of one holder, so $ids are shared across the whole scene.
  Json holder = {{"name", scene->_name}, {"children", Json::array()}};
  for (const auto& o : j["objects"]) holder["children"].push_back(o);
  auto tree = Template::FromJson(holder, file, std::move(assets));
  if (!tree) {
    // The holder adds one level; report paths as the file has them.
    std::string error = tree.error();
    const std::string from = "$.children";
    // Turns "$.children[2].name" into "$.objects[2].name". Only the first occurrence is the
    // holder's level; deeper "children" belong to the file.
    if (auto pos = error.find(from); pos != std::string::npos) error.replace(pos, from.size(), "$.objects");
    return Error{error};
  }
  scene->_tree = std::move(tree).value();
  return scene;
}

// Must run before a scene is requested from the store, since SceneAsset would otherwise fall back
// to the data asset loader. The loader captures nothing, so it may outlive this object.
SceneLoader::SceneLoader(Engine& engine, AssetStore& store, DiContainer* applicationContainer)
    : _engine(engine), _store(store), _appContainer(applicationContainer) {
  store.RegisterLoader<SceneAsset>([](const std::string& address, AssetStore& s) -> Result<std::unique_ptr<Asset>> {
    const auto path = s.ResolvePath(address, {".json"});
    if (path.empty()) return Error{"No scene at address \"" + address + "\""};
    auto text = files::ReadText(path, 16 * 1024 * 1024);
    if (!text) return Error{text.error()};
    auto scene = SceneAsset::FromText(*text, path.string(), s.Resolver());
    if (!scene) return Error{scene.error()};
    return std::unique_ptr<Asset>(std::move(scene).value());
  });
}

SceneLoader::~SceneLoader() = default;

// A scene with no container of its own gets the application's, which is not owned here.
DiContainer* SceneLoader::ContainerOf(const Scene* scene) const {
  auto it = _containers.find(scene);
  return it == _containers.end() ? _appContainer : it->second.get();
}

// The scene goes first, so its objects can still reach their services while being torn down.
// Afterwards its address serves only as a map key and is not dereferenced.
void SceneLoader::UnloadScene(Scene& scene) {
  _engine.UnloadScene(scene);
  _containers.erase(&scene);  // disposes what the scene's container owns
}

Result<GameObject*> SceneLoader::InstantiateContext(const std::string& templateAddress) {
  std::string error;
  Template* tpl = _store.Load<Template>(templateAddress, &error);
  if (!tpl) return Error{error};
  InstantiateOptions options;
  options.container = _appContainer;
  std::string installError;
  // The callback runs on the built objects: all installers of all roots bind before the eager
  // bindings resolve, so a binding may depend on one from a later installer.
  auto roots = InstantiateTrees({&tpl->root()}, options, [&](const std::vector<GameObject*>& built) {
    for (GameObject* root : built) {
      _engine.DontDestroyOnLoad(root);
      for (SceneInstaller* installer : root->GetComponentsInChildren<SceneInstaller>(true))
        installer->InstallBindings(*_appContainer);
    }
    _appContainer->ResolveEagerBindings();
  });
  if (roots.empty()) return Error{"The application context \"" + templateAddress + "\" could not be built"};
  return roots[0];
}

Task<Scene*> SceneLoader::LoadSceneAsync(std::string address, LoadSceneMode mode) {
  // A count, not a flag, so overlapping loads keep isLoading true until the last has finished.
  ++_loading;
  Task<Scene*> task = Load(std::move(address), mode);
  task.Then([this](const Task<Scene*>&) { --_loading; });
  return task;
}

Task<Scene*> SceneLoader::Load(std::string address, LoadSceneMode mode) {
  auto handle = _store.LoadAsync<SceneAsset>(address);
  // Waits before anything is unloaded, so a missing or broken scene file leaves the current scenes
  // in place.
  Asset* loaded = co_await handle.Completion();
  auto* asset = dynamic_cast<SceneAsset*>(loaded);
  if (!asset) throw std::runtime_error("\"" + address + "\" is not a scene");

  // Activation: the old scenes go, then the new one is built.
  if (mode == LoadSceneMode::Single) {
    // Collected first, so that no scene is unloaded while the engine's list is being walked. The
    // persistent scene is left out.
    std::vector<Scene*> old;
    for (const auto& s : _engine.scenes())
      if (s.get() != &_engine.persistentScene() && s->isLoaded()) old.push_back(s.get());
    for (Scene* s : old) UnloadScene(*s);
  }
  Scene& scene = _engine.CreateScene(asset->sceneName(), address);
  _engine.SetActiveScene(scene);
  auto container = std::make_unique<DiContainer>(_appContainer);
  // Taken before the move below, which leaves the unique_ptr empty.
  DiContainer* sceneContainer = container.get();
  _containers[&scene] = std::move(container);

  InstantiateOptions options;
  options.container = sceneContainer;
  auto roots = InstantiateTrees(asset->roots(), options, [&](const std::vector<GameObject*>& built) {
    for (GameObject* root : built)
      for (SceneInstaller* installer : root->GetComponentsInChildren<SceneInstaller>(true)) installer->InstallBindings(*sceneContainer);
    sceneContainer->ResolveEagerBindings();
  });
  // Gives up the handle but frees nothing yet; the asset is still read on the next line, so
  // UnloadUnused has to come after it.
  handle.Release();
  // A scene with an empty "objects" array is valid; no roots is a failure only when the asset has
  // some.
  if (roots.empty() && !asset->roots().empty()) throw std::runtime_error("Scene \"" + address + "\" could not be built");
  _store.UnloadUnused();
  log::Info("Scene loaded: " + address);
  _engine.SceneLoaded.Raise(&scene);
  co_return &scene;
}

}  // namespace engine
