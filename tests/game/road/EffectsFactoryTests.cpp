// The effects factory creates an effect only for a record that a live pool serves.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/catalogue/EffectEntity.h"
#include "game/core/factories/EffectsFactory.h"
#include "tests/game/road/FactoryFixture.h"

namespace bonebox::road {
namespace {

class EffectsFactoryTest : public FactoryFixture {
 protected:
  EffectsFactoryTest() {
    _content.Write("Effects/Spark", R"({"name": "Spark"})");
    _spark.EffectPrefab = "Effects/Spark";
  }
  // A null result stands for "no effect" only if the task completed: without a pool the call must
  // succeed with null, and a faulted task fails the check here instead of passing as null.
  engine::GameObject* Create() {
    auto created = _effects.CreateEffect(_spark, {1, 2, 3}, engine::Quaternion(1, 0, 0, 0), nullptr);
    Await(created);
    EXPECT_TRUE(created.IsCompletedSuccessfully());
    return created.IsCompletedSuccessfully() ? created.Result() : nullptr;
  }

  EffectEntity _spark;
  EffectsFactory _effects{_container, _assets, _catalogue};
};

TEST_F(EffectsFactoryTest, CreatesOnlyWhileALivePoolServesTheRecord) {
  EXPECT_EQ(Create(), nullptr) << "no pool";

  engine::GameObject* pool = _engine.CreateGameObject("SparkPool");
  _effects.RegisterPool(_spark, pool->transform());
  engine::GameObject* spark = Create();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark");
  EXPECT_EQ(spark->transform().position(), engine::Vector3(1, 2, 3));

  // Destroying only takes effect at the end of a frame, hence the step. The record was never
  // unregistered, so the factory has to notice by itself that its pool is dead.
  _engine.Destroy(pool);
  _engine.Step(0.02f);
  EXPECT_EQ(Create(), nullptr) << "the pool is gone";
}

}  // namespace
}  // namespace bonebox::road
