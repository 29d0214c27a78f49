#pragma once
// The running game process: paths, logs, preferences, the engine, its asset store and scene
// loader, the application container, and the frame loop (windowed or headless).
#include <chrono>
#include <memory>

#include "app/runtime/CommandLine.h"
#include "app/runtime/FramePacer.h"
#include "app/runtime/Presentation.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Preferences.h"

namespace bonebox::app {

class Application final : public ScriptHost {
 public:
  explicit Application(AppOptions options);
  ~Application() override;

  // Runs the session to its end; the process exit code.
  int Run();
  void Quit(int exitCode) override;

  engine::Engine& engine() { return *_engine; }
  engine::SceneLoader& scenes() { return *_scenes; }

 private:
  engine::Status Boot();
  void Loop();
  void RegisterScriptActions();
  void PaceFrame();

  AppOptions _options;
  std::unique_ptr<engine::Preferences> _preferences;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<Presentation> _presentation;
  std::unique_ptr<engine::AssetStore> _assets;
  std::unique_ptr<engine::DiContainer> _container;
  std::unique_ptr<engine::SceneLoader> _scenes;
  std::unique_ptr<SessionScript> _script;
  FramePacer _pacer;
  engine::Task<engine::Scene*> _pendingScene;
  bool _quit = false;
  int _exitCode = 0;
};

}  // namespace bonebox::app
