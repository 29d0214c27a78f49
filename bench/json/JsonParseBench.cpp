// Reading large outside JSON: a scene with many sibling objects and a preferences file with many
// keys. Both must cost time linear in the file; the nesting limit is checked on the way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Json.h"

namespace {

namespace fs = std::filesystem;

// {"objects": [{"name": "Crate 0", "position": [0, 1, 2], "components": [{...}]}, ...]}
std::string WideScene(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    if (i > 0) text += ", ";
    text += R"({"name": "Crate )" + std::to_string(i) + R"(", "position": [0.5, 1, 2], )"
            R"("components": [{"$type": "engine.Rigidbody", "mass": 12}]})";
  }
  return text + "]}";
}

void ParseWideScene(benchmark::State& state) {
  const std::string text = WideScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto json = engine::ParseJson(text, "Wide.json");
    if (!json) {
      state.SkipWithError(json.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
// 70,000 objects make a 7.6 MB scene, near the 16 MB cap.
BENCHMARK(ParseWideScene)->Arg(2500)->Arg(10000)->Arg(40000)->Arg(70000)->Unit(benchmark::kMillisecond)->Complexity();

void LoadWidePreferences(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("bonebox-bench-prefs-" + std::to_string(::getpid()));
  const fs::path file = folder / "preferences.json";
  // Compact, as another tool might leave it: 40,000 keys fit under the 1 MiB cap.
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i)
    text += (i > 0 ? ",\"Key" : "\"Key") + std::to_string(i) + R"(":{"int":)" + std::to_string(i) + "}";
  text += "}";
  if (!engine::files::MakeDirs(folder) || !engine::files::WriteTextAtomic(file, text))
    state.SkipWithError("cannot write the preferences file");
  for (auto _ : state) {
    engine::Preferences prefs(file);
    prefs.Load();
    if (!prefs.HasKey("Key0")) {
      state.SkipWithError("the preferences file was refused");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
BENCHMARK(LoadWidePreferences)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
