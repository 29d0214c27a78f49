// When instances are created (lazy, eager, through installers) and the order they go away in.
#include <array>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "engine/di/Installer.h"
#include "tests/engine/di/ContainerFixture.h"

using engine::DiContainer;
using engine::Installer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace di_test {
namespace {

using DiLifetimeTest = ContainerFixture;

// Calls a function as its InstallBindings, and notes in the log when it has finished.
class LambdaInstaller : public Installer {
 public:
  LambdaInstaller(EventLog& log, std::string name, std::function<void(DiContainer&)> install)
      : _log(log), _name(std::move(name)), _install(std::move(install)) {}
  void InstallBindings(DiContainer& container) override {
    _install(container);
    _log.Add(_name + " installed");
  }

 private:
  EventLog& _log;
  std::string _name;
  std::function<void(DiContainer&)> _install;
};

TEST_F(DiLifetimeTest, LazyBindingsAreCreatedWhenFirstNeeded) {
  container.Bind<IClock>().To<Clock>();
  container.Bind<Audio>().To<Audio>();
  container.ResolveEagerBindings();
  EXPECT_THAT(log.Events(), IsEmpty());

  container.Resolve<Audio>();
  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Audio created"));
}

TEST_F(DiLifetimeTest, EagerBindingsAreCreatedAfterAllInstallersInBindingOrder) {
  // Tasks (eager) needs Audio, which needs the clock that the second installer binds.
  LambdaInstaller first(log, "first", [](DiContainer& c) {
    c.Bind<Tasks>().To<Tasks>().AsSingle().NonLazy();
    c.Bind<Audio>().To<Audio>();
  });
  LambdaInstaller second(log, "second", [](DiContainer& c) {
    c.Bind<IClock>().To<Clock>();
    c.Bind<IAdvertising>().To<Ads>().NonLazy();
  });
  const std::array<Installer*, 2> installers{&first, &second};

  engine::RunInstallers(container, installers);

  EXPECT_THAT(log.Events(), ElementsAre("first installed", "second installed", "Clock created", "Audio created",
                                        "Tasks created", "Ads created"));
}

TEST_F(DiLifetimeTest, LaterEagerBindingsAreCreatedByTheNextResolve) {
  container.Bind<IClock>().To<Clock>().NonLazy();
  container.ResolveEagerBindings();
  container.Bind<IAdvertising>().To<Ads>().NonLazy();
  container.ResolveEagerBindings();

  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Ads created"));
}

TEST_F(DiLifetimeTest, TeardownDisposesAllInReverseCreationOrderThenDeletes) {
  auto scene = std::make_unique<DiContainer>(&container);
  scene->Bind<Tasks>().To<Tasks>();
  scene->Bind<IAdvertising>().To<Ads>();
  scene->Bind<Audio>().To<Audio>();
  scene->Bind<IClock>().To<Clock>();
  // Creation order: Ads, then Clock and Audio as dependencies of Tasks, then Tasks.
  scene->Resolve<IAdvertising>();
  scene->Resolve<Tasks>();
  log.Clear();

  scene.reset();

  EXPECT_THAT(log.Events(), ElementsAre("Tasks disposed", "Audio disposed", "Clock disposed", "Ads disposed",
                                        "Tasks deleted", "Audio deleted", "Clock deleted", "Ads deleted"));
}

}  // namespace
}  // namespace di_test
