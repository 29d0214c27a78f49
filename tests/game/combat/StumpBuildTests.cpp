// The shipped humanoid's stumps are copied from its pieces only when a limb comes off: a fitted
// character nobody cuts holds none, and the stump a cut builds is the one fitting used to bake
// (same vertices, bound the same way), in the look the character wears at the cut, whatever was
// lost before it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/Skin.h"
#include "game/combat/gore/HumanoidGoreKit.h"
#include "tests/game/characters/CharacterFixture.h"

namespace bonebox::test {
namespace {

// A stump mesh as it stands apart from the pose it was built in: every vertex in the frame of the
// bone it is bound to (its bind pose applied), bounded together.
struct Fingerprint {
  size_t vertices = 0;
  int submeshes = 0;
  engine::Vector3 low{0}, high{0};
  bool finite = true;
};

Fingerprint FingerprintOf(const engine::Mesh& mesh) {
  Fingerprint f;
  f.vertices = mesh.vertices().size();
  f.submeshes = mesh.subMeshCount();
  f.low = engine::Vector3(1e9f);
  f.high = engine::Vector3(-1e9f);
  for (size_t v = 0; v < mesh.vertices().size(); ++v) {
    const int bone = mesh.boneWeights()[v].boneIndex[0];
    const engine::Vector3 p(mesh.bindposes()[static_cast<size_t>(bone)] * engine::Vector4(mesh.vertices()[v], 1));
    f.low = glm::min(f.low, p);
    f.high = glm::max(f.high, p);
    f.finite = f.finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  }
  for (const glm::mat4& pose : mesh.bindposes())
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) f.finite = f.finite && std::isfinite(pose[c][r]);
  return f;
}

class StumpBuildTest : public ::testing::Test, protected testing::CharacterFixture {
 protected:
  void SetUp() override {
    dummy = Spawn(testing::kDummyRecord);
    ASSERT_NE(dummy, nullptr);
    kit = FitHumanoidGore(*dummy, GoreKitAssets::Load(), nullptr);
    ASSERT_NE(kit.dismemberment, nullptr);
    ASSERT_EQ(kit.parts.size(), 16u);
    RunFor(0.5f);
  }
  HumanBodyPart* Part(BodyPart type) {
    for (HumanBodyPart* p : kit.parts)
      if (p->BodyPartType() == type) return p;
    return nullptr;
  }
  engine::SkinnedMeshRenderer* Stump(const std::string& path) {
    engine::Transform* t = kit.dismemberment->transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  }
  const engine::Mesh* MeshOf(const std::string& path) {
    engine::SkinnedMeshRenderer* stump = Stump(path);
    return stump ? stump->sharedMesh().get() : nullptr;
  }

  RagdollCharacterController* dummy = nullptr;
  GoreKit kit;
};

const char* const kStumps[] = {"LeftArmStump", "RightArmStump", "LeftLegStump", "RightLegStump", "UpperBodyStump",
                               "UpperBodyStump/Entrails"};

TEST_F(StumpBuildTest, AFittedCharacterHoldsNoStumpVerticesBeforeACut) {
  const size_t bones = HumanoidBoneNames().size();
  for (const char* path : kStumps) {
    engine::SkinnedMeshRenderer* stump = Stump(path);
    ASSERT_NE(stump, nullptr) << path;
    EXPECT_TRUE(!stump->sharedMesh() || stump->sharedMesh()->vertexCount() == 0) << path;
    // The stump's bone list is there already: the cut rebinds it before it shows the stump.
    EXPECT_EQ(stump->bones().size(), bones) << path;
  }
  // Losing a hand severs nothing and builds nothing.
  Part(BodyPart::LeftHand)->Detach(DetachType::Cut);
  for (const char* path : kStumps) EXPECT_EQ(MeshOf(path), nullptr) << path;
}

// The figures of the stumps fitting baked for this character before a limb was cut, taken from
// that build: vertex count, submeshes (materials) and the bounds of the vertices in their bones.
// A stump built at the cut must be the same mesh.
struct StumpCase {
  const char* name;
  BodyPart cut;
  const char* stump;
  Fingerprint expected;
};

class EachStump : public StumpBuildTest, public ::testing::WithParamInterface<StumpCase> {};

TEST_P(EachStump, BuiltAtTheCutIsTheStumpFittingUsedToBake) {
  const StumpCase& c = GetParam();
  Part(c.cut)->Detach(DetachType::Cut);
  const engine::Mesh* mesh = MeshOf(c.stump);
  ASSERT_NE(mesh, nullptr);
  const Fingerprint f = FingerprintOf(*mesh);
  EXPECT_EQ(f.vertices, c.expected.vertices);
  EXPECT_EQ(f.submeshes, c.expected.submeshes);
  EXPECT_TRUE(f.finite);
  // A cap that stays with the body is bound to the body's side of the joint, whose angle to the
  // limb is the stance of the moment: a few millimetres apart from the fitting's.
  constexpr float kTolerance = 0.005f;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(f.low[axis], c.expected.low[axis], kTolerance) << "axis " << axis;
    EXPECT_NEAR(f.high[axis], c.expected.high[axis], kTolerance) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gore, EachStump,
    ::testing::Values(
        StumpCase{"LeftArm", BodyPart::LeftUpperArm, "LeftArmStump",
                  {8524, 3, {-0.1896f, -0.3100f, -0.0525f}, {0.0525f, 0.0304f, 0.0525f}}},
        StumpCase{"RightArm", BodyPart::RightForearm, "RightArmStump",
                  {8524, 3, {-0.0525f, -0.3100f, -0.0525f}, {0.1896f, 0.0304f, 0.0525f}}},
        StumpCase{"LeftLeg", BodyPart::LeftLowerLeg, "LeftLegStump",
                  {1798, 3, {-0.1700f, -0.4500f, -0.0825f}, {0.0825f, 0.0500f, 0.2000f}}},
        StumpCase{"RightLeg", BodyPart::RightUpperLeg, "RightLegStump",
                  {1798, 3, {-0.0825f, -0.4500f, -0.0825f}, {0.1700f, 0.0500f, 0.2000f}}},
        // The chest shares the skin's material until its first paint, as fitting baked it.
        StumpCase{"UpperBody", BodyPart::Pelvis, "UpperBodyStump",
                  {20224, 4, {-0.2000f, -0.3100f, -0.1175f}, {0.2000f, 0.2900f, 0.1250f}}},
        StumpCase{"Entrails", BodyPart::Pelvis, "UpperBodyStump/Entrails",
                  {1350, 1, {-0.0800f, -0.2500f, -0.0300f}, {0.0800f, -0.0100f, 0.0300f}}},
        StumpCase{"LeftLegWithThePelvis", BodyPart::Pelvis, "LeftLegStump",
                  {1798, 3, {-0.1700f, -0.4500f, -0.0825f}, {0.0825f, 0.0500f, 0.2000f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StumpBuildTest, TheStumpWearsTheLookOfTheMomentOfTheCut) {
  auto* changeSkin = dummy->gameObject().GetComponentInChildren<ChangeSkin>(true);
  ASSERT_NE(changeSkin, nullptr);
  engine::Transform* upperArm = nullptr;
  for (engine::Transform* t : dummy->AnimatorRoot()->gameObject().GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject().name() == "LeftUpperArm") upperArm = t;
  ASSERT_NE(upperArm, nullptr);
  // The material the arm's pieces wear, under the current look.
  auto armMaterials = [&] {
    std::set<engine::Material*> out;
    for (engine::Transform* piece : upperArm->children())
      if (auto* r = piece->gameObject().GetComponent<engine::MeshRenderer>(); r && r->enabled())
        out.insert(r->sharedMaterial());
    return out;
  };
  const std::set<engine::Material*> fitted = armMaterials();
  bool changed = false;
  for (const SkinKit& other : changeSkin->Kits()) {
    changeSkin->SetSkinByNumber(other.ID);
    if (armMaterials() != fitted) {
      changed = true;
      break;
    }
  }
  ASSERT_TRUE(changed) << "the dummy has a look whose arm differs from the one it was fitted in";
  const std::set<engine::Material*> worn = armMaterials();
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  engine::SkinnedMeshRenderer* stump = Stump("LeftArmStump");
  ASSERT_NE(stump, nullptr);
  const std::set<engine::Material*> shown(stump->sharedMaterials().begin(), stump->sharedMaterials().end());
  for (engine::Material* m : worn) EXPECT_TRUE(shown.count(m)) << "the stump wears the look of the cut";
  for (engine::Material* m : fitted) {
    if (!worn.count(m)) {
      EXPECT_FALSE(shown.count(m)) << "and not the look it was fitted in";
    }
  }
}

TEST_F(StumpBuildTest, ASecondCutOfTheSameArmKeepsTheStumpItShows) {
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  const engine::Mesh* first = MeshOf("LeftArmStump");
  ASSERT_NE(first, nullptr);
  const size_t vertices = first->vertexCount();
  Part(BodyPart::LeftForearm)->Detach(DetachType::Cut);
  EXPECT_EQ(MeshOf("LeftArmStump"), first);
  EXPECT_EQ(first->vertexCount(), vertices);
}

TEST_F(StumpBuildTest, AnArmCutAfterThePelvisStillShowsTheWholeArm) {
  Part(BodyPart::Pelvis)->Detach(DetachType::Cut);
  Part(BodyPart::RightUpperArm)->Detach(DetachType::Cut);
  const engine::Mesh* arm = MeshOf("RightArmStump");
  ASSERT_NE(arm, nullptr);
  const Fingerprint f = FingerprintOf(*arm);
  EXPECT_EQ(f.vertices, 8524u);
  EXPECT_TRUE(f.finite);
  EXPECT_TRUE(Stump("RightArmStump")->gameObject().activeSelf());
}

TEST_F(StumpBuildTest, ThePelvisAfterAnArmAndTheHeadLeavesThemOffTheUpperBody) {
  Part(BodyPart::LeftUpperArm)->Detach(DetachType::Cut);
  Part(BodyPart::Head)->Detach(DetachType::Cut);
  Part(BodyPart::Pelvis)->Detach(DetachType::Cut);
  const engine::Mesh* upper = MeshOf("UpperBodyStump");
  ASSERT_NE(upper, nullptr);
  const Fingerprint f = FingerprintOf(*upper);
  // What was lost already hangs on bones scaled to nothing: it would show nothing.
  EXPECT_GT(f.vertices, 0u);
  EXPECT_LT(f.vertices, 20224u - 8524u);
  EXPECT_TRUE(f.finite);
  RunFor(0.2f);
  EXPECT_TRUE(Stump("UpperBodyStump")->gameObject().activeSelf());
}

TEST_F(StumpBuildTest, ACharacterDestroyedBeforeAnyCutLeavesNothingBehind) {
  _engine.Destroy(&dummy->gameObject());
  RunFor(0.1f);
  EXPECT_TRUE(_engine.FindObjectsOfType<engine::SkinnedMeshRenderer>(true).empty());
}

}  // namespace
}  // namespace bonebox::test
