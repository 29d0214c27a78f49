/*
 * Turns presses on the sandbox HUD into window openings, a slider toggle and a restart of the
 * player's character. Open binds the buttons and shows the bars and tools; Close undoes both and
 * stops listening to the catalogue window. Opening the catalogue and restarting are coroutines
 * whose tasks are kept in _sandboxMode and _restart: a press is ignored until the task before it
 * has completed. Both tasks start out completed, so the first press goes through. The player and
 * the entities factory are optional, and only the restart needs them.
 */
#include "game/sandbox/hud/UISandboxHUDWindow.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/characters/CharacterContracts.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/core/installers/PlayerInstaller.h"
#include "game/core/services/IPlayer.h"
#include "game/core/ui/IUIService.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UIPauseMenuWindow.h"
#include "game/player/controllers/MindControl.h"
#include "game/sandbox/ui/PlayerRespawn.h"
#include "game/sandbox/ui/UISandboxClearLocationWindow.h"
#include "game/sandbox2d/ui/UISandbox2DWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {
namespace {

// The bound entity when it is a character.
IInteractable* BoundCharacter(const IPlayer& player) {
  // Nothing bound and a bound entity without a ragdoll controller both give null, so callers need
  // a single check.
  IInteractable* bound = player.BindedInteractable();
  return bound && bound->HasInteractive<RagdollCharacterController>() ? bound : nullptr;
}

}  // namespace

void UISandboxHUDWindow::Construct(IUIService* uiService, IAdvertisingService* advertisingService,
                                   engine::Optional<IPlayer> player, engine::Optional<EntitiesFactory> entitiesFactory) {
  _uiService = uiService;
  _advertisingService = advertisingService;
  _player = player;
  _entitiesFactory = entitiesFactory;
}

engine::Task<void> UISandboxHUDWindow::Open(const WindowParameters&) {
  // A second Open on an open window would bind the buttons again.
  if (IsOpen()) co_return;
  _buttons.Bind(_sandboxModeButton, [this] { SandboxModeButtonClicked(_sandboxModeButton.Get()); });
  _buttons.Bind(_settingsButton, [this] { SettingsButtonButtonClicked(_settingsButton.Get()); });
  _buttons.Bind(_exitToMainMenuButton, [this] { ExitToMainMenuButtonClicked(_exitToMainMenuButton.Get()); });
  _buttons.Bind(_clearLocationButton, [this] { ClearLocationButtonClicked(_clearLocationButton.Get()); });
  _buttons.Bind(_restartButton, [this] { RestartButtonClicked(_restartButton.Get()); });
  // The handle is rebuilt as one to the base button type, since this field holds a
  // UIHighlightedButton.
  _buttons.Bind(engine::Handle<UIButton>(_timeSlowerButton.Get()), [this] { TimeSlowerButtonClicked(_timeSlowerButton.Get()); });
  _buttons.Bind(_disableAdsButton, [this] { DisableAdsButtonClicked(_disableAdsButton.Get()); });
  SetBarsShown(true);
  if (UISandboxToolsPanel* tools = _sandboxToolsPanel.Get()) tools->Show();
  // The base Open gets an empty parameter set, not the caller's. As a local of the coroutine it
  // lives until the awaited call has ended.
  const WindowParameters noParameters;
  co_await UIWindow::Open(noParameters);
}

void UISandboxHUDWindow::Close() {
  _buttons.UnbindAll();
  // Otherwise the catalogue closing later would call SandboxWindowClosed and show the bars of a
  // closed HUD.
  if (UIWindow* window = _sandboxWindow.Get()) window->WindowClosed.Unsubscribe(_sandboxWindowClosed);
  _sandboxWindow = nullptr;
  SetBarsShown(false);
  if (UISandboxToolsPanel* tools = _sandboxToolsPanel.Get()) tools->Hide();
  UIWindow::Close();
}

void UISandboxHUDWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UISandboxHUDWindow>(); }

void UISandboxHUDWindow::SetBarsShown(bool shown) {
  for (UIPanel* panel : {_upPanel.Get(), _sandboxActionsPanel.Get()}) {
    if (!panel) continue;
    if (shown) panel->Show();
    else panel->Hide();
  }
}

// The top bar answers for both bars, as SetBarsShown switches them together; without a top bar the
// answer is false.
bool UISandboxHUDWindow::BarsShown() const {
  const UIPanel* up = _upPanel.Get();
  return up && up->IsShowed();
}

void UISandboxHUDWindow::SandboxModeButtonClicked(UIButton*) {
  // A second press while the catalogue is still being built is the same opening.
  if (!_sandboxMode.IsCompleted()) return;
  // Keeping the task is what makes the check above work and lets SandboxModeOpened hand it to a
  // waiting caller.
  _sandboxMode = OpenSandboxMode();
}

engine::Task<void> UISandboxHUDWindow::OpenSandboxMode() {
  co_await engine::OwnedBy(this);
  co_await _uiService->OpenWindow<UISandbox2DWindow>();
  UIWindow* window = co_await _uiService->GetWindow<UISandbox2DWindow>();
  // The window may be absent or no longer open by now, and then the bars must stay, since no
  // closing would bring them back. A window already being followed is skipped too: a second
  // subscription would overwrite the only token of the first.
  if (!window || !window->IsOpen() || _sandboxWindow.Get() == window) co_return;
  _sandboxWindow = window;
  _sandboxWindowClosed = window->WindowClosed.Subscribe([this](UIWindow* closed) { SandboxWindowClosed(closed); });
  SetBarsShown(false);
}

// Ends the subscription made in OpenSandboxMode and forgets the window, so that the next opening
// of the same window is followed afresh.
void UISandboxHUDWindow::SandboxWindowClosed(UIWindow* window) {
  if (window) window->WindowClosed.Unsubscribe(_sandboxWindowClosed);
  _sandboxWindow = nullptr;
  SetBarsShown(true);
}

void UISandboxHUDWindow::SettingsButtonButtonClicked(UIButton*) { _uiService->OpenWindow<UIGameSettingsWindow>(); }

void UISandboxHUDWindow::ExitToMainMenuButtonClicked(UIButton*) { _uiService->OpenWindow<UIPauseMenuWindow>(); }

void UISandboxHUDWindow::ClearLocationButtonClicked(UIButton*) {
  _uiService->OpenWindow<UISandboxClearLocationWindow>();
  // After the interstitial, if one is shown, the ad-free offer; the action outlives this window.
  IUIService* ui = _uiService;
  // The confirmation window above is not waited for. Without an advertising service neither the ad
  // nor the offer follows.
  if (_advertisingService) _advertisingService->ShowInterstitialAds([ui] { ShowDisabledAdsUI(ui); });
}

void UISandboxHUDWindow::ShowDisabledAdsUI(IUIService* ui) { ui->OpenWindow<UIDisableAdsWindow>(); }

// The button's highlight is the toggle's only state, and the slider object is shown or hidden to
// match it. No time value is set here.
void UISandboxHUDWindow::TimeSlowerButtonClicked(UIButton*) {
  UIHighlightedButton* button = _timeSlowerButton.Get();
  if (!button) return;
  const bool show = !button->IsHighlighted();
  if (show) button->Highlight();
  else button->Unhighlight();
  if (engine::GameObject* slider = _timerSlider.Get()) slider->SetActive(show);
}

void UISandboxHUDWindow::DisableAdsButtonClicked(UIButton*) { _uiService->OpenWindow<UIDisableAdsWindow>(); }

void UISandboxHUDWindow::RestartButtonClicked(UIButton*) {
  if (!_restart.IsCompleted()) return;
  // The task stays incomplete while a new character is being created, so further presses cannot
  // start a second replacement.
  _restart = Restart();
}

// Works in three stages: check that there is a character and a place for it, undo mind control,
// then move or replace whichever character the player ends up with. The checks come first so that
// a restart that cannot finish changes nothing.
engine::Task<void> UISandboxHUDWindow::Restart() {
  engine::Engine& engine = engine::Engine::Current();
  const engine::GameObject* playerObject = engine.FindWithTag("Player");
  const engine::GameObject* spawnPoint = engine.FindWithTag("SpawnPoint");
  engine::log::Info("[RESTART] Player object: " + DescribedForRestart(playerObject) +
                    ", spawn point: " + DescribedForRestart(spawnPoint));
  if (!_player || !_entitiesFactory) {
    engine::log::Warning("[RESTART] This scene has no player or entities factory: nothing is restarted");
    co_return;
  }
  IPlayer* player = _player;
  // With nothing bound, or something other than a character, the restart ends without a warning.
  if (!BoundCharacter(*player)) co_return;
  if (!spawnPoint) {
    engine::log::Warning("[RESTART] The location has no object tagged \"SpawnPoint\": the character stays");
    co_return;
  }
  // A character whose mind another one controls gives the player back to that one first.
  IInteractable* bound = player->BindedInteractable();
  // Suppose the player's character A controls the mind of B, so B is bound. The player is bound
  // back to A, B is told to stop moving, and the link is removed last, after it has served to find
  // A. If A's entity cannot be found, B stays bound and is the one restarted.
  if (IMindController* mind = bound->GetInteractive<IMindController>(); mind && mind->OtherMindController()) {
    if (IInteractable* controlling = FindEntityOfMind(mind->OtherMindController())) {
      player->BindInteractable(controlling);
      if (IMoveable* moves = bound->GetInteractive<IMoveable>()) moves->StopMoving();
      mind->RemoveMindController();
    }
  }
  // Read again because the binding may have just changed: in the case above this is now A, not B.
  IInteractable* character = BoundCharacter(*player);
  if (!character) co_return;
  // The spawn pose is copied before the wait below, so the respawn does not depend on the spawn
  // object still existing then.
  const engine::Vector3 position = spawnPoint->transform().position();
  const engine::Quaternion rotation = spawnPoint->transform().rotation();
  const IHealth* health = character->GetInteractive<IHealth>();
  // A character without a health part counts as alive and is moved, not replaced.
  if (!health || !health->IsHealthEnded()) {
    // Alive: the same entity moves, its ragdoll target stays where it is.
    if (auto* ragdoll = character->GetInteractive<RagdollCharacterController>())
      if (engine::PuppetMaster* puppet = ragdoll->PuppetRig()) puppet->Teleport(position, rotation, false);
    co_return;
  }
  // Only a character whose health has ended gets here. Awaiting the respawn keeps RestartFinished
  // pending until it is done.
  co_await RespawnPlayerCharacter(player, _entitiesFactory, character, position, rotation, SkinID::Dummy);
}

ENGINE_REGISTER_COMPONENT(UISandboxHUDWindow, "bonebox.UISandboxHUDWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UISandboxHUDWindow)

}  // namespace bonebox
