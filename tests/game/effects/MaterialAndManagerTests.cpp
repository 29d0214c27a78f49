// Result collection by materials, the manager's per-step limit, continuous slots, mapping and
// lifetime.
#include "EffectsFixture.h"
#include "game/effects/core/ClassPool.h"

namespace bonebox::test {
namespace {

// A result that records what happened to it.
int g_disposedTotal = 0;  // outlives the manager's pools, which own the results

// Stands in for a result so that the tests can follow what the manager and materials do with it.
// FakeInteraction takes one from the manager's pool, fills it in and hands it out, and the tests
// then read its counters. Process and KeepAlive set the alive flag and PhysicsStep clears it, so a
// held result has to be reported again after each step to stay alive. Dispose also marks the
// object available, so the pool may hand the same object out again.
class FakeResult final : public IContinuousInteractionResult, public IPoolable {
 public:
  bool valid = true;
  bool alive = false;
  int processed = 0, keptAlive = 0, disposed = 0;
  int64_t key = 0;
  int64_t Key() const override { return key; }
  void SetKey(int64_t k) override { key = k; }
  bool IsAlive() const override { return alive; }
  void PhysicsStep() override { alive = false; }
  void KeepAlive(IInteractionResult&) override {
    ++keptAlive;
    alive = true;
  }
  bool IsValid() const override { return valid; }
  void Process(IThudraObject*) override {
    ++processed;
    alive = true;
  }
  void Dispose() override {
    ++disposed;
    ++g_disposedTotal;
    available = true;
  }
  void Retrieve() override { available = false; }
  void MakeAvailable() override { available = true; }
  bool IsAvailable() const override { return available; }
  bool available = true;
};

// Counts how often it is asked and remembers the last result it made. The pointer in last is
// borrowed, because the pool owns the object.
class FakeInteraction : public ThudraInteractionBase {
 public:
  bool valid = true;
  int asked = 0;
  FakeResult* last = nullptr;
  IInteractionResult* GetInteractionResult(const IInteractionData& d) override {
    // Counted before the key check, so a refused request still shows up in asked.
    ++asked;
    const InteractionData data = InteractionDataUtilities::ToInteractionData(d);
    int64_t key = 0;
    // A refused key leaves before last is written. The slot limit test tells a refusal from a
    // served request by that.
    if (!ThudraInteractionUtilities::GetKeyAndValidate(data, *this, key)) return nullptr;
    FakeResult* r = nullptr;
    ThudraManagerInstance::TryGetInteractionResultFromPool("FakeResult", r);
    // Just these three fields and last are set for a new use. The counters processed, keptAlive
    // and disposed carry over if the pool hands out an object it has used before.
    r->valid = valid;
    r->key = key;
    r->alive = false;
    last = r;
    return r;
  }
  void Preload() override {}
};

class MaterialTest : public EffectsFixture {
 protected:
  FakeInteraction* Fake() { return Own(std::make_unique<FakeInteraction>()); }
  // The two objects decide which slide this is: the same pair reported again merges into one held
  // result, while another crate with the same surface takes a slot of its own.
  InteractionData Slide(engine::GameObject* a, engine::GameObject* b) {
    InteractionData d = Hit(3, InteractionData::InteractionTypeSlide);
    d.ThisObject = a;
    d.OtherObject = b;
    return d;
  }
};

// Ten interactions compete for eight places. Numbers 0 to 7 fill the buffer, so number 7 is asked
// once and numbers 8 and 9 are not asked at all, which also means that no result is taken from the
// pool for them.
TEST_F(MaterialTest, AFullBufferStopsTheCollectionBeforeAskingMore) {
  std::vector<FakeInteraction*> fakes;
  std::vector<ThudraInteractionBase*> list;
  for (int i = 0; i < 10; ++i) list.push_back(fakes.emplace_back(Fake()));
  ThudraMaterial* material = Material(list);
  std::vector<IInteractionResult*> buffer(8);
  EXPECT_EQ(material->GetInteractionResultsNonAlloc(Hit(5), buffer), 8);
  EXPECT_EQ(fakes[7]->asked, 1);
  EXPECT_EQ(fakes[8]->asked, 0);
  EXPECT_EQ(fakes[9]->asked, 0);
}

// The invalid result comes first in the list, yet the count is 1: it is disposed during collection
// and takes no place in the buffer.
TEST_F(MaterialTest, InvalidResultsAreDisposedAtOnce) {
  FakeInteraction* bad = Fake();
  bad->valid = false;
  ThudraMaterial* material = Material({bad, Fake()});
  std::vector<IInteractionResult*> buffer(8);
  EXPECT_EQ(material->GetInteractionResultsNonAlloc(Hit(5), buffer), 1);
  EXPECT_EQ(bad->last->disposed, 1);
}

// The set lets in tag 4 (mask 1 << 4, or 16). Data without a mask borrows the material's fallback
// of 16 and matches. A mask of 0 is still a mask, so the fallback is not used and no tag matches.
TEST_F(MaterialTest, FallbackMaskOnlyWithoutAMask) {
  FakeInteraction* fake = Fake();
  auto* material = Own(std::make_unique<ThudraMaterial>());
  material->SetFallbackTagMask(ThudraTagMask(1 << 4));
  ThudraMaterialInteractionSet set;
  set.IncludeTagsFilter() = {ThudraTagMask(1 << 4), false};
  set.AddInteraction(fake);
  material->AddInteractionSet(std::move(set));
  std::vector<IInteractionResult*> buffer(8);
  InteractionData data = Hit(5);
  EXPECT_EQ(material->GetInteractionResultsNonAlloc(data, buffer), 1);  // fallback tag 4
  data.TagMask = ThudraTagMask(0);
  EXPECT_EQ(material->GetInteractionResultsNonAlloc(data, buffer), 0);  // present but empty
}

// With a limit of 8, the check still passes after eight increments and first refuses after the
// ninth, so ten tries give nine accepted. Callers have to ask before they increment, as the loop
// does. The next step starts the count again.
TEST_F(MaterialTest, PerStepLimitAcceptsOneMoreThanItsValueThenRestarts) {
  ThudraManagerValues values;
  values._physicsInteractionsLimit = 8;
  Manager().ApplySettings(values);
  int accepted = 0;
  for (int i = 0; i < 10; ++i) {
    if (ThudraManagerInstance::HasReachedPhysicsInteractionsLimit()) continue;
    ThudraManagerInstance::IncrementPhysicsInteractionsLimit();
    ++accepted;
  }
  EXPECT_EQ(accepted, 9);
  Step();
  EXPECT_FALSE(ThudraManagerInstance::HasReachedPhysicsInteractionsLimit());
}

TEST_F(MaterialTest, ASlideLivesWhileReportedEveryStepAndEndsOneStepAfter) {
  FakeInteraction* fake = Fake();
  ThudraMaterial* material = Material({fake});
  auto* surface = Surface("Floor", material);
  engine::GameObject* crate = engine.CreateGameObject("Crate");
  const InteractionData slide = Slide(crate, &surface->gameObject());
  ThudraManagerInstance::ProcessContinuousInteraction(slide, surface);
  // Taken before the second report, because a repeated report asks the interaction again and
  // overwrites last.
  FakeResult* held = fake->last;
  // Reported twice in a step: merged into the one held result by key.
  ThudraManagerInstance::ProcessContinuousInteraction(slide, surface);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 1);
  EXPECT_EQ(held->processed, 1);
  EXPECT_EQ(held->keptAlive, 1);
  // Each round steps first, which clears the alive flag, and then reports, which sets it again
  // through KeepAlive. The slide therefore survives all five rounds undisposed.
  for (int i = 0; i < 5; ++i) {
    Step();
    ThudraManagerInstance::ProcessContinuousInteraction(slide, surface);
  }
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 1);
  EXPECT_EQ(held->disposed, 0);
  // The loop's last report came after its step, so this step uses that report up and the following
  // one passes with no report at all. By then the result must be disposed and its slot free.
  Step();  // not reported in this step's contacts
  Step();
  EXPECT_EQ(held->disposed, 1);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 0);
  EXPECT_FALSE(ThudraManagerInstance::HasActiveContinuousInteractionWithKey(held->key));
}

// Seventeen crates meet sixteen slots. Crates 0 to 15 each take a slot, crate 16 is turned away,
// and crate 3, which already holds a slot, is still served.
TEST_F(MaterialTest, AtTheSlotLimitNewKeysAreRefusedAndHeldOnesServed) {
  FakeInteraction* fake = Fake();
  ThudraMaterial* material = Material({fake});
  auto* surface = Surface("Floor", material);
  std::vector<engine::GameObject*> crates;
  for (int i = 0; i < 17; ++i) crates.push_back(engine.CreateGameObject("Crate"));
  for (int i = 0; i < 16; ++i) ThudraManagerInstance::ProcessContinuousInteraction(Slide(crates[i], &surface->gameObject()), surface);
  EXPECT_EQ(Manager().ActiveContinuousInteractionCount(), 16);
  const int asked = fake->asked;
  // Cleared so that the null check below can't be met or spoiled by the result made for crate 15.
  fake->last = nullptr;
  ThudraManagerInstance::ProcessContinuousInteraction(Slide(crates[16], &surface->gameObject()), surface);
  EXPECT_EQ(fake->asked, asked + 1);
  EXPECT_EQ(fake->last, nullptr);  // refused while making the result
  ThudraManagerInstance::ProcessContinuousInteraction(Slide(crates[3], &surface->gameObject()), surface);
  EXPECT_NE(fake->last, nullptr);  // a held key passes at the limit
  // Collisions are never limited by the slots.
  int64_t key = -1;
  // All sixteen slots are still taken here, yet a collision passes. Its key is 0, and key starts
  // at -1 so that the 0 is known to have been written.
  EXPECT_TRUE(ThudraInteractionUtilities::GetKeyAndValidate(Hit(3), *fake, key));
  EXPECT_EQ(key, 0);
}

TEST_F(MaterialTest, DestroyingTheManagerEndsHeldResultsAndTheNextUseMakesANewOne) {
  FakeInteraction* fake = Fake();
  auto* surface = Surface("Floor", Material({fake}));
  ThudraManagerInstance::ProcessContinuousInteraction(Slide(engine.CreateGameObject("Crate"), &surface->gameObject()), surface);
  ThudraManager* first = &Manager();
  EXPECT_EQ(first->gameObject().name(), "Thudra Manager");
  // The held result belongs to the manager's pools and may be gone with them, so the test compares
  // the global total instead of reading the result. The difference is used because the total runs
  // on across tests.
  const int disposedBefore = g_disposedTotal;
  engine.Destroy(&first->gameObject());
  Step();
  EXPECT_EQ(g_disposedTotal, disposedBefore + 1);
  EXPECT_FALSE(ThudraManagerInstance::hasInstance());
  EXPECT_NE(ThudraManagerInstance::GetInstance(true), nullptr);
}

// Both entries map the same physic material, so the order of the list decides: the first entry
// wins and the second is never reached.
TEST_F(MaterialTest, MappingUsesTheFirstEntryAndIsOffWhenSwitchedOff) {
  auto* physic = Own(std::make_unique<engine::PhysicMaterial>());
  ThudraMaterial* first = Material({});
  ThudraMaterial* second = Material({});
  ThudraManagerValues values;
  values._usePhysicMaterialMapping = true;
  values._physicMaterialMap = {{engine::AssetRef<engine::PhysicMaterial>(physic, "P"), engine::AssetRef<ThudraMaterialBase>(first, "A")},
                               {engine::AssetRef<engine::PhysicMaterial>(physic, "P"), engine::AssetRef<ThudraMaterialBase>(second, "B")}};
  Manager().ApplySettings(values);
  IThudraMaterial* found = nullptr;
  EXPECT_TRUE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(static_cast<int32_t>(physic->GetInstanceID()), found));
  EXPECT_EQ(found, first);
  ThudraManagerInstance::SetUseMaterialMapping(false);
  EXPECT_FALSE(ThudraManagerInstance::TryGetThudraMaterialFromMapping(static_cast<int32_t>(physic->GetInstanceID()), found));
  // The earlier lookup left first in found, so null here shows that a failed lookup clears its
  // output.
  EXPECT_EQ(found, nullptr);
}

// Neither negative value gets through: the buffer stays at 8 entries and the slot setting at 16,
// and the log names the problem.
TEST_F(MaterialTest, NegativeSizesAreRefusedWithAnError) {
  ThudraManagerValues values;
  values._interactionResultBufferSize = -4;
  values._activeContinuousInteractions = -1;
  Manager().ApplySettings(values);
  EXPECT_EQ(Manager().InteractionResultBuffer().size(), 8u);
  EXPECT_EQ(Manager().Settings()._activeContinuousInteractions, 16);
  EXPECT_TRUE(logs.Contains("must not be negative"));
}

TEST_F(MaterialTest, MissingMaterialIsOneErrorAndNothingPlays) {
  FakeInteraction* fake = Fake();
  auto* bare = Surface("Bare", nullptr);
  ThudraManagerInstance::ProcessInteraction(Hit(5), bare);
  EXPECT_EQ(fake->asked, 0);
  EXPECT_EQ(logs.Count("ThudraObjectSingleMaterial Bare has no Material."), 1u);
  // This query comes after the log count above, so that count covers the interaction alone.
  // Without a material the composition is empty, even with room for four entries.
  std::vector<ThudraMaterialComposition> out(4);
  EXPECT_EQ(bare->GetMaterialCompositionNonAlloc(engine::Vector3(0), out), 0);
}

// The size counts the objects made, not the free ones. With a and b in use it is 2, and handing
// each back and asking again returns the same object. The third object is made only when both are
// in use.
TEST(ClassPoolTest, GrowsOnlyToTheMostInUseAtOnce) {
  ClassPool pool;
  FakeResult* a = pool.GetObject<FakeResult>();
  FakeResult* b = pool.GetObject<FakeResult>();
  EXPECT_EQ(pool.size(), 2u);
  a->MakeAvailable();
  EXPECT_EQ(pool.GetObject<FakeResult>(), a);
  b->MakeAvailable();
  EXPECT_EQ(pool.GetObject<FakeResult>(), b);
  EXPECT_EQ(pool.size(), 2u);
  pool.GetObject<FakeResult>();
  EXPECT_EQ(pool.size(), 3u);
}

}  // namespace
}  // namespace bonebox::test
