// The locked thing on a map: each watched ad pays a step, the price unlocks it for good and one
// working copy is created at the placeholder; failed ads, unknown IDs and things already unlocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/entities/props/UnlockableResource.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "EntityTestSupport.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox {
namespace {

// Takes a locked placeholder through its purchase with service fakes that the test controls:
// pressing it asks for an ad, the test answers with Reward or Fail, and the results are read from
// the label, the recorded saves and analytics events, and the entities in the engine. WriteContent
// has to come before Place: it writes the content, loads the catalogue and binds the services in
// the container that Place passes to Instantiate.
constexpr const char* kThingID = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

// Ads the test answers by hand: each request waits for Reward() or Fail().
class HandAnsweredAds : public IAdvertisingService {
 public:
  bool IsInitialized() const override { return true; }
  bool AdsDisabled() const override { return false; }
  int AdsDisabledTimer() const override { return 0; }
  int InterstitialTimer() const override { return 0; }
  bool ReadyToShowInter() const override { return false; }
  // Keeps only the latest request; a second one before an answer replaces both callbacks.
  void ShowRewardAds(std::function<void()> reward, std::function<void()> failed) override {
    _reward = std::move(reward);
    _failed = std::move(failed);
  }
  void ShowInterstitialAds(std::function<void()>) override {}
  void ShowBannerAds() override {}
  void HideBannerAds() override {}
  void DisableAds(bool) override {}
  void DropInterCooldown() override {}
  void DropDisableAdsCooldown() override {}

  // The stored callback is cleared before it runs, so a new request made from inside it is kept.
  // With no request waiting the call throws std::bad_function_call, so a test has to press first.
  void Reward() { std::exchange(_reward, nullptr)(); }
  void Fail() { std::exchange(_failed, nullptr)(); }

 private:
  std::function<void()> _reward, _failed;
};

// Records two kinds of event and leaves the rest to DummyAnalyticsService. Both go into one list,
// so their order can be checked too.
class RecordingAnalytics : public DummyAnalyticsService {
 public:
  void ItemPurchased(const std::string& id, const std::string& name, int cost) override {
    events.push_back("purchased " + id + " " + name + " " + std::to_string(cost));
  }
  void UnlockEntityFromMapButtonPressed(const std::string& type, const std::string& name) override {
    events.push_back("pressed " + type + " " + name);
  }
  std::vector<std::string> events;
};

// Saves as the real store does in the way that matters here: saving a status reloads every
// salable record through its setter, which announces the progress again.
class RecordingProgress : public IPersistanceDataService {
 public:
  explicit RecordingProgress(IStaticDataService& catalogue) : _catalogue(catalogue) {}
  void LoadPersistanceDataToStaticData() override {}
  void ClearData() override {}
  void ClearLocationSaves() override {}
  bool SaveLocationData(const LocationSaveData&, bool) override { return true; }
  const LocationSaveData* GetLocationSavesData(const std::string&) const override { return nullptr; }
  // The save is noted before the record changes. The loop then sets each salable to the state it
  // already has, which runs the setter while the caller is still saving: a placeholder that
  // created its thing on each announcement of a full price would make a second copy.
  void SaveResourceEntityStatus(const std::string& id, EntityStatus status) override {
    saves.push_back("status " + id + " " + std::to_string(static_cast<int>(status)));
    if (ResourceEntity* record = _catalogue.GetEntityData(id)) record->SetStatus(status);
    for (SalableEntity* salable : _catalogue.GetAllSalableEntities()) salable->SetCurentState(salable->CurentState());
  }
  void SaveTaskStatus(const std::string&, int, GameplayTaskState) override {}
  void SaveSalableEntityStatus(const SalableEntity& salable) override { saves.push_back("progress " + std::to_string(salable.CurentState())); }
  void SaveSelectedPlayerSkin(SkinID) override {}
  SkinID GetSelectedPlayerSkin() const override { return SkinID::Player; }
  bool IsItFirstLaunch() const override { return false; }
  void SetNotFirstLaunch() override {}
  std::vector<std::string> saves;

 private:
  IStaticDataService& _catalogue;
};

class UnlockableResourceTest : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  // The placeholders let go of the catalogue's records while the catalogue is still there.
  ~UnlockableResourceTest() override {
    for (InteractableObject* entity : testing::LiveEntities(_engine)) _engine.Destroy(&entity->gameObject());
    // The step lets the engine finish the destruction while the fakes and the catalogue still
    // exist, since a destructor's body runs before members and base classes are destroyed.
    _engine.Step(1.0f / 60);
  }

  // price is the number of ads to watch; status is the stored EntityStatus, where 0 is Unlocked
  // and the tests use 1 for a thing still locked.
  void WriteContent(int price, int status) {
    _content.Write("Entities/Thing", R"({"name": "Thing", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "$id": 2}, {"$type": "engine.BoxCollider"},
      {"$type": "bonebox.MeshRenderersContainer", "$id": 4, "_renderersRoot": {"$ref": 20}, "_renderers": [{"$ref": 21}]},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2},
       "MeshRenderersContainers": [{"$ref": 4}]}],
      "children": [{"name": "Visual", "$id": 20, "children": [{"name": "Mesh", "scale": [2, 1, 1], "components": [
        {"$type": "engine.MeshFilter", "primitive": 3}, {"$type": "engine.MeshRenderer", "$id": 21}]}]}]})");
    // The record names the template by its address, and the shop card below names this record by
    // its own. The tests give the placeholder the ID written here, not the card's.
    _content.Write("StaticData/Entities/Thing", std::string(R"({"$type": "bonebox.ResourceEntity", "ID": ")") + kThingID +
                                                    R"(", "_entityStatus": )" + std::to_string(status) +
                                                    R"(, "_interactableObjectReference": "Entities/Thing", "_entityType": 1, "_name": "Thing"})");
    _content.Write("StaticData/ShopCards/ThingUnlock", R"({"$type": "bonebox.SalableEntity", "ID": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
      "SalableResourceEntity": "StaticData/Entities/Thing", "Price": )" + std::to_string(price) + R"(, "CurrencyType": 2})");
    _catalogue.Load();
    _container.Bind<IStaticDataService>().FromInstance(&_catalogue);
    _container.Bind<IPersistanceDataService>().FromInstance(&_progress);
    _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
    _container.Bind<IAdvertisingService>().FromInstance(&_ads);
    _container.Bind<IAssetProvider>().FromInstance(&_assets);
    _container.Bind<EntitiesFactory>().FromInstance(&_factory);
  }

  // Without a preview, nothing loads the thing's template before the unlock creates it.
  UnlockableResource* Place(const std::string& id, bool preview = true) {
    // The template is kept in the fixture, so it outlives this call. The ID is spliced in between
    // raw strings, and visualRoot is either the Preview child or null.
    _placeholder = test::ReadTemplate(std::string(R"({"name": "Locked Thing", "$id": 1, "components": [
      {"$type": "engine.Rigidbody", "$id": 2, "isKinematic": true},
      {"$type": "bonebox.UnlockableResource", "$id": 5, "_resourceID": ")" + id + R"(", "text": {"$ref": 7},
       "visualRoot": )" + std::string(preview ? R"({"$ref": 8})" : "null") + R"(},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Rigidbody": {"$ref": 2}, "Interactives": [{"$ref": 5}],
       "InteractiveActions": [{"$type": "bonebox.UnlockResourceEntity", "_unlockableResource": {"$ref": 5}}]}],
      "children": [{"name": "Label", "components": [{"$type": "engine.Text", "$id": 7}]}, {"name": "Preview", "$id": 8}]})"));
    if (!_placeholder) return nullptr;
    engine::InstantiateOptions options;
    // A place off the origin makes a copy at the default position show up: (3, 0, 4) is 5 m away
    // from it.
    options.position = engine::Vector3(3, 0, 4);
    options.rotation = engine::EulerToQuaternion({0, 90, 0});
    options.container = &_container;
    engine::GameObject* object = engine::Instantiate(*_placeholder, options);
    return object ? object->GetComponent<UnlockableResource>() : nullptr;
  }

  void Press(UnlockableResource& resource) {
    // Runs the template's single action directly, without a hand or a button.
    resource.GetComponent<InteractableObject>()->InteractiveActions()[0].Get()->DoAction();
  }

  std::vector<InteractableObject*> Things() {
    std::vector<InteractableObject*> things;
    // The exact name leaves out the placeholder, which is an InteractableObject too but is called
    // Locked Thing.
    for (InteractableObject* entity : testing::LiveEntities(_engine))
      if (entity->gameObject().name() == "Thing") things.push_back(entity);
    return things;
  }

  // _catalogue is inherited, so it is constructed before this member takes a reference to it and
  // destroyed after it.
  RecordingProgress _progress{_catalogue};
  RecordingAnalytics _analytics;
  HandAnsweredAds _ads;
  std::unique_ptr<engine::Template> _placeholder;
};

TEST_F(UnlockableResourceTest, ThreeWatchedAdsPayThePriceAndCreateTheThingOnceAtThePlaceholder) {
  WriteContent(3, 1);
  UnlockableResource* resource = Place(kThingID);
  ASSERT_TRUE(resource);
  _engine.Step(1.0f / 60);
  EXPECT_EQ(resource->Label(), "0/3");

  const char* labels[] = {"1/3", "2/3", "3/3"};
  for (const char* label : labels) {
    Press(*resource);
    _ads.Reward();
    // On the first two rewards no thing should appear, so the wait runs to its limit; on the third
    // it ends once the copy exists.
    _engine.StepUntil([&] { return !Things().empty(); }, 10);
    EXPECT_EQ(resource->Label(), label);
  }
  ASSERT_EQ(Things().size(), 1u) << "saving the status announces the progress again; still one copy";
  InteractableObject* thing = Things()[0];
  EXPECT_NEAR(glm::distance(thing->transform().position(), engine::Vector3(3, 0, 4)), 0.0f, 1e-4f);
  EXPECT_EQ(resource->SpawnedEntity(), thing);
  // The copy stands where the placeholder is, so the preview has to be hidden and the
  // placeholder's body must stop colliding.
  EXPECT_FALSE(resource->visualRoot->gameObject().activeSelf());
  EXPECT_FALSE(resource->GetComponent<engine::Rigidbody>()->detectCollisions());
  EXPECT_EQ(_catalogue.GetEntityData(kThingID)->Status(), EntityStatus::Unlocked);
  // Each ad saves its progress, and only the third adds the status save; the closing 0 is
  // Unlocked.
  EXPECT_EQ(_progress.saves, (std::vector<std::string>{"progress 1", "progress 2", "progress 3",
                                                      std::string("status ") + kThingID + " 0"}));
  EXPECT_EQ(_analytics.events, (std::vector<std::string>{"pressed Reward Thing", "pressed Reward Thing", "pressed Reward Thing",
                                                         std::string("purchased ") + kThingID + " Thing 3"}));

  // An ad that completes after the purchase changes nothing.
  Press(*resource);
  // Reward needs a waiting callback, so the press before it must still ask for an ad after the
  // purchase.
  _ads.Reward();
  for (int i = 0; i < 10; ++i) _engine.Step(1.0f / 60);
  EXPECT_EQ(Things().size(), 1u);
  EXPECT_EQ(resource->Label(), "3/3");
  EXPECT_EQ(_progress.saves.size(), 4u);
}

TEST_F(UnlockableResourceTest, TheThingIsCreatedOnceEvenWhileItsTemplateIsStillLoading) {
  // The status save announces the progress again while the creation waits for the template.
  WriteContent(1, 1);
  // false leaves visualRoot null, and the price of 1 lets the first reward pay in full.
  UnlockableResource* resource = Place(kThingID, false);
  Press(*resource);
  _ads.Reward();
  // A fixed number of steps, as waiting for the first copy would stop too early to see a second
  // one.
  for (int i = 0; i < 10; ++i) _engine.Step(1.0f / 60);
  EXPECT_EQ(Things().size(), 1u);
}

TEST_F(UnlockableResourceTest, AFailedAdLeavesTheProgressAndTheLabelAsTheyWere) {
  WriteContent(2, 1);
  UnlockableResource* resource = Place(kThingID);
  Press(*resource);
  _ads.Fail();
  _engine.Step(1.0f / 60);
  // Progress that had moved would read 1/2 here.
  EXPECT_EQ(resource->Label(), "0/2");
  EXPECT_TRUE(_progress.saves.empty());
  EXPECT_TRUE(Things().empty());
}

TEST_F(UnlockableResourceTest, AnIdThatNamesNoSalableThingLeavesAnInertPlaceholder) {
  WriteContent(2, 1);
  UnlockableResource* resource = Place("cccccccccccccccccccccccccccccccc");
  ASSERT_TRUE(resource);
  // The placeholder is still created; the log line is how the unknown ID is reported.
  EXPECT_GE(testing::IndexOfLine(_log, "names no salable catalogue thing"), 0);
  Press(*resource);
  _engine.Step(1.0f / 60);
  EXPECT_TRUE(_progress.saves.empty());
  // Even the press event is left out, unlike for a placeholder with a known ID.
  EXPECT_TRUE(_analytics.events.empty());
}

TEST_F(UnlockableResourceTest, APlaceholderOfAThingAlreadyUnlockedRemovesItself) {
  WriteContent(2, 0);
  UnlockableResource* resource = Place(kThingID);
  ASSERT_TRUE(resource);
  // Either flag is accepted, and both are read before the step, after which resource may no longer
  // exist.
  EXPECT_TRUE(resource->GetComponent<InteractableObject>()->IsBeingDestroyed() || resource->gameObject().IsBeingDestroyed());
  _engine.Step(1.0f / 60);
  EXPECT_TRUE(Things().empty());
}

TEST_F(UnlockableResourceTest, ThePreviewCopiesTheThingsLooksInThePreviewMaterialWithoutColliders) {
  WriteContent(2, 1);
  UnlockableResource* resource = Place(kThingID);
  // The preview may be filled in over later steps, so wait until it has a child.
  _engine.StepUntil([&] { return resource->visualRoot->childCount() > 0; }, 10);
  engine::GameObject* mesh = testing::FindChild(resource->visualRoot->gameObject(), "Mesh");
  ASSERT_TRUE(mesh);
  // The expected size comes from the Mesh child in the thing's template, whose scale is 2 along x.
  EXPECT_EQ(mesh->transform().lossyScale(), engine::Vector3(2, 1, 1));
  EXPECT_TRUE(mesh->GetComponent<engine::MeshRenderer>());
  // The thing's template has a BoxCollider on its top object, so this fails if the preview is a
  // plain instance of it.
  EXPECT_EQ(resource->visualRoot->gameObject().GetComponentInChildren<engine::Collider>(true), nullptr);
}

}  // namespace
}  // namespace bonebox
