#pragma once
// The game's own file dialog (the platform has none): lists the folders and the files of the
// asked kinds in one folder, lets the player go into a folder and back up, and answers with the
// chosen file or folder. Outside names are only shown and joined as single components checked to
// stay inside the folder; symbolic links and hidden entries are not listed, so browsing never
// leaves the root it started from. A folder named by a catalogue location's ID (the saves of that
// location) is shown by the location's name, as the file manager shows it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"
#include "game/saves/ui/FileDialogRequest.h"

namespace bonebox {

class IStaticDataService;
class IUIService;
class UIFactory;
class UIFileDialogEntry;

class UIFileDialogWindow : public UIWindow {
 public:
  // At most this many entries of one folder are listed.
  static constexpr std::size_t kMaxEntries = 200;

  void Construct(IUIService* uiService, UIFactory* uiFactory, IStaticDataService* staticDataService);

  // Parameter 0: a std::shared_ptr<FileDialogRequest>.
  engine::Task<void> Open(const WindowParameters& parameters) override;
  // Answers none when nothing was chosen.
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ShowRoot(std::size_t index);
  // Goes into the sub-folder `name` of the folder shown; false when it is not one.
  bool Enter(const std::string& name);
  void Up();
  void Select(const std::string& fileName);
  // Answers with the selection and closes; false (with a notice) when there is nothing to answer.
  bool ChooseButtonClicked();

  const std::filesystem::path& Folder() const { return _folder; }
  const std::vector<UIFileDialogEntry*>& Entries() const { return _entries; }
  // Completes when the folder shown is listed.
  const engine::Task<void>& Listing() const { return _listing; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_entriesRoot", &UIFileDialogWindow::_entriesRoot);
    f.Field("_pathText", &UIFileDialogWindow::_pathText);
    f.Field("_notice", &UIFileDialogWindow::_notice);
    f.Field("_title", &UIFileDialogWindow::_title);
    f.Field("_chooseButton", &UIFileDialogWindow::_chooseButton);
    f.Field("_upButton", &UIFileDialogWindow::_upButton);
    f.Field("_rootButtons", &UIFileDialogWindow::_rootButtons);
    f.Field("_rootLabels", &UIFileDialogWindow::_rootLabels);
  }

 private:
  void ShowFolder(std::filesystem::path folder);
  engine::Task<void> List(std::uint64_t generation);
  void ClearEntries();
  void Answer(std::optional<std::filesystem::path> chosen);
  void EntryClicked(UIFileDialogEntry* entry);
  bool Listed(const std::string& name) const;
  // What a folder's line reads: its location's name when it is named by a location's ID.
  std::string CaptionOf(const std::string& folderName) const;

  engine::Handle<engine::Transform> _entriesRoot;
  engine::Handle<engine::Text> _pathText;
  engine::Handle<engine::Text> _notice;
  engine::Handle<engine::Text> _title;
  engine::Handle<UIButton> _chooseButton;
  engine::Handle<UIButton> _upButton;
  // One per root of the request, in order; those beyond the request's roots are hidden.
  std::vector<engine::Handle<UIButton>> _rootButtons;
  std::vector<engine::Handle<engine::Text>> _rootLabels;
  IUIService* _uiService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  std::shared_ptr<FileDialogRequest> _request;
  std::filesystem::path _root;
  std::filesystem::path _folder;
  std::string _selected;
  std::vector<UIFileDialogEntry*> _entries;
  std::vector<engine::SubscriptionToken> _clicks;
  std::uint64_t _generation = 0;
  engine::Task<void> _listing = engine::Task<void>::Completed();
  ButtonBindings _buttons;
};

}  // namespace bonebox
