// The shot reactors that strike, paint and launch: which targets each one reaches, what the
// paint requests carry, and how skins and props keep only the paint meant for them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/math/VectorMath.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/Skin.h"
#include "game/characters/hits/HitSender.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/combat/gore/HumanoidGoreKit.h"
#include "game/combat/gore/MutilationsDrawer.h"
#include "game/combat/painting/MaterialPaintable.h"
#include "game/combat/shotreactors/ShotReactors.h"
#include "tests/game/combat/ShotFixture.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox::test {
namespace {

// Fires shots, or hands a paint request straight to a body part, then reads back what arrived:
// blows through a Hitted subscription, paint requests through a recording component, stamped
// decals through a paintable's call log. The decal presets are registered before the gun is built,
// because its reactor list names them by address. Tests that expect something to be struck step
// the world between placing it and firing. The skin test needs no gun, and the bone table at the
// end needs no world at all.
class RecordingPaintable : public engine::Component, public IPaintable {
 public:
  // Keeps a copy of each request with no filter on material, so a test can read them in arrival
  // order after the shot has returned.
  void Paint(const PaintData& data) override { requests.push_back(data); }
  std::vector<PaintData> requests;
};

// A cube look under `parent` whose front face lies on the face of a Wall target, with a paintable.
engine::Paintable* PaintableLook(engine::Engine& engine, engine::GameObject* parent) {
  engine::GameObject* look = engine.CreateGameObject("Look", &parent->transform());
  // The scale repeats the size of Wall's box. Centred on a parent at z = 5, half of the 0.5 depth
  // puts the front face at 4.75, the plane on which the shot meets the collider.
  look->transform().SetLocalScale(engine::Vector3(2, 2, 0.5f));
  look->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube());
  look->AddComponent<engine::MeshRenderer>();
  auto* paintable = look->AddComponent<engine::Paintable>();
  engine::PaintTexture texture;
  // A paint counts as landed by the texels it covers, so the texture needs a real size.
  texture.width = texture.height = 64;
  paintable->textures().push_back(texture);
  return paintable;
}

// Counts the calls that covered at least one texel, not the calls logged: a log with 0, 12 and 0
// texels gives 1.
int PaintsThatLanded(const engine::Paintable& paintable) {
  int landed = 0;
  for (const engine::PaintCall& call : paintable.callLog()) landed += call.texels > 0 ? 1 : 0;
  return landed;
}

class ShotWoundTest : public ShotFixture {
 protected:
  void SetUp() override {
    // The presets must exist before Gun runs, since it looks up each address while reading the
    // template; an unknown one fails the test there and leaves the gun null.
    wound = Preset<engine::PaintDecal>("Wound");
    cloth = Preset<engine::PaintDecal>("Cloth");
    hole = Preset<engine::PaintDecal>("Hole");
    hole->SetSize(engine::Vector2(0.2f, 0.2f));
    // The first number of each entry is a material type, here 0, 3, 1. As the list is not sorted
    // by number, the test of request order can tell list order from numeric order. A _hitForce of
    // 1 arrives as HitForce::Medium.
    gun = Gun(R"([{"$type": "bonebox.ApplyHitAfterShot", "_hitForce": 1},
                  {"$type": "bonebox.PaintDecalAfterShot", "_decalsByMaterial": [
                    [0, ["Wound"]], [3, ["Cloth", "Wound"]], [1, ["Hole"]]]}])");
  }
  // These pointers own nothing; the fixture's presets map keeps the decals alive.
  engine::PaintDecal* wound = nullptr;
  engine::PaintDecal* cloth = nullptr;
  engine::PaintDecal* hole = nullptr;
  Firearm* gun = nullptr;
};

// The blow reaches a receiver only through the body behind the collider.
TEST_F(ShotWoundTest, ApplyHitStrikesAReceiverOnTheBodyOnly) {
  struct Case {
    const char* name;
    bool dynamic;
    bool bodyPart;
    bool struck;
  };
  // The last two cases use the same receiver and differ only in the rigidbody, so the missing body
  // alone explains why the static wall hears nothing.
  for (const Case& c : {Case{"a body part on a body", true, true, true}, Case{"a hit sender on a body", true, false, true},
                        Case{"a hit sender on a static wall", false, false, false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* target = Wall("Target", 5, c.dynamic);
    // The two branches yield unrelated pointer types, so one is cast to give the conditional a
    // common type.
    hits::IHittable* receiver = c.bodyPart ? static_cast<hits::IHittable*>(target->AddComponent<HumanBodyPart>())
                                           : target->AddComponent<hits::HitSender>();
    std::vector<hits::HitData> heard;
    // The handler holds a reference to this iteration's vector, which outlives the target
    // destroyed at the end of the loop body.
    receiver->Hitted.Subscribe([&](hits::IHittable*, const hits::HitData& d) { heard.push_back(d); });
    Step();
    gun->Shot();
    ASSERT_EQ(heard.size(), c.struck ? 1u : 0u);
    if (c.struck) {
      EXPECT_EQ(heard[0].HitForce, hits::HitForce::Medium);
      // The target's centre is at 5 and its box is 0.5 deep, so the near face lies at 5 - 0.25 =
      // 4.75. The normal points back at the gun.
      EXPECT_NEAR(heard[0].HitPoint.z, 4.75f, 0.06f);
      EXPECT_EQ(heard[0].HitNormal, engine::Vector3(0, 0, -1));
    }
    // The next case puts its target on the same spot, so this one has to be gone first.
    engine.Destroy(target);
    Step();
  }
}

TEST_F(ShotWoundTest, PaintDecalSendsOneRequestPerMaterialInListOrderIntoTheSurface) {
  engine::GameObject* crate = Wall("Crate", 5, true);
  auto* paintable = crate->AddComponent<RecordingPaintable>();
  Step();
  gun->Shot();
  ASSERT_EQ(paintable->requests.size(), 3u);
  const std::vector<PaintMaterialType> order{PaintMaterialType::Skin, PaintMaterialType::Textile, PaintMaterialType::Metall};
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(paintable->requests[i].PaintMaterialType, order[i]);
    EXPECT_NEAR(paintable->requests[i].Point.z, 4.75f, 0.06f);
    // The paint direction runs into the surface, opposite to the hit normal (0, 0, -1) that a blow
    // on the same face carries.
    EXPECT_EQ(paintable->requests[i].Direction, engine::Vector3(0, 0, 1));
  }
  // The order of decals inside one entry is kept too: cloth before wound, as in the gun's list.
  EXPECT_EQ(paintable->requests[1].Decals, (std::vector<engine::PaintDecal*>{cloth, wound}));
}

TEST_F(ShotWoundTest, PaintDecalPassesOverAStaticTargetAndAMiss) {
  // No recorder exists yet, so this shot only checks that the reactors cope with having no target.
  gun->Shot();  // nothing in front
  // Wall adds no rigidbody by default. That is the one difference from the crate that receives
  // three requests in the test above.
  engine::GameObject* wall = Wall("Wall", 5);
  auto* paintable = wall->AddComponent<RecordingPaintable>();
  Step();
  gun->Shot();
  EXPECT_TRUE(paintable->requests.empty());
}

// A metal prop keeps the hole and leaves the blood meant for skin; a prop of skin the reverse.
TEST_F(ShotWoundTest, APropPaintsOnlyTheRequestsOfItsOwnMaterial) {
  for (PaintMaterialType type : {PaintMaterialType::Metall, PaintMaterialType::Skin}) {
    engine::GameObject* crate = Wall("Crate", 5, true);
    engine::Paintable* look = PaintableLook(engine, crate);
    crate->AddComponent<MaterialPaintable>()->Configure(type, look, 0);
    Step();
    EXPECT_FALSE(look->isActive()) << "no copy before the first paint";
    gun->Shot();
    // One shot sends three requests and only one may land. This also guards the read of entry 0
    // below.
    ASSERT_EQ(PaintsThatLanded(*look), 1);
    // The metal request is sent last, so finding the hole at entry 0 shows that the refused skin
    // and textile requests left no call in the log.
    EXPECT_EQ(look->callLog()[0].decalId, (type == PaintMaterialType::Metall ? hole : wound)->GetInstanceID());
    engine.Destroy(crate);
    Step();
  }
}

// The skins of a look: which of them a wound on the left forearm reaches.
class SkinWoundTest : public ShotFixture {
 protected:
  // Adds a skin under the character, which must already exist, with its own paintable look.
  // Material and covered part are parameters, so each skin can differ from the matching one in a
  // single respect.
  Skin* AddSkin(const char* name, PaintMaterialType type, BodyPart covers) {
    engine::GameObject* o = engine.CreateGameObject(name, &character->transform());
    // At z = 5 the look's front face lies at 4.75, the point the test paints.
    o->transform().SetPosition(engine::Vector3(0, 0, 5));
    engine::Paintable* look = PaintableLook(engine, o);
    look->transform().SetLocalPosition(engine::Vector3(0));
    auto* skin = o->AddComponent<Skin>();
    ReadAssetFields(*skin, R"({"PaintMaterialType": )" + std::to_string(static_cast<int>(type)) + "}");
    skin->SetRenderer(look->gameObject().GetComponent<engine::MeshRenderer>());
    skin->SetPaint(look, 0, {static_cast<int32_t>(covers)});
    skinsPaintables.push_back(look);
    return skin;
  }
  engine::GameObject* character = nullptr;
  std::vector<engine::Paintable*> skinsPaintables;
};

TEST_F(SkinWoundTest, AWoundReachesTheShownSkinsOfItsMaterialThatCoverThePart) {
  character = engine.CreateGameObject("Character");
  auto* appearance = character->AddComponent<CharacterAppearance>();
  engine::GameObject* forearm = engine.CreateGameObject("Forearm", &character->transform());
  auto* part = forearm->AddComponent<HumanBodyPart>();
  // The part type is what ties the wound to skins: it has to equal the part a skin was told it
  // covers.
  part->SetBodyPartType(BodyPart::LeftForearm);
  Skin* bare = AddSkin("BareForearm", PaintMaterialType::Skin, BodyPart::LeftForearm);
  Skin* sleeve = AddSkin("Sleeve", PaintMaterialType::Textile, BodyPart::LeftForearm);
  Skin* chest = AddSkin("Chest", PaintMaterialType::Skin, BodyPart::Chest);
  Skin* hidden = AddSkin("OtherKitForearm", PaintMaterialType::Skin, BodyPart::LeftForearm);
  // This skin matches in material and part; it is ruled out by being deactivated and left out of
  // the kit below.
  hidden->Deactivate();
  appearance->SetSkinsKit({bare, sleeve, chest});
  auto* drawer = character->AddComponent<MutilationsDrawer>();
  drawer->Configure(appearance, {part});
  Step();
  auto* wound = Preset<engine::PaintDecal>("Wound");

  // Point and direction are those a shot along +z would give on that face.
  part->Paint(PaintData(PaintMaterialType::Skin, {wound}, engine::Vector3(0, 0, 4.75f), engine::Vector3(0, 0, 1)));
  EXPECT_EQ(PaintsThatLanded(*bare->Paintable()), 1);
  EXPECT_TRUE(sleeve->Paintable()->callLog().empty()) << "another material";
  EXPECT_TRUE(chest->Paintable()->callLog().empty()) << "another body part";
  EXPECT_TRUE(hidden->Paintable()->callLog().empty()) << "a hidden skin";
  EXPECT_FALSE(hidden->Paintable()->isActive()) << "a hidden skin makes no copy";

  drawer->SetEnabled(false);
  part->Paint(PaintData(PaintMaterialType::Skin, {wound}, engine::Vector3(0, 0, 4.75f), engine::Vector3(0, 0, 1)));
  // The same paint is sent twice, so a log still at one entry shows the second never arrived.
  EXPECT_EQ(bare->Paintable()->callLog().size(), 1u) << "a disabled drawer no longer listens";
}

// A miss launches the projectile all the same, from the muzzle along the shot.
TEST_F(ShotFixture, CreateProjectileLaunchesFromTheMuzzleOnAMissToo) {
  auto shell = engine::Template::FromText(R"({"name": "Shell", "$id": 1, "components": [
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}}]})",
                                         "Shell.json", {});
  ASSERT_TRUE(shell.ok());
  // The map takes ownership, and the shell must be in it before Gun resolves the reactor's
  // address.
  presets["Shell"] = std::move(shell).value();
  Firearm* gun = Gun(R"([{"$type": "bonebox.CreateProjectileAfterShot", "_projectileTemplate": "Shell"}])");
  ASSERT_NE(gun, nullptr);
  // Moving the gun off the origin and turning it to +x makes a launch from the world origin or
  // along +z fail the checks below.
  gunObject->transform().SetPosition(engine::Vector3(1, 2, 3));
  gunObject->transform().SetRotation(engine::math::LookRotation(engine::Vector3(1, 0, 0)));
  Step();
  gun->Shot();
  Step();
  std::vector<engine::GameObject*> shells;
  // The gun is an InteractableObject as well, so the shells are picked out by the start of their
  // name.
  for (InteractableObject* e : engine.FindObjectsOfType<InteractableObject>())
    if (e->gameObject().name().rfind("Shell", 0) == 0) shells.push_back(&e->gameObject());
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_TRUE(shells[0]->activeSelf());
  // The shell has no rigidbody, so it is still at the muzzle after the step.
  EXPECT_NEAR(glm::distance(shells[0]->transform().position(), engine::Vector3(1, 2, 3)), 0, 1e-4f);
  EXPECT_NEAR(glm::dot(shells[0]->transform().forward(), engine::Vector3(1, 0, 0)), 1, 1e-4f);
}

TEST(HumanoidBoneParts, EachBoneCoversTheBodyPartItBelongsTo) {
  // Shoulders count as upper arm and fingers as hand. The last three must match nothing:
  // "LeftHandle" merely begins like "LeftHand", and "Right" is a side with no bone.
  const std::vector<std::pair<const char*, std::optional<BodyPart>>> cases{
      {"Hips", BodyPart::Pelvis},           {"UpperChest", BodyPart::Chest},
      {"Jaw", BodyPart::Head},              {"LeftShoulder", BodyPart::LeftUpperArm},
      {"RightLowerArm", BodyPart::RightForearm}, {"LeftRingDistal", BodyPart::LeftHand},
      {"RightHand", BodyPart::RightHand},   {"LeftLowerLeg", BodyPart::LeftLowerLeg},
      {"RightToes", BodyPart::RightFoot},   {"Helmet", std::nullopt},
      {"LeftHandle", std::nullopt},         {"Right", std::nullopt}};
  for (const auto& [bone, part] : cases) EXPECT_EQ(BodyPartOfBone(bone), part) << bone;
}

}  // namespace
}  // namespace bonebox::test
