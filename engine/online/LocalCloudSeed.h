#pragma once
// The local stand-ins start from shipped seed data: the first run copies the seed folder into
// place, later runs keep whatever the folder has become (votes counted, documents changed).
#include <filesystem>

#include "engine/core/Result.h"

namespace engine {

// When `root` does not exist, copies `seed` there (into a hidden sibling first, renamed at the
// end, so an interrupted copy is never taken for a seeded folder). Without a seed, `root` starts
// empty. An existing `root` is left as it is.
Status SeedLocalCloud(const std::filesystem::path& root, const std::filesystem::path& seed);

}  // namespace engine
