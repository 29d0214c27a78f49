#include "game/saves/SafePaths.h"

#include <system_error>

#include "engine/platform/Files.h"

namespace bonebox::saves {

namespace fs = std::filesystem;

std::optional<fs::path> DirectChild(const fs::path& parent, std::string_view name) {
  if (!engine::files::IsValidName(name)) return std::nullopt;
  fs::path child = parent / fs::path(std::string(name));
  if (!engine::files::IsInside(parent, child)) return std::nullopt;
  // Inside is not enough: a link named like a save could lead deeper into another folder.
  std::error_code parentError, childError;
  fs::path resolvedParent = fs::weakly_canonical(fs::absolute(parent), parentError).lexically_normal();
  fs::path resolvedChild = fs::weakly_canonical(fs::absolute(child), childError).lexically_normal();
  if (parentError || childError) return std::nullopt;
  if (resolvedChild.parent_path() != resolvedParent) return std::nullopt;
  return child;
}

}  // namespace bonebox::saves
