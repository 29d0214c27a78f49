#pragma once
// The player's window belongs to the player module, which builds on this one, so the sandbox
// windows open and close it by class name. A build without it logs and carries on.
namespace bonebox {

class IUIService;

void OpenPlayerWindow(IUIService& uiService);
void ClosePlayerWindow(IUIService& uiService);

}  // namespace bonebox
