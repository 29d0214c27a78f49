// What a save costs the player: turning a full location into its JSON text and back, and writing
// it to disk (the backup copy of the save it replaces, then the atomic write with its fsync).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/saves/FileManagementService.h"
#include "game/saves/LocationSaveData.h"

namespace {

namespace fs = std::filesystem;

// A location of `props` props, a character for every tenth, a vehicle for every fiftieth and a
// weld between every pair of neighbours.
bonebox::LocationSaveData FullLocation(int props) {
  bonebox::LocationSaveData data;
  data.LocationResourceID = "beach";
  data.SaveName = "castle";
  for (int i = 0; i < props; ++i) {
    bonebox::InteractableObjectSaveData& prop = data.InteractableObjectsSaveDatas.emplace_back();
    prop.ResourceID = "f691dca3f69988ce1c0cc2d0cdbe0b72";
    prop.Position = {0.1f * static_cast<float>(i), 0.4f, -6.0f};
    if (i % 10 == 0) data.CharacterSaveDatas.emplace_back().ResourceID = "0bfc20859dcb7f9369815d506b67a331";
    if (i % 50 == 0) data.VehicleSaveData.emplace_back().ResourceID = "b2214c037172ffafd67acd36625ed7cf";
    if (i > 0) {
      bonebox::PhysicalConnectionSaveData& weld = data.PhysicalConnectionsSaveData.emplace_back();
      weld.FirstEntityID = i - 1;
      weld.SecondEntityID = i;
      weld.ConnectionParametersID = "weld";
    }
  }
  return data;
}

void WriteAndReadSaveText(benchmark::State& state) {
  const bonebox::LocationSaveData data = FullLocation(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = bonebox::ToJson(data);
    auto read = bonebox::ParseLocationSaveData(text);
    benchmark::DoNotOptimize(read);
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteAndReadSaveText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void SaveOverThePreviousSave(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("bonebox-bench-saves-" + std::to_string(std::random_device()()));
  bonebox::FileManagementService service(data, [] { return std::vector<std::string>{"beach"}; });
  service.Init();
  const bonebox::LocationSaveData location = FullLocation(static_cast<int>(state.range(0)));
  service.CreateLocationSaveFile(location, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(service.CreateLocationSaveFile(location, nullptr));
  fs::remove_all(data);
}
BENCHMARK(SaveOverThePreviousSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
