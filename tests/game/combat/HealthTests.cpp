// The integer health and the components that turn damage into health loss.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/damage/DamageApplyer.h"
#include "game/combat/damage/DamageSender.h"
#include "game/combat/damage/DamageSystem.h"
#include "game/combat/damage/DamageSenderReactor.h"
#include "game/combat/damage/DamageablesObserver.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// Every event of a container, in order, as "decreased 15" and the like.
struct HealthLog {
  std::vector<std::string> lines;
  // The handlers hold a pointer to this log and are not removed, so the log has to stay where it
  // is for as long as the container may raise events. A copy would receive nothing.
  explicit HealthLog(HealthContainer& h) {
    h.OnHealthIncreased.Subscribe([this](HealthContainer*, float v) { Add("increased", v); });
    h.OnHealthDecreased.Subscribe([this](HealthContainer*, float v) { Add("decreased", v); });
    h.OnHealthEnded.Subscribe([this](HealthContainer*, float v) { Add("ended", v); });
    h.OnHealthRestored.Subscribe([this](HealthContainer*, float v) { Add("restored", v); });
  }
  // The cast keeps the text short: std::to_string on the float itself would give "decreased
  // 15.000000".
  void Add(const char* what, float v) { lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v))); }
};

// Gives each test its own engine, so objects and health values do not carry over from one test to
// the next.
class HealthTest : public ::testing::Test {
 protected:
  // Setting the maximum leaves the container full, and the lower start is then reached by an
  // ordinary decrease. That raises events, so attach a HealthLog only after this returns; a start
  // of 0 has already ended the health by then.
  HealthContainer* Container(int max, int current) {
    engine::GameObject* o = engine.CreateGameObject("Target");
    auto* h = o->AddComponent<HealthContainer>();
    h->SetMaxHealth(max);
    if (current < max) h->DecreaseHealthCount(max - current);
    return h;
  }
  // Shares its name with the namespace. Writing engine::GameObject still works, because the lookup
  // before :: ignores variables.
  engine::Engine engine;
};

// The damage is the raw value before truncation, while the events list the truncated amounts in
// the order they are raised.
struct DamageCase {
  const char* name;
  int max, start;
  float damage;
  int expected;
  std::vector<std::string> events;
};

class DamageArithmetic : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageArithmetic, TruncatesTowardZeroAndRaisesWithTheTruncatedAmount) {
  const DamageCase& c = GetParam();
  HealthContainer* h = Container(c.max, c.start);
  HealthLog log(*h);
  // Truncation comes before the subtraction: 7.9 becomes 7 and 10 - 7 leaves 3, where rounding
  // would leave 2.
  h->DecreaseHealthCount(TruncateDamage(c.damage));
  EXPECT_EQ(h->CurentHealth(), c.expected);
  EXPECT_EQ(log.lines, c.events);
}

// The events carry the amount asked for, not the amount lost: 15 against a health of 10 reports 15
// twice. A zero decrease still raises, but an ended container stays silent. Negative damage heals
// and is still reported as a decrease: -3.7 becomes -3 and takes 4 to 7, and -50 stops at the
// maximum of 10 without a restored event.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageArithmetic,
    ::testing::Values(DamageCase{"SevenPointNine", 10, 10, 7.9f, 3, {"decreased 7"}},
                      DamageCase{"HalfAPoint", 10, 10, 0.5f, 10, {"decreased 0"}},
                      DamageCase{"Overkill", 10, 10, 15, 0, {"decreased 15", "ended 15"}},
                      DamageCase{"AlreadyEnded", 10, 0, 5, 0, {}},
                      DamageCase{"NegativeHeals", 10, 4, -3.7f, 7, {"decreased -3"}},
                      DamageCase{"NegativeHealsToTheMaximumOnly", 10, 8, -50, 10, {"decreased -50"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two events carry different things: "increased" has the amount added, 5, and "restored" the
// health reached, 15 + 5 = 20.
TEST_F(HealthTest, IncreasingToTheMaximumRestoresWithTheHealthAndEndingRepeats) {
  HealthContainer* h = Container(20, 15);
  HealthLog log(*h);
  h->IncreaseHealthCount(5);
  h->IncreaseHealthCount(5);  // already full: both events again
  EXPECT_EQ(log.lines, (std::vector<std::string>{"increased 5", "restored 20", "increased 5", "restored 20"}));
  log.lines.clear();
  h->EndHealth();
  h->EndHealth();  // a second end raises both again: consumers tolerate it
  // EndHealth() reports 0 although 20 points were lost, and it raises again on an ended container,
  // unlike DecreaseHealthCount(), which then raises nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"decreased 0", "ended 0", "decreased 0", "ended 0"}));
  h->IncreaseHealthCount(3);  // increasing brings an ended container back
  EXPECT_FALSE(h->IsHealthEnded());
  EXPECT_EQ(h->CurentHealth(), 3);
}

// Converting a float that does not fit an integer is undefined in C++, so the limits are part of
// the contract: 1e20 lies far beyond the int32_t maximum of about 2.1e9, and NaN counts as no
// damage.
TEST(TruncateDamage, SaturatesWhatAnIntegerCannotHold) {
  EXPECT_EQ(TruncateDamage(-7.9f), -7);
  EXPECT_EQ(TruncateDamage(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(TruncateDamage(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TruncateDamage(-1e20f), std::numeric_limits<int32_t>::min());
}

TEST_F(HealthTest, TheApplyerSubtractsWhatItsSendersTakeAndASilentSenderRaisesNoInterfaceEvent) {
  engine::GameObject* o = engine.CreateGameObject("Crate");
  // Kept off until the sender is assigned, since the applyer listens only while its object is
  // active.
  o->SetActive(false);
  auto* h = o->AddComponent<HealthContainer>();
  h->SetMaxHealth(50);
  auto* sender = o->AddComponent<DamageSender>();
  auto* applyer = o->AddComponent<DamageApplyer>();
  applyer->SetDamageSenders({sender});
  int interfaceEvents = 0;
  // The interface's event is separate from the sender's own OnDamageTaked. The cast reaches the
  // interface's one, which must stay quiet here while the applyer still gets the damage.
  static_cast<IDamageable*>(sender)->DamageTaken.Subscribe([&](Damage, IDamageable*) { ++interfaceEvents; });
  o->SetActive(true);
  sender->TakeDamage(Damage(12.8f));
  // 12.8 is truncated to 12, and 50 - 12 = 38.
  EXPECT_EQ(h->CurentHealth(), 38);
  EXPECT_EQ(interfaceEvents, 0);
  o->SetActive(false);  // disabled: no longer listening
  sender->TakeDamage(Damage(10));
  EXPECT_EQ(h->CurentHealth(), 38);
}

TEST_F(HealthTest, TheDamageSystemKeepsTheLastSenderAndRaisesAfterTheHealthEnded) {
  engine::GameObject* o = engine.CreateGameObject("Rig");
  o->SetActive(false);
  auto* h = o->AddComponent<HealthContainer>();
  h->SetMaxHealth(10);
  auto* sender = o->AddComponent<DamageSender>();
  auto* system = o->AddComponent<DamageSystem>();
  system->SetDamageSenders({sender});
  o->SetActive(true);
  engine::GameObject* gun = engine.CreateGameObject("Gun");
  std::vector<float> heard;
  system->DamageTaked.Subscribe([&](Damage d) { heard.push_back(d.DamageCount); });
  sender->TakeDamage(Damage(30, &gun->transform(), nullptr, DamageType::Shot, {}, {}, {}));
  EXPECT_TRUE(h->IsHealthEnded());
  EXPECT_EQ(system->LastDamageSender(), &gun->transform());
  sender->TakeDamage(Damage(5));  // ended: still heard, and the empty sender is remembered
  // Listeners get the full 30, not the 10 the container could lose, and the 5 that came after the
  // end.
  EXPECT_EQ(heard, (std::vector<float>{30, 5}));
  EXPECT_EQ(system->LastDamageSender(), nullptr);
}

}  // namespace
}  // namespace bonebox::test

namespace bonebox::test {
namespace {

// The shared maximum of 40 takes the place of the container's own 100, both when clamping on
// request and when healing.
TEST_F(HealthTest, SharedParametersSetTheMaximumThatEveryOperationClampsTo) {
  HealthParameters parameters;
  ReadAssetFields(parameters, R"({"_maxHealth": 40})");
  engine::GameObject* o = engine.CreateGameObject("Barrel");
  auto* h = o->AddComponent<HealthContainer>();
  EXPECT_EQ(h->MaxHealth(), 100);
  engine::ReadContext ctx("Barrel.json", true);
  // Hands out the same local object whatever name is asked for, so "Health" in the JSON is not
  // looked up anywhere.
  ctx.assets = [&](const std::string&, std::type_index, std::string&) { return static_cast<engine::Asset*>(&parameters); };
  ASSERT_TRUE(engine::ReadFields(engine::RecordInfo<HealthContainer>(), h,
                                 engine::Json::parse(R"({"_healthParameters": "Health", "_curentHealth": 90})"), ctx))
      << ctx.error();
  // The record asks for 90, above the shared maximum; this call brings it down to 40.
  h->ClampHealthValue();
  EXPECT_EQ(h->MaxHealth(), 40);
  EXPECT_EQ(h->CurentHealth(), 40);
  h->DecreaseHealthCount(-100);
  EXPECT_EQ(h->CurentHealth(), 40);
}

TEST_F(HealthTest, TheObserverHearsEverySenderUnderItsRoot) {
  engine::GameObject* rig = engine.CreateGameObject("Rig");
  auto* arm = engine.CreateGameObject("Arm", &rig->transform())->AddComponent<DamageSender>();
  auto* leg = engine.CreateGameObject("Leg", &rig->transform())->AddComponent<DamageSender>();
  auto* observer = rig->AddComponent<DamageablesObserver>();
  // Called once both children have their senders. The event then passes the sender along, which is
  // how a listener tells the arm from the leg.
  observer->FindDamageSenders();
  ASSERT_EQ(observer->DamageSenders().size(), 2u);
  std::vector<DamageSender*> heard;
  observer->OnDamageTaked.Subscribe([&](Damage, DamageSender* s) { heard.push_back(s); });
  arm->TakeDamage(Damage(1));
  leg->TakeDamage(Damage(1));
  EXPECT_EQ(heard, (std::vector<DamageSender*>{arm, leg}));
}

TEST_F(HealthTest, TheSenderReactorRunsItsCallbacksOnEachDamageWhileEnabled) {
  engine::GameObject* sign = engine.CreateGameObject("Sign");
  sign->SetActive(false);
  auto* sender = sign->AddComponent<DamageSender>();
  auto* reactor = sign->AddComponent<DamageSenderReactor>();
  std::vector<int> ran;
  reactor->DoWhenDamageTaked.Subscribe([&] { ran.push_back(1); });
  reactor->DoWhenDamageTaked.Subscribe([&] { ran.push_back(2); });
  sign->SetActive(true);  // finds the sender on its object
  // The amount does not matter to the reactor: 0.1 would be truncated to no health loss, yet both
  // callbacks run, in the order they subscribed.
  sender->TakeDamage(Damage(0.1f));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  reactor->SetEnabled(false);
  sender->TakeDamage(Damage(5));
  // Still the two entries from the first damage; a reactor that kept listening would have made it
  // four.
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace bonebox::test
