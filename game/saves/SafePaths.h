#pragma once
// Turning names from outside into paths that provably stay where they belong.
#include <filesystem>
#include <optional>
#include <string_view>

namespace bonebox::saves {

// parent/name when `name` is one valid file-name component and the result, resolved on disk
// (symbolic links followed), is directly inside `parent`; none otherwise.
std::optional<std::filesystem::path> DirectChild(const std::filesystem::path& parent, std::string_view name);

}  // namespace bonebox::saves
