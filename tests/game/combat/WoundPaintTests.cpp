// What makes damage visible: bruises under their period, splats behind or below a wound, the
// painter of wounds, the hand on the last wound, and the entrails that follow the gore switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/painting/Paintable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/ActivateCharacterEntrailsBySettings.h"
#include "game/combat/gore/BruisesDrawer.h"
#include "game/combat/gore/CollisionReactions.h"
#include "game/combat/gore/SplattersDrawer.h"
#include "game/combat/gore/WoundsHolding.h"
#include "game/combat/painting/DeformableSystem.h"
#include "game/core/services/GameSettingsService.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox::test {
namespace {

// Shared ground for the tests below: an engine plus helpers that make body parts, paintable cubes
// and hand-built contacts. Most contacts here never come from the simulation; a test builds one
// and passes it straight to the code it exercises, so speed, layer and collider are exactly the
// ones it names.
class WoundFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  // A body part with a box collider; contacts are handed to it as the physics would.
  HumanBodyPart* Part(const std::string& name, const engine::Vector3& at = engine::Vector3(0)) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->transform().SetPosition(at);
    // Kept in order of creation, so colliders[0] belongs to the first Part a fixture makes and
    // colliders[1] to the second. Adding a Part earlier in a SetUp shifts every index the tests
    // use.
    colliders.push_back(o->AddComponent<engine::BoxCollider>());
    // Without gravity the part does not fall while a test steps the engine.
    o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return o->AddComponent<HumanBodyPart>();
  }
  // A paintable cube at the origin, 1 m across, with one texture.
  engine::Paintable* Surface(const std::string& name) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Cube));
    o->AddComponent<engine::MeshRenderer>();
    auto* paintable = o->AddComponent<engine::Paintable>();
    paintable->textures().emplace_back();
    return paintable;
  }
  // The single contact lies at the centre of the top face of a Surface cube (y = 0.5 on a cube 1 m
  // across), with its normal pointing down into it. The speed becomes the length of the relative
  // velocity, which the bruise tests set against their minimum.
  engine::Collision Contact(engine::Collider* own, engine::Collider* other, float speed) {
    engine::Collision c;
    c.collider = other;
    c.thisCollider = own;
    c.gameObject = &other->gameObject();
    c.relativeVelocity = engine::Vector3(0, speed, 0);
    c.contacts.push_back({engine::Vector3(0, 0.5f, 0), engine::Vector3(0, -1, 0), own, other, 0});
    return c;
  }
  // Stands 5 m from the origin, where Part puts bodies by default, so stepping the engine adds no
  // physical contact between the two.
  engine::Collider* Other(const std::string& name, int layer = 0) {
    engine::GameObject* o = engine.CreateGameObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(engine::Vector3(5, 0, 0));
    return o->AddComponent<engine::BoxCollider>();
  }
  // The fixture owns the decal. Each one has its own heap allocation, so pointers given out
  // earlier stay valid when the vector grows.
  engine::PaintDecal* Decal() {
    decals.push_back(std::make_unique<engine::PaintDecal>());
    return decals.back().get();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  engine::Engine engine;
  std::vector<engine::Collider*> colliders;
  std::vector<std::unique_ptr<engine::PaintDecal>> decals;
};

// Two body parts send contacts to one drawer that paints on one surface. Arm is made before chest,
// which makes colliders[0] the arm's and colliders[1] the chest's.
class BruisesTest : public WoundFixture {
 protected:
  void SetUp() override {
    arm = Part("Arm");
    chest = Part("Chest");
    surface = Surface("Body");
    surface->Activate();
    own = Other("OwnHand");
    ignored = own->gameObject().AddComponent<CollidersContainer>();
    // The container sits on the OwnHand object itself, so that object's collider is the one it
    // finds and the drawer ignores.
    ignored->TryFindColliders();
    drawer = engine.CreateGameObject("Bruises")->AddComponent<BruisesDrawer>();
    BruisesDrawer::Setup s;
    s.target = surface;
    s.ignored = ignored;
    s.decals = {Decal()};
    s.senders = {arm, chest};
    s.minMagnitude = 3;
    // Every layer but layer 2: the mask has all bits set except bit 2.
    s.layerMask = ~(1 << 2);
    drawer->Configure(s);
    wall = Other("Wall");
  }
  // Each paint call is logged by the surface, so the length of the log is the number of bruises.
  size_t Bruises() const { return surface->callLog().size(); }

  HumanBodyPart* arm = nullptr;
  HumanBodyPart* chest = nullptr;
  engine::Paintable* surface = nullptr;
  CollidersContainer* ignored = nullptr;
  engine::Collider* own = nullptr;
  engine::Collider* wall = nullptr;
  BruisesDrawer* drawer = nullptr;
};

TEST_F(BruisesTest, OneBruiseAPeriodAndTheCollidersOfThePeriodWaitForTheNext) {
  // The first contact paints and opens the period. The second repeats the same collider and the
  // third comes from another one, yet neither adds a bruise, so the log stays at one.
  arm->OnCollisionEnter(Contact(colliders[0], wall, 8));
  arm->OnCollisionEnter(Contact(colliders[0], wall, 8));
  chest->OnCollisionEnter(Contact(colliders[1], wall, 8));  // same step, other body collider
  EXPECT_EQ(Bruises(), 1u);
  EXPECT_TRUE(drawer->IsBussy());
  Step(3);  // the period is counted in unscaled time, 0.1 s
  // Six frames of 0.02 s make 0.12 s, just past the period of 0.1 s.
  Step(3);
  EXPECT_FALSE(drawer->IsBussy());
  chest->OnCollisionEnter(Contact(colliders[1], wall, 8));
  EXPECT_EQ(Bruises(), 2u);
}

TEST_F(BruisesTest, SlowMotionDoesNotLengthenThePeriod) {
  engine::Time::SetTimeScale(0.1f);
  arm->OnCollisionEnter(Contact(colliders[0], wall, 8));
  // Six frames are 0.12 s unscaled but only 0.012 s at a tenth of the speed. A period counted in
  // scaled time would still be running here.
  Step(6);
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(drawer->IsBussy());
}

TEST_F(BruisesTest, ASoftTouchPaintsNothingYetUsesUpItsBodyCollider) {
  arm->OnCollisionEnter(Contact(colliders[0], wall, 3));  // not above the minimum
  EXPECT_EQ(Bruises(), 0u);
  EXPECT_FALSE(drawer->IsBussy());
  // A speed of 9 is well above the minimum of 3, but the touch before has used up the arm's
  // collider. The chest's collider is still fresh and paints at the same speed, so the block holds
  // per body collider and not for the whole drawer.
  arm->OnCollisionEnter(Contact(colliders[0], wall, 9));
  EXPECT_EQ(Bruises(), 0u);
  chest->OnCollisionEnter(Contact(colliders[1], wall, 9));
  EXPECT_EQ(Bruises(), 1u);
}

TEST_F(BruisesTest, IgnoredCollidersAndOtherLayersNeverBruise) {
  arm->OnCollisionEnter(Contact(colliders[0], own, 50));
  arm->OnCollisionEnter(Contact(colliders[0], Other("Capsule", 2), 50));
  EXPECT_EQ(Bruises(), 0u);
  // The same arm collider paints now, so the two refused contacts did not use it up, unlike a
  // touch that is merely too soft.
  arm->OnCollisionEnter(Contact(colliders[0], wall, 50));
  EXPECT_EQ(Bruises(), 1u);
}

struct SplatCase {
  const char* name;
  // Handed to SetRays as its first argument. Despite the name it governs the ray that goes behind
  // the drawer: with false, a wall 1 m behind is passed over and the splat lands on the ground.
  bool forward;
  float wallBehind;  // m behind the drawer, 0 for none
  const char* expected;  // what the splat lands on, null for nothing
};
class Splats : public WoundFixture, public ::testing::WithParamInterface<SplatCase> {};

TEST_P(Splats, BehindWithinOneAndAHalfMetresElseBelowWithinThree) {
  const SplatCase& c = GetParam();
  engine::GameObject* ground = engine.CreateGameObject("Ground");
  // The box is 0.1 m thick and centred 0.05 m down, so its top is at y = 0, 1 m under the drawer
  // and within the 3 m reach.
  ground->transform().SetPosition(engine::Vector3(0, -0.05f, 0));
  ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(20, 0.1f, 20));
  if (c.wallBehind > 0) {
    engine::GameObject* wall = engine.CreateGameObject("Wall");
    // The extra 0.05 m is half the wall's thickness and puts its near face at exactly wallBehind.
    // For 1.4 the centre is at z = -1.45 and the face at z = -1.4.
    wall->transform().SetPosition(engine::Vector3(0, 1, -c.wallBehind - 0.05f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(4, 4, 0.1f));
  }
  auto* drawer = engine.CreateGameObject("Drawer")->AddComponent<SplattersDrawer>();
  drawer->transform().SetPosition(engine::Vector3(0, 1, 0));  // facing +z: behind is -z
  drawer->SetRays(c.forward, ThudraTag(9), -1, ThudraTag(9), -1);
  std::vector<std::string> landed;
  drawer->Splatted.Subscribe([&](const engine::RaycastHit& hit) { landed.push_back(hit.collider->gameObject().name()); });
  Step();
  drawer->PlaceSplats();
  if (c.expected) {
    // Comparing the whole list also checks the count: a splat on the wall must not be followed by
    // another on the ground.
    EXPECT_EQ(landed, std::vector<std::string>{c.expected});
  } else {
    EXPECT_TRUE(landed.empty());
  }
}

// 1.4 and 1.6 sit on either side of the 1.5 m limit. In the last case the wall is near enough, so
// only the switched-off ray explains the ground.
INSTANTIATE_TEST_SUITE_P(Gore, Splats,
                         ::testing::Values(SplatCase{"WallAt1_4", true, 1.4f, "Wall"},
                                           SplatCase{"WallAt1_6", true, 1.6f, "Ground"},
                                           SplatCase{"BackwardRayOff", false, 1.0f, "Ground"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WoundFixture, ASplatDrawerOverNothingPlacesNothing) {
  // SetRays is not called here, so the drawer works with its default rays.
  auto* drawer = engine.CreateGameObject("Drawer")->AddComponent<SplattersDrawer>();
  drawer->transform().SetPosition(engine::Vector3(0, 4, 0));
  int splats = 0;
  drawer->Splatted.Subscribe([&](const engine::RaycastHit&) { ++splats; });
  engine::GameObject* ground = engine.CreateGameObject("Ground");
  ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(20, 0.1f, 20));
  Step();
  drawer->PlaceSplats();  // the ground is 4 m below: out of reach
  EXPECT_EQ(splats, 0);
}

// A blade whose observer relays contacts to its painter, and a character whose DeformableSystem
// holds the skin and clothes surfaces. The tests raise the observer's event by hand and then read
// the paint logs and the damage the forearm reports.
class PainterTest : public WoundFixture {
 protected:
  void SetUp() override {
    character = engine.CreateGameObject("Character");
    system = character->AddComponent<DeformableSystem>();
    body = Surface("Skin");
    clothes = Surface("Clothes");
    system->SetPaintables(body, 0, clothes, 0);
    forearm = Part("Forearm");
    // Being under the character ties the forearm to the DeformableSystem there. The wall in the
    // last painter test has a body part too but no such parent, and gets no paint.
    forearm->transform().SetParent(&character->transform());
    blade = engine.CreateGameObject("Blade");
    observer = blade->AddComponent<CollisionObserver>();
    painter = blade->AddComponent<CollisionPainter>();
    painter->SetCollisionObserver(observer);
    painter->SetDecals({Decal()}, {Decal()});
    // The 12 comes back as the DamageCount of the hit.
    painter->SetCut(3, 12);
    forearm->DamageTaken.Subscribe([&](Damage d, IDamageable*) { damages.push_back(d); });
  }
  // What the observer relays when the blade touches `other`: a contact at the origin, the cube
  // surfaces' middle.
  void Touch(engine::Collider* other) {
    engine::Collision c;
    c.collider = other;
    c.gameObject = &other->gameObject();
    // The point is the centre of the top face of both cubes, y = 0.5, with the normal pointing up
    // out of them.
    c.contacts.push_back({engine::Vector3(0, 0.5f, 0), engine::Vector3(0, 1, 0), nullptr, other, 0});
    observer->CollisionEnter.Raise(c);
  }
  engine::GameObject* character = nullptr;
  DeformableSystem* system = nullptr;
  engine::Paintable* body = nullptr;
  engine::Paintable* clothes = nullptr;
  HumanBodyPart* forearm = nullptr;
  engine::GameObject* blade = nullptr;
  CollisionObserver* observer = nullptr;
  CollisionPainter* painter = nullptr;
  std::vector<Damage> damages;
};

TEST_F(PainterTest, ABladeOnAForearmPaintsSkinAndClothesAndHurtsIt) {
  Touch(colliders[0]);
  // The surface is not activated in SetUp, and it stays inactive after a touch on the wall, so it
  // is the painted wound that activates it.
  EXPECT_TRUE(body->isActive());
  ASSERT_EQ(body->callLog().size(), 1u);
  ASSERT_EQ(clothes->callLog().size(), 1u);
  // A logged call alone could have missed the surface; a texel count above zero shows that the
  // decal reached the texture.
  EXPECT_GT(body->callLog()[0].texels, 0);
  ASSERT_EQ(damages.size(), 1u);
  EXPECT_FLOAT_EQ(damages[0].DamageCount, 12);
  EXPECT_EQ(damages[0].DamageType, DamageType::None);
  EXPECT_FALSE(forearm->Detached());  // a body part only comes off through Detach
}

TEST_F(PainterTest, ABladeOnAWallDoesNothingAtAll) {
  engine::GameObject* wall = engine.CreateGameObject("Wall");
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  wall->AddComponent<engine::Rigidbody>();
  wall->AddComponent<HumanBodyPart>();  // hurtable, but not part of a paintable character
  Touch(wallCollider);
  EXPECT_FALSE(body->isActive());
  EXPECT_TRUE(body->callLog().empty());
}

// The part and its visual bone are separate objects at the same place, so a test can tell which of
// the two the hand's target is attached to.
class WoundsHoldingTest : public WoundFixture {
 protected:
  void SetUp() override {
    part = Part("Forearm", engine::Vector3(0.3f, 1, 0));
    bone = engine.CreateGameObject("ForearmBone");
    bone->transform().SetPosition(engine::Vector3(0.3f, 1, 0));
    part->SetVisualBone(&bone->transform());
    ik = engine.CreateGameObject("Rig")->AddComponent<engine::FullBodyIK>();
    target = engine.CreateGameObject("LeftHandTarget");
    holding = engine.CreateGameObject("Holding")->AddComponent<WoundsHolding>();
    holding->Configure(&target->transform(), ik, {part});
  }
  HumanBodyPart* part = nullptr;
  engine::GameObject* bone = nullptr;
  engine::FullBodyIK* ik = nullptr;
  engine::GameObject* target = nullptr;
  WoundsHolding* holding = nullptr;
};

TEST_F(WoundsHoldingTest, TheLeftHandReachesForTheWoundAndStaysThere) {
  part->TakeDamage(Damage(5, nullptr, colliders[0], DamageType::Shot, {}, engine::Vector3(0.3f, 1.05f, 0.05f), {}));
  const engine::IKEffector& hand = ik->leftHand;
  EXPECT_EQ(hand.target.Get(), &target->transform());
  // The target hangs on the visual bone and not on the body part, so it moves along with the bone
  // after the wound.
  EXPECT_EQ(target->transform().parent(), &bone->transform());
  EXPECT_FLOAT_EQ(hand.positionWeight, 1);
  EXPECT_FLOAT_EQ(hand.rotationWeight, 1);
  // The wound is at x = 0.3 and the target is expected at x = 0.4 with y and z unchanged: it rests
  // 0.1 m to the side of the wound.
  EXPECT_NEAR(glm::length(target->transform().position() - engine::Vector3(0.4f, 1.05f, 0.05f)), 0, 1e-4f);
}

// Regression: a damage without a place (a fall, the bleed-out, a blast) sent the hand to the
// world's origin for good.
TEST_F(WoundsHoldingTest, ADamageThatSaysNowhereLeavesTheHandAlone) {
  // Only an amount is given, and no hit point. However large the damage, the effector keeps a null
  // target and zero weight.
  part->TakeDamage(Damage(1000));
  EXPECT_EQ(ik->leftHand.target.Get(), nullptr);
  EXPECT_FLOAT_EQ(ik->leftHand.positionWeight, 0);
}

TEST_F(WoundFixture, EntrailsFollowTheAdvancedGoreSwitchAtOnce) {
  engine::Preferences preferences(std::filesystem::temp_directory_path() / "bonebox-gore-entrails-prefs.json");
  GameSettingsService settings(preferences);
  engine::GameObject* guts = engine.CreateGameObject("Entrails");
  guts->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Create(engine::PrimitiveType::Capsule));
  auto* renderer = guts->AddComponent<engine::MeshRenderer>();
  auto* container = guts->AddComponent<MeshRenderersContainer>();
  // Filled after the renderer is added, so that there is one to find.
  container->TryFillContainer();
  auto* entrails = engine.CreateGameObject("Character")->AddComponent<ActivateCharacterEntrailsBySettings>();
  // Disabled while the settings and the container are handed over, so that both are in place when
  // it is enabled below.
  entrails->SetEnabled(false);
  entrails->Construct(&settings);
  entrails->SetEntrails(container);
  // The preferences live in a file in the temp directory that may remain from an earlier run, so
  // the switch can start either way. This brings it to off, which the checks below count on.
  if (settings.GoreSettings().GetAdvancedGoreState()) settings.GoreSettings().SwitchAdvancedGoreState();
  entrails->SetEnabled(true);
  EXPECT_FALSE(renderer->enabled());
  // No engine step runs between a switch and its check: the renderer has to change within the call
  // itself.
  settings.GoreSettings().SwitchAdvancedGoreState();
  EXPECT_TRUE(renderer->enabled());
  settings.GoreSettings().SwitchAdvancedGoreState();
  EXPECT_FALSE(renderer->enabled());
}

}  // namespace
}  // namespace bonebox::test
