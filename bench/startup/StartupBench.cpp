// Wall time of start-up as a player meets it: from nothing to the main menu, and on to a loaded
// location. The game's own 2 s loading wait is game time on the headless clock, so it costs no
// wall time here: the figures are the engine's and the game's work alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/runtime/Application.h"

namespace {

std::filesystem::path WriteScript(const char* name, const char* steps) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << steps;
  return path;
}

void Run(benchmark::State& state, const std::filesystem::path& script) {
  const auto scratch = std::filesystem::temp_directory_path() / "bonebox-bench-startup";
  for (auto _ : state) {
    bonebox::app::AppOptions options;
    options.headless = true;
    options.script = script.string();
    options.contentDir = std::string(BONEBOX_SOURCE_DIR) + "/content";
    options.dataDir = (scratch / "data").string();
    options.configDir = (scratch / "config").string();
    bonebox::app::Application app(options);
    if (app.Run() != 0) state.SkipWithError("the session failed");
  }
  std::filesystem::remove_all(scratch);
}

void ToMainMenu(benchmark::State& state) {
  Run(state, WriteScript("bonebox-bench-menu.json",
                         R"({"steps": [{"do": "waitForWindow", "name": "UIMainMenuWindow"}, {"do": "quit"}]})"));
}
BENCHMARK(ToMainMenu)->Unit(benchmark::kMillisecond);

void ToLoadedLocation(benchmark::State& state) {
  Run(state, WriteScript("bonebox-bench-location.json", R"({"steps": [
      {"do": "waitForWindow", "name": "UIMainMenuWindow"},
      {"do": "openLocation", "scene": "Playground"},
      {"do": "waitForWindow", "name": "UIUnfadeWindow"},
      {"do": "quit"}]})"));
}
BENCHMARK(ToLoadedLocation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
