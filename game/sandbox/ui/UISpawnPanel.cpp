/*
 * Drives the spawn tab: a list of catalogue items by category, a spawner mode and a destroyer
 * mode. The first Show builds the items across frames, then Attach wires the buttons and
 * ActivateSpawner switches the tool on. Category and item presses both lead to SetSelectedEntity,
 * which updates the buttons and gives the record to the spawner. Pressing an item that can still
 * be unlocked also requests a rewarded ad, whose outcome may arrive after the panel is gone. Hide
 * cancels a pending show and undoes Attach but keeps the built items, which Dispose destroys.
 */
#include "game/sandbox/ui/UISpawnPanel.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UnlockStep.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/SpawnerTool.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UISpawnPanel::Construct(IStaticDataService* staticDataService, UIFactory* uiFactory, IUIService* uiService,
                             IPersistanceDataService* persistanceDataService, IAnalyticsService* analyticsService,
                             IAdvertisingService* advertisingService, engine::Optional<Sandbox> sandbox) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
  _uiService = uiService;
  _persistanceDataService = persistanceDataService;
  _analyticsService = analyticsService;
  _advertisingService = advertisingService;
  _sandbox = sandbox.Get();
  if (Sandbox* live = _sandbox.Get()) {
    _spawner = live->GetSandboxToolByType<SpawnerTool>();
    _destroyer = live->GetSandboxToolByType<DestroyerTool>();
  }
}

engine::Task<void> UISpawnPanel::Init() {
  // Calls made while the items are being built share the one running task, so no item is made
  // twice. Once a build has finished a further call starts a new one, so callers test
  // _isInitialized first, as RunShow does.
  if (_initRunning) return _init;
  _initRunning = true;
  _init = BuildItems();
  return _init;
}

engine::Task<void> UISpawnPanel::BuildItems() {
  co_await engine::OwnedBy(this);  // the items load across frames: stop if the panel goes
  // InstantiateEntityItems catches standard exceptions itself, so the panel counts as initialised
  // even when the catalogue failed, and then lists the items made before the failure.
  co_await InstantiateEntityItems();
  SubscribeToCategoryButtons();
  _isInitialized = true;
  _initRunning = false;
}

engine::Task<void> UISpawnPanel::InstantiateEntityItems() {
  co_await engine::OwnedBy(this);
  if (!_staticDataService || !_uiFactory) {
    engine::log::Error("[SPAWN PANEL] No catalogue or UI factory: the panel lists nothing");
    co_return;
  }
  try {
    engine::Transform* parent = _itemsRoot.Get() ? &_itemsRoot->transform() : &transform();
    for (ResourceEntity* record : _staticDataService->GetAllEntitiesData())
      InstantiateEntityItem(co_await _uiFactory->CreateEntityItem(record, parent));
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[SPAWN PANEL] The catalogue items could not be built: ") + e.what());
  }
}

void UISpawnPanel::SubscribeToCategoryButtons() {
  for (EntityCategory& tab : _categoryPanels) {
    tab.Init();
    _categoryTokens.push_back(tab.Selected->Subscribe([this](EntityCategory* pressed) { CategoryButtonPressed(pressed); }));
  }
}

void UISpawnPanel::InstantiateEntityItem(UIEntityItemButton* item) {
  // Named after its record's asset (unique, where display names repeat) so that a scripted
  // session can press it as a player would.
  if (ResourceEntity* record = item->GetResourceEntity()) {
    // The part after the last slash is used: "props/barrel" gives "Item barrel". With no slash
    // rfind returns npos, and npos + 1 wraps to 0, so the whole address is kept.
    const std::string& address = record->address();
    item->gameObject().SetName("Item " + address.substr(address.rfind('/') + 1));
  }
  // The token and the item are appended together so that both lists share an index, which Dispose
  // relies on; the category tokens follow the tab order for the same reason.
  _itemTokens.push_back(item->ItemClicked.Subscribe([this](UIEntityItemButton* pressed) { ItemButtonPressed(pressed); }));
  _uiItems.emplace_back(item);
  // Listed only by a tab; a hidden record never is.
  item->gameObject().SetActive(false);
}

void UISpawnPanel::Show() {
  // The base Show runs only at the end of RunShow, so _showRunning covers the wait before it and
  // blocks a second start.
  if (IsShowed() || _showRunning) return;
  _showRunning = true;
  // Each show carries its own number, and Hide raises the counter too. Show passes 1, a Hide
  // during loading makes it 2, and RunShow(1) then sees 1 != 2 and stops before touching the view.
  _showing = RunShow(++_showRequest);
}

engine::Task<void> UISpawnPanel::RunShow(int request) {
  co_await engine::OwnedBy(this);
  if (!_isInitialized) {
    co_await Init();
    // A hide while the items were built cancels this show.
    if (request != _showRequest) co_return;
    if (!_categoryPanels.empty()) ActivateEntitiesContentPanel(&_categoryPanels.front());
  }
  // Cleared only past the request check: a cancelled run that returns above must not reset the
  // flag of a newer show still waiting.
  _showRunning = false;
  Attach();
  ShowEntitiesContentPanel();
  ActivateSpawner();
  UISandboxPanel::Show();
}

void UISpawnPanel::Attach() {
  Detach();
  _buttons.Bind(engine::Handle<UIButton>(_spawnButton.Get()), [this] { SpawnButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_spawnInHandButton.Get()), [this] { SpawnInHandButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_deleteButton.Get()), [this] { DeleteButtonClicked(); });
  _buttons.Bind(_rotateLeftButton, [this] { RotateLeftButtonClicked(); });
  _buttons.Bind(_rotateRightButton, [this] { RotateRightButtonClicked(); });
  _buttons.Bind(_unlockEntityButton, [this] { UnlockEntityButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_spawnerToolButton.Get()), [this] { SpawnerToolButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_destroyerToolButton.Get()), [this] { DestroyerToolButtonClicked(); });
  // These two are engine buttons, not UIButton, so each listener token is kept beside its button
  // for Detach to remove. A missing button is skipped.
  auto bindEngine = [this](const engine::Handle<engine::Button>& button, void (UISpawnPanel::*handler)()) {
    if (engine::Button* target = button.Get())
      _engineButtons.emplace_back(button, target->onClick.AddListener([this, handler] { (this->*handler)(); }));
  };
  bindEngine(_hideEntitiesContentButton, &UISpawnPanel::OnHideEntitiesContentButtonPressed);
  bindEngine(_showEntitiesContentButton, &UISpawnPanel::OnShowEntitiesContentButtonPressed);
  if (DestroyerTool* destroyer = _destroyer.Get()) {
    _listenedDestroyer = destroyer;
    _destroyerToken = destroyer->HasEntityToDestroyChanged.Subscribe([this](bool has) { HasEntityToDestroyChanged(has); });
  }
}

void UISpawnPanel::RotateLeftButtonClicked() {
  // The left button adds -90 degrees of yaw, the right one +90 (see the spawner).
  if (SpawnerTool* spawner = _spawner.Get()) spawner->RotateEntityViewToRight();
}

void UISpawnPanel::RotateRightButtonClicked() {
  if (SpawnerTool* spawner = _spawner.Get()) spawner->RotateEntityViewToLeft();
}

void UISpawnPanel::UnlockEntityButtonClicked() {
  if (UIEntityItemButton* item = _curentSelectedEntity.Get()) TryUnlockEntity(item->GetResourceEntity());
}

void UISpawnPanel::OnHideEntitiesContentButtonPressed() {
  HideEntitiesContentPanel();
  PlayAudio(_categoryPanelClosed);
}

void UISpawnPanel::OnShowEntitiesContentButtonPressed() {
  ShowEntitiesContentPanel();
  PlayAudio(_categoryPanelClosed);
}

void UISpawnPanel::Detach() {
  _buttons.UnbindAll();
  // The handlers capture this, so they have to go before the panel does. A button already
  // destroyed is skipped. The list and the tool handle are emptied afterwards, so a repeated
  // Detach finds nothing to remove.
  for (auto& [button, token] : _engineButtons)
    if (engine::Button* target = button.Get()) target->onClick.RemoveListener(token);
  _engineButtons.clear();
  if (DestroyerTool* destroyer = _listenedDestroyer.Get()) destroyer->HasEntityToDestroyChanged.Unsubscribe(_destroyerToken);
  _listenedDestroyer = nullptr;
  _destroyerToken = {};
}

void UISpawnPanel::Hide() {
  _showRunning = false;
  // Makes the number held by a waiting RunShow out of date; clearing _showRunning above lets a new
  // Show start even before that old run has ended.
  ++_showRequest;
  HideEntitiesContentPanel();
  Detach();
  if (SpawnerTool* spawner = _spawner.Get()) spawner->Deactivate();
  if (DestroyerTool* destroyer = _destroyer.Get()) destroyer->Deactivate();
  UISandboxPanel::Hide();
}

void UISpawnPanel::Dispose() {
  for (size_t i = 0; i < _uiItems.size(); ++i) {
    UIEntityItemButton* item = _uiItems[i].Get();
    if (!item) continue;
    if (i < _itemTokens.size()) item->ItemClicked.Unsubscribe(_itemTokens[i]);
    item->Dispose();
    engine::Engine::Current().Destroy(&item->gameObject());
  }
  for (size_t i = 0; i < _categoryPanels.size(); ++i) {
    _categoryPanels[i].Dispose();
    if (i < _categoryTokens.size()) _categoryPanels[i].Selected->Unsubscribe(_categoryTokens[i]);
  }
  _uiItems.clear();
  _itemTokens.clear();
  _categoryTokens.clear();
  _curentSelectedCategory = nullptr;
}

void UISpawnPanel::OnDestroy() {
  Detach();
  for (EntityCategory& tab : _categoryPanels) tab.Dispose();
}

void UISpawnPanel::HideEntitiesContentPanel() {
  items::SetShown(_entitiesContentRoot, false);
  items::SetShown(_hideEntitiesContentButton, false);
  items::SetShown(_showEntitiesContentButton, true);
}

void UISpawnPanel::ShowEntitiesContentPanel() {
  items::SetShown(_entitiesContentRoot, true);
  items::SetShown(_hideEntitiesContentButton, true);
  items::SetShown(_showEntitiesContentButton, false);
}

void UISpawnPanel::RefreshResourcesView() {
  for (const auto& handle : _uiItems) {
    UIEntityItemButton* item = handle.Get();
    if (!item) continue;
    // Read before Dispose and set again afterwards, so the rebuild does not depend on the item
    // keeping its record. ItemClicked is not subscribed again, so the item's Dispose must leave
    // its subscribers in place.
    ResourceEntity* record = item->GetResourceEntity();
    item->Dispose();
    item->SetResourceEntity(record);
    item->Init();
  }
}

void UISpawnPanel::ActivateSpawner() {
  if (UIHighlightedButton* button = _spawnerToolButton.Get()) button->Highlight();
  if (UIHighlightedButton* button = _destroyerToolButton.Get()) button->Unhighlight();
  items::SetShown(_spawnButton, true);
  items::SetShown(_spawnInHandButton, true);
  items::SetShown(_deleteButton, false);
  SpawnerTool* spawner = _spawner.Get();
  if (Sandbox* sandbox = _sandbox.Get()) sandbox->ActivateSandboxTool(spawner);
  // Hands the tool the item chosen earlier, since no new selection is made when the panel returns
  // to the spawner.
  if (UIEntityItemButton* item = _curentSelectedEntity.Get(); item && spawner)
    spawner->SetSpawningResource(item->GetResourceEntity());
  items::SetShown(_hideEntitiesContentButton, true);
  items::SetShown(_showEntitiesContentButton, false);
  items::SetShown(_entitiesContentRoot, true);
  items::SetShown(_rotateRoot, true);
  items::SetShown(_entitiesCategories, true);
}

void UISpawnPanel::ActivateDestroyer() {
  if (UIHighlightedButton* button = _spawnerToolButton.Get()) button->Unhighlight();
  if (UIHighlightedButton* button = _destroyerToolButton.Get()) button->Highlight();
  items::SetShown(_spawnButton, false);
  items::SetShown(_spawnInHandButton, false);
  items::SetShown(_deleteButton, true);
  if (Sandbox* sandbox = _sandbox.Get()) sandbox->ActivateSandboxTool(_destroyer.Get());
  // Both fold buttons are hidden, so the item list cannot be reopened from them while deleting;
  // ActivateSpawner brings it back.
  items::SetShown(_hideEntitiesContentButton, false);
  items::SetShown(_showEntitiesContentButton, false);
  items::SetShown(_entitiesContentRoot, false);
  items::SetShown(_rotateRoot, false);
  items::SetShown(_entitiesCategories, false);
  // The tool starts with nothing under the aim.
  if (UIHighlightedButton* button = _deleteButton.Get()) button->Unhighlight();
}

void UISpawnPanel::HasEntityToDestroyChanged(bool hasEntity) {
  UIHighlightedButton* button = _deleteButton.Get();
  if (!button) return;
  if (hasEntity) button->Highlight();
  else button->Unhighlight();
}

void UISpawnPanel::CategoryButtonPressed(EntityCategory* tab) {
  ActivateEntitiesContentPanel(tab);
  // Back to the top of the list: the items' scroll view moves them by their anchored position.
  if (engine::RectTransform* root = _itemsRoot.Get()) root->SetAnchoredPosition(engine::Vector2(0));
  EntityCategoryChanged.Raise(tab);
}

void UISpawnPanel::ActivateEntitiesContentPanel(EntityCategory* tab) {
  if (!tab) return;
  if (_curentSelectedCategory) _curentSelectedCategory->Hide();
  // RunShow passes the address of an element of _categoryPanels, which is kept here, so that list
  // must not be resized while a category is selected.
  _curentSelectedCategory = tab;
  items::SetShown(_entitiesContentRoot, true);
  items::SetText(_entitiesCategoryNameLabel, items::UpperCase(tab->Name()));
  ActivateResourceItemsByType(tab->EntityType());
  tab->Show();
  SetFirstSelectedObjectByCategory(tab->EntityType());
  ShowEntitiesContentPanel();
}

void UISpawnPanel::ActivateResourceItemsByType(EntityType type) {
  for (const auto& handle : _uiItems) {
    UIEntityItemButton* item = handle.Get();
    if (!item) continue;
    const ResourceEntity* record = item->GetResourceEntity();
    // Locked records are listed too, since selecting one is the way to its unlock button; only
    // hidden ones are left out of their category.
    const bool listed = record && record->Type() == type && record->Status() != EntityStatus::Hidden;
    item->gameObject().SetActive(listed);
  }
}

void UISpawnPanel::SetFirstSelectedObjectByCategory(EntityType type) {
  for (const auto& handle : _uiItems) {
    UIEntityItemButton* item = handle.Get();
    const ResourceEntity* record = item ? item->GetResourceEntity() : nullptr;
    // The same test as in ActivateResourceItemsByType, so the item picked is one the list shows:
    // the first in catalogue order. If none passes, the selection is left alone.
    if (record && record->Type() == type && record->Status() != EntityStatus::Hidden) {
      SetSelectedEntity(item);
      return;
    }
  }
}

// The old highlight is removed first, so choosing the same item again still ends highlighted. A
// null item, or one without a record, stops after that step and raises no event.
void UISpawnPanel::SetSelectedEntity(UIEntityItemButton* item) {
  if (UIEntityItemButton* current = _curentSelectedEntity.Get())
    if (UIHighlightedButton* button = current->button()) button->Unhighlight();
  _curentSelectedEntity = item;
  ResourceEntity* record = item ? item->GetResourceEntity() : nullptr;
  if (!record) return;
  if (UIHighlightedButton* button = item->button()) button->Highlight();
  TryApplyLockedEntityState(*record);
  // Reads _curentSelectedEntity, so the assignment above has to come first.
  const bool unlocked = IsSelectedEntityUnlocked();
  if (UIHighlightedButton* spawn = _spawnButton.Get()) {
    if (unlocked) spawn->Highlight();
    else spawn->Unhighlight();
  }
  if (UIHighlightedButton* inHand = _spawnInHandButton.Get()) {
    // In hand needs three things: an unlocked record, a grabbable one and a player not scaled past
    // the giant limit. The highlight is only a view; SpawnInHandButtonClicked checks again.
    if (IsSelectedEntityGrabbable() && unlocked && !IsPlayerAreTitan()) inHand->Highlight();
    else inHand->Unhighlight();
  }
  if (SpawnerTool* spawner = _spawner.Get()) spawner->SetSpawningResource(record);
  PlayAudio(_selectedEntityChanged);
  CurentSelectedObjectChanged.Raise(item);
}

void UISpawnPanel::TryApplyLockedEntityState(ResourceEntity& record) {
  SalableEntity* entry = record.Status() == EntityStatus::Locked ? SalableEntryOf(record) : nullptr;
  // A locked record that no ad can unlock shows no stale count of another record.
  items::SetShown(_unlockEntityButton, entry != nullptr);
  items::SetShown(_buyEntityCoinsCount, entry != nullptr);
  // Progress over price: a state of 1 and a price of 3 give "1/3".
  if (entry) items::SetText(_buyEntityCoinsCount, std::to_string(entry->CurentState()) + "/" + std::to_string(entry->Price));
}

SalableEntity* UISpawnPanel::SalableEntryOf(const ResourceEntity& record) const {
  if (!_staticDataService) return nullptr;
  for (SalableEntity* entry : _staticDataService->GetAllSalableEntities()) {
    const ResourceEntity* thing = entry ? entry->GetSalableResourceEntity() : nullptr;
    // Compared by ID, so a different object for the same record still matches. The result is null
    // when the record has no unlock entry.
    if (thing && thing->ID() == record.ID()) return entry;
  }
  return nullptr;
}

void UISpawnPanel::ItemButtonPressed(UIEntityItemButton* item) {
  // Selected first, so the lock state is on screen when the ad is requested. A record without an
  // unpurchased entry stops inside TryUnlockEntity, so a press on it only selects.
  SetSelectedEntity(item);
  if (item) TryUnlockEntity(item->GetResourceEntity());
  EntityItemClicked.Raise(item);
}

void UISpawnPanel::TryUnlockEntity(ResourceEntity* record) {
  if (!record || !_advertisingService || _unlockInFlight) return;
  SalableEntity* entry = SalableEntryOf(*record);
  if (!entry || entry->Purchased()) return;
  // Set before the request, so an outcome delivered at once can still clear it. While it is true
  // further presses request no ad.
  _unlockInFlight = true;
  // The outcome may come after the panel is gone: the reward is still the entry's.
  engine::Handle<UISpawnPanel> self(this);
  // Copied out so that the callbacks read nothing through a panel that may be gone; the entry and
  // the services must outlive the ad.
  IPersistanceDataService* persistance = _persistanceDataService;
  IAnalyticsService* analytics = _analyticsService;
  _advertisingService->ShowRewardAds(
      [self, entry, persistance, analytics] { ApplyAdsReward(self, entry, persistance, analytics); },
      [self, ui = _uiService] { RejectAdsReward(self, ui); });
}

void UISpawnPanel::ApplyAdsReward(engine::Handle<UISpawnPanel> panel, SalableEntity* entry,
                                  IPersistanceDataService* persistance, IAnalyticsService* analytics) {
  // Cleared before the early return below, or one such outcome would block later unlocks.
  if (UISpawnPanel* live = panel.Get()) live->_unlockInFlight = false;
  ResourceEntity* record = entry->GetSalableResourceEntity();
  // Checked again because the entry may have been purchased while the ad was playing; no further
  // step is paid then.
  if (!record || entry->Purchased()) return;
  if (PayUnlockStep(*entry, persistance, analytics))
    engine::log::Info("[SPAWN PANEL] Unlocked \"" + record->ResourceName() + "\"");
  if (UISpawnPanel* live = panel.Get()) live->ShowRewardedRecord(record);
  if (analytics) analytics->RewardWatched(record->ResourceName());
}

void UISpawnPanel::RejectAdsReward(engine::Handle<UISpawnPanel> panel, IUIService* uiService) {
  if (UISpawnPanel* live = panel.Get()) live->_unlockInFlight = false;
  engine::log::Warning("[SPAWN PANEL] The rewarded ad failed: nothing is counted");
  if (uiService) uiService->OpenWindow<UIFailedToLoadAdsWindow>();
}

void UISpawnPanel::ShowRewardedRecord(ResourceEntity* record) {
  for (const auto& handle : _uiItems) {
    UIEntityItemButton* item = handle.Get();
    if (!item || item->GetResourceEntity() != record) continue;
    // Rebuilds just this item; SetSelectedEntity then refreshes the price count and the spawn
    // highlights, and also repeats the selection sound and event.
    item->Dispose();
    item->SetResourceEntity(record);
    item->Init();
    // The selection is refreshed only when it is still the rewarded record's item.
    if (item == _curentSelectedEntity.Get()) SetSelectedEntity(item);
  }
}

void UISpawnPanel::SpawnButtonClicked() {
  if (SpawnerTool* spawner = _spawner.Get()) spawner->SpawnOnPlace();
}

void UISpawnPanel::SpawnInHandButtonClicked() {
  SpawnerTool* spawner = _spawner.Get();
  // Rechecked at the press because the player's scale may have changed since the highlight was
  // set.
  if (!spawner || !IsSelectedEntityGrabbable() || !IsSelectedEntityUnlocked() || IsPlayerAreTitan()) return;
  spawner->SpawnInHand();
}

void UISpawnPanel::DeleteButtonClicked() {
  DestroyerTool* destroyer = _destroyer.Get();
  // Asks the tool itself, not the highlight, whether there is something to delete at this moment.
  if (destroyer && destroyer->EntityForDeleteDetected()) destroyer->Destroy();
}

bool UISpawnPanel::IsSelectedEntityGrabbable() const {
  UIEntityItemButton* item = _curentSelectedEntity.Get();
  const ResourceEntity* record = item ? item->GetResourceEntity() : nullptr;
  return record && record->IsGrabbale();
}

bool UISpawnPanel::IsSelectedEntityUnlocked() const {
  UIEntityItemButton* item = _curentSelectedEntity.Get();
  const ResourceEntity* record = item ? item->GetResourceEntity() : nullptr;
  return record && record->Status() == EntityStatus::Unlocked;
}

bool UISpawnPanel::IsPlayerAreTitan() const {
  Sandbox* sandbox = _sandbox.Get();
  ISandboxPlayer* player = sandbox ? sandbox->Player() : nullptr;
  IInteractable* left = player ? player->LastInteractable() : nullptr;
  engine::Transform* root = left ? left->Root() : nullptr;
  // A missing sandbox, player, interactable or root gives false, and a scale equal to kGiantScale
  // does not yet count as a giant.
  return root && root->lossyScale().x > kGiantScale;
}

void UISpawnPanel::PlayAudio(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* live = source.Get()) live->Play();
}

ENGINE_REGISTER_COMPONENT(UISpawnPanel, "bonebox.UISpawnPanel")

}  // namespace bonebox
