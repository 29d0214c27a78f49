/*
 * Browses folders for one FileDialogRequest and hands its callback a file, a folder or none. Open
 * shows the first root; ShowRoot, Enter and Up change folder through ShowFolder, which drops the
 * old lines and starts List to build new ones one by one. ShowFolder and Close raise _generation,
 * so a List still waiting for the factory finds its number stale and stops. The request is
 * answered at most once, by ChooseButtonClicked before it closes the window or by Close with none.
 */
#include "game/saves/ui/UIFileDialogWindow.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/SafePaths.h"
#include "game/saves/ui/UIFileDialogEntry.h"

namespace bonebox {

namespace fs = std::filesystem;
namespace files = engine::files;

namespace {

// An empty name counts as hidden; testing that first also keeps front() off an empty string, where
// it is undefined.
bool Hidden(const std::string& name) { return name.empty() || name.front() == '.'; }

// The sizes are unsigned, so without the first test a short name would make the subtraction wrap.
// For "a.zip" and ".zip" the compare starts at 5 - 4 = 1. Case matters.
bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

void UIFileDialogWindow::Construct(IUIService* uiService, UIFactory* uiFactory, IStaticDataService* staticDataService) {
  _uiService = uiService;
  _uiFactory = uiFactory;
  _staticDataService = staticDataService;
}

// An empty result makes UIFileDialogEntry::Init fall back to the folder's own name.
std::string UIFileDialogWindow::CaptionOf(const std::string& folderName) const {
  const LocationEntity* location = _staticDataService ? _staticDataService->GetLocationData(folderName) : nullptr;
  return location && !location->SceneName.empty() ? location->SceneName : std::string();
}

engine::Task<void> UIFileDialogWindow::Open(const WindowParameters& parameters) {
  if (!IsOpen()) {
    const auto* request = FindParameter<std::shared_ptr<FileDialogRequest>>(parameters);
    _request = request ? *request : nullptr;
    // A missing request counts as an import, which keeps the title from reading a null request;
    // ShowRoot(0) then only sets a notice.
    const bool pick = !_request || _request->purpose == FileDialogRequest::Purpose::PickFile;
    items::SetText(_title, pick ? "IMPORT A SAVE" : "EXPORT \"" + _request->fileName + "\" TO");
    _buttons.Bind(_chooseButton, [this] { ChooseButtonClicked(); });
    _buttons.Bind(_upButton, [this] { Up(); });
    for (std::size_t i = 0; i < _rootButtons.size(); ++i) {
      const bool used = _request && i < _request->roots.size();
      items::SetShown(_rootButtons[i], used);
      // With three buttons and two roots, index 2 is skipped here before roots[2] could be read.
      if (!used) continue;
      if (i < _rootLabels.size()) items::SetText(_rootLabels[i], _request->roots[i].first);
      _buttons.Bind(_rootButtons[i], [this, i] { ShowRoot(i); });
    }
    ShowRoot(0);
  }
  return UIWindow::Open(parameters);
}

void UIFileDialogWindow::Close() {
  _buttons.UnbindAll();
  ClearEntries();
  // A List still waiting for an entry will destroy that entry instead of adding it to the emptied
  // list.
  ++_generation;
  // After a choice _request is already null, so none is reported only when nothing was chosen.
  Answer(std::nullopt);
  UIWindow::Close();
}

void UIFileDialogWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIFileDialogWindow>(); }

void UIFileDialogWindow::Answer(std::optional<fs::path> chosen) {
  // The request is let go first: whatever the answer does, it is given once.
  std::shared_ptr<FileDialogRequest> request = std::move(_request);
  _request.reset();
  if (request && request->answer) request->answer(std::move(chosen));
}

void UIFileDialogWindow::ShowRoot(std::size_t index) {
  if (!_request || index >= _request->roots.size()) {
    items::SetText(_notice, "There is no folder to browse");
    return;
  }
  const fs::path& root = _request->roots[index].second;
  if (!files::Exists(root)) {
    items::SetText(_notice, "The folder \"" + root.string() + "\" does not exist");
    return;
  }
  // Set before ShowFolder, which compares the folder with _root to decide whether the up button
  // shows.
  _root = root;
  ShowFolder(root);
}

bool UIFileDialogWindow::Listed(const std::string& name) const {
  for (const UIFileDialogEntry* entry : _entries)
    if (entry->Name() == name) return true;
  return false;
}

bool UIFileDialogWindow::Enter(const std::string& name) {
  // Only what the listing offered: a plain sub-folder name, which stays inside after resolving.
  std::optional<fs::path> next = saves::DirectChild(_folder, name);
  std::error_code error;
  // The order matters: next is dereferenced only once it is known to hold a path. With the
  // error_code overload a failed lookup gives false instead of throwing. On refusal the folder
  // shown and its lines stay as they are.
  if (Hidden(name) || !next || !files::IsInside(_root, *next) || !fs::is_directory(*next, error)) {
    items::SetText(_notice, "\"" + name + "\" is not a folder here");
    return false;
  }
  ShowFolder(*next);
  return true;
}

void UIFileDialogWindow::Up() {
  // _folder is empty until a root has been shown, and going up stops at the root.
  if (_folder.empty() || _folder == _root) return;
  ShowFolder(_folder.parent_path());
}

// Stores the name without checking it; ChooseButtonClicked later resolves it against _folder and
// looks at the disk. A folder of the same name is not highlighted.
void UIFileDialogWindow::Select(const std::string& fileName) {
  _selected = fileName;
  for (UIFileDialogEntry* entry : _entries) {
    if (entry->Name() == fileName && !entry->IsFolder()) entry->Highlight();
    else entry->Unhighlight();
  }
  items::SetText(_notice, "");
}

void UIFileDialogWindow::EntryClicked(UIFileDialogEntry* entry) {
  if (entry->IsFolder()) Enter(entry->Name());
  else Select(entry->Name());
}

bool UIFileDialogWindow::ChooseButtonClicked() {
  if (!_request) return false;
  if (_request->purpose == FileDialogRequest::Purpose::PickFile) {
    std::optional<fs::path> file = saves::DirectChild(_folder, _selected);
    std::error_code error;
    if (_selected.empty() || !file || !fs::is_regular_file(*file, error)) {
      items::SetText(_notice, "Choose a file first");
      return false;
    }
    engine::log::Info("[FILE DIALOG] Picked " + file->string());
    Answer(*file);
  } else {
    // An export answers with the folder, not with this path, which is built only to check that the
    // file name is a plain child and still free.
    std::optional<fs::path> target = saves::DirectChild(_folder, _request->fileName);
    if (!target) {
      items::SetText(_notice, "\"" + _request->fileName + "\" cannot be written here");
      return false;
    }
    // An existing file is never replaced: the window stays open so that another folder can be
    // chosen.
    if (files::Exists(*target)) {
      items::SetText(_notice, "A file named \"" + _request->fileName + "\" is already here");
      return false;
    }
    engine::log::Info("[FILE DIALOG] Chose the folder " + _folder.string());
    Answer(_folder);
  }
  // Has to follow Answer, because Close answers none if the request is still held.
  _uiService->CloseWindow<UIFileDialogWindow>();
  return true;
}

void UIFileDialogWindow::ShowFolder(fs::path folder) {
  _folder = std::move(folder);
  // A file name picked in the old folder must not be resolved against the new one.
  _selected.clear();
  items::SetText(_pathText, _folder.string());
  items::SetText(_notice, "");
  items::SetShown(_upButton, _folder != _root);
  ClearEntries();
  // If the counter was 4, this List gets 5, and one still running with 4 stops at its next check.
  _listing = List(++_generation);
}

engine::Task<void> UIFileDialogWindow::List(std::uint64_t generation) {
  co_await engine::OwnedBy(this);
  const bool pick = _request && _request->purpose == FileDialogRequest::Purpose::PickFile;
  std::vector<std::pair<std::string, bool>> shown;  // name, is a folder
  if (auto folders = files::ListFolders(_folder)) {
    for (const std::string& name : *folders)
      if (!Hidden(name)) shown.emplace_back(name, true);
  } else {
    items::SetText(_notice, "Cannot list the folder: " + folders.error());
  }
  if (pick) {
    if (auto names = files::ListFiles(_folder)) {
      for (const std::string& name : *names) {
        if (Hidden(name)) continue;
        for (const std::string& ending : _request->extensions) {
          if (EndsWith(name, ending)) {
            shown.emplace_back(name, false);
            // One matching ending is enough; without the break, a name that fits two endings would
            // be listed twice.
            break;
          }
        }
      }
    }
  }
  // Folders were added first, so files are cut first: 150 folders and 80 files make 230, of which
  // all the folders and 50 files remain.
  if (shown.size() > kMaxEntries) {
    shown.resize(kMaxEntries);
    items::SetText(_notice, "Only the first " + std::to_string(kMaxEntries) + " are listed");
  }
  for (auto& [name, isFolder] : shown) {
    engine::Transform* root = _entriesRoot.Get();
    if (!root || !_uiFactory || generation != _generation) co_return;
    try {
      auto setUp = [name = name, isFolder = isFolder, caption = isFolder ? CaptionOf(name) : std::string()](
                       UIFileDialogEntry& entry) { entry.Init(name, isFolder, caption); };
      UIFileDialogEntry* entry = co_await _uiFactory->CreateListItem<UIFileDialogEntry>(root, setUp);
      // The folder may have changed during the await. This entry is not in _entries yet, so
      // ClearEntries could not have destroyed it and it has to go here.
      if (generation != _generation) {
        engine::Engine::Current().Destroy(&entry->gameObject());
        co_return;
      }
      // _clicks and _entries grow together: the token at an index belongs to the entry at that
      // index, which ClearEntries relies on.
      _clicks.push_back(entry->ButtonClicked.Subscribe([this, entry](UIButton*) { EntryClicked(entry); }));
      entry->Unhighlight();
      _entries.push_back(entry);
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[FILE DIALOG] An entry could not be built: ") + e.what());
      co_return;
    }
  }
}

void UIFileDialogWindow::ClearEntries() {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    _entries[i]->ButtonClicked.Unsubscribe(_clicks[i]);
    engine::Engine::Current().Destroy(&_entries[i]->gameObject());
  }
  _entries.clear();
  _clicks.clear();
}

ENGINE_REGISTER_COMPONENT(UIFileDialogWindow, "bonebox.UIFileDialogWindow")

}  // namespace bonebox
