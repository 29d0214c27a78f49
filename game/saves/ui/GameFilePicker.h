#pragma once
// The file picker of this platform, which has no system one: the game's own file dialog, browsing
// the player's home folder and the game's data folder. Picking answers with the chosen file;
// exporting copies the file into the chosen folder (written whole or not at all).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/saves/ISystemFilePicker.h"

namespace bonebox {

class IUIService;

class GameFilePicker final : public ISystemFilePicker {
 public:
  using Roots = std::vector<std::pair<std::string, std::filesystem::path>>;

  // `uiService` gives the window service when a dialog is to open (none: nothing opens).
  GameFilePicker(std::function<IUIService*()> uiService, Roots roots);
  // The player's home folder (when there is one) and the game's data folder.
  static Roots DefaultRoots();

  bool IsBusy() const override { return _busy; }
  void PickFile(const std::vector<std::string>& mimeTypes,
                std::function<void(std::optional<std::string>)> answer) override;
  void ExportFile(const std::string& path, std::function<void(bool)> answer) override;

 private:
  std::function<IUIService*()> _uiService;
  Roots _roots;
  bool _busy = false;
};

}  // namespace bonebox
