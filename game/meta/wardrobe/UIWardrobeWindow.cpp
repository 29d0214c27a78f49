/*
 * Ties the skins grid's life to the window's: the grid starts filling before the base class opens
 * the window, and is disposed before the main menu opens and this window closes.
 */
#include "game/meta/wardrobe/UIWardrobeWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/menus/UIMainMenuWindow.h"
#include "game/meta/wardrobe/UIWardrobeSkinsGrid.h"

namespace bonebox {

void UIWardrobeWindow::Construct(IUIService* uiService, UIFactory*, IStaticDataService*) { _uiService = uiService; }

engine::Task<void> UIWardrobeWindow::Open(const WindowParameters& parameters) {
  // Checked before the base call, so opening an already open window does not start a second fill
  // of the grid.
  if (!IsOpen())
    if (UIWardrobeSkinsGrid* grid = _UIWardrobeSkinsGrid.Get()) grid->Init();
  return UIWindow::Open(parameters);
}

void UIWardrobeWindow::CloseWindowButtonClicked(UIButton*) {
  if (UIWardrobeSkinsGrid* grid = _UIWardrobeSkinsGrid.Get()) grid->Dispose();
  IUIService* ui = _uiService;
  ui->OpenWindow<UIMainMenuWindow>();
  ui->CloseWindow<UIWardrobeWindow>();
}

ENGINE_REGISTER_COMPONENT(UIWardrobeWindow, "bonebox.UIWardrobeWindow")

}  // namespace bonebox
