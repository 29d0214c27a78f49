// Construct(...) injection, constructor injection, Inject on existing objects and injectors.
#include <vector>

#include <gmock/gmock.h>

#include "tests/engine/di/ContainerFixture.h"

using engine::Deps;
using engine::DiContainer;
using engine::Optional;
using testing::ElementsAre;

namespace di_test {
namespace {

using DiInjectionTest = ContainerFixture;

// Optional converts to a plain pointer, which is null if nothing is bound, so the fields start
// null and show afterwards what was injected.
class Analytics {
 public:
  void Construct(IClock* clock, Optional<IAdvertising> ads) {
    this->clock = clock;
    this->ads = ads;
    ++constructCalls;
  }
  IClock* clock = nullptr;
  IAdvertising* ads = nullptr;
  // Lets a test check that resolving injects exactly once.
  int constructCalls = 0;
};

TEST_F(DiInjectionTest, OptionalParametersArriveNullWhenUnbound) {
  container.Bind<IClock>().To<Clock>();
  container.Bind<Analytics>().To<Analytics>();

  Analytics* analytics = container.Resolve<Analytics>();
  EXPECT_EQ(analytics->clock, container.Resolve<IClock>());
  EXPECT_EQ(analytics->ads, nullptr);
  EXPECT_EQ(analytics->constructCalls, 1);
}

TEST_F(DiInjectionTest, OptionalParametersArriveWhenBound) {
  container.Bind<IClock>().To<Clock>();
  container.Bind<IAdvertising>().To<Ads>();
  container.Bind<Analytics>().To<Analytics>();

  EXPECT_EQ(container.Resolve<Analytics>()->ads, container.Resolve<IAdvertising>());
}

// Constructor injection; the arguments are created in the order they are declared.
class Session : public Recorder {
 public:
  using InjectConstructor = Deps<EventLog*, IAdvertising*, IClock*, Optional<Plain>>;
  // The constructor's parameters must match the Deps list in number and order. EventLog is asked
  // for like any other dependency, so the session can record its own creation.
  Session(EventLog* log, IAdvertising* ads, IClock* clock, Optional<Plain> plain)
      : Recorder("Session"), ads(ads), clock(clock), plain(plain) {
    Created(log);
  }
  IAdvertising* ads;
  IClock* clock;
  Plain* plain;
};

// C++ leaves the evaluation order of ordinary function arguments open, so a fixed creation order
// is something the container must provide. Ads is declared before the clock and so is logged
// first; Session follows once all its arguments exist.
TEST_F(DiInjectionTest, ConstructorInjectionResolvesArgumentsInDeclaredOrder) {
  container.Bind<IClock>().To<Clock>();
  container.Bind<IAdvertising>().To<Ads>();
  container.Bind<Session>().To<Session>();

  Session* session = container.Resolve<Session>();
  EXPECT_EQ(session->ads, container.Resolve<IAdvertising>());
  EXPECT_EQ(session->clock, container.Resolve<IClock>());
  EXPECT_EQ(session->plain, nullptr);
  EXPECT_THAT(log.Events(), ElementsAre("Ads created", "Clock created", "Session created"));
}

// Each N makes a distinct type and therefore a separate contract.
template <int N>
struct Part {};

class Assembly {
 public:
  void Construct(Part<1>* a, Part<2>* b, Part<3>* c, Part<4>* d, Part<5>* e, Part<6>* f, Part<7>* g, Part<8>* h,
                 Part<9>* i, Optional<Part<10>> j, Optional<Part<11>> k) {
    // The parts have unrelated types, so they are kept as untyped addresses in parameter order; a
    // swapped argument would show in the comparison.
    parts = {a, b, c, d, e, f, g, h, i, j, k};
  }
  std::vector<const void*> parts;
};

// Nine parameters are required and two optional. Part<10> is bound and arrives, while Part<11> is
// left unbound and so gives the final nullptr.
TEST_F(DiInjectionTest, ConstructTakesElevenParameters) {
  Part<1> p1;
  Part<2> p2;
  Part<3> p3;
  Part<4> p4;
  Part<5> p5;
  Part<6> p6;
  Part<7> p7;
  Part<8> p8;
  Part<9> p9;
  Part<10> p10;
  container.Bind<Part<1>>().FromInstance(&p1);
  container.Bind<Part<2>>().FromInstance(&p2);
  container.Bind<Part<3>>().FromInstance(&p3);
  container.Bind<Part<4>>().FromInstance(&p4);
  container.Bind<Part<5>>().FromInstance(&p5);
  container.Bind<Part<6>>().FromInstance(&p6);
  container.Bind<Part<7>>().FromInstance(&p7);
  container.Bind<Part<8>>().FromInstance(&p8);
  container.Bind<Part<9>>().FromInstance(&p9);
  container.Bind<Part<10>>().FromInstance(&p10);

  Assembly assembly;
  container.Inject(assembly);
  EXPECT_THAT(assembly.parts, ElementsAre(&p1, &p2, &p3, &p4, &p5, &p6, &p7, &p8, &p9, &p10, nullptr));
}

// The container calls Construct on an object it neither created nor owns, building the clock on
// the way because nothing had needed it before.
TEST_F(DiInjectionTest, InjectFillsAnExistingObject) {
  container.Bind<IClock>().To<Clock>();
  Audio audio;  // a scene component, say

  container.Inject(audio);
  EXPECT_EQ(audio.clock, container.Resolve<IClock>());
  EXPECT_THAT(log.Events(), ElementsAre("Clock created", "Audio created"));
}

// An injector takes the object as an untyped pointer, so it must be given an object of the very
// type it was made for. For a type without Construct there is no injector but null, which callers
// have to check before calling.
TEST_F(DiInjectionTest, InjectorsAreTypeErasedAndNullWithoutConstruct) {
  container.Bind<IClock>().To<Clock>();
  engine::InjectorFn injector = engine::MakeInjector<Analytics>();
  ASSERT_NE(injector, nullptr);

  Analytics analytics;
  injector(container, &analytics);
  EXPECT_EQ(analytics.clock, container.Resolve<IClock>());

  EXPECT_EQ(engine::MakeInjector<Plain>(), nullptr);
  Plain plain;
  // Inject, unlike a null injector, may be called for such a type and leaves the object as it was.
  container.Inject(plain);  // nothing to inject
  EXPECT_EQ(plain.value, 3);
}

// Construct inherited from a base class is found and called on the derived object.
class DerivedAnalytics : public Analytics {};

// DerivedAnalytics declares no Construct of its own, so a filled clock shows that the inherited
// one ran.
TEST_F(DiInjectionTest, InheritedConstructIsUsed) {
  container.Bind<IClock>().To<Clock>();
  container.Bind<DerivedAnalytics>().To<DerivedAnalytics>();

  EXPECT_EQ(container.Resolve<DerivedAnalytics>()->clock, container.Resolve<IClock>());
}

}  // namespace
}  // namespace di_test
