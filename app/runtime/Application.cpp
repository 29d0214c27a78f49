/*
 * Brings a game session up, runs it frame by frame and takes it down. Run registers the built-in
 * script steps, calls Boot to create the services in order of dependency, then stays in Loop until
 * something asks to quit or a limit is reached. The first scene is only requested during Boot; its
 * task is watched from the loop, after each frame. The script also runs there and can end the
 * session through Quit, which sets the flag and exit code that Loop and Run read.
 */
#include "app/runtime/Application.h"

#include <chrono>

#include "app/runtime/ArmouryScriptActions.h"
#include "app/runtime/DetectorScriptActions.h"
#include "app/runtime/ExplosionScriptActions.h"
#include "app/runtime/FirstScene.h"
#include "app/runtime/HealthScriptActions.h"
#include "app/runtime/NpcScriptActions.h"
#include "app/runtime/BalanceScriptActions.h"
#include "app/runtime/PuppetScriptActions.h"
#include "app/runtime/RestScriptActions.h"
#include "app/runtime/BloodScriptActions.h"
#include "app/runtime/JumpScriptActions.h"
#include "app/runtime/LongFrameScriptActions.h"
#include "app/runtime/RoadScriptActions.h"
#include "app/runtime/PlayerScriptActions.h"
#include "app/runtime/CombatMovesScriptActions.h"
#include "app/runtime/PropScriptActions.h"
#include "app/runtime/AnalyticsScriptActions.h"
#include "app/runtime/ArenaScriptActions.h"
#include "app/runtime/OldKitScriptActions.h"
#include "app/runtime/OldRigActsScriptActions.h"
#include "app/runtime/SeatedDriverScriptActions.h"
#include "app/runtime/OlderPlayerScriptActions.h"
#include "app/runtime/HelicopterScriptActions.h"
#include "app/runtime/FightScriptActions.h"
#include "app/runtime/MoveToolScriptActions.h"
#include "app/runtime/SpawnPlacementScriptActions.h"
#include "app/runtime/PropActionsScriptActions.h"
#include "app/runtime/SceneObjectScriptActions.h"
#include "app/runtime/Sandbox2DScriptActions.h"
#include "app/runtime/ScreenTap2DScriptActions.h"
#include "app/runtime/SandboxScriptActions.h"
#include "app/runtime/SaveScriptActions.h"
#include "app/runtime/SaveWindowsScriptActions.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/MenuScriptActions.h"
#include "app/runtime/MenuWindowsScriptActions.h"
#include "app/runtime/ScrollScriptActions.h"
#include "app/runtime/UiScriptActions.h"
#include "app/runtime/VehicleScriptActions.h"
#include "app/runtime/HudScriptActions.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/QualitySettings.h"
#include "game/core/installers/ServicesSwitchOverrides.h"
#include "game/core/services/settings/GraphicsSettings.h"
#include "game/core/consent/ExternalBrowser.h"

namespace bonebox::app {

using namespace engine;

namespace {
// A headless session advances by this fixed step whatever the machine's speed, so 60 frames are
// one second of game time.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrameCaughtUp = 0.1f;
constexpr const char* kDefaultScene = "Scenes/Bootstrap";
constexpr const char* kContext = "ProjectContext";
}  // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {}

Application::~Application() {
  // Scenes and their containers go before the services they were built from.
  _scenes.reset();
  // The presentation was created with the engine and given the asset store, so it goes before
  // both.
  _presentation.reset();
  _engine.reset();
  _container.reset();
  _assets.reset();
  // Saved last, so a value set while the rest was being torn down is still written. The pointer is
  // null when Boot returned before creating the preferences.
  if (_preferences) _preferences->Save();
}

// Creates everything the loop needs and returns at the first failure, which Run logs. Whatever was
// created by then stays in the members and is released by the destructor.
Status Application::Boot() {
  // The folder overrides come first because the log, the temp file cleanup, the preferences and
  // the content lookup below all ask Paths where to go.
  if (!_options.dataDir.empty()) Paths::SetDataDir(_options.dataDir);
  if (!_options.configDir.empty()) Paths::SetConfigDir(_options.configDir);
  if (!_options.stateDir.empty()) Paths::SetStateDir(_options.stateDir);
  if (!_options.contentDir.empty()) Paths::SetContentDir(_options.contentDir);
  log::Init(Paths::StateDir() / "bonebox.log");
  // A crash or a kill in the middle of an atomic write leaves its temp file; nothing else would
  // ever remove it.
  files::RemoveStaleTempFiles(Paths::DataDir());
  files::RemoveStaleTempFiles(Paths::ConfigDir());
  // Set before the context template and the first scene are built, further down.
  SetServicesSwitchOverrides({_options.disableAnalytics, _options.disableVoting, _options.disableWorkshop});
  SetBrowserLaunchDisabled(_options.headless);

  const auto content = Paths::ContentDir();
  // With an error code passed in, is_directory reports trouble by returning false instead of
  // throwing, so an unreadable path ends in the same error as a missing one.
  std::error_code ec;
  if (content.empty() || !std::filesystem::is_directory(content, ec))
    return Error{"The content folder was not found (looked next to the executable and in the current folder; "
                 "pass --content-dir)"};

  _preferences = std::make_unique<Preferences>(Paths::ConfigDir() / "preferences.json");
  _preferences->Load();
  // The window's multisampling is fixed when it is made: the stored quality level goes first.
  const GraphicsSettings storedGraphics(*_preferences);
  _engine = std::make_unique<Engine>();
  // A hitch (a level loading, shaders compiling, a busy machine) is not caught up in one go: a
  // frame runs at most five physics steps, so the game slows down through it instead. A dozen
  // steps against one animation pose knocked standing characters off their feet.
  _engine->time().maximumDeltaTime = kLongestFrameCaughtUp;
  auto presentation = Presentation::Create(*_engine, _options.headless, _options.windowWidth, _options.windowHeight);
  if (!presentation) return Error{presentation.error()};
  _presentation = std::move(presentation).value();
  _assets = std::make_unique<AssetStore>(content);
  _presentation->UseAssets(*_assets);
  _container = std::make_unique<DiContainer>();
  // The container is given plain pointers; the unique_ptr members of this class stay the owners.
  _container->Bind<Preferences>().FromInstance(_preferences.get());
  _container->Bind<AssetStore>().FromInstance(_assets.get());
  _container->Bind<Engine>().FromInstance(_engine.get());
  // The loader takes the container and is then bound into it, so objects that get their services
  // from the container can ask for the loader too.
  _scenes = std::make_unique<SceneLoader>(*_engine, *_assets, _container.get());
  _container->Bind<SceneLoader>().FromInstance(_scenes.get());
  // These steps are handed references to the engine, the loader or the container, so they can be
  // registered only once those exist. The steps in RegisterScriptActions can come earlier because
  // they capture this and read the members only when they run.
  RegisterRoadScriptActions(*_engine, *_scenes, *_container);
  RegisterUiScriptActions(*_engine);
  RegisterScrollScriptActions(*_engine);
  RegisterMenuScriptActions(*_engine);
  RegisterMenuWindowsScriptActions(*_engine);
  RegisterSandboxScriptActions(*_engine, *_scenes, *_container);
  RegisterSaveScriptActions(*_engine, *_scenes, *_container);
  RegisterSaveWindowsScriptActions(*_engine, *_container);
  RegisterPlayerScriptActions(*_engine, *_scenes);
  RegisterDetectorScriptActions(*_engine, *_scenes);
  RegisterExplosionScriptActions(*_engine, *_scenes);
  RegisterPropScriptActions(*_engine);
  RegisterHelicopterScriptActions(*_engine);
  RegisterFightScriptActions(*_engine);
  RegisterCombatMovesScriptActions(*_engine, *_scenes);
  RegisterNpcScriptActions(*_engine, *_scenes);
  RegisterMoveToolScriptActions(*_engine, *_scenes);
  RegisterSpawnPlacementScriptActions(*_engine, *_scenes);
  RegisterPropActionsScriptActions(*_engine, *_scenes);
  RegisterSceneObjectScriptActions(*_engine);
  RegisterArenaScriptActions(*_engine, *_scenes);
  RegisterOldKitScriptActions(*_engine);
  RegisterOlderPlayerScriptActions(*_engine);
  RegisterOldRigActsScriptActions(*_engine, *_scenes);
  RegisterSeatedDriverScriptActions(*_engine);
  RegisterArmouryScriptActions(*_engine, *_scenes);
  RegisterVehicleScriptActions(*_engine, *_scenes);
  RegisterHudScriptActions(*_engine);
  RegisterBalanceScriptActions(*_engine);
  RegisterHealthScriptActions(*_engine);
  RegisterSandbox2DScriptActions(*_engine, *_scenes);
  RegisterScreenTap2DScriptActions(*_engine);
  RegisterRestScriptActions(*_engine);
  RegisterPuppetScriptActions(*_engine);
  RegisterJumpScriptActions(*_engine);
  RegisterBloodScriptActions(*_engine);
  RegisterLongFrameScriptActions(*_engine);
  RegisterAnalyticsScriptActions();

  // A script that cannot be loaded fails the start-up, so a session never runs without the script
  // it was asked to play.
  if (!_options.script.empty()) {
    auto script = SessionScript::Load(_options.script);
    if (!script) return Error{script.error()};
    _script = std::make_unique<SessionScript>(std::move(script).value());
  }
  log::Info(std::string("Bonebox started (") + (_options.headless ? "headless" : "windowed") + "), content: " +
            content.string() + ", data: " + Paths::DataDir().string());
  // The game's application-wide services live on the context template, when the content has one.
  if (!_assets->ResolvePath(kContext, {".json"}).empty()) {
    auto context = _scenes->InstantiateContext(kContext);
    if (!context) return Error{context.error()};
  }
  // This only starts the load. Loop checks the task after each frame and reports a failure there,
  // so Boot can succeed even though the scene later fails.
  _pendingScene = _options.scene.empty() ? _scenes->LoadSceneAsync(kDefaultScene)
                                         : OpenFirstScene(_options.scene, *_scenes, *_container);
  return {};
}

// Takes effect when the loop next tests its condition, so the rest of the current pass still runs.
// A zero does not clear an earlier failure: Quit(1) followed by Quit(0) exits with 1, while a
// later non-zero code replaces the earlier one.
void Application::Quit(int exitCode) {
  _quit = true;
  if (exitCode != 0) _exitCode = exitCode;
}

// Without vertical sync the window would spin as fast as it can: hold to the target frame rate
// (-1 is the platform default, 60 here). With it, the swap waits for the display instead.
void Application::PaceFrame() {
  if (QualitySettings::vSyncCount() > 0) return;
  _pacer.Wait(QualitySettings::targetFrameRate());
}

// Each pass steps the engine between BeginFrame and EndFrame, then looks at the pending scene and
// the script. It ends on a quit request, at the frame limit, when BeginFrame returns false, or at
// the end of the headless demo. The screenshot comes after whichever of these happened.
void Application::Loop() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  bool reportedScene = false;
  while (!_quit && !_engine->quitRequested()) {
    // A negative limit means none. A limit of 3 runs passes 0, 1 and 2; a limit of 0 runs no frame
    // at all.
    if (_options.frames >= 0 && frame >= _options.frames) break;
    float dt = kHeadlessFrame;
    if (!_options.headless) {
      // Windowed play uses the real time since the previous pass. The clock is first read just
      // before the loop, so the first step is close to zero.
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    // Ending here leaves the engine unstepped and the frame out of the count logged at the end.
    if (!_presentation->BeginFrame()) break;
    _engine->Step(dt);
    _presentation->EndFrame();
    if (!_options.headless) PaceFrame();
    ++frame;
    // Checked until a task is first seen complete, then not again. A failed load ends the session
    // with exit code 1 instead of leaving it to run without its scene.
    if (!reportedScene && _pendingScene.IsCompleted()) {
      reportedScene = true;
      if (_pendingScene.IsFaulted()) {
        log::Error("The first scene could not be loaded: " + _pendingScene.ErrorMessage());
        Quit(1);
      }
    }
    if (_script) {
      // Runs after the engine's step, so script steps see the state this frame left behind. It is
      // given this object as its host, which is how a "quit" step reaches Quit.
      _script->Update(_engine->time().realtimeSinceStartup, *this);
      // With a frame limit set, a finished script does not end the session; it goes on to the
      // limit.
      if (_script->finished() && _options.frames < 0) Quit(0);
    }
    // 600 frames of 1/60 s. This applies only when neither a script nor a frame limit would end a
    // headless session.
    if (_options.headless && _options.frames < 0 && !_script && frame >= 600) break;  // a ten-second demo
  }
  // Taken while the engine and presentation still exist, as the destructor releases them later. A
  // failed screenshot turns an otherwise successful run into exit code 1.
  if (!_options.screenshot.empty()) {
    Status shot = _presentation->Screenshot(_options.screenshot);
    if (shot)
      log::Info("Screenshot written: " + _options.screenshot);
    else {
      log::Error("Screenshot failed: " + shot.error());
      Quit(1);
    }
  }
  log::Info("Session ended after " + std::to_string(frame) + " frames");
}

// The built-in steps are registered before Boot, which loads the script that may name them. A
// failed start-up returns 1 without entering the loop, so no screenshot is attempted either.
int Application::Run() {
  RegisterScriptActions();
  Status booted = Boot();
  if (!booted) {
    log::Error("Start-up failed: " + booted.error());
    return 1;
  }
  Loop();
  return _exitCode;
}

// The registry belongs to SessionScript, not to this object, while the lambdas capture this or use
// its members: the steps that do so must not run after the Application is gone.
void Application::RegisterScriptActions() {
  SessionScript::RegisterAction("log", [](const Json& step, ScriptHost&) -> Status {
    log::Info("[SCRIPT] " + step.value("text", std::string()));
    return {};
  });
  SessionScript::RegisterAction("quit", [](const Json& step, ScriptHost& host) -> Status {
    auto code = WholeNumberOr(step, "code", 0, 0, 255);  // what a process can exit with
    if (!code) return Error{code.error()};
    host.Quit(*code);
    return {};
  });
  SessionScript::RegisterAction("loadScene", [this](const Json& step, ScriptHost&) -> Status {
    if (!step.contains("address") || !step["address"].is_string()) return Error{"\"address\" is missing"};
    // Replaces the task the loop watches and returns at once. A script that needs the new scene
    // can follow with "waitForObject", naming something in it.
    _pendingScene = _scenes->LoadSceneAsync(step["address"].get<std::string>());
    return {};
  });
  // A wait answers whether its condition holds yet, so a missing object is no error here.
  // "expectObject" below makes the same lookup but fails on a miss.
  SessionScript::RegisterWait("waitForObject", [this](const Json& step) {
    return _engine->Find(step.value("name", std::string())) != nullptr;
  });
  SessionScript::RegisterAction("expectObject", [this](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    if (!_engine->Find(name)) return Error{"no active object named \"" + name + "\""};
    log::Info("[SCRIPT] Found \"" + name + "\"");
    return {};
  });
}

}  // namespace bonebox::app
