// Joint-parameters assets copied onto configurable joints, and links between props that hold and
// go with either prop.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"
#include "game/entities/interactive/Connectable.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox::test {
namespace {

using engine::ConfigurableJointMotion;
using engine::Vector3;

// Checks that the settings in a ConfigurableJointParameters record reach a ConfigurableJoint
// through ApplyParametersToJoint, and that a Connectable builds, keeps and drops links between two
// bodies. Records come from default construction, from JSON text read by ParametersFrom, or from
// the asset store. JointParameters owns the log capture, engine and store, and the later fixtures
// inherit them, so each test starts with fresh ones. The pull and link tests step the engine by
// 0.02 s and judge the outcome by where the bodies are and whether the joint component still
// exists. Warnings and errors are counted from the log capture.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Returns null after recording a failure when the text does not load or holds another asset type,
// so callers assert on the result before using it. The checks are EXPECT with an explicit return
// because gtest's ASSERT macros need a void function.
std::unique_ptr<ConfigurableJointParameters> ParametersFrom(const std::string& text) {
  auto result = engine::LoadDataAsset(text, "test.json", {});
  EXPECT_TRUE(result.ok()) << result.error();
  if (!result.ok()) return nullptr;
  std::unique_ptr<engine::Asset> asset = std::move(result).value();
  auto* typed = dynamic_cast<ConfigurableJointParameters*>(asset.get());
  EXPECT_TRUE(typed) << "not joint parameters";
  if (!typed) return nullptr;
  // Ownership is given up only once the cast has succeeded. On the early return above, the asset
  // pointer still owns the object and frees it.
  asset.release();
  return std::unique_ptr<ConfigurableJointParameters>(typed);
}

// The base of every fixture below. Tests get raw pointers from its helpers and never delete them.
class JointParameters : public ::testing::Test {
 protected:
  // The box has size 0.5, so bodies placed 1 or 0.6 apart along x start with a gap of 0.5 or 0.1
  // and do not touch. The mass of 10 is what the pull test's force works against.
  engine::Rigidbody* Body(const char* name, const Vector3& position, bool kinematic) {
    engine::GameObject* object = engine.CreateGameObject(name);
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetMass(10);
    body->SetIsKinematic(kinematic);
    return body;
  }
  // Puts the joint on the first body's object and sets the partner before any parameters are
  // applied. The record carries no partner of its own, so tests can check that applying it leaves
  // this one connected. Each call adds another joint.
  engine::ConfigurableJoint* JointBetween(engine::Rigidbody& own, engine::Rigidbody& other) {
    auto* joint = own.gameObject().AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(&other);
    return joint;
  }

  // Declared first, so it is built before the engine and the store and destroyed after them;
  // messages from their construction fall inside the capture too.
  engine::log::LogCapture log;
  engine::Engine engine;
  engine::AssetStore store{std::string(BONEBOX_SOURCE_DIR) + "/content"};
};

// Applies a default-constructed record with nothing read from a file, which pins down the values a
// file gets for the fields it leaves out.
TEST_F(JointParameters, AFreshRecordGivesALockedUnbreakableJoint) {
  ConfigurableJointParameters fresh;
  engine::Rigidbody* a = Body("A", Vector3(0), true);
  engine::Rigidbody* b = Body("B", Vector3(1, 0, 0), false);
  engine::ConfigurableJoint* joint = JointBetween(*a, *b);
  fresh.ApplyParametersToJoint(*joint);

  EXPECT_EQ(joint->breakForce(), kInfinity);
  EXPECT_EQ(joint->breakTorque(), kInfinity);
  EXPECT_TRUE(joint->enablePreprocessing());
  EXPECT_EQ(joint->massScale(), 1);
  EXPECT_EQ(joint->connectedMassScale(), 1);
  EXPECT_TRUE(joint->autoConfigureConnectedAnchor());
  EXPECT_FALSE(joint->enableCollision());
  // Motions 0 to 2 are the linear x, y and z axes and 3 to 5 the angular ones, the order in which
  // the full record test below lists them.
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(joint->motion(axis), ConfigurableJointMotion::Locked) << axis;
  for (const engine::JointDrive* drive : {&joint->xDrive(), &joint->yDrive(), &joint->zDrive(), &joint->angularXDrive(),
                                          &joint->angularYZDrive(), &joint->slerpDrive()}) {
    EXPECT_EQ(drive->positionSpring, 0);
    EXPECT_EQ(drive->positionDamper, 0);
    // The default drive force is a finite number just under the largest float, unlike the break
    // force and torque above, which are truly infinite. The isfinite check keeps the two from
    // being swapped.
    EXPECT_EQ(drive->maximumForce, 3.402823e38f);
    EXPECT_TRUE(std::isfinite(drive->maximumForce));
  }
  const engine::Quaternion rotation = joint->targetRotation();
  EXPECT_EQ(rotation, engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(joint->connectedBody(), b) << "the caller's partner body stays connected";
}

// One asset address in the store and whether its joint should survive the pull.
struct PullCase {
  const char* address;
  bool staysJoined;
};

// Adds a parameter to the shared fixture; the test reads its case through GetParam.
class JointUnderPull : public JointParameters, public ::testing::WithParamInterface<PullCase> {};

// The shipped default never breaks however hard the bodies are pulled apart; a weld with a finite
// break force under the same pull does, which shows the pull is large enough to matter.
TEST_P(JointUnderPull, HoldsOnlyWhenUnbreakable) {
  std::string error;
  auto* parameters = store.Load<ConfigurableJointParameters>(GetParam().address, &error);
  ASSERT_TRUE(parameters) << error;
  // Kinematic, so the pull cannot drag it along and the distance between the two bodies shows only
  // what the joint allowed.
  engine::Rigidbody* anchor = Body("Anchor", Vector3(0, 2, 0), true);
  engine::Rigidbody* pulled = Body("Pulled", Vector3(0.6f, 2, 0), false);
  // Without gravity the sideways pull is the only outside force on the body.
  pulled->SetUseGravity(false);
  // The joint sits on the pulled body, which is where the test looks for it afterwards.
  parameters->ApplyParametersToJoint(*JointBetween(*pulled, *anchor));
  // One step with the joint in place comes before the rest distance is measured, so any settling
  // is not mistaken for stretch.
  engine.Step(0.02f);
  const float restDistance = glm::length(pulled->position() - anchor->position());

  // Pulls for 50 steps, or 1 s. On a mass of 10, a force of 1e6 would add 2000 units per second of
  // speed in one 0.02 s step, so a body that breaks free is soon far away. The force is added anew
  // before each step.
  for (int i = 0; i < 50; ++i) {
    pulled->AddForce(Vector3(1e6f, 0, 0));
    engine.Step(0.02f);
  }
  // A broken joint is recognised by its component being gone from the object.
  const bool joined = pulled->gameObject().GetComponent<engine::ConfigurableJoint>() != nullptr;
  EXPECT_EQ(joined, GetParam().staysJoined);
  const float distance = glm::length(pulled->position() - anchor->position());
  // A surviving joint must also have held its length to within 0.05, and a broken one must have
  // let the body go more than 1 unit further. The presence of the component alone would not show
  // that it did its work.
  if (GetParam().staysJoined) EXPECT_NEAR(distance, restDistance, 0.05f);
  else EXPECT_GT(distance, restDistance + 1);
}

// The two assets are each other's control: the same pull must leave Default joined and break Weld.
INSTANTIATE_TEST_SUITE_P(Assets, JointUnderPull,
                         ::testing::Values(PullCase{"Physics/Joints/Default", true},
                                           PullCase{"Physics/Joints/Weld", false}));

// Compares the number of loaded records with the number of addresses in the folder, so an asset
// that was skipped shows up as a difference.
TEST_F(JointParameters, EveryShippedJointAssetLoadsCleanly) {
  const auto assets = store.LoadAll<ConfigurableJointParameters>("Physics/Joints");
  EXPECT_EQ(assets.size(), store.AddressesIn("Physics/Joints").size());
  // Without this check an empty or misplaced folder would pass, since 0 loaded equals 0 addresses.
  EXPECT_FALSE(assets.empty());
  // Levels are ordered, so this fails on warnings and on everything more severe. The entry's text
  // is printed to name the cause.
  for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, engine::log::Level::Warning) << entry.text;
}

// Sets the fields to values that mostly differ from each other and from the defaults, so a setting
// that is dropped or copied to the wrong place gives a mismatch.
TEST_F(JointParameters, EverySettingOfTheRecordLandsOnTheJoint) {
  // The keys must match the record's own spelling: limit springs use "Damper" while drives use
  // "PositionDumper". Neighbouring groups get their own number range, such as 100, 200 and 300 for
  // the x, y and z drive springs, so a swap between them is visible.
  auto parameters = ParametersFrom(R"({
    "$type": "bonebox.ConfigurableJointParameters",
    "_anchor": [0.1, 0.2, 0.3], "_axis": [0, 0, 1], "_autoconfigureConnectedAnchor": false,
    "_connectedAnchor": [1, 2, 3], "_secondaryAxis": [1, 0, 0],
    "_xMotion": 1, "_yMotion": 2, "_zMotion": 0, "_angularXMotion": 2, "_angularYMotion": 1, "_angularZMotion": 0,
    "_linearLimitSpring": {"Spring": 11, "Damper": 12},
    "_linearLimit": {"Limit": 1.5, "Bounciness": 0.25, "ContactDistance": 0.05},
    "_angularXLimitSpring": {"Spring": 21, "Damper": 22},
    "_lowAngularXLimit": {"Limit": -30, "Bounciness": 0.1, "ContactDistance": 1},
    "_highAngularXLimit": {"Limit": 45, "Bounciness": 0.2, "ContactDistance": 2},
    "_angularYZLimitSpring": {"Spring": 31, "Damper": 32},
    "_angularYLimit": {"Limit": 20, "Bounciness": 0.3, "ContactDistance": 3},
    "_angularZLimit": {"Limit": 25, "Bounciness": 0.4, "ContactDistance": 4},
    "_targetPosition": [4, 5, 6], "_targetVelocity": [7, 8, 9],
    "_xDrive": {"PositionSpring": 100, "PositionDumper": 10, "MaximumForce": 1000},
    "_yDrive": {"PositionSpring": 200, "PositionDumper": 20, "MaximumForce": 2000},
    "_zDrive": {"PositionSpring": 300, "PositionDumper": 30, "MaximumForce": 3000},
    "_targetRotation": {"X": 0, "Y": 0.7071068, "Z": 0, "W": 0.7071068},
    "_targetAngularVelocity": [0.5, 0.6, 0.7], "_rotationDriveMode": 1,
    "_angularXDrive": {"PositionSpring": 400, "PositionDumper": 40, "MaximumForce": 4000},
    "_angularYZDrive": {"PositionSpring": 500, "PositionDumper": 50, "MaximumForce": 5000},
    "_slerpDrive": {"PositionSpring": 600, "PositionDumper": 60, "MaximumForce": 6000},
    "_projectionMode": 1, "_projectionDistance": 0.3, "_projectionAngle": 15,
    "_configuredInWorldSpace": true, "_swapBodies": true, "_breakForce": 5000, "_breakTorque": 700,
    "_enableCollision": true, "_enablePreprocessing": false, "_massScale": 2, "_connectedMassScale": 0.5
  })");
  // Stops here on a failed load, because the next steps dereference the record.
  ASSERT_TRUE(parameters);
  engine::Rigidbody* a = Body("A", Vector3(0), true);
  engine::Rigidbody* b = Body("B", Vector3(1, 0, 0), false);
  engine::ConfigurableJoint* joint = JointBetween(*a, *b);
  parameters->ApplyParametersToJoint(*joint);

  EXPECT_EQ(joint->anchor(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(joint->axis(), Vector3(0, 0, 1));
  EXPECT_FALSE(joint->autoConfigureConnectedAnchor());
  EXPECT_EQ(joint->connectedAnchor(), Vector3(1, 2, 3));
  EXPECT_EQ(joint->secondaryAxis(), Vector3(1, 0, 0));
  // The file's numbers map as 0 to Locked, 1 to Limited and 2 to Free. The linear 1, 2, 0
  // therefore reads Limited, Free, Locked, and the angular 2, 1, 0 reads Free, Limited, Locked.
  const ConfigurableJointMotion motions[6] = {ConfigurableJointMotion::Limited, ConfigurableJointMotion::Free,
                                              ConfigurableJointMotion::Locked,  ConfigurableJointMotion::Free,
                                              ConfigurableJointMotion::Limited, ConfigurableJointMotion::Locked};
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(joint->motion(axis), motions[axis]) << axis;

  // These helpers use EXPECT, so one wrong number does not hide the others in the same group or
  // the groups after it.
  const auto expectSpring = [](const engine::SoftJointLimitSpring& s, float spring, float damper) {
    EXPECT_EQ(s.spring, spring);
    EXPECT_EQ(s.damper, damper);
  };
  const auto expectLimit = [](const engine::SoftJointLimit& l, float limit, float bounciness, float contact) {
    EXPECT_EQ(l.limit, limit);
    EXPECT_EQ(l.bounciness, bounciness);
    EXPECT_EQ(l.contactDistance, contact);
  };
  const auto expectDrive = [](const engine::JointDrive& d, float spring, float damper, float force) {
    EXPECT_EQ(d.positionSpring, spring);
    EXPECT_EQ(d.positionDamper, damper);
    EXPECT_EQ(d.maximumForce, force);
  };
  expectSpring(joint->linearLimitSpring(), 11, 12);
  expectLimit(joint->linearLimit(), 1.5f, 0.25f, 0.05f);
  expectSpring(joint->angularXLimitSpring(), 21, 22);
  // A negative limit is valid and arrives unchanged, unlike a negative break force, spring or
  // maximum force, which the test of bad values below expects to be replaced.
  expectLimit(joint->lowAngularXLimit(), -30, 0.1f, 1);
  expectLimit(joint->highAngularXLimit(), 45, 0.2f, 2);
  expectSpring(joint->angularYZLimitSpring(), 31, 32);
  expectLimit(joint->angularYLimit(), 20, 0.3f, 3);
  expectLimit(joint->angularZLimit(), 25, 0.4f, 4);
  EXPECT_EQ(joint->targetPosition(), Vector3(4, 5, 6));
  EXPECT_EQ(joint->targetVelocity(), Vector3(7, 8, 9));
  expectDrive(joint->xDrive(), 100, 10, 1000);
  expectDrive(joint->yDrive(), 200, 20, 2000);
  expectDrive(joint->zDrive(), 300, 30, 3000);
  // The file gives a quarter turn about y: the half angle is 45 degrees, whose sine and cosine are
  // both 0.7071068, held in y and w.
  const engine::Quaternion rotation = joint->targetRotation();
  EXPECT_FLOAT_EQ(rotation.w, 0.7071068f);
  EXPECT_FLOAT_EQ(rotation.y, 0.7071068f);
  EXPECT_EQ(rotation.x, 0);
  EXPECT_EQ(rotation.z, 0);
  EXPECT_EQ(joint->targetAngularVelocity(), Vector3(0.5f, 0.6f, 0.7f));
  EXPECT_EQ(joint->rotationDriveMode(), engine::RotationDriveMode::Slerp);
  expectDrive(joint->angularXDrive(), 400, 40, 4000);
  expectDrive(joint->angularYZDrive(), 500, 50, 5000);
  expectDrive(joint->slerpDrive(), 600, 60, 6000);
  EXPECT_FLOAT_EQ(joint->projectionDistance(), 0.3f);
  EXPECT_EQ(joint->projectionAngle(), 15);
  // The file asks for projection mode 1, yet only the projection distance and angle are copied.
  // The joint was created with None and still has it.
  EXPECT_EQ(joint->projectionMode(), engine::JointProjectionMode::None) << "the joint keeps its own projection mode";
  EXPECT_TRUE(joint->configuredInWorldSpace());
  EXPECT_TRUE(joint->swapBodies());
  EXPECT_EQ(joint->breakForce(), 5000);
  EXPECT_EQ(joint->breakTorque(), 700);
  EXPECT_TRUE(joint->enableCollision());
  EXPECT_FALSE(joint->enablePreprocessing());
  EXPECT_EQ(joint->massScale(), 2);
  EXPECT_EQ(joint->connectedMassScale(), 0.5f);
  EXPECT_EQ(joint->connectedBody(), b);
}

// The other half of the projection rule: a record left at its defaults must not switch off
// projection that the joint already had.
TEST_F(JointParameters, AJointThatProjectsKeepsDoingSo) {
  engine::Rigidbody* a = Body("A", Vector3(0), true);
  engine::Rigidbody* b = Body("B", Vector3(1, 0, 0), false);
  engine::ConfigurableJoint* joint = JointBetween(*a, *b);
  joint->SetProjectionMode(engine::JointProjectionMode::PositionAndRotation);
  ConfigurableJointParameters().ApplyParametersToJoint(*joint);
  EXPECT_EQ(joint->projectionMode(), engine::JointProjectionMode::PositionAndRotation);
}

// Negative numbers where only zero or more makes sense load with a warning and a default, while an
// unknown enum value makes the whole load fail.
TEST_F(JointParameters, NonsenseInAFileIsReportedAndReplacedByDefaults) {
  auto parameters = ParametersFrom(R"({
    "$type": "bonebox.ConfigurableJointParameters",
    "_breakForce": -5,
    "_slerpDrive": {"PositionSpring": -1, "PositionDumper": 2, "MaximumForce": -3}
  })");
  ASSERT_TRUE(parameters);
  engine::Rigidbody* a = Body("A", Vector3(0), true);
  engine::Rigidbody* b = Body("B", Vector3(1, 0, 0), false);
  engine::ConfigurableJoint* joint = JointBetween(*a, *b);
  parameters->ApplyParametersToJoint(*joint);

  EXPECT_EQ(joint->breakForce(), kInfinity);
  // This motion and the rotation drive mode are absent from the file, so they keep the defaults of
  // a fresh record.
  EXPECT_EQ(joint->xMotion(), ConfigurableJointMotion::Locked);
  EXPECT_EQ(joint->rotationDriveMode(), engine::RotationDriveMode::XAndYZ);
  EXPECT_EQ(joint->slerpDrive().positionSpring, 0);
  // Replacement works field by field: the bad spring and force of this drive become defaults, but
  // its valid damper of 2 stays.
  EXPECT_EQ(joint->slerpDrive().positionDamper, 2);
  EXPECT_EQ(joint->slerpDrive().maximumForce, 3.402823e38f);
  int warnings = 0;
  for (const auto& entry : log.Entries()) warnings += entry.level == engine::log::Level::Warning;
  // One warning for each bad value: the break force of -5, the spring of -1 and the maximum force
  // of -3.
  EXPECT_EQ(warnings, 3);
  // A mode the enum does not have is refused by the reader, naming the file and the field.
  auto refused = engine::LoadDataAsset(R"({"$type": "bonebox.ConfigurableJointParameters", "_xMotion": 7})",
                                       "test.json", {});
  // Must stop here on an unexpected success, because the next line reads the error.
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "test.json: $._xMotion: 7 is not a value of engine::ConfigurableJointMotion");
}

// Two crates side by side in the air, the first held still, each carrying a Connectable.
class LinkedProps : public JointParameters {
 protected:
  // A fatal failure here makes gtest skip the test body, so tests may use these pointers without
  // checking them.
  void SetUp() override {
    first = Spawn(Vector3(0, 3, 0));
    second = Spawn(Vector3(1, 3, 0));
    ASSERT_TRUE(first && second);
    // Holding the first prop still gives the second something to hang from. Without this both
    // would fall together and the height checks would say nothing about the link.
    first->Rigidbody()->SetIsKinematic(true);
    firstLink = first->gameObject().AddComponent<Connectable>();
    secondLink = second->gameObject().AddComponent<Connectable>();
    std::string error;
    defaults = store.Load<ConfigurableJointParameters>("Physics/Joints/Default", &error);
    ASSERT_TRUE(defaults) << error;
  }
  // Returns null if the template does not load, if nothing is instantiated, or if the object has
  // no InteractableObject. Only the failed load is reported here; SetUp catches the rest.
  InteractableObject* Spawn(const Vector3& position) {
    std::string error;
    auto* source = store.Load<engine::Template>("Entities/Props/WoodenCrate", &error);
    EXPECT_TRUE(source) << error;
    if (!source) return nullptr;
    engine::InstantiateOptions options;
    options.position = position;
    engine::GameObject* object = engine::Instantiate(*source, options);
    return object ? object->GetComponent<InteractableObject>() : nullptr;
  }
  // Each step is 0.02 s, so Run(50) simulates 1 s.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Step(0.02f);
  }

  InteractableObject* first = nullptr;
  InteractableObject* second = nullptr;
  Connectable* firstLink = nullptr;
  Connectable* secondLink = nullptr;
  ConfigurableJointParameters* defaults = nullptr;
};

TEST_F(LinkedProps, TheLinkHoldsTheHangingProp) {
  EXPECT_EQ(firstLink->SelfRigidbody(), first->Rigidbody()) << "the body on the same object is the default";
  firstLink->CreatePhysicaConnection(*secondLink, *defaults);
  ASSERT_EQ(firstLink->PhysicalLinks().size(), 1u);
  // A reference into the Connectable's own list, used while no link is added or removed.
  const PhysicalLink& link = firstLink->PhysicalLinks().front();
  EXPECT_EQ(link.FirstRigidbody(), first->Rigidbody());
  EXPECT_EQ(link.SecondRigidbody(), second->Rigidbody());
  ASSERT_TRUE(link.Joint());
  // The joint lives on the object of the Connectable that made the call, and the argument's body
  // becomes the connected one.
  EXPECT_EQ(&link.Joint()->gameObject(), &first->gameObject());
  EXPECT_EQ(link.Joint()->connectedBody(), second->Rigidbody());

  // 100 steps are 2 s. Under gravity of 9.81 a free body would drop about 19.6 in that time, so
  // staying within 0.05 of its height means the link carries it.
  Run(100);
  EXPECT_NEAR(second->transform().position().y, 3, 0.05f) << "it did not fall";
  EXPECT_TRUE(link.Joint());
}

// Connects the same pair twice, so Dispose has to remove more than one joint before the prop can
// fall.
TEST_F(LinkedProps, DisposeRemovesTheJointsAndLeavesTheBodies) {
  firstLink->CreatePhysicaConnection(*secondLink, *defaults);
  firstLink->CreatePhysicaConnection(*secondLink, *defaults);
  // Lets the simulation run once with the joints in place, so they are removed from a running
  // scene.
  Run(1);
  firstLink->Dispose();
  EXPECT_TRUE(firstLink->PhysicalLinks().empty());
  firstLink->Dispose();
  EXPECT_TRUE(firstLink->PhysicalLinks().empty()) << "the second call finds no links";
  Run(50);
  EXPECT_FALSE(first->gameObject().GetComponent<engine::ConfigurableJoint>());
  EXPECT_TRUE(first->Rigidbody() && second->Rigidbody());
  EXPECT_LT(second->transform().position().y, 2.5f) << "let go, it fell";
}

// Tries three bad pairs: a partner without a body, a caller without a body, and one body at both
// ends.
TEST_F(LinkedProps, ALinkWithoutTwoBodiesIsRefused) {
  Connectable* bodiless = engine.CreateGameObject("Bodiless")->AddComponent<Connectable>();
  firstLink->CreatePhysicaConnection(*bodiless, *defaults);
  bodiless->CreatePhysicaConnection(*firstLink, *defaults);
  firstLink->CreatePhysicaConnection(*firstLink, *defaults);
  EXPECT_TRUE(firstLink->PhysicalLinks().empty());
  EXPECT_TRUE(bodiless->PhysicalLinks().empty());
  // A refusal must also leave no joint behind on the object that does have a body.
  EXPECT_FALSE(first->gameObject().GetComponent<engine::ConfigurableJoint>());
  int errors = 0;
  for (const auto& entry : log.Entries()) errors += entry.level == engine::log::Level::Error;
  EXPECT_EQ(errors, 3);
}

// The parameter is true when the prop carrying the joint is destroyed and false when its partner
// is.
class LinkedPropDestroyed : public LinkedProps, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkedPropDestroyed, TheLinkGoesWithEitherProp) {
  const bool destroyFirst = GetParam();
  firstLink->CreatePhysicaConnection(*secondLink, *defaults);
  Run(5);
  // This link belongs to the first prop's Connectable, so it is read after the destruction only in
  // the branch where that prop survives.
  const PhysicalLink& link = firstLink->PhysicalLinks().front();
  ASSERT_TRUE(link.Joint());
  engine::GameObject* survivor = destroyFirst ? &second->gameObject() : &first->gameObject();
  // The handle shows whether the survivor still exists before the raw pointer is used again after
  // the step.
  engine::Handle<engine::GameObject> survivorHandle(survivor);
  (destroyFirst ? first : second)->Destroy();
  // The results are read after one step, which gives the destruction time to take effect.
  Run(1);
  ASSERT_TRUE(survivorHandle.Get());
  EXPECT_FALSE(survivor->GetComponent<engine::ConfigurableJoint>());
  // Only the second prop can show its release by falling. When the first survives it is kinematic
  // and stays put, so its link record is checked instead.
  if (!destroyFirst) {
    EXPECT_FALSE(link.Joint()) << "the link no longer names a joint";
    firstLink->Dispose();  // nothing left to remove
    EXPECT_TRUE(firstLink->PhysicalLinks().empty());
  } else {
    Run(50);
    EXPECT_LT(survivor->transform().position().y, 2.5f) << "freed, the survivor fell";
  }
  // Losing a prop is a normal event, so it must not log errors; lower levels are allowed here.
  for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::log::Level::Error) << entry.text;
}

// Bool supplies false and true. The test name suffix says which prop is destroyed.
INSTANTIATE_TEST_SUITE_P(EitherEnd, LinkedPropDestroyed, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "First" : "Second"; });

}  // namespace
}  // namespace bonebox::test
