/*
 * Switches one window between a folder list and the saves of a chosen folder, and turns button
 * presses into imports, exports and deletions by the file service. Opening subscribes to the
 * buttons and panel events, and closing drops those subscriptions again. Choosing a folder just
 * hands its location to the saves panel; the list appears when the preview raises its open event.
 * An import that replaces a save, and a deletion, go on in the closed event of a second window, so
 * they find this window again through a handle and check that it is still open.
 */
#include "game/saves/ui/UIFileManagerWindow.h"

#include <memory>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/WindowsByName.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/core/ui/items/UIFileManagerFolderButton.h"
#include "game/saves/IFileManagementService.h"
#include "game/saves/ui/UIDeleteSaveDataWindow.h"
#include "game/saves/ui/UIFileManagerFoldersPanel.h"
#include "game/saves/ui/UIFileManagerPreviewPanel.h"
#include "game/saves/ui/UIFileManagerSaveButton.h"
#include "game/saves/ui/UIFileManagerSavesPanel.h"
#include "game/saves/ui/UIReplaceSaveDataWindow.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIFileManagerWindow::Construct(IUIService* uiService, IAnalyticsService*, IStaticDataService* staticDataService,
                                    UIFactory*, IFileManagementService* fileManagementService) {
  _uiService = uiService;
  _staticDataService = staticDataService;
  _fileManagementService = fileManagementService;
}

engine::Task<void> UIFileManagerWindow::Open(const WindowParameters& parameters) {
  // Opening a window that is already open must not subscribe again: the second tokens would
  // overwrite the first, and Close could then no longer remove the earlier subscriptions.
  if (!IsOpen()) {
    _buttons.Bind(engine::Handle<UIButton>(_importButton.Get()), [this] { ImportButtonClicked(); });
    _buttons.Bind(engine::Handle<UIButton>(_backButton.Get()), [this] { ShowFoldersView(); });
    if (UIFileManagerPreviewPanel* preview = _fileDataPreviewPanel.Get()) {
      _open = preview->OpenButtonPressed.Subscribe([this] { ShowSavesView(); });
      _export = preview->ExportButtonPressed.Subscribe([this] { ExportButtonClicked(); });
      _delete = preview->DeleteButtonPressed.Subscribe([this] { DeleteButtonClicked(); });
      preview->Show();
    }
    if (UIFileManagerFoldersPanel* folders = _foldersPanel.Get()) {
      _folderSelected = folders->SelectedLocationFolderButtonChanged.Subscribe([this](UIFileManagerFolderButton* button) {
        // Sets the location without building the list, which is left to ShowSavesView.
        if (UIFileManagerSavesPanel* saves = _savesPanel.Get()) saves->Init(button->GetLocationEntity());
      });
    }
    ShowNotice("");
    // Comes after the subscriptions, so that a selection raised while the folders are being shown
    // would already reach the saves panel.
    ShowFoldersView();
  }
  return UIWindow::Open(parameters);
}

void UIFileManagerWindow::Close() {
  // Subscriptions go before the panels are hidden, so that nothing a panel raises while hiding
  // comes back into a closing window.
  _buttons.UnbindAll();
  if (UIFileManagerPreviewPanel* preview = _fileDataPreviewPanel.Get()) {
    preview->OpenButtonPressed.Unsubscribe(_open);
    preview->ExportButtonPressed.Unsubscribe(_export);
    preview->DeleteButtonPressed.Unsubscribe(_delete);
    preview->Hide();
  }
  if (UIFileManagerFoldersPanel* folders = _foldersPanel.Get()) {
    folders->SelectedLocationFolderButtonChanged.Unsubscribe(_folderSelected);
    folders->Hide();
  }
  if (UIFileManagerSavesPanel* saves = _savesPanel.Get()) saves->Hide();
  UIWindow::Close();
}

void UIFileManagerWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UIFileManagerWindow>(); }

void UIFileManagerWindow::ShowNotice(const std::string& text) {
  items::SetText(_notice, text);
  // An empty text clears the label and leaves no line in the log.
  if (!text.empty()) engine::log::Warning("[FILE MANAGER] " + text);
}

void UIFileManagerWindow::ShowFoldersView() {
  if (UIFileManagerFoldersPanel* folders = _foldersPanel.Get()) folders->Show();
  if (UIFileManagerSavesPanel* saves = _savesPanel.Get()) saves->Hide();
  if (UIHighlightedButton* back = _backButton.Get()) back->Unhighlight();
}

void UIFileManagerWindow::ShowSavesView() {
  if (UIFileManagerFoldersPanel* folders = _foldersPanel.Get()) folders->Hide();
  UIFileManagerSavesPanel* saves = _savesPanel.Get();
  // The panel's Show does nothing while it is shown, so hiding it first forces the list to be
  // rebuilt for the location last given to Init.
  if (saves) saves->Hide();
  if (UIHighlightedButton* back = _backButton.Get()) back->Highlight();
  if (saves) saves->Show();
}

void UIFileManagerWindow::ImportButtonClicked() {
  if (!_fileManagementService) return;
  ShowNotice("");
  // The dialog answers on a later frame, when this window may be gone.
  engine::Handle<UIFileManagerWindow> self(this);
  _fileManagementService->PickFileToImport([self](std::optional<std::string> picked) {
    UIFileManagerWindow* window = self.Get();
    // No picked file, or a window closed in the meantime, ends the import here with nothing
    // changed.
    if (picked && window && window->IsOpen()) window->ImportPicked(*picked);
  });
}

engine::Task<void> UIFileManagerWindow::ImportPicked(std::string path) {
  // Ties the task to the window, so that it does not resume on a window destroyed during one of
  // the waits below.
  co_await engine::OwnedBy(this);
  // Asked before anything is imported; with no save to replace, the import runs straight away at
  // the end of the method.
  std::optional<LocationSaveFile> replaced = _fileManagementService->FindSaveReplacedByImport(path);
  if (replaced && _uiService) {
    // The import would replace a save of the same name: the player says so first.
    co_await _uiService->OpenWindow<UIReplaceSaveDataWindow>(*replaced);
    UIWindow* question = co_await _uiService->GetWindow<UIReplaceSaveDataWindow>();
    auto* replace = dynamic_cast<UIReplaceSaveDataWindow*>(question);
    if (!replace) co_return;
    // The handler needs its own token to unsubscribe, but the token exists only once Subscribe has
    // returned. The shared pointer lets the handler hold the place that is filled in afterwards.
    auto token = std::make_shared<engine::SubscriptionToken>();
    engine::Handle<UIFileManagerWindow> self(this);
    *token = replace->WindowClosed.Subscribe([self, replace, token, path](UIWindow*) {
      // Answers once: left subscribed, the handler would run again with this old path the next
      // time the question closes.
      replace->WindowClosed.Unsubscribe(*token);
      UIFileManagerWindow* window = self.Get();
      // Closing the question without confirming leaves the existing save as it was, since the
      // import itself has not run yet.
      if (!replace->Confirmed() || !window || !window->IsOpen()) return;
      window->ShowImported(window->_fileManagementService->ImportPickedFile(path));
    });
    co_return;
  }
  ShowImported(_fileManagementService->ImportPickedFile(path));
}

engine::Task<void> UIFileManagerWindow::ShowImported(std::optional<LocationSaveFile> imported) {
  co_await engine::OwnedBy(this);
  if (!imported) co_return;
  // The record is read before any panel changes, so a damaged save or an unknown location leaves
  // the current view in place and adds just a notice.
  auto record = imported->GetLocationSaveData();
  if (!record) {
    engine::log::Error("[SAVES] The imported save \"" + imported->SaveName() + "\" is damaged: " + record.error());
    ShowNotice("The imported save is damaged");
    co_return;
  }
  // The folder to show follows from the location ID stored inside the save, not from the folder
  // that was selected before the import.
  LocationEntity* location = _staticDataService ? _staticDataService->GetLocationData(record->LocationResourceID) : nullptr;
  if (!location) {
    ShowNotice(kUnknownLocationNotice);
    co_return;
  }
  if (UIFileManagerFoldersPanel* folders = _foldersPanel.Get()) folders->Hide();
  UIFileManagerSavesPanel* saves = _savesPanel.Get();
  if (!saves) co_return;
  saves->Hide();
  if (UIHighlightedButton* back = _backButton.Get()) back->Highlight();
  saves->Init(location);
  engine::log::Info("[TEST] " + location->SceneName);
  // The buttons are built over several frames, so the selection by name has to wait until they
  // exist. Before that the panel selects its first save.
  co_await saves->Resresh();
  saves->SetSelectedButtonBySaveName(imported->SaveName());
}

void UIFileManagerWindow::ExportButtonClicked() {
  UIFileManagerSavesPanel* saves = _savesPanel.Get();
  UIFileManagerSaveButton* selected = saves ? saves->SelectedButton() : nullptr;
  if (!selected || !_fileManagementService) return;
  _fileManagementService->ExportLocationSaveFile(*selected->GetLocationSaveFile());
}

engine::Task<void> UIFileManagerWindow::DeleteButtonClicked() {
  co_await engine::OwnedBy(this);
  UIFileManagerSavesPanel* saves = _savesPanel.Get();
  UIFileManagerSaveButton* selected = saves ? saves->SelectedButton() : nullptr;
  if (!selected || !_uiService) co_return;
  // A copy, because the button that holds the save may be gone by the time the waits below are
  // over.
  const LocationSaveFile save = *selected->GetLocationSaveFile();
  co_await _uiService->OpenWindow<UIDeleteSaveDataWindow>(save);
  UIWindow* confirmation = co_await _uiService->GetWindow<UIDeleteSaveDataWindow>();
  // Deleted or not, the folder is listed afresh once the confirmation closes.
  auto token = std::make_shared<engine::SubscriptionToken>();
  engine::Handle<UIFileManagerWindow> self(this);
  *token = confirmation->WindowClosed.Subscribe([self, confirmation, token](UIWindow*) {
    confirmation->WindowClosed.Unsubscribe(*token);
    UIFileManagerWindow* window = self.Get();
    if (!window || !window->IsOpen()) return;
    if (UIFileManagerSavesPanel* panel = window->_savesPanel.Get()) {
      // Hidden and shown again because Show alone would keep the old buttons; the selection then
      // falls back to the first save.
      panel->Hide();
      panel->Show();
    }
  });
}

ENGINE_REGISTER_COMPONENT(UIFileManagerWindow, "bonebox.UIFileManagerWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UIFileManagerWindow)

}  // namespace bonebox
