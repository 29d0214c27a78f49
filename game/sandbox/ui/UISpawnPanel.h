#pragma once
// The catalogue tab of the sandbox window. It builds one item per catalogue record (once, on the
// first show), lists those of the chosen category tab, and hands the selected record to the
// spawner tool, whose preview follows the view; the spawn buttons place it. The panel also
// switches between the spawner and the destroyer and drives the delete and rotate buttons.
//
// A locked record is unlocked by rewarded ads: each watched ad adds one to the progress of its
// unlock entry, and reaching the entry's price unlocks it. The reward always goes to the entry the
// ad was asked for (not to whatever is selected when it arrives), an entry already bought is never
// asked for, and a request while another ad is under way is ignored, so progress never passes
// the price. A locked record with no unlock entry shows neither a count nor the unlock button.
//
// Records marked hidden get an item but it is never listed. A show that arrives while the items
// are still being built waits for that same build instead of building them twice.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/items/UIEntityItemButton.h"
#include "game/sandbox/ui/EntityCategory.h"
#include "game/sandbox/ui/UISandboxPanel.h"

namespace bonebox {

class DestroyerTool;
class IAdvertisingService;
class IAnalyticsService;
class IPersistanceDataService;
class IStaticDataService;
class IUIService;
class ResourceEntity;
class SalableEntity;
class Sandbox;
class SpawnerTool;
class UIFactory;

class UISpawnPanel : public UISandboxPanel {
 public:
  // The character left in the location counts as a giant above this x scale: nothing is put
  // into a giant's hand.
  static constexpr float kGiantScale = 2.0f;

  engine::Event<UIEntityItemButton*> CurentSelectedObjectChanged;
  engine::Event<UIEntityItemButton*> EntityItemClicked;
  engine::Event<EntityCategory*> EntityCategoryChanged;

  void Construct(IStaticDataService* staticDataService, UIFactory* uiFactory, IUIService* uiService,
                 IPersistanceDataService* persistanceDataService, IAnalyticsService* analyticsService,
                 IAdvertisingService* advertisingService, engine::Optional<Sandbox> sandbox);

  // Builds the items and subscribes the tabs; a call while a build runs shares that build.
  engine::Task<void> Init();
  void Show() override;
  void Hide() override;
  void Dispose() override;
  // Completes when the latest Show has finished (the first one builds the items).
  engine::Task<void> Showing() const { return _showing; }

  void HideEntitiesContentPanel();
  void ShowEntitiesContentPanel();
  void RefreshResourcesView();
  void ActivateSpawner();
  void ActivateDestroyer();
  void ActivateEntitiesContentPanel(EntityCategory* tab);
  void SetSelectedEntity(UIEntityItemButton* item);
  void ItemButtonPressed(UIEntityItemButton* item);
  void CategoryButtonPressed(EntityCategory* tab);
  void TryUnlockEntity(ResourceEntity* record);

  void SpawnButtonClicked();
  void SpawnInHandButtonClicked();
  void DeleteButtonClicked();
  void RotateLeftButtonClicked();
  void RotateRightButtonClicked();
  void UnlockEntityButtonClicked();
  void OnHideEntitiesContentButtonPressed();
  void OnShowEntitiesContentButtonPressed();
  void SpawnerToolButtonClicked() { ActivateSpawner(); }
  void DestroyerToolButtonClicked() { ActivateDestroyer(); }

  bool IsInitialized() const { return _isInitialized; }
  bool UnlockRequestPending() const { return _unlockInFlight; }
  UIEntityItemButton* CurentSelectedEntity() const { return _curentSelectedEntity.Get(); }
  EntityCategory* CurentSelectedCategory() const { return _curentSelectedCategory; }
  const std::vector<engine::Handle<UIEntityItemButton>>& Items() const { return _uiItems; }
  std::vector<EntityCategory>& Categories() { return _categoryPanels; }
  SpawnerTool* Spawner() const { return _spawner.Get(); }
  DestroyerTool* Destroyer() const { return _destroyer.Get(); }

  // Whether the selected record can be put into a hand: grabbable, unlocked, and the character
  // left in the location is no giant.
  bool IsSelectedEntityGrabbable() const;
  bool IsSelectedEntityUnlocked() const;
  bool IsPlayerAreTitan() const;

  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    UISandboxPanel::DeclareFields(f);
    f.Field("_spawnButton", &UISpawnPanel::_spawnButton);
    f.Field("_spawnInHandButton", &UISpawnPanel::_spawnInHandButton);
    f.Field("_deleteButton", &UISpawnPanel::_deleteButton);
    f.Field("_spawnerToolButton", &UISpawnPanel::_spawnerToolButton);
    f.Field("_destroyerToolButton", &UISpawnPanel::_destroyerToolButton);
    f.Field("_rotateRoot", &UISpawnPanel::_rotateRoot);
    f.Field("_rotateLeftButton", &UISpawnPanel::_rotateLeftButton);
    f.Field("_rotateRightButton", &UISpawnPanel::_rotateRightButton);
    f.Field("_hideEntitiesContentButton", &UISpawnPanel::_hideEntitiesContentButton);
    f.Field("_showEntitiesContentButton", &UISpawnPanel::_showEntitiesContentButton);
    f.Field("_entitiesCategories", &UISpawnPanel::_entitiesCategories);
    f.Field("_unlockEntityButton", &UISpawnPanel::_unlockEntityButton);
    f.Field("_buyEntityCoinsCount", &UISpawnPanel::_buyEntityCoinsCount);
    f.Field("_entitiesCategoryNameLabel", &UISpawnPanel::_entitiesCategoryNameLabel);
    f.Field("_entitiesContentRoot", &UISpawnPanel::_entitiesContentRoot);
    f.Field("_itemsRoot", &UISpawnPanel::_itemsRoot);
    f.Field("_categoryPanels", &UISpawnPanel::_categoryPanels);
    f.Field("_selectedEntityChanged", &UISpawnPanel::_selectedEntityChanged);
    f.Field("_categoryPanelClosed", &UISpawnPanel::_categoryPanelClosed);
  }

 private:
  engine::Task<void> BuildItems();
  engine::Task<void> InstantiateEntityItems();
  void SubscribeToCategoryButtons();
  engine::Task<void> RunShow(int request);
  void InstantiateEntityItem(UIEntityItemButton* item);
  void ActivateResourceItemsByType(EntityType type);
  void SetFirstSelectedObjectByCategory(EntityType type);
  void TryApplyLockedEntityState(ResourceEntity& record);
  SalableEntity* SalableEntryOf(const ResourceEntity& record) const;
  void Attach();
  void Detach();
  void HasEntityToDestroyChanged(bool hasEntity);
  void PlayAudio(const engine::Handle<engine::AudioSource>& source);
  // The reward of one watched ad for `entry`; the panel may be gone by then.
  static void ApplyAdsReward(engine::Handle<UISpawnPanel> panel, SalableEntity* entry,
                             IPersistanceDataService* persistance, IAnalyticsService* analytics);
  static void RejectAdsReward(engine::Handle<UISpawnPanel> panel, IUIService* uiService);
  void ShowRewardedRecord(ResourceEntity* record);

  engine::Handle<UIHighlightedButton> _spawnButton;
  engine::Handle<UIHighlightedButton> _spawnInHandButton;
  engine::Handle<UIHighlightedButton> _deleteButton;
  engine::Handle<UIHighlightedButton> _spawnerToolButton;
  engine::Handle<UIHighlightedButton> _destroyerToolButton;
  engine::Handle<engine::GameObject> _rotateRoot;
  engine::Handle<UIButton> _rotateLeftButton;
  engine::Handle<UIButton> _rotateRightButton;
  engine::Handle<engine::Button> _hideEntitiesContentButton;
  engine::Handle<engine::Button> _showEntitiesContentButton;
  engine::Handle<engine::GameObject> _entitiesCategories;
  engine::Handle<UIButton> _unlockEntityButton;
  engine::Handle<engine::Text> _buyEntityCoinsCount;
  engine::Handle<engine::Text> _entitiesCategoryNameLabel;
  engine::Handle<engine::GameObject> _entitiesContentRoot;
  engine::Handle<engine::RectTransform> _itemsRoot;
  std::vector<EntityCategory> _categoryPanels;
  engine::Handle<engine::AudioSource> _selectedEntityChanged;
  engine::Handle<engine::AudioSource> _categoryPanelClosed;

  IStaticDataService* _staticDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IUIService* _uiService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  engine::Handle<Sandbox> _sandbox;
  engine::Handle<SpawnerTool> _spawner;
  engine::Handle<DestroyerTool> _destroyer;

  std::vector<engine::Handle<UIEntityItemButton>> _uiItems;
  std::vector<engine::SubscriptionToken> _itemTokens;
  std::vector<engine::SubscriptionToken> _categoryTokens;
  EntityCategory* _curentSelectedCategory = nullptr;
  engine::Handle<UIEntityItemButton> _curentSelectedEntity;
  bool _isInitialized = false;
  // The build under way (or the last one): a second Init or Show shares it.
  engine::Task<void> _init;
  bool _initRunning = false;
  engine::Task<void> _showing = engine::Task<void>::Completed();
  bool _showRunning = false;
  int _showRequest = 0;
  bool _unlockInFlight = false;

  ButtonBindings _buttons;
  std::vector<std::pair<engine::Handle<engine::Button>, engine::SubscriptionToken>> _engineButtons;
  engine::SubscriptionToken _destroyerToken;
  engine::Handle<DestroyerTool> _listenedDestroyer;
};

}  // namespace bonebox
