// Application container and scene containers: resolution through the parent, independent teardown.
#include <gmock/gmock.h>

#include "tests/engine/di/ContainerFixture.h"

using engine::DiContainer;
using testing::ElementsAre;

namespace di_test {
namespace {

using DiHierarchyTest = ContainerFixture;

// A lookup tries the child first and falls back to the parent. IClock is bound only in the parent,
// so both return the same object, while Plain gives 9 in the child and still the default 3 in the
// parent.
TEST_F(DiHierarchyTest, ChildResolvesThroughItsParentAndMayShadowIt) {
  container.Bind<IClock, Clock>().To<Clock>();
  container.Bind<Plain>().FromInstanceOwned(std::make_unique<Plain>());
  DiContainer child(&container);
  Plain childPlain{9};
  child.Bind<Plain>().FromInstance(&childPlain);

  EXPECT_EQ(child.Resolve<IClock>(), container.Resolve<IClock>());
  EXPECT_EQ(child.Resolve<Plain>()->value, 9);
  EXPECT_EQ(container.Resolve<Plain>()->value, 3);
}

TEST_F(DiHierarchyTest, ParentDoesNotSeeItsChildrensBindings) {
  DiContainer child(&container);
  child.Bind<IClock, Clock>().To<Clock>();

  EXPECT_TRUE(child.HasBinding<IClock>());
  // The fixture bound EventLog in the parent, and lookups go upward only.
  EXPECT_TRUE(child.HasBinding<EventLog>());
  EXPECT_FALSE(container.HasBinding<IClock>());
  EXPECT_EQ(container.TryResolve<IClock>(), nullptr);
}

TEST_F(DiHierarchyTest, ChildBuiltInstanceGetsItsDependenciesFromTheParent) {
  container.Bind<IClock, Clock>().To<Clock>();
  DiContainer child(&container);
  child.Bind<Audio>().To<Audio>();

  EXPECT_EQ(child.Resolve<Audio>()->clock, container.Resolve<IClock>());
}

// Ownership follows the container that holds the binding, not the one that was asked first.
TEST_F(DiHierarchyTest, DestroyingAChildDisposesOnlyWhatTheChildOwns) {
  container.Bind<IClock, Clock>().To<Clock>();
  {
    DiContainer child(&container);
    child.Bind<Audio>().To<Audio>();
    // The parent's clock is first needed here, through the child, yet the parent owns it.
    child.Resolve<Audio>();
    EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Audio created"));
    // Drops the creation events, so that only the child's teardown is compared below.
    log.Clear();
  }

  EXPECT_THAT(log.Events(), ElementsAre("Audio disposed", "Audio deleted"));
  // The parent's clock must still answer after the child is gone.
  EXPECT_EQ(container.Resolve<IClock>()->Ticks(), 7);
}

// DiContainer can be resolved without being bound. Each container answers with itself, so the
// child's request does not fall through to the parent, and the child's factory likewise receives
// the child.
TEST_F(DiHierarchyTest, EachContainerResolvesAsItself) {
  DiContainer child(&container);
  DiContainer* seenByFactory = nullptr;
  child.Bind<Plain>().FromMethod([&](DiContainer& owner) {
    seenByFactory = &owner;
    return new Plain;
  });
  child.Resolve<Plain>();

  EXPECT_EQ(container.Resolve<DiContainer>(), &container);
  EXPECT_EQ(child.Resolve<DiContainer>(), &child);
  EXPECT_EQ(child.Resolve<DiContainer>()->Parent(), &container);
  EXPECT_EQ(seenByFactory, &child);
}

}  // namespace
}  // namespace di_test
