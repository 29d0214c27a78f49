// Effect pools: search order, fallback modes, free state, busy flags and rebuilt copies.
#include "EffectsFixture.h"
#include "game/effects/interactions/ThudraParticlePool.h"

namespace bonebox::test {
namespace {

// Asks particle pools for copies and checks which slot answers. Pool builds a pool from a template
// with a given size and fallback mode, and Get asks it for a copy at a priority. A copy stays busy
// after Get, and what happens once all are busy depends on the mode: refuse, take one of lower
// priority, or take the oldest. Tests compare the answer with CopyAt, which names a copy by its
// slot.
class PoolTest : public EffectsFixture {
 protected:
  ThudraParticlePool* Pool(int size, ObjectPoolFallbackMode mode) {
    ThudraParticlePool* pool = nullptr;
    ThudraParticlePool::poolGroup().GetOrCreatePool(ParticleTemplate(size, mode), size, mode, pool);
    return pool;
  }
  ThudraParticlesBase* Get(ThudraParticlePool* pool, int32_t priority) {
    // Starts as null, so a refused request comes back as null.
    ThudraParticlesBase* copy = nullptr;
    pool->GetObject(priority, copy);
    return copy;
  }
};

TEST_F(PoolTest, HandsOutInOrderAndResumesAfterTheLastFreeOne) {
  ThudraParticlePool* pool = Pool(3, ObjectPoolFallbackMode::None);
  EXPECT_EQ(Get(pool, 0), pool->CopyAt(0));
  EXPECT_EQ(Get(pool, 0), pool->CopyAt(1));
  EXPECT_EQ(Get(pool, 0), pool->CopyAt(2));
  pool->CopyAt(1)->MakeAvailable();
  EXPECT_EQ(Get(pool, 0), pool->CopyAt(1));
  EXPECT_EQ(Get(pool, 0), nullptr);  // None: every copy busy
}

// The copies hold priorities 5, 2 and 2. A request at 2 is refused because an equal priority is
// not lower. A request at 3 takes one of the twos, and the copy then carries priority 3.
TEST_F(PoolTest, LowerPriorityTakesTheLowestStrictlyLowerCopy) {
  ThudraParticlePool* pool = Pool(3, ObjectPoolFallbackMode::LowerPriority);
  Get(pool, 5);
  Get(pool, 2);
  Get(pool, 2);
  EXPECT_EQ(Get(pool, 2), nullptr);
  // The search starts where the last free copy was found (index 2), so the priority-2 copy met
  // first from there is the one taken.
  ThudraParticlesBase* taken = Get(pool, 3);
  EXPECT_EQ(taken, pool->CopyAt(2));
  EXPECT_EQ(taken->Priority(), 3);
}

TEST_F(PoolTest, OldestTakesTheEarliestRetrievalWhateverThePriority) {
  ThudraParticlePool* pool = Pool(2, ObjectPoolFallbackMode::Oldest);
  // Playing, so the copies stay busy across the frame.
  Get(pool, 100)->gameObject().GetComponent<engine::ParticleSystem>()->Play();
  // Puts a step between the two retrievals, so slot 0 is clearly the older one. Its priority of
  // 100 doesn't protect it, although slot 1 holds only -5.
  Step();
  Get(pool, -5)->gameObject().GetComponent<engine::ParticleSystem>()->Play();
  EXPECT_EQ(Get(pool, 0), pool->CopyAt(0));
}

TEST_F(PoolTest, FreeCopiesRestInactiveUnderThePoolWithTheLowestPriority) {
  ThudraParticlePool* pool = Pool(2, ObjectPoolFallbackMode::None);
  ThudraParticlesBase* copy = pool->CopyAt(0);
  // The lowest possible value, so a free copy never ranks above a request.
  EXPECT_EQ(copy->Priority(), INT32_MIN);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  EXPECT_EQ(copy->transform().parent(), &pool->transform());
  EXPECT_EQ(copy->gameObject().name(), "Dust_0");
  EXPECT_EQ(pool->gameObject().name(), "Object Pool (Dust)");
}

// Oldest would take over a busy copy, but these pools have no copies to take.
TEST_F(PoolTest, ZeroAndNegativeSizesNeverGiveACopy) {
  EXPECT_EQ(Get(Pool(0, ObjectPoolFallbackMode::Oldest), 0), nullptr);
  EXPECT_EQ(Get(Pool(-3, ObjectPoolFallbackMode::Oldest), 0), nullptr);
  EXPECT_TRUE(logs.Contains("is negative"));
}

// The template finds the pool, and the size of the first request stands: asking again with 9
// returns the same pool with its 4 copies.
TEST_F(PoolTest, OneTemplateGetsOnePool) {
  engine::GameObject* t = ParticleTemplate(4);
  ThudraParticlePool *a = nullptr, *b = nullptr;
  ThudraParticlePool::poolGroup().GetOrCreatePool(t, 4, ObjectPoolFallbackMode::None, a);
  ThudraParticlePool::poolGroup().GetOrCreatePool(t, 9, ObjectPoolFallbackMode::None, b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->CopyCount(), 4u);
}

// Free copies rest inactive, but the reverse doesn't hold. This copy is inactive only through its
// host and has not been handed back, so it stays busy.
TEST_F(PoolTest, ABusyCopyOnADeactivatedObjectIsNotFree) {
  ThudraParticlePool* pool = Pool(1, ObjectPoolFallbackMode::None);
  ThudraParticlesBase* copy = Get(pool, 0);
  engine::GameObject* host = engine.CreateGameObject("Host");
  copy->transform().SetParent(&host->transform());
  host->SetActive(false);
  EXPECT_FALSE(copy->IsAvailable());
  EXPECT_EQ(Get(pool, 0), nullptr);
}

TEST_F(PoolTest, ACopyThatDiedWithItsHostIsRebuiltInItsSlot) {
  ThudraParticlePool* pool = Pool(1, ObjectPoolFallbackMode::None);
  ThudraParticlesBase* copy = Get(pool, 0);
  engine::GameObject* host = engine.CreateGameObject("Limb");
  copy->transform().SetParent(&host->transform());
  // The copy is a child of the host and dies with it, so the pointer in copy must not be read from
  // here on. The mode None would refuse a busy slot, so the answer below shows that the dead copy
  // was replaced.
  engine.Destroy(host);
  Step();
  ThudraParticlesBase* rebuilt = Get(pool, 0);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt, pool->CopyAt(0));
  EXPECT_EQ(rebuilt->gameObject().name(), "Dust_0");
}

// With one slot, both requests return the same object, so comparing pointers could not tell the
// owners apart. The handle goes by the retrieval it was made for, and the second retrieval ends
// the first owner's claim.
TEST_F(PoolTest, RetrievalSerialsTellANewOwnerFromAnOldOne) {
  ThudraParticlePool* pool = Pool(1, ObjectPoolFallbackMode::Oldest);
  PooledCopy<ThudraParticlesBase> first(Get(pool, 0));
  EXPECT_NE(first.Owned(), nullptr);
  PooledCopy<ThudraParticlesBase> second(Get(pool, 0));  // taken over
  EXPECT_EQ(first.Owned(), nullptr);
  EXPECT_EQ(second.Owned(), pool->CopyAt(0));
}

}  // namespace
}  // namespace bonebox::test
