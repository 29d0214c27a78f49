// The frame a sandbox player makes: the Playground, opened from the main menu as the game opens it,
// with 50 humanoid characters of the catalogue (13 soldiers and 12 zombies fighting each other
// and the player, 25 dummies standing), 300 catalogue props and 5 cars, all made by the location's
// entities factory. After a second of settling, 10 s of play at the headless 60 Hz frame, an
// explosive barrel set off in the middle, and 10 s more.
//
// Counters: the frame time's median, 99th percentile and worst (ms, the whole loop from one frame
// to the next), the mean share of each system per frame (physics: the world's steps, contact
// dispatch and pose placement; animation: animators and IK; puppet; characters: their
// controllers, locomotion, combat and entity ticks; npcs: behaviour graphs and senses; effects;
// render: the renderer culling and listing what each camera draws (a null back end headless);
// other: the rest of the loop, the blast's own call included), the process's peak resident memory
// (and its resident memory in the location before anything was spawned),
// and the same bodies in plain Bullet stepped through the same 20 s and blast (PlainBulletCrowd.h),
// copied from this run's world when its measurement starts.
//
//   bench_game               the whole run (about a minute)
//   bench_game --smoke       a few frames of each part, so that the benchmark cannot rot
//   bench_game --list-types  also prints every ticking component type with its time and share
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/runtime/Application.h"
#include "app/runtime/SessionScript.h"
#include "bench/game/FrameSplit.h"
#include "bench/game/PlainBulletCrowd.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/HealthContainer.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using bonebox::bench::FrameSplit;
using bonebox::bench::kShares;
using bonebox::bench::Share;

bool g_smoke = false;
bool g_listTypes = false;
bool g_failed = false;  // a skipped run fails the process, so the smoke test sees it

constexpr const char* kSoldier = "f522398223046984f54c7784556700cf";
constexpr const char* kZombie = "c82e49e012df3f348820488655b59964";
constexpr const char* kDummy = "0bfc20859dcb7f9369815d506b67a331";
constexpr const char* kBarrel = "20fd048ba1948696605d529c63e8a24c";
// Props that lie still until something moves them (no motors, fuses or traps of their own).
constexpr const char* kProps[] = {
    "f691dca3f69988ce1c0cc2d0cdbe0b72",  // wooden crate
    "eea28c12e0f0da0be02bfbff1c3d857c",  // small crate
    "2d63d5f438ac7efc898a831ff87c554b",  // large crate
    "cc51706c511c8f7cb1df4f8dfc3b4668",  // chair
    "38b3e44c1804d97867722d94c1503044",  // table
    "6254651b69b15c8b8583e9129cbb19c3",  // traffic cone
    "d5021083dc79843f70ab59f4efea41b0",  // tyre
    "faeb60ecac7291694a8dbd5c942baa26",  // plank
    "0961bf1fe69ddda284dfbbd2ca3a7451",  // ball
    "9a810a6d8ce3b6e697abbd804dc34cbd",  // bench
};
constexpr const char* kCars[] = {
    "b2214c037172ffafd67acd36625ed7cf",  // sedan
    "a4a7880220082983df904630b5e2e91a",  // police car
    "2b346ab8444786c06a013a470fb9930b",  // pickup
    "ce558fea332ab4dc5e04b029c02e2abd",  // stunt coupe
    "b2214c037172ffafd67acd36625ed7cf",  // sedan
};
const Vector3 kBlast(0, 0.45f, -4);
constexpr float kBlastReach = 8;  // for the plain-Bullet copy's push

struct Frame {
  double seconds;
  FrameSplit::Seconds shares;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5));
  return values[at];
}

// A figure of /proc/self/status in MB: "VmHWM:" the peak resident memory, "VmRSS:" the current.
double StatusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}

// The session's own steps: populate the location, then measure it.
class Session {
 public:
  Session(bonebox::app::Application& app, int framesPerHalf) : _app(app), _half(framesPerHalf) {
    using bonebox::app::SessionScript;
    SessionScript::RegisterAction("benchPopulate", [this](const Json&, bonebox::app::ScriptHost&) { return Populate(); });
    SessionScript::RegisterWait("benchPopulated", [this](const Json&) { return Populated(); });
    SessionScript::RegisterWait("benchMeasured", [this](const Json&) { return MeasureFrame(); });
  }
  ~Session() { Uninstall(); }

  std::string error;
  double emptyLocationMb = 0;  // resident before anything is spawned
  std::vector<Frame> frames;
  double blastCallSeconds = 0;
  int blastFrame = -1;
  bonebox::bench::PlainBulletFrames plain;
  FrameSplit split;

 private:
  Status Populate() {
    Engine& engine = _app.engine();
    DiContainer* scene = _app.scenes().ContainerOf(engine.activeScene());
    auto* factory = scene ? scene->TryResolve<bonebox::EntitiesFactory>() : nullptr;
    if (!factory) return Error{"the location has no entities factory"};
    emptyLocationMb = StatusMb("VmRSS:");
    const Quaternion facing(1, 0, 0, 0);
    // Two fighting lines behind the blast, soldiers facing zombies 4 m away.
    for (int i = 0; i < 25; ++i) {
      const bool soldier = i < 13;
      const float x = static_cast<float>(soldier ? i : i - 13) * 2.0f - 12.0f;
      _tasks.push_back(factory->CreateCharacter(soldier ? kSoldier : kZombie, Vector3(x, 0, soldier ? -12.0f : -16.0f),
                                                facing, true));
    }
    // Standing dummies in two rows either side of the barrel.
    for (int i = 0; i < 25; ++i) {
      const bool front = i < 13;
      const float x = static_cast<float>(front ? i : i - 13) * 2.0f - 12.0f;
      _tasks.push_back(factory->CreateCharacter(kDummy, Vector3(x, 0, front ? -1.0f : -7.0f), facing, false));
    }
    // 300 props on a 20 × 15 grid in front, 1.5 m apart (some land on the ramp and the boulder).
    for (int i = 0; i < 300; ++i) {
      const Vector3 at(static_cast<float>(i % 20) * 1.5f - 14.25f, 0.6f, static_cast<float>(i / 20) * 1.5f + 4.0f);
      _tasks.push_back(factory->CreateProp(kProps[i % std::size(kProps)], at, facing, nullptr));
    }
    for (int i = 0; i < 5; ++i)
      _tasks.push_back(factory->CreateVehicle(kCars[i], Vector3(static_cast<float>(i) * 6.0f - 12.0f, 0.5f, -22.0f),
                                              facing, "", nullptr));
    _barrelTask = _tasks.size();
    _tasks.push_back(factory->CreateProp(kBarrel, kBlast, facing, nullptr));
    return {};
  }

  bool Populated() {
    for (auto& task : _tasks)
      if (!task.IsCompleted()) return false;
    int failed = 0;
    for (auto& task : _tasks) failed += task.IsCompletedSuccessfully() ? 0 : 1;
    if (failed) error = std::to_string(failed) + " of " + std::to_string(_tasks.size()) + " entities were not made";
    if (auto* barrel = _tasks[_barrelTask].IsCompletedSuccessfully() ? _tasks[_barrelTask].Result() : nullptr)
      _barrel = barrel->gameObject().GetComponent<bonebox::HealthContainer>();
    if (!_barrel && error.empty()) error = "the barrel has no health to end";
    return true;
  }

  // Called once a frame, after the frame: true when the measurement is over.
  bool MeasureFrame() {
    if (!error.empty()) return true;
    if (!_installed) {
      Engine& engine = _app.engine();
      const float at[3] = {kBlast.x, kBlast.y, kBlast.z};
      plain = bonebox::bench::RunPlainBulletCopy(PhysicsWorld::Of(engine), 1.0f / 60.0f, engine.time().fixedDeltaTime,
                                                 _half, _half, at, kBlastReach);
      _frameStart = engine.AddPhaseCallback(FramePhase::Input, [this] { FrameStarts(); }, INT_MIN);
      SetFrameTimingSink(&split);
      _installed = true;
      return false;
    }
    if (static_cast<int>(frames.size()) == _half && blastFrame < 0) {
      if (!_barrel) {
        error = "the barrel was gone before its blast";
        return true;
      }
      blastFrame = static_cast<int>(frames.size());  // the frame that ends with this call
      const auto start = Clock::now();
      _barrel->EndHealth();  // set off as a shot does, so its own blast cannot set it off again
      blastCallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (static_cast<int>(frames.size()) < 2 * _half) return false;
    Uninstall();
    return true;
  }

  void FrameStarts() {
    const auto now = Clock::now();
    if (_started) frames.push_back({std::chrono::duration<double>(now - _last).count(), split.TakeFrame()});
    split.TakeFrame();  // nothing of the wait between frames
    _started = true;
    _last = now;
  }

  void Uninstall() {
    if (!_installed) return;
    SetFrameTimingSink(nullptr);
    if (Engine* engine = Engine::TryCurrent()) engine->RemovePhaseCallback(_frameStart);
    _installed = false;
  }

  bonebox::app::Application& _app;
  int _half;
  std::vector<Task<bonebox::InteractableObject*>> _tasks;
  size_t _barrelTask = 0;
  Handle<bonebox::HealthContainer> _barrel;
  bool _installed = false;
  bool _started = false;
  uint64_t _frameStart = 0;
  Clock::time_point _last;
};

std::filesystem::path WriteScript(const std::filesystem::path& folder, double settle, double timeout) {
  const auto path = folder / "GameFrame.json";
  std::ofstream(path) << R"({"steps": [
      {"do": "waitForScene", "name": "MainMenu", "timeout": 15},
      {"do": "waitForWindow", "name": "UIMainMenuWindow", "timeout": 10},
      {"do": "openLocation", "scene": "Playground"},
      {"do": "waitForScene", "name": "Playground", "timeout": 15},
      {"do": "waitForNoWindow", "name": "UILoadingWindow", "timeout": 10},
      {"do": "benchPopulate"},
      {"do": "benchPopulated", "timeout": 30},
      {"do": "wait", "seconds": )"
                      << settle << R"(},
      {"do": "benchMeasured", "timeout": )"
                      << timeout << R"(},
      {"do": "quit"}]})";
  return path;
}

void BM_GameFrame(benchmark::State& state) {
  const int half = g_smoke ? 3 : 600;
  const auto scratch = std::filesystem::temp_directory_path() / ("bonebox-bench-game-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  for (auto _ : state) {
    bonebox::app::AppOptions options;
    options.headless = true;
    options.script = WriteScript(scratch, g_smoke ? 0.1 : 1.0, 2.0 * half / 60.0 + 60).string();
    options.contentDir = std::string(BONEBOX_SOURCE_DIR) + "/content";
    options.dataDir = (scratch / "data").string();
    options.configDir = (scratch / "config").string();
    options.stateDir = (scratch / "state").string();
    bonebox::app::Application app(options);
    Session session(app, half);
    const int exit = app.Run();
    if (!session.error.empty()) {
      state.SkipWithError(session.error.c_str());
      g_failed = true;
      break;
    }
    if (exit != 0 || static_cast<int>(session.frames.size()) < 2 * half) {
      state.SkipWithError("the session failed before its measurement ended");
      g_failed = true;
      break;
    }
    std::vector<double> totals, after, plainFrames;
    FrameSplit::Seconds sums{};
    for (size_t i = 0; i < session.frames.size(); ++i) {
      const Frame& f = session.frames[i];
      totals.push_back(f.seconds * 1000);
      if (static_cast<int>(i) >= session.blastFrame) after.push_back(f.seconds * 1000);
      for (size_t s = 0; s < kShares; ++s) sums[s] += f.shares[s];
    }
    for (double s : session.plain.frameSeconds) plainFrames.push_back(s * 1000);
    const double n = static_cast<double>(session.frames.size());
    state.counters["median_ms"] = Percentile(totals, 0.5);
    state.counters["p99_ms"] = Percentile(totals, 0.99);
    state.counters["max_ms"] = *std::max_element(totals.begin(), totals.end());
    state.counters["after_blast_p99_ms"] = Percentile(after, 0.99);
    state.counters["blast_frame_ms"] = totals[static_cast<size_t>(session.blastFrame)];
    state.counters["blast_call_ms"] = session.blastCallSeconds * 1000;
    double sorted = 0;
    for (size_t s = 0; s < kShares; ++s) {
      if (static_cast<Share>(s) == Share::Other) continue;
      state.counters[std::string(bonebox::bench::ShareName(static_cast<Share>(s))) + "_ms"] = sums[s] / n * 1000;
      sorted += sums[s];
    }
    double total = 0;
    for (double t : totals) total += t;
    state.counters["other_ms"] = total / n - sorted / n * 1000;
    state.counters["peak_mb"] = StatusMb("VmHWM:");
    state.counters["empty_location_mb"] = session.emptyLocationMb;
    state.counters["bullet_median_ms"] = Percentile(plainFrames, 0.5);
    state.counters["bullet_p99_ms"] = Percentile(plainFrames, 0.99);
    state.counters["bullet_bodies"] = session.plain.bodies;
    state.counters["bullet_joints"] = session.plain.joints;
    state.counters["bullet_joints_left_out"] = session.plain.jointsLeftOut;
    if (g_listTypes)
      for (const std::string& row : session.split.TypeReport()) std::fprintf(stderr, "%s\n", row.c_str());
  }
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--smoke")
      g_smoke = true;
    else if (arg == "--list-types")
      g_listTypes = true;
    else
      rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
