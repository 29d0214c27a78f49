#include "game/saves/FolderReplace.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/saves/SafePaths.h"

namespace bonebox::saves {

namespace fs = std::filesystem;
namespace files = engine::files;
using engine::Error;
using engine::Status;

namespace {

// Beside a staging folder while the two-rename replacement runs: the marker holds the target as
// "<location folder>/<save folder>", the old save waits under the suffixed name.
constexpr const char* kMarkerExtension = ".target";
constexpr const char* kReplacedSuffix = "-replaced";
constexpr std::size_t kMaxMarkerBytes = 1024;

fs::path MarkerOf(const fs::path& incoming) { return incoming.string() + kMarkerExtension; }
fs::path ReplacedOf(const fs::path& incoming) { return incoming.string() + kReplacedSuffix; }

void Warn(const std::string& message) { engine::log::Warning("[SAVES] " + message); }

// The save folder a marker names, when it is one that the saves root can hold.
std::optional<fs::path> TargetNamed(const fs::path& savesRoot, const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  std::optional<fs::path> location = DirectChild(savesRoot, text.substr(0, slash));
  if (!location) return std::nullopt;
  return DirectChild(*location, text.substr(slash + 1));
}

// Whether the marker's replacement is settled (its target holds a save), putting the old save
// back when the target is missing.
bool FinishReplacement(const fs::path& savesRoot, const fs::path& marker) {
  auto text = files::ReadText(marker, kMaxMarkerBytes);
  if (!text) {
    Warn("An interrupted import cannot be finished: " + text.error());
    return false;
  }
  std::optional<fs::path> target = TargetNamed(savesRoot, *text);
  if (!target) {
    Warn("An interrupted import cannot be finished: " + marker.filename().string() + " names no save folder");
    return false;
  }
  if (files::Exists(*target)) return true;
  const fs::path replaced = ReplacedOf(marker.parent_path() / marker.stem());
  if (!files::Exists(replaced)) return true;
  if (Status moved = files::MoveFolder(replaced, *target); !moved) {
    Warn("An interrupted import cannot be finished: " + moved.error());
    return false;
  }
  engine::log::Info("[SAVES] An interrupted import was undone: the save " + *text + " is back");
  return true;
}

}  // namespace

Status ReplaceFolder(const fs::path& savesRoot, const fs::path& incoming, const fs::path& target) {
  auto exchanged = files::ExchangeFolders(incoming, target);
  if (!exchanged) return Error{"cannot put the imported save in place: " + exchanged.error()};
  if (*exchanged == files::FolderExchange::Unsupported) return ReplaceFolderInTwoSteps(savesRoot, incoming, target);
  // The new save is in place; the old one now carries the staging name, which the next start
  // deletes should the deletion below fail.
  if (Status deleted = files::DeleteFolder(incoming); !deleted)
    Warn("The replaced save stays until the next start: " + deleted.error());
  return {};
}

Status ReplaceFolderInTwoSteps(const fs::path& savesRoot, const fs::path& incoming, const fs::path& target) {
  const fs::path marker = MarkerOf(incoming);
  const fs::path replaced = ReplacedOf(incoming);
  if (Status written = files::WriteTextAtomic(marker, target.lexically_relative(savesRoot).generic_string()); !written)
    return written;
  if (Status moved = files::MoveFolder(target, replaced); !moved) {
    (void)files::DeleteFile(marker);
    return moved;
  }
  if (Status moved = files::MoveFolder(incoming, target); !moved) {
    // With the old save back the marker has nothing left to say; without, the next start needs it.
    if (files::MoveFolder(replaced, target)) (void)files::DeleteFile(marker);
    return moved;
  }
  if (Status deleted = files::DeleteFolder(replaced); !deleted)
    Warn("The replaced save stays until the next start: " + deleted.error());
  if (Status deleted = files::DeleteFile(marker); !deleted) Warn("The import's marker stays until the next start: " + deleted.error());
  return {};
}

void RecoverInterruptedImports(const fs::path& savesRoot, const std::vector<std::string>& keep) {
  if (!files::Exists(savesRoot)) return;
  auto isStaging = [&keep](const std::string& name) {
    return name.starts_with(kStagingPrefix) && std::find(keep.begin(), keep.end(), name) == keep.end();
  };

  // Folders of a replacement that could not be settled stay, so that nothing of the old save goes.
  std::set<std::string> held;
  if (auto names = files::ListFiles(savesRoot)) {
    for (const std::string& name : *names) {
      // A marker's temp copy, from a kill while the marker was being written.
      if (name.starts_with(std::string(".") + kStagingPrefix)) {
        (void)files::DeleteFile(savesRoot / name);
        continue;
      }
      if (!isStaging(name) || !name.ends_with(kMarkerExtension)) continue;
      const fs::path marker = savesRoot / name;
      if (!FinishReplacement(savesRoot, marker)) {
        const std::string incoming = marker.stem().string();
        held.insert(incoming);
        held.insert(incoming + kReplacedSuffix);
        continue;
      }
      if (Status deleted = files::DeleteFile(marker); !deleted) Warn("Cannot tidy the saves: " + deleted.error());
    }
  } else {
    Warn("Cannot tidy the saves: " + names.error());
    return;
  }

  auto folders = files::ListFolders(savesRoot);
  if (!folders) {
    Warn("Cannot tidy the saves: " + folders.error());
    return;
  }
  for (const std::string& name : *folders) {
    if (!isStaging(name) || held.count(name)) continue;
    if (Status deleted = files::DeleteFolder(savesRoot / name); !deleted) Warn("Cannot tidy the saves: " + deleted.error());
    else engine::log::Info("[SAVES] Removed " + name + ", left by an interrupted import");
  }
}

}  // namespace bonebox::saves
