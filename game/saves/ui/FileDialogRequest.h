#pragma once
// What the game's file dialog is asked: pick a file of some kinds, or choose the folder a file is
// to be written to, inside one of the given roots.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bonebox {

struct FileDialogRequest {
  enum class Purpose { PickFile, ChooseFolder };

  Purpose purpose = Purpose::PickFile;
  // The folders the player may browse, each with the caption of its button; the first is shown
  // first. Browsing never leaves the root it started from.
  std::vector<std::pair<std::string, std::filesystem::path>> roots;
  // PickFile: the endings of the file names listed (".zip").
  std::vector<std::string> extensions;
  // ChooseFolder: the name the file will have there; a folder already holding one is refused.
  std::string fileName;
  // Called once: with the chosen file (PickFile) or folder (ChooseFolder), or none when the
  // player cancels or the dialog goes.
  std::function<void(std::optional<std::filesystem::path>)> answer;
};

}  // namespace bonebox
