// Binding kinds: contracts sharing one instance, instance and factory bindings, ownership,
// duplicates and run-time unbinding.
#include <functional>
#include <memory>

#include <gmock/gmock.h>

#include "tests/engine/di/ContainerFixture.h"

using engine::DiContainer;
using engine::DiError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace di_test {
namespace {

using DiBindingTest = ContainerFixture;

// Clock has several bases, so the static_casts below yield the address of the matching base part.
// Equality with them shows that each contract hands out a correctly adjusted pointer to the one
// object, and the single creation event rules out a second Clock.
TEST_F(DiBindingTest, ClassAndInterfacesShareOneInstance) {
  container.Bind<Clock, IClock, IPausable>().To<Clock>().AsSingle();

  Clock* clock = container.Resolve<Clock>();
  EXPECT_EQ(container.Resolve<IClock>(), static_cast<IClock*>(clock));
  EXPECT_EQ(container.Resolve<IPausable>(), static_cast<IPausable*>(clock));
  EXPECT_EQ(container.Resolve<IClock>()->Ticks(), 7);
  EXPECT_THAT(log.Events(), ElementsAre("Clock created"));
}

// Binding a factory must not run it, and later resolves must return the kept result. The counter
// stays at 0 until the first Resolve and at 1 after three of them.
TEST_F(DiBindingTest, FactoryRunsOnceOnFirstNeed) {
  int calls = 0;
  container.Bind<Plain>().FromMethod([&](DiContainer&) {
    ++calls;
    return new Plain{5};
  });
  EXPECT_EQ(calls, 0);

  EXPECT_EQ(container.Resolve<Plain>()->value, 5);
  EXPECT_EQ(container.Resolve<Plain>(), container.Resolve<Plain>());
  EXPECT_EQ(calls, 1);
}

// Which bindings the container disposes and deletes when it goes away.
struct OwnershipCase {
  // Becomes the suffix of the generated test's name, so it has to be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  // Binds a Clock made by the test (with the given log) into the container.
  std::function<void(DiContainer&, Clock*)> bind;
  // True if the container must dispose and delete the Clock; otherwise the test deletes it itself.
  bool owned;
};

class DiOwnershipTest : public testing::TestWithParam<OwnershipCase> {};

// The inner scope destroys the container while the log lives on, so teardown events can be read
// afterwards.
TEST_P(DiOwnershipTest, OwnedInstancesAreDisposedAndDeletedWithTheContainer) {
  EventLog log;
  auto clock = std::make_unique<Clock>();
  // Injected by hand because this container has no EventLog bound. "Clock created" appears once in
  // both expectations, so neither instances nor factory results get Construct called on them by
  // the container.
  clock->Construct(&log);
  Clock* raw = clock.get();
  {
    DiContainer container;
    // The unique_ptr lets go here; from now on either the container or the delete at the end frees
    // the Clock.
    GetParam().bind(container, clock.release());
    // Resolving matters for the factory cases: until the factory has run, the container holds no
    // Clock that it could delete.
    EXPECT_EQ(container.Resolve<IClock>(), raw);
  }
  if (GetParam().owned) {
    EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Clock disposed", "Clock deleted"));
  } else {
    EXPECT_THAT(log.Events(), ElementsAre("Clock created"));
    delete raw;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BindingKinds, DiOwnershipTest,
    testing::Values(
        OwnershipCase{"FromInstance", [](DiContainer& c, Clock* p) { c.Bind<IClock>().FromInstance(p); }, false},
        OwnershipCase{"FromInstanceOwned",
                      [](DiContainer& c, Clock* p) { c.Bind<IClock>().FromInstanceOwned(std::unique_ptr<Clock>(p)); },
                      true},
        OwnershipCase{"FromMethod",
                      [](DiContainer& c, Clock* p) { c.Bind<IClock>().FromMethod([p](DiContainer&) { return p; }); },
                      true},
        OwnershipCase{"FromMethodNotOwned",
                      [](DiContainer& c, Clock* p) {
                        // A factory's result is owned by default, as the case above shows;
                        // NotOwned turns that off.
                        c.Bind<IClock>().FromMethod([p](DiContainer&) { return p; }).NotOwned();
                      },
                      false},
        // The factory hands out an interface; disposal still finds the object's IDisposable.
        OwnershipCase{"FromMethodAsInterface",
                      [](DiContainer& c, Clock* p) {
                        c.Bind<IClock>().FromMethod([p](DiContainer&) -> IClock* { return p; });
                      },
                      true}),
    [](const testing::TestParamInfo<OwnershipCase>& info) { return info.param.name; });

TEST_F(DiBindingTest, AContractBoundTwiceInOneContainerIsRefused) {
  container.Bind<IClock, Clock>().To<Clock>();

  EXPECT_THROW(container.Bind<IClock>().To<Clock>(), DiError);
  // Overlapping on one contract refuses the whole binding: IPausable stays unbound.
  EXPECT_THROW((container.Bind<IPausable, Clock>().To<Clock>()), DiError);
  EXPECT_FALSE(container.HasBinding<IPausable>());
  // Naming a contract twice in one Bind clashes with itself. The extra parentheses keep the comma
  // between template arguments from splitting the macro's arguments.
  EXPECT_THROW((container.Bind<Plain, Plain>().To<Plain>()), DiError);
  EXPECT_FALSE(container.HasBinding<Plain>());
  try {
    container.Bind<Clock>().FromMethod([](DiContainer&) { return new Clock; });
    FAIL() << "expected a DiError";
  } catch (const DiError& error) {
    EXPECT_STREQ(error.what(), "'di_test::Clock' is already bound in this container");
  }
}

// The caller has already moved its unique_ptr away when the binding is refused, so the object must
// die on the container's side. It is deleted without being disposed, since it never came into
// service.
TEST_F(DiBindingTest, ARefusedOwnedInstanceIsDeletedNotLeaked) {
  container.Bind<IClock>().To<Clock>();
  auto second = std::make_unique<Clock>();
  // A Recorder stays silent until it is given a log, so without this call the deletion would leave
  // no trace.
  second->Construct(&log);

  EXPECT_THROW(container.Bind<IClock>().FromInstanceOwned(std::move(second)), DiError);
  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Clock deleted"));
}

// The duplicate check covers one container only, which is what lets a child shadow its parent.
TEST_F(DiBindingTest, AChildMayBindWhatItsParentBinds) {
  container.Bind<IClock>().To<Clock>();
  DiContainer child(&container);

  EXPECT_NO_THROW(child.Bind<IClock>().To<Clock>());
}

TEST_F(DiBindingTest, UnbindDisposesAndDeletesAnOwnedInstanceUnderAllItsContracts) {
  container.Bind<IClock, Clock>().To<Clock>();
  // Creates the Clock; an unresolved lazy binding would leave nothing to dispose or delete.
  container.Resolve<Clock>();

  // Naming one contract removes the whole binding, so Clock goes along with IClock.
  container.Unbind<IClock>();
  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Clock disposed", "Clock deleted"));
  EXPECT_FALSE(container.HasBinding<IClock>());
  EXPECT_FALSE(container.HasBinding<Clock>());

  // Bound again after closing, it is built anew.
  log.Clear();
  container.Bind<IClock, Clock>().To<Clock>();
  EXPECT_NE(container.Resolve<Clock>(), nullptr);
  EXPECT_THAT(log.Events(), ElementsAre("Clock created"));
}

TEST_F(DiBindingTest, UnbindLeavesAnInstanceItDoesNotOwnAlone) {
  Clock window;
  window.Construct(&log);
  container.Bind<Clock>().FromInstance(&window);

  container.Unbind<Clock>();
  EXPECT_THAT(log.Events(), ElementsAre("Clock created"));
  // TryResolve reports the removed binding as null instead of throwing.
  EXPECT_EQ(container.TryResolve<Clock>(), nullptr);
}

TEST_F(DiBindingTest, UnbindOnlyRemovesThisContainersBindings) {
  container.Bind<IClock>().To<Clock>();
  DiContainer child(&container);

  try {
    child.Unbind<IClock>();
    FAIL() << "expected a DiError";
  } catch (const DiError& error) {
    EXPECT_STREQ(error.what(), "Cannot unbind 'di_test::IClock': it is not bound in this container");
  }
  // The parent's binding is untouched and still visible through the child.
  EXPECT_TRUE(child.HasBinding<IClock>());
}

// A null instance is refused while binding, but a factory's null can show only when it runs. Hence
// the FromMethod binding succeeds and the error comes from Resolve, whose string argument is
// quoted as the requester.
TEST_F(DiBindingTest, NullInstancesAreRefused) {
  EXPECT_THROW(container.Bind<Plain>().FromInstance(static_cast<Plain*>(nullptr)), DiError);
  EXPECT_THROW(container.Bind<Plain>().FromInstanceOwned(std::unique_ptr<Plain>()), DiError);
  EXPECT_FALSE(container.HasBinding<Plain>());

  container.Bind<Plain>().FromMethod([](DiContainer&) -> Plain* { return nullptr; });
  try {
    container.Resolve<Plain>("di_test::Tasks");
    FAIL() << "expected a DiError";
  } catch (const DiError& error) {
    EXPECT_STREQ(error.what(), "The factory for 'di_test::Plain' returned null (needed by 'di_test::Tasks')");
  }
  EXPECT_THAT(log.Events(), IsEmpty());
}

}  // namespace
}  // namespace di_test
