// The shipped humanoid with its gore fitted loses each limb as it should: the right muscles come
// off the puppet and drive spare bones, the limb collapses on the body and its stump shows, the
// head launches the brain, the pelvis shows the upper body; whatever is lost, the character stays
// down and bleeds out once, in game time; cutting a limb again leaves one consistent body.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/gore/HumanoidGoreKit.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

// Spawns the shipped dummy, fits the gore kit to it and detaches body parts, then reads the result
// from the puppet's muscles, the stump objects, the animated skeleton and the health. SetUp must
// have fitted the kit before a helper is used, since Part and Shown look things up in it. Every
// part announced by LimbDetached is appended to lost, so tests can check both which losses were
// reported and in what order. RunFor moves the world on where an effect needs time, such as
// falling or bleeding out.
class DismembermentTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    dummy = Spawn(testing::kDummyRecord);
    ASSERT_NE(dummy, nullptr);
    damage = dummy->gameObject().GetComponentInChildren<CharacterDamageSystem>(true);
    ASSERT_NE(damage, nullptr) << "the humanoid carries its damage system";
    kit = FitHumanoidGore(*dummy, GoreKitAssets::Load(), nullptr);
    ASSERT_NE(kit.dismemberment, nullptr);
    ASSERT_EQ(kit.parts.size(), 16u);
    kit.dismemberment->LimbDetached.Subscribe([this](HumanBodyPart* p) { lost.push_back(p->BodyPartType()); });
    RunFor(0.5f);
  }
  // Linear search by type over the kit's parts. The result is null when no part has that type, and
  // the tests call Detach on it unchecked, so ask only for types the humanoid carries.
  HumanBodyPart* Part(BodyPart type) {
    for (HumanBodyPart* p : kit.parts)
      if (p->BodyPartType() == type) return p;
    return nullptr;
  }
  // Gathers the indices of the muscles flagged as disconnected. Being a set, it compares equal
  // whatever order they came off in.
  std::set<int> Severed() const {
    std::set<int> out;
    for (const engine::Muscle& m : dummy->PuppetRig()->muscles())
      if (m.isDisconnected) out.insert(m.index);
    return out;
  }
  // False both when the dismemberment object has no child of that name and when the child's own
  // active flag is off.
  bool Shown(const std::string& name) {
    engine::Transform* t = kit.dismemberment->transform().Find(name);
    return t && t->gameObject().activeSelf();
  }
  // Looks the bone up by name under the animator instead of through the muscle's target, because a
  // severed muscle's target is a spare bone by then. The scale must be exactly zero; a bone that
  // is merely small does not count, and neither does one that is not found.
  bool Collapsed(int muscle) {
    // The animated bone the muscle followed before it was cut.
    const std::string bone = HumanoidBoneNames()[static_cast<size_t>(kMuscleBones[muscle])];
    for (engine::Transform* t : dummy->AnimatorRoot()->gameObject().GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == bone) return t->localScale() == engine::Vector3(0);
    return false;
  }
  // Indexed by muscle, giving an index into HumanoidBoneNames. Muscle 13, the first of the right
  // arm, gives 25, the same slot the stump test reads in the renderer's bone list.
  static constexpr int kMuscleBones[16] = {0, 45, 46, 47, 48, 49, 50, 1, 2, 6, 7, 8, 43, 25, 26, 27};

  RagdollCharacterController* dummy = nullptr;
  CharacterDamageSystem* damage = nullptr;
  GoreKit kit;
  std::vector<BodyPart> lost;
};

// One row of the table below: the part to detach and the state expected right after, with no time
// stepped in between.
struct LimbCase {
  const char* name;
  BodyPart part;
  // Exact set of disconnected muscle indices; empty means the loss takes nothing off the puppet.
  std::set<int> severed;
  const char* stump;  // shown afterwards, or null
  int collapsedMuscle;  // whose bone is scaled to nothing, or -1
};

// Joins the fixture to a table row, so each limb is cut on a freshly spawned dummy and no row sees
// the damage of another.
class EveryLimb : public DismembermentTest, public ::testing::WithParamInterface<LimbCase> {};

TEST_P(EveryLimb, ComesOffAsItsProcedureSays) {
  const LimbCase& c = GetParam();
  Part(c.part)->Detach(DetachType::Cut);
  EXPECT_EQ(Severed(), c.severed);
  if (c.stump) {
    EXPECT_TRUE(Shown(c.stump)) << c.stump;
  }
  // All four limb stumps are checked, so a procedure that also revealed a neighbour's stump fails.
  // Rows without a stump expect all four hidden.
  for (const char* stump : {"LeftArmStump", "RightArmStump", "LeftLegStump", "RightLegStump"})
    if (!c.stump || std::string(stump) != c.stump) {
      EXPECT_FALSE(Shown(stump)) << stump;
    }
  if (c.collapsedMuscle >= 0) {
    EXPECT_TRUE(Collapsed(c.collapsedMuscle));
  }
  // Whatever is lost, the character is down for good and bleeding.
  EXPECT_EQ(lost, std::vector<BodyPart>{c.part});
  EXPECT_FALSE(dummy->IsBalanced());
  auto* behaviour = dummy->PuppetRig()->FindBehaviour<engine::BehaviourPuppet>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_FALSE(behaviour->canGetUp);
  EXPECT_FLOAT_EQ(dummy->PuppetRig()->pinWeight(), 0.2f);
  EXPECT_TRUE(kit.dismemberment->IsBleedingOut());
}

// Upper and lower parts of a limb share one expectation, because losing either takes the whole
// chain: LeftForearm severs 9, 10 and 11 just as LeftUpperArm does. The head collapses its bone
// without disconnecting a muscle, and the chest, hand and foot rows leave the rig whole yet must
// still bring the character down bleeding.
INSTANTIATE_TEST_SUITE_P(
    Gore, EveryLimb,
    ::testing::Values(LimbCase{"LeftUpperArm", BodyPart::LeftUpperArm, {9, 10, 11}, "LeftArmStump", 9},
                      LimbCase{"LeftForearm", BodyPart::LeftForearm, {9, 10, 11}, "LeftArmStump", 9},
                      LimbCase{"RightUpperArm", BodyPart::RightUpperArm, {13, 14, 15}, "RightArmStump", 13},
                      LimbCase{"RightForearm", BodyPart::RightForearm, {13, 14, 15}, "RightArmStump", 13},
                      LimbCase{"LeftUpperLeg", BodyPart::LeftUpperLeg, {1, 2, 3}, "LeftLegStump", 1},
                      LimbCase{"LeftLowerLeg", BodyPart::LeftLowerLeg, {1, 2, 3}, "LeftLegStump", 1},
                      LimbCase{"RightUpperLeg", BodyPart::RightUpperLeg, {4, 5, 6}, "RightLegStump", 4},
                      LimbCase{"RightLowerLeg", BodyPart::RightLowerLeg, {4, 5, 6}, "RightLegStump", 4},
                      LimbCase{"Head", BodyPart::Head, {}, nullptr, 12},
                      LimbCase{"Chest", BodyPart::Chest, {}, nullptr, -1},
                      LimbCase{"LeftHand", BodyPart::LeftHand, {}, nullptr, -1},
                      LimbCase{"RightFoot", BodyPart::RightFoot, {}, nullptr, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DismembermentTest, SeveredMusclesDriveTheSpareBonesOfTheirStump) {
  Part(BodyPart::RightUpperArm)->Detach(DetachType::Cut);
  for (int muscle : {13, 14, 15}) {
    engine::Transform* target = dummy->PuppetRig()->GetMuscle(muscle)->target.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->parent()->gameObject().name(), "SpareBones");
  }
  auto* stump = kit.dismemberment->transform().Find("RightArmStump")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(stump, nullptr);
  // Slot 25 has been redirected to the spare bone that muscle 13 drives, so the stump's skin
  // follows the loose arm, while slot 24 below is still the shoulder that stays on the body.
  EXPECT_EQ(stump->bones()[25].Get(), dummy->PuppetRig()->GetMuscle(13)->target.Get());
  EXPECT_EQ(stump->bones()[24]->gameObject().name(), "RightShoulder");
  // The loose arm falls away from the body it left.
  const engine::Vector3 shoulder = stump->bones()[24]->position();
  RunFor(1.5f);
  // Muscle 15 is the last of the severed chain. It is measured against the shoulder position
  // copied at the time of the cut, not against where the shoulder is now.
  EXPECT_GT(glm::length(dummy->PuppetRig()->GetMuscle(15)->body()->position() - shoulder), 0.3f);
}

TEST_F(DismembermentTest, CuttingTheUpperArmThenTheForearmLeavesOneConsistentBody) {
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  // Remembers the spare bones assigned by the first cut; the later cuts must leave the muscles on
  // these same targets.
  const std::vector<engine::Transform*> targets{dummy->PuppetRig()->GetMuscle(9)->target.Get(),
                                                dummy->PuppetRig()->GetMuscle(10)->target.Get(),
                                                dummy->PuppetRig()->GetMuscle(11)->target.Get()};
  Part(BodyPart::LeftForearm)->Detach(DetachType::Cut);
  Part(BodyPart::LeftForearm)->Detach(DetachType::Tear);  // the same limb twice in a frame
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  EXPECT_EQ(Severed(), (std::set<int>{9, 10, 11}));
  // Four Detach calls on two parts give two entries: a part that is already off is not announced
  // again.
  EXPECT_EQ(lost, (std::vector<BodyPart>{BodyPart::LeftUpperArm, BodyPart::LeftForearm}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dummy->PuppetRig()->GetMuscle(9 + i)->target.Get(), targets[static_cast<size_t>(i)]);
  EXPECT_TRUE(Shown("LeftArmStump"));
  RunFor(1);
  for (int muscle : {9, 10, 11}) {
    const engine::Vector3 p = dummy->PuppetRig()->GetMuscle(muscle)->body()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

// Each procedure that runs splashes once at its wound: legs are guarded, arms are not.
TEST_F(DismembermentTest, ALegRunsItsProcedureOnceAndAnArmEachTimeOneOfItsPartsGoes) {
  int splats = 0;
  kit.drawer->Splatted.Subscribe([&](const engine::RaycastHit&) { ++splats; });
  Part(BodyPart::RightLowerLeg)->Detach(DetachType::Cut);
  ASSERT_EQ(splats, 1);
  Part(BodyPart::RightUpperLeg)->Detach(DetachType::Cut);
  EXPECT_EQ(splats, 1);
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  Part(BodyPart::LeftForearm)->Detach(DetachType::Cut);
  // One splash from the right leg and one from each of the two arm parts make 3, while lost holds
  // all four parts, since the guarded leg still reports its second loss.
  EXPECT_EQ(splats, 3);
  EXPECT_EQ(lost.size(), 4u);
}

TEST_F(DismembermentTest, ThePelvisShowsTheUpperBodyAndTakesOnlyTheLegStillOn) {
  int splats = 0;
  kit.drawer->Splatted.Subscribe([&](const engine::RaycastHit&) { ++splats; });
  // Taking one leg off first lets the splash count show that the pelvis does not run that leg's
  // procedure again; otherwise it would be 4.
  Part(BodyPart::LeftLowerLeg)->Detach(DetachType::Cut);
  Part(BodyPart::Pelvis)->Detach(DetachType::Tear);
  EXPECT_EQ(splats, 3);  // the left leg, then the right leg and the pelvis itself
  // Everything except muscle 0 is disconnected, including the arms and the head, which were never
  // detached themselves.
  EXPECT_EQ(Severed(), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(Shown("UpperBodyStump"));
  EXPECT_TRUE(Shown("LeftLegStump"));
  EXPECT_TRUE(Shown("RightLegStump"));
  EXPECT_FALSE(dummy->PuppetRig()->isAlive());
  EXPECT_FLOAT_EQ(dummy->PuppetRig()->GetMuscle(0)->body()->mass(), 3);
  EXPECT_FLOAT_EQ(dummy->PuppetRig()->GetMuscle(7)->body()->mass(), 2);
}

TEST_F(DismembermentTest, TheHeadLaunchesTheBrainWithItsSpeedAndEndsTheHealth) {
  HumanBodyPart* head = Part(BodyPart::Head);
  std::vector<float> damages;
  head->DamageTaken.Subscribe([&](Damage d, IDamageable*) { damages.push_back(d.DamageCount); });
  // Must be set before Detach, since the brain takes over the speed the head has at that moment.
  head->Rigidbody()->SetVelocity(engine::Vector3(2, 0, 0));
  head->Detach(DetachType::Smash);
  EXPECT_EQ(damages, std::vector<float>{100000});
  EXPECT_TRUE(dummy->CharacterHealth()->IsHealthEnded());
  engine::GameObject* brain = nullptr;
  // The brain is searched for across the whole engine by the name of the object that holds its
  // body, not among the dummy's children.
  for (engine::Rigidbody* body : _engine.FindObjectsOfType<engine::Rigidbody>())
    if (body->gameObject().name() == "Brain") brain = &body->gameObject();
  ASSERT_NE(brain, nullptr);
  EXPECT_TRUE(brain->activeInHierarchy());
  _engine.Step(0.02f);
  const engine::Vector3 v = brain->GetComponent<engine::Rigidbody>()->velocity();
  // The head was given 2 along x and nothing along y, so 1.5 leaves room for losses in the step,
  // and any rise must come from the launch itself.
  EXPECT_GT(v.x, 1.5f);  // the head's speed
  EXPECT_GT(v.y, 0.5f);  // and the upward push
}

// At half speed the first 2 seconds are 1 of game time, and 1.9 more reach 1.95, still short of
// the delay of 2. The last 0.3 reaches 2.1, past the delay counted from the first loss. A timer
// restarted by the second loss would not fire until 3.
TEST_F(DismembermentTest, TwoLossesBleedOutOnceAtTheDelayOfTheFirstInGameTime) {
  kit.dismemberment->SetDireAfter(2);
  std::vector<float> bleeds;
  kit.parts[0]->DamageTaken.Subscribe([&](Damage d, IDamageable*) { bleeds.push_back(d.DamageCount); });
  engine::Time::SetTimeScale(0.5f);
  Part(BodyPart::LeftHand)->Detach(DetachType::Cut);
  RunFor(2);  // one second of game time
  Part(BodyPart::RightFoot)->Detach(DetachType::Cut);
  RunFor(1.9f);
  EXPECT_TRUE(bleeds.empty());
  RunFor(0.3f);
  // The scale is set through a static call, so it is put back instead of being left at half speed
  // for whatever runs next.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(bleeds, std::vector<float>{1000});
  // Goes well past game time 3, when a second bleed-out started by the foot would have struck.
  RunFor(3);
  EXPECT_EQ(bleeds.size(), 1u);
  EXPECT_TRUE(dummy->CharacterHealth()->IsHealthEnded());
}

TEST_F(DismembermentTest, ASpareBoneMissingFromTheKitIsReportedAndThatLimbIsLeftOn) {
  // Only the character and one limb are filled in, so the new component finds no stump renderer
  // for the right arm.
  Dismemberment::Setup setup;
  setup.character = dummy;
  setup.limbs = {Part(BodyPart::RightUpperArm)};
  auto* bare = dummy->gameObject().AddComponent<Dismemberment>();
  bare->Configure(setup);
  // The fitted component is switched off so that it does not sever the arm in place of the bare
  // one.
  kit.dismemberment->SetEnabled(false);
  RunFor(0.1f);
  EXPECT_GE(testing::IndexOfLogLine(_log, "the right arm cannot be severed: there is no stump renderer"), 0);
  Part(BodyPart::RightUpperArm)->Detach(DetachType::Cut);
  // Nothing is severed, yet the character still loses its balance: the fall does not depend on the
  // limb coming off.
  EXPECT_TRUE(Severed().empty());
  EXPECT_FALSE(dummy->IsBalanced());
}

}  // namespace
}  // namespace bonebox::test
