/*
 * Turns a pick or an export into a request for the file dialog window and passes the dialog's
 * answer back to the caller. One flag, shared by both, allows a single dialog at a time: it is set
 * before the window opens and cleared when the answer comes. An export does its copying inside
 * that answer, once the folder is known. The picker must outlive an open dialog, as the answer
 * uses it.
 */
#include "game/saves/ui/GameFilePicker.h"

#include <any>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/core/ui/IUIService.h"
#include "game/saves/SaveLimits.h"
#include "game/saves/SaveNames.h"
#include "game/saves/ui/FileDialogRequest.h"
#include "game/saves/ui/UIFileCopiedWindow.h"
#include "game/saves/ui/UIFileDialogWindow.h"

namespace bonebox {

namespace fs = std::filesystem;
namespace files = engine::files;

namespace {

// The endings of the file names the dialog lists for the asked kinds.
std::vector<std::string> EndingsOf(const std::vector<std::string>& mimeTypes) {
  // Kinds other than these two add nothing, so a request for unknown kinds only gives an empty
  // list.
  std::vector<std::string> endings;
  for (const std::string& type : mimeTypes) {
    if (type == "application/zip") endings.emplace_back(saves::kPackageExtension);
    else if (type == "image/png") endings.emplace_back(saves::kSaveFileExtension);
  }
  return endings;
}

}  // namespace

GameFilePicker::GameFilePicker(std::function<IUIService*()> uiService, Roots roots) : _uiService(uiService), _roots(std::move(roots)) {}

GameFilePicker::Roots GameFilePicker::DefaultRoots() {
  Roots roots;
  // An unset, empty or relative HOME is left out, since a relative path would depend on the
  // working directory. The data folder is added regardless, so the list is never empty.
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute()) roots.emplace_back("HOME", home);
  roots.emplace_back("GAME DATA", engine::Paths::DataDir());
  return roots;
}

void GameFilePicker::PickFile(const std::vector<std::string>& mimeTypes,
                              std::function<void(std::optional<std::string>)> answer) {
  IUIService* ui = _uiService ? _uiService() : nullptr;
  // A refused request is still answered, at once and from within this call, so the caller is not
  // left waiting.
  if (_busy || !ui) {
    answer(std::nullopt);
    return;
  }
  auto request = std::make_shared<FileDialogRequest>();
  request->purpose = FileDialogRequest::Purpose::PickFile;
  request->roots = _roots;
  request->extensions = EndingsOf(mimeTypes);
  request->answer = [this, answer = std::move(answer)](std::optional<fs::path> chosen) {
    // Cleared before the caller hears the answer, so that it can start another pick or export from
    // there.
    _busy = false;
    answer(chosen ? std::optional<std::string>(chosen->string()) : std::nullopt);
  };
  // Set before the window opens; set afterwards, it would undo the clearing if the answer came
  // during the opening.
  _busy = true;
  ui->OpenWindow<UIFileDialogWindow>(request);
}

void GameFilePicker::ExportFile(const std::string& path, std::function<void(bool)> answer) {
  IUIService* ui = _uiService ? _uiService() : nullptr;
  if (_busy || !ui) {
    answer(false);
    return;
  }
  auto request = std::make_shared<FileDialogRequest>();
  request->purpose = FileDialogRequest::Purpose::ChooseFolder;
  request->roots = _roots;
  request->fileName = fs::path(path).filename().string();
  // Copies the name instead of capturing the request: a request held by its own answer would keep
  // itself alive for ever.
  request->answer = [this, ui, path, name = request->fileName, answer = std::move(answer)](std::optional<fs::path> folder) {
    _busy = false;
    if (!folder) {
      answer(false);
      return;
    }
    // The file is read only now, so the copy has its content as of the choice and not as of the
    // call.
    auto bytes = files::ReadBytes(path, saves::kSaveArchiveLimits.maxTotalBytes);
    // A failed read becomes a failed status, so reading and writing errors share the exit below.
    engine::Status written = bytes ? files::WriteBytesAtomic(*folder / name, *bytes) : engine::Status(engine::Error{bytes.error()});
    if (!written) {
      engine::log::Warning("[FILE DIALOG] Not exported: " + written.error());
      answer(false);
      return;
    }
    engine::log::Info("[FILE DIALOG] Exported " + (*folder / name).string());
    // The dialog is gone by now: the player is told the file is where they chose.
    ui->OpenWindow<UIFileCopiedWindow>();
    answer(true);
  };
  _busy = true;
  ui->OpenWindow<UIFileDialogWindow>(request);
}

}  // namespace bonebox
