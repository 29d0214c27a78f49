// Start-up cost of the catalogue: reading and validating 1,000 records from the resource folders
// (a cold asset store each time, as at launch).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/AssetStore.h"
#include "game/core/catalogue/StaticDataService.h"

namespace {

// Owns a temporary folder of generated JSON records: the constructor writes them and the
// destructor deletes the whole tree.
class CatalogueFolder {
 public:
  explicit CatalogueFolder(int records) {
    std::random_device rd;
    // The random suffix keeps runs from sharing a folder, where one could delete the other's
    // files.
    _root = std::filesystem::temp_directory_path() / ("bonebox-bench-catalogue-" + std::to_string(rd()));
    // A mix like the shipped one: mostly things, some characters, locations and tasks.
    for (int i = 0; i < records; ++i) {
      const std::string id = std::to_string(100000 + i);
      // For 1,000 records this gives 100 characters, 100 locations, 100 tasks and 700 props.
      switch (i % 10) {
        case 0:
          Write("StaticData/Entities/Characters/C" + id,
                R"({"$type": "bonebox.CharacterEntity", "ID": ")" + id + R"(", "_name": "Character", "_entityType": 0,
                    "_interactableObjectReference": "Entities/Characters/C", "SkinID": 3, "TargetTags": [2, 5]})");
          break;
        case 1:
          Write("StaticData/Locations/L" + id,
                R"({"$type": "bonebox.LocationEntity", "ID": ")" + id + R"(", "LocationType": 1, "SceneName": "Map",
                    "SceneAssetReference": "Scenes/Map"})");
          break;
        case 2:
          Write("StaticData/GameplayTasks/T" + id,
                R"({"$type": "bonebox.GameplayTask", "ID": ")" + id + R"(", "TaskID": 14, "TaskName": "Task", "MaxValue": 5})");
          break;
        default:
          Write("StaticData/Entities/Props/P" + id,
                R"({"$type": "bonebox.ResourceEntity", "ID": ")" + id + R"(", "_name": "Prop", "_entityType": 1,
                    "_interactableObjectReference": "Entities/Props/P", "_uiIcon": "Icons/P", "_entityPossibilities": [0, 2]})");
      }
    }
  }
  ~CatalogueFolder() {
    // Passing an error code keeps a failed delete from throwing, which would end the program from
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  const std::filesystem::path& root() const { return _root; }

 private:
  void Write(const std::string& address, const std::string& json) {
    const auto path = _root / (address + ".json");
    // An ofstream does not create missing folders, so this has to come first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is flushed before
    // anything reads it.
    std::ofstream(path) << json;
  }
  std::filesystem::path _root;
};

void BM_CatalogueLoad(benchmark::State& state) {
  // Written once, outside the timed loop, so creating the files is not measured.
  CatalogueFolder folder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The store and catalogue are rebuilt in each pass, so their construction and destruction
    // count towards the time along with Load.
    engine::AssetStore store(folder.root());
    bonebox::StaticDataService catalogue(store);
    catalogue.Load();
    benchmark::DoNotOptimize(catalogue.GetAllEntitiesData().size());
  }
  // Reports records per second: passes times the record count given by Arg.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CatalogueLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
