/*
 * Loads assets, scenes and an application context from a small content folder written to disk for
 * each test. The store turns an address such as "Props/Gun" into a file below the folder's root,
 * and the scene loader uses the store to build objects in the engine. Asynchronous loads finish
 * only while the engine is stepped, so each test steps before it reads a status or result. The
 * folder is declared first and therefore removed last, after the store and engine are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneInstaller.h"
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

using namespace engine;
using namespace serialtest;

namespace {

// Supplies the Clock that Weapon needs, so a scene or context holding this component can have its
// weapons injected. The loader creates the instance from JSON, out of the test's reach, which is
// why the calls are counted in a static.
class Marker : public SceneInstaller {
 public:
  static inline int installs = 0;
  void InstallBindings(DiContainer& c) override {
    ++installs;
    c.Bind<Clock>().FromInstanceOwned(std::make_unique<Clock>());
  }
};

struct ContentFolder {
  std::filesystem::path root;
  ContentFolder() {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root = std::filesystem::temp_directory_path() /
           ("bonebox-assets-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Materials");
    std::filesystem::create_directories(root / "Scenes");
    Write("Materials/Steel.json", R"({"$type": "test.Material", "friction": 0.25})");
    Write("Materials/Wood.json", R"({"$type": "test.Material", "friction": 0.5})");
    Write("Materials/Broken.json", R"({"$type": "test.Material", "friction": "x"})");
    Write("Props/Gun.json", R"({"name": "Gun", "components": [{"$type": "test.Weapon", "ammo": 3}]})");
    Write("Scenes/A.json", R"({"scene": "A", "objects": [
        {"name": "Installer", "components": [{"$type": "test.Marker"}]},
        {"name": "Gun", "components": [{"$type": "test.Weapon", "ammo": 1}]}]})");
    Write("Scenes/B.json", R"({"scene": "B", "objects": [{"name": "Other"}]})");
    Write("Context.json", R"({"name": "Context", "components": [{"$type": "test.Marker"}],
        "children": [{"name": "Gun", "components": [{"$type": "test.Weapon"}]}]})");
  }
  ~ContentFolder() { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load can ask for it.
    std::ofstream(root / rel) << text;
  }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(Marker, "test.Marker")

TEST(AssetStore, AsyncLoadsShareInFlightCountHandlesAndDoNotCacheFailures) {
  ContentFolder content;
  Engine engine;
  AssetStore store(content.root);
  auto h1 = store.LoadAsync<Template>("Props/Gun");
  auto h2 = store.LoadAsync<Template>("Props/Gun");
  EXPECT_FALSE(h1.IsDone());  // never completes inside the call
  engine.Step(0.016f);
  ASSERT_EQ(h1.Status(), AsyncOperationStatus::Succeeded);
  // Both requests were made before the step and yield the same object, but each handle holds its
  // own reference. The asset therefore stays loaded until h2 is released as well.
  EXPECT_EQ(h1.Result(), h2.Result());
  EXPECT_EQ(store.ReferenceCount("Props/Gun"), 2);
  h1.Release();
  h1.Release();  // releasing twice counts once
  EXPECT_EQ(store.UnloadUnused(), 0u);
  h2.Release();
  EXPECT_EQ(store.UnloadUnused(), 1u);
  EXPECT_FALSE(store.IsLoaded("Props/Gun"));

  log::LogCapture capture;
  auto bad = store.LoadAsync<Material>("Materials/Broken");
  engine.Step(0.016f);
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_NE(bad.Error().find("Broken.json: $.friction: expected a number"), std::string::npos) << bad.Error();
  EXPECT_FALSE(store.IsLoaded("Materials/Broken"));
  content.Write("Materials/Broken.json", R"({"$type": "test.Material", "friction": 0.1})");
  EXPECT_NE(store.Load<Material>("Materials/Broken"), nullptr);  // the retry reads the file again
}

TEST(AssetStore, LoadAllSortedAndAddressesCannotLeaveTheContentFolder) {
  ContentFolder content;
  Engine engine;
  AssetStore store(content.root);
  auto materials = store.LoadAll<Material>("Materials");
  ASSERT_EQ(materials.size(), 2u);  // the broken one is skipped
  EXPECT_EQ(materials[0]->address(), "Materials/Steel");
  EXPECT_EQ(materials[1]->address(), "Materials/Wood");
  // None of these may resolve to a path. In "Materials/../../x" the first ".." only returns to the
  // root and the second one leaves it, so looking at the start of an address is not enough.
  for (const char* evil : {"../etc/passwd", "/etc/passwd", "Materials/../../x", "a\\b", ""})
    EXPECT_TRUE(store.ResolvePath(evil, {".json"}).empty()) << evil;
}

TEST(SceneLoader, ReplacesTheSceneBindsInstallersFirstAndKeepsPersistentObjects) {
  ContentFolder content;
  Engine engine;
  AssetStore store(content.root);
  DiContainer app;
  SceneLoader loader(engine, store, &app);
  GameObject* keeper = engine.CreateGameObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  Handle<GameObject> kept(keeper);

  std::vector<std::string> loaded;
  engine.SceneLoaded.Subscribe([&](Scene* s) { loaded.push_back(s->name()); });
  // The count is static and outlives a test, so it is reset before the load that is measured.
  Marker::installs = 0;
  auto a = loader.LoadSceneAsync("Scenes/A");
  // Stepping drives the load. If it has not completed when the stepping ends, the assertion below
  // fails and shows the error.
  engine.StepUntil([&] { return a.IsCompleted(); }, 10);
  ASSERT_TRUE(a.IsCompletedSuccessfully()) << a.ErrorMessage();
  EXPECT_EQ(Marker::installs, 1);
  Weapon* gun = engine.FindObjectOfType<Weapon>();
  ASSERT_TRUE(gun);
  EXPECT_TRUE(gun->clockSeenInAwake);  // bound by the scene's installer, injected before Awake
  Handle<Weapon> oldGun(gun);

  auto b = loader.LoadSceneAsync("Scenes/B");
  engine.StepUntil([&] { return b.IsCompleted(); }, 10);
  ASSERT_TRUE(b.IsCompletedSuccessfully()) << b.ErrorMessage();
  // Destroyed objects go away during a step, so one more frame runs before the old gun's handle is
  // expected to be empty.
  engine.Step(0.016f);
  EXPECT_FALSE(oldGun);
  EXPECT_TRUE(kept);
  EXPECT_NE(engine.Find("Other"), nullptr);
  // The names come from the "scene" member of each file, not from the address "Scenes/A".
  EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));

  auto missing = loader.LoadSceneAsync("Scenes/Nope");
  engine.StepUntil([&] { return missing.IsCompleted(); }, 10);
  EXPECT_TRUE(missing.IsFaulted());
  EXPECT_NE(engine.Find("Other"), nullptr);  // a failed load leaves the current scene alone
}

TEST(SceneLoader, ApplicationContextBindsIntoTheAppContainerAndPersists) {
  ContentFolder content;
  Engine engine;
  AssetStore store(content.root);
  DiContainer app;
  SceneLoader loader(engine, store, &app);
  // Unlike a scene load this returns its result at once, with no stepping. The Marker on the
  // context's root binds the Clock before the Weapon on its child wakes.
  auto context = loader.InstantiateContext("Context");
  ASSERT_TRUE(context.ok()) << context.error();
  EXPECT_NE(app.TryResolve<Clock>(), nullptr);
  EXPECT_TRUE(engine.FindObjectOfType<Weapon>()->clockSeenInAwake);
  auto b = loader.LoadSceneAsync("Scenes/B");
  engine.StepUntil([&] { return b.IsCompleted(); }, 10);
  engine.Step(0.016f);
  EXPECT_NE(engine.Find("Context"), nullptr);  // survives the scene change

  // A missing file comes back as a failed result, to be checked with ok().
  EXPECT_FALSE(loader.InstantiateContext("Missing").ok());
}
