#pragma once
// Putting an imported save folder in place of an existing one so that the game being killed at
// any moment leaves one whole save at the target, and tidying up at the next start whatever an
// interrupted import left in the saves root.
//
// Where the file system can exchange two names in one step, the new folder and the old one swap
// places, and the old one, now under the staging name, is deleted. Where it cannot, the old folder
// is first renamed aside and the new one renamed in; a marker file written before either rename
// names the target, so that the next start can put a whole folder back at it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace bonebox::saves {

// The zip import unpacks into folders of the saves root whose names start so.
inline constexpr const char* kStagingPrefix = "staging-";

// Puts `incoming` (a staging folder directly inside `savesRoot`) at `target` (an existing save
// folder two levels below it), replacing it. On failure the old save is at `target` again, or,
// when even that could not be done, the marker lets `RecoverInterruptedImports` restore it.
engine::Status ReplaceFolder(const std::filesystem::path& savesRoot, const std::filesystem::path& incoming,
                             const std::filesystem::path& target);
// The two-rename form alone, which `ReplaceFolder` falls back to when the exchange is refused.
engine::Status ReplaceFolderInTwoSteps(const std::filesystem::path& savesRoot, const std::filesystem::path& incoming,
                                       const std::filesystem::path& target);

// At start-up: every replacement that a marker shows was interrupted with its target missing gets
// the old folder (always whole) back at the target; then the staging folders and markers left in
// `savesRoot` are deleted. Folders named in `keep` (the locations) are never touched, nor the
// folders of a marker whose target could not be restored.
void RecoverInterruptedImports(const std::filesystem::path& savesRoot, const std::vector<std::string>& keep);

}  // namespace bonebox::saves
