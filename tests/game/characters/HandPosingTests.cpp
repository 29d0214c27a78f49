// Hand posing: a finger blends each bone between its relaxed and bent rotations and tilts only its
// first bone; a hand's relax straightens every tilt; a recorded pose comes back exactly; and
// neither a pose nor a finger touches bones past what was recorded for them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "game/characters/handposing/Hand.h"
#include "game/characters/rig/HandPose.h"

namespace bonebox::handposing {
namespace {

using engine::Quaternion;
using engine::Vector3;

Quaternion AboutX(float degrees) { return engine::math::AngleAxis(degrees, Vector3(1, 0, 0)); }

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}

class HandPosingTest : public ::testing::Test {
 protected:
  // A finger of `bones` bones in a chain, relaxed straight and bent 90 degrees at every joint.
  Finger* MakeFinger(const char* name, int bones) {
    engine::GameObject* root = _engine.CreateGameObject(name);
    engine::Transform* parent = &root->transform();
    for (int i = 1; i < bones; ++i) {
      engine::GameObject* bone = _engine.CreateGameObject("Phalanx");
      bone->transform().SetParent(parent, false);
      parent = &bone->transform();
    }
    auto* finger = root->AddComponent<Finger>();
    finger->FindBones();
    finger->SaveRelax();
    for (const auto& bone : finger->Bones()) bone->SetLocalRotation(AboutX(90));
    finger->SaveBend();
    finger->Relax();
    return finger;
  }
  std::vector<engine::Transform*> BonesOf(const Finger& finger) {
    std::vector<engine::Transform*> out;
    for (const auto& bone : finger.Bones()) out.push_back(bone.Get());
    return out;
  }

  engine::Engine _engine;
};

TEST_F(HandPosingTest, AHalfBendPutsEveryBoneHalfwayAndTiltsOnlyTheFirst) {
  Finger* finger = MakeFinger("Index", 3);
  finger->SetTilt(10);
  finger->SetBend(0.5f);
  const auto bones = BonesOf(*finger);
  ExpectSameRotation(bones[0]->localRotation(), AboutX(45) * engine::math::AngleAxis(10, Vector3(0, 1, 0)));
  ExpectSameRotation(bones[1]->localRotation(), AboutX(45));
  ExpectSameRotation(bones[2]->localRotation(), AboutX(45));
}

TEST_F(HandPosingTest, AFingerWithMoreBonesThanRecordedLeavesTheExtraBonesAlone) {
  Finger* finger = MakeFinger("Thumb", 2);
  // A third bone is grown on after the poses were recorded.
  engine::GameObject* tip = _engine.CreateGameObject("Tip");
  tip->transform().SetParent(finger->Bones().back().Get(), false);
  tip->transform().SetLocalRotation(AboutX(-20));
  finger->FindBones();
  ASSERT_EQ(finger->Bones().size(), 3u);
  finger->Bend();
  const auto bones = BonesOf(*finger);
  ExpectSameRotation(bones[0]->localRotation(), AboutX(90));
  ExpectSameRotation(bones[2]->localRotation(), AboutX(-20));
}

TEST_F(HandPosingTest, RelaxingAHandStraightensEveryTilt) {
  auto* hand = _engine.CreateGameObject("Hand")->AddComponent<Hand>();
  Finger* index = MakeFinger("Index", 2);
  Finger* middle = MakeFinger("Middle", 2);
  hand->Fingers().resize(2);
  hand->Fingers()[0].Set(index, 0.7f, 15);
  hand->Fingers()[1].Set(middle, 0.3f, -15);
  hand->ApplyPose();
  hand->Relax();
  for (const PosableFinger& record : hand->Fingers()) {
    EXPECT_EQ(record.TiltValue(), 0);
    EXPECT_EQ(record.BendValue(), 0);
    ExpectSameRotation(record.Finger()->Bones()[0]->localRotation(), Quaternion(1, 0, 0, 0));
  }
}

TEST_F(HandPosingTest, ASavedPoseComesBackExactlyAfterTheFingersMoved) {
  auto* hand = _engine.CreateGameObject("Hand")->AddComponent<Hand>();
  hand->Fingers().resize(2);
  hand->Fingers()[0].Set(MakeFinger("Index", 3), 0.4f, 5);
  hand->Fingers()[1].Set(MakeFinger("Thumb", 2), 0.9f, -30);
  hand->ApplyPose();
  const std::vector<engine::Transform*> bones = hand->GetFingerBones();
  ASSERT_EQ(bones.size(), 5u);
  std::vector<Quaternion> posed;
  for (const engine::Transform* bone : bones) posed.push_back(bone->localRotation());
  HandPose pose;
  pose.SavePose(bones);
  hand->Bend();
  pose.ApplyPose(hand->GetFingerBones());
  for (size_t i = 0; i < bones.size(); ++i) ExpectSameRotation(bones[i]->localRotation(), posed[i]);
}

// A pose recorded on a bigger hand, applied to a smaller one, and the other way round.
TEST_F(HandPosingTest, APoseAndAHandOfDifferentSizesMeetOnlyWhereBothHaveBones) {
  Finger* finger = MakeFinger("Index", 3);
  const auto bones = BonesOf(*finger);
  HandPose wide;
  wide.SavePose({bones[0], bones[1], bones[2], bones[0]});
  finger->Bend();
  wide.ApplyPose({bones[0]});
  ExpectSameRotation(bones[0]->localRotation(), Quaternion(1, 0, 0, 0));
  // Past the given bones nothing moves.
  ExpectSameRotation(bones[1]->localRotation(), AboutX(90));
  HandPose narrow;
  narrow.SavePose({bones[0]});
  bones[0]->SetLocalRotation(AboutX(30));
  narrow.ApplyPose(bones);
  ExpectSameRotation(bones[0]->localRotation(), Quaternion(1, 0, 0, 0));
  // Past the saved rotations nothing moves.
  ExpectSameRotation(bones[1]->localRotation(), AboutX(90));
  HandPose empty;
  bones[0]->SetLocalRotation(AboutX(30));
  empty.ApplyPose(bones);
  ExpectSameRotation(bones[0]->localRotation(), AboutX(30));
}

}  // namespace
}  // namespace bonebox::handposing
