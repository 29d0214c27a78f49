// Composition mistakes: missing bindings named with their requester, cycles, and a container
// left usable after a failed creation.
#include <gmock/gmock.h>

#include "tests/engine/di/ContainerFixture.h"

using engine::Deps;
using engine::DiContainer;
using engine::DiError;
using testing::ElementsAre;

namespace di_test {

// Outside the anonymous namespace, so that their names read as they do in the messages.
struct IAssetProvider {
  virtual ~IAssetProvider() = default;
};

// Needs its argument to be constructed at all; InjectConstructor tells the container which one to
// resolve.
class EntitiesFactory {
 public:
  using InjectConstructor = Deps<IAssetProvider*>;
  explicit EntitiesFactory(IAssetProvider*) {}
};

class Pong;
// Ping and Pong close their cycle through Construct parameters, so either could be
// default-constructed alone and only injection loops.
class Ping {
 public:
  void Construct(Pong*) {}
};
class Pong {
 public:
  void Construct(Ping*) {}
};

class Chicken;
// Egg and Chicken close theirs through constructor arguments, so neither could be constructed
// before the other.
class Egg {
 public:
  using InjectConstructor = Deps<Chicken*>;
  explicit Egg(Chicken*) {}
};
class Chicken {
 public:
  using InjectConstructor = Deps<Egg*>;
  explicit Chicken(Egg*) {}
};

// The shortest cycle: a class that asks for itself.
class Ouroboros {
 public:
  void Construct(Ouroboros*) {}
};

namespace {

using DiErrorTest = ContainerFixture;

// Runs the call and returns the DiError's message, or "no error" if nothing was thrown, so that a
// failed comparison shows both texts. Exceptions of other types pass through to GoogleTest.
template <class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const DiError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(DiErrorTest, MissingBindingNamesTheTypeAndItsRequester) {
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IAssetProvider>("di_test::Player"); }),
            "No binding for 'di_test::IAssetProvider' (needed by 'di_test::Player')");
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IAssetProvider>(); }), "No binding for 'di_test::IAssetProvider'");
  // Only Resolve treats a missing binding as an error; TryResolve answers null.
  EXPECT_EQ(container.TryResolve<IAssetProvider>(), nullptr);
}

TEST_F(DiErrorTest, InjectedClassesAreNamedAsTheRequester) {
  container.Bind<EntitiesFactory>().To<EntitiesFactory>();
  container.Bind<Tasks>().To<Tasks>();
  container.Bind<Audio>().To<Audio>();

  EXPECT_EQ(ErrorOf([&] { container.Resolve<EntitiesFactory>(); }),
            "No binding for 'di_test::IAssetProvider' (needed by 'di_test::EntitiesFactory')");
  // The innermost missing dependency is reported, with the class that asked for it.
  EXPECT_EQ(ErrorOf([&] { container.Resolve<Tasks>(); }),
            "No binding for 'di_test::IClock' (needed by 'di_test::Audio')");
  // Injecting an existing object follows the same path: Tasks needs Audio, Audio needs IClock, and
  // so Audio is the one named.
  Tasks tasks;
  EXPECT_EQ(ErrorOf([&] { container.Inject(tasks); }),
            "No binding for 'di_test::IClock' (needed by 'di_test::Audio')");
}

// The first failure must not leave an unfinished Audio or a mark that looks like a cycle. The log
// holds one "Audio created" because Construct is not called until its arguments have been
// resolved.
TEST_F(DiErrorTest, AFailedCreationCanBeRetriedOnceTheBindingExists) {
  container.Bind<Audio>().To<Audio>();
  EXPECT_THROW(container.Resolve<Audio>(), DiError);

  container.Bind<IClock>().To<Clock>();
  EXPECT_NE(container.Resolve<Audio>(), nullptr);
  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Audio created"));
}

// The chain starts at the requested type and ends where that type comes up again, so asking for
// Ping or for Pong reports the same loop from different ends.
TEST_F(DiErrorTest, CircularDependenciesAreReportedWithTheirChain) {
  container.Bind<Ping>().To<Ping>();
  container.Bind<Pong>().To<Pong>();
  container.Bind<Egg>().To<Egg>();
  container.Bind<Chicken>().To<Chicken>();
  container.Bind<Ouroboros>().To<Ouroboros>();

  EXPECT_EQ(ErrorOf([&] { container.Resolve<Ping>(); }),
            "Circular dependency: 'di_test::Ping' -> 'di_test::Pong' -> 'di_test::Ping'");
  EXPECT_EQ(ErrorOf([&] { container.Resolve<Chicken>(); }),
            "Circular dependency: 'di_test::Chicken' -> 'di_test::Egg' -> 'di_test::Chicken'");
  EXPECT_EQ(ErrorOf([&] { container.Resolve<Ouroboros>(); }),
            "Circular dependency: 'di_test::Ouroboros' -> 'di_test::Ouroboros'");
  // Nothing was half-made: the same request fails the same way.
  EXPECT_EQ(ErrorOf([&] { container.Resolve<Pong>(); }),
            "Circular dependency: 'di_test::Pong' -> 'di_test::Ping' -> 'di_test::Pong'");
}

}  // namespace
}  // namespace di_test
