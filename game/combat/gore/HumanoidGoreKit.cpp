/*
 * Equips a ragdoll character for losing limbs, bleeding and showing wounds, by building helper
 * objects under a "Gore" child and wiring the gore components to them. Bones are first looked up
 * by name into one list, and their positions in it are the numbers that stump layouts, spare bones
 * and torso pieces are written in. Body parts are then gathered in muscle order. Stumps, props and
 * the blood drawer are collected in one setup for Dismemberment, and the drawer and the parts are
 * shared with the damage and bruise components added after it. A character that lacks a puppet, a
 * skeleton or a body part on a muscle is turned away before the "Gore" child exists.
 */
#include "game/combat/gore/HumanoidGoreKit.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/painting/Paintable.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/Skin.h"
#include "game/combat/gore/HumanoidGore.h"
#include "game/combat/bodyparts/CharacterDamageSystem.h"
#include "game/combat/gore/StumpBuilder.h"
#include "game/entities/interactive/CollidersContainer.h"
#include "game/entities/interactive/MeshRenderersContainer.h"

namespace bonebox {
namespace {

constexpr int kIgnoreRaycastLayer = 2;

// A failed load is logged and gives null, with or without an asset store, so the kit is still
// fitted with whatever did load.
template <class T>
T* LoadAsset(const std::string& address) {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  T* asset = store ? store->Load<T>(address, &error) : nullptr;
  if (!asset) engine::log::Error("[GORE] \"" + address + "\" could not be loaded: " + error);
  return asset;
}

// Searches depth first, the root included, and the first match wins: with a duplicate name, one
// deep in an early branch beats a shallow one in a later branch.
engine::Transform* FindDeep(engine::Transform& root, const std::string& name) {
  if (root.gameObject().name() == name) return &root;
  for (engine::Transform* child : root.children())
    if (engine::Transform* found = FindDeep(*child, name)) return found;
  return nullptr;
}

engine::GameObject* Child(engine::Transform& parent, const std::string& name) {
  engine::GameObject* object = engine::Engine::Current().CreateGameObject(name);
  object->transform().SetParent(&parent, false);
  return object;
}

// Passes a null template on as a null object, and puts the copy at its parent's origin whatever
// pose the template holds.
engine::GameObject* Spawn(const engine::Template* source, engine::Transform& parent) {
  if (!source) return nullptr;
  engine::InstantiateOptions options;
  options.parent = &parent;
  engine::GameObject* object = engine::Instantiate(*source, options);
  if (object) object->transform().SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  return object;
}

// The limbs in the order Dismemberment::Setup lists them: root bone, the bones whose pieces it
// carries (each with the bone they follow), and the bone the body keeps at the cut.
struct LimbLayout {
  const char* name;
  int root;
  // Each pair is a bone whose pieces are taken and the bone they follow. The first three pairs
  // must be the limb's three main bones, as FitHumanoidGore makes its spare bones from them.
  std::vector<std::pair<int, int>> pieces;
  int bodySide;
  // Width of the wound caps, whose height is 0.6 of it: 0.1 gives a cap of 0.1 by 0.06 by 0.1.
  float thickness;
};

// Pairs each bone from first to last, both included, with the same target: Range(9, 23, 8) gives
// the 15 pairs (9, 8) to (23, 8), which is every left finger bone following the left hand.
std::vector<std::pair<int, int>> Range(int first, int last, int to) {
  std::vector<std::pair<int, int>> out;
  for (int i = first; i <= last; ++i) out.emplace_back(i, to);
  return out;
}

// The numbers are positions in HumanoidBoneNames, and the order of the entries matches
// Dismemberment::Limb. For the left arm, 6, 7 and 8 are the upper arm, lower arm and hand, and 5
// is the shoulder that stays; for the left leg, 45 to 47 run from upper leg to foot, the toes at
// 51 follow the foot, and the hips at 0 stay.
std::vector<LimbLayout> Layouts() {
  auto leftArm = Range(9, 23, 8);
  // Goes in front of the fingers, so that the three main bones are the first three pairs.
  leftArm.insert(leftArm.begin(), {{6, 6}, {7, 7}, {8, 8}});
  auto rightArm = Range(28, 42, 27);
  rightArm.insert(rightArm.begin(), {{25, 25}, {26, 26}, {27, 27}});
  return {
      {"LeftArmStump", 6, leftArm, 5, 0.1f},
      {"RightArmStump", 25, rightArm, 24, 0.1f},
      {"LeftLegStump", 45, {{45, 45}, {46, 46}, {47, 47}, {51, 47}}, 0, 0.15f},
      {"RightLegStump", 48, {{48, 48}, {49, 49}, {50, 50}, {52, 50}}, 0, 0.15f},
  };
}

// Skin parts are small: a coarse copy keeps a painted crowd's memory low.
constexpr int kSkinPaintSize = 128;

// A paintable already on the object is returned as it is and the size ignored; only a new one gets
// a square texture of that size.
engine::Paintable* PaintableOf(engine::GameObject& object, int size) {
  if (auto* paintable = object.GetComponent<engine::Paintable>()) return paintable;
  auto* paintable = object.AddComponent<engine::Paintable>();
  engine::PaintTexture texture;
  texture.width = size;
  texture.height = size;
  paintable->textures().push_back(texture);
  return paintable;
}

// Every skin part of every look paints into its own piece's paintable and covers the body part
// of the bone it hangs from. Returns how many parts were made paintable.
int FitSkinPaint(engine::GameObject& root) {
  int fitted = 0;
  for (Skin* skin : root.GetComponentsInChildren<Skin>(true)) {
    engine::RendererComponent* renderer = skin->Renderer();
    if (!renderer) continue;
    std::optional<BodyPart> part;
    // Climbs from the renderer itself towards the scene root and stops at the nearest name that is
    // a known bone, so a piece below a hand counts as the hand and not as the forearm above it.
    for (engine::Transform* t = &renderer->transform(); t && !part; t = t->parent())
      part = BodyPartOfBone(t->gameObject().name());
    if (!part) continue;
    skin->SetPaint(PaintableOf(renderer->gameObject(), kSkinPaintSize), 0, {static_cast<int32_t>(*part)});
    ++fitted;
  }
  return fitted;
}

}  // namespace

// Folds the fine humanoid bones into the coarser body parts, and gives nothing for a name that is
// no humanoid bone. FitSkinPaint relies on that to climb past helper objects.
std::optional<BodyPart> BodyPartOfBone(const std::string& bone) {
  using B = BodyPart;
  if (bone == "Hips") return B::Pelvis;
  if (bone == "Spine" || bone == "Chest" || bone == "UpperChest") return B::Chest;
  if (bone == "Neck" || bone == "Head" || bone == "Jaw") return B::Head;
  const bool left = bone.rfind("Left", 0) == 0;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (!left && bone.rfind("Right", 0) != 0) return std::nullopt;
  const std::string rest = bone.substr(left ? 4 : 5);
  if (rest == "Shoulder" || rest == "UpperArm") return left ? B::LeftUpperArm : B::RightUpperArm;
  if (rest == "LowerArm") return left ? B::LeftForearm : B::RightForearm;
  if (rest == "UpperLeg") return left ? B::LeftUpperLeg : B::RightUpperLeg;
  if (rest == "LowerLeg") return left ? B::LeftLowerLeg : B::RightLowerLeg;
  if (rest == "Foot" || rest == "Toes") return left ? B::LeftFoot : B::RightFoot;
  // A prefix alone would accept too much, so the full name must also be in the bone list:
  // "LeftThumbProximal" becomes the left hand, while "LeftHandle" starts with "Hand" but is
  // rejected.
  for (const char* finger : {"Hand", "Thumb", "Index", "Middle", "Ring", "Little"})
    if (rest.rfind(finger, 0) == 0) {
      const auto& names = HumanoidBoneNames();
      if (std::find(names.begin(), names.end(), bone) == names.end()) return std::nullopt;
      return left ? B::LeftHand : B::RightHand;
    }
  return std::nullopt;
}

// The order is a contract, since layouts and torso pieces use plain positions: 0 to 4 run from
// hips to neck, 5 to 23 are the left arm, 24 to 42 the right arm, 43 the head, 44 the jaw, 45 to
// 50 the legs and 51 and 52 the toes. Inserting a name in the middle would shift every later
// number.
const std::vector<std::string>& HumanoidBoneNames() {
  static const std::vector<std::string> kBones = [] {
    std::vector<std::string> bones{"Hips", "Spine", "Chest", "UpperChest", "Neck"};
    const char* fingers[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
    const char* phalanges[] = {"Proximal", "Intermediate", "Distal"};
    // Each side adds four arm bones and five fingers of three bones, 19 names in all, so a right
    // bone sits 19 places after its left twin: the hands are 8 and 27.
    for (const char* side : {"Left", "Right"}) {
      for (const char* bone : {"Shoulder", "UpperArm", "LowerArm", "Hand"}) bones.push_back(std::string(side) + bone);
      for (const char* finger : fingers)
        for (const char* phalanx : phalanges) bones.push_back(std::string(side) + finger + phalanx);
    }
    for (const char* bone : {"Head", "Jaw", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg",
                             "RightFoot", "LeftToes", "RightToes"})
      bones.push_back(bone);
    return bones;
  }();
  return kBones;
}

GoreKitAssets GoreKitAssets::Load() {
  GoreKitAssets a;
  a.brain = LoadAsset<engine::Template>("Entities/Gore/Brain");
  a.colon = LoadAsset<engine::Template>("Entities/Gore/Colon");
  a.dismemberBlood = LoadAsset<engine::Template>("Entities/Gore/DismemberBlood");
  a.impactBlood = LoadAsset<engine::Template>("Entities/Gore/ImpactBlood");
  a.wound = LoadAsset<engine::Material>("Entities/Gore/Materials/Wound");
  a.bone = LoadAsset<engine::Material>("Entities/Gore/Materials/Bone");
  a.entrails = LoadAsset<engine::Material>("Entities/Gore/Materials/Entrails");
  a.bruise = LoadAsset<engine::PaintDecal>("Entities/Gore/Decals/Bruise");
  return a;
}

GoreKit FitHumanoidGore(RagdollCharacterController& character, const GoreKitAssets& assets, GameSettingsService* settings,
                        const GoreKitTuning& tuning) {
  GoreKit kit;
  // HumanoidGore marks itself fitted before it calls this function, so being fitted is not enough
  // for an early return: during that call its kit still has no dismemberment, and fitting goes on.
  engine::GameObject& root = character.gameObject();
  // A character that already carries its gore keeps that kit: two would sever every limb twice.
  if (auto* own = root.GetComponent<HumanoidGore>(); own && own->IsFitted() && own->Kit().dismemberment)
    return own->Kit();
  engine::PuppetMaster* puppet = character.PuppetRig();
  engine::Transform* skeleton = character.AnimatorRoot();
  if (!puppet || !skeleton) {
    engine::log::Error("[GORE] " + root.name() + " has no puppet or skeleton: no gore fitted");
    return kit;
  }
  std::vector<engine::Handle<engine::Transform>> bones;
  for (const std::string& name : HumanoidBoneNames()) {
    engine::Transform* bone = FindDeep(*skeleton, name);
    if (!bone) engine::log::Warning("[GORE] " + root.name() + " has no bone \"" + name + "\"");
    // A missing bone still takes its place, as an empty handle, because dropping it would shift
    // the positions of all bones after it.
    bones.emplace_back(bone);
  }
  auto boneAt = [&](int i) { return bones[static_cast<size_t>(i)].Get(); };

  // The template carries a body part on every muscle; gore works on those, in muscle order.
  for (const engine::Muscle& muscle : puppet->muscles()) {
    engine::Rigidbody* body = muscle.rigidbody.Get();
    auto* part = body ? body->gameObject().GetComponent<HumanBodyPart>() : nullptr;
    if (!part) {
      engine::log::Error("[GORE] " + root.name() + " has a muscle without a body part: no gore fitted");
      return kit;
    }
    // Fills in the muscle's target only where the part names no visual bone of its own.
    if (!part->VisualBone()) part->SetVisualBone(muscle.target.Get());
    kit.parts.push_back(part);
  }

  engine::GameObject* gore = Child(root.transform(), "Gore");
  // Carries the bone list and is given no mesh here. Every StumpBuilder below and, as headd,
  // Dismemberment receive this same renderer, so they all number bones alike.
  auto* reference = Child(gore->transform(), "BoneList")->AddComponent<engine::SkinnedMeshRenderer>();
  reference->SetBones(bones);

  Dismemberment::Setup setup;
  setup.character = &character;
  setup.appearance = root.GetComponentInChildren<CharacterAppearance>();
  setup.limbs = kit.parts;
  // Muscles 1 to 6 are the two legs; the size check lets a puppet with fewer muscles through with
  // a shorter list.
  for (size_t i = 1; i <= 6 && i < kit.parts.size(); ++i) setup.legs.push_back(kit.parts[i]);
  setup.headd = reference;

  // Spare bones stand where the limb bones stand now; the severed muscles drive them afterwards.
  engine::GameObject* spares = Child(gore->transform(), "SpareBones");
  const auto sphere = engine::Primitives::Sphere();
  const auto layouts = Layouts();
  for (size_t l = 0; l < layouts.size(); ++l) {
    const LimbLayout& layout = layouts[l];
    engine::GameObject* stumpObject = Child(gore->transform(), layout.name);
    auto* stump = stumpObject->AddComponent<engine::SkinnedMeshRenderer>();
    // Two caps at the joint: one stays with the body, one goes with the limb.
    const engine::Vector3 cap(layout.thickness, layout.thickness * 0.6f, layout.thickness);
    // Only describes the stump. The two caps share place and size and differ in the bone they
    // follow, so they part when the limb moves away from the body.
    stumpObject->AddComponent<StumpBuilder>()->Configure(
        reference, layout.pieces,
        {{sphere, layout.root, engine::Vector3(0), cap, assets.wound, layout.bodySide},
         {sphere, layout.root, engine::Vector3(0), cap, assets.wound, layout.root}});
    stumpObject->SetActive(false);
    setup.stumps[l] = stump;
    // Three spare bones per limb are enough: fingers and toes follow the hand or foot, which is
    // the third.
    for (int key : {layout.pieces[0].first, layout.pieces[1].first, layout.pieces[2].first}) {
      engine::Transform* bone = boneAt(key);
      engine::GameObject* spare = Child(spares->transform(), "Spare" + HumanoidBoneNames()[static_cast<size_t>(key)]);
      // Without the bone the spare stays where it was created, but it is still listed, so each
      // limb has an entry for all three keys.
      if (bone) spare->transform().SetPositionAndRotation(bone->position(), bone->rotation());
      setup.fakeBones[l].push_back({key, engine::Handle<engine::Transform>(&spare->transform())});
    }
  }

  // The upper body alone, with a wound at the waist and the entrails hanging from it.
  {
    constexpr int kWaist = 1;
    engine::GameObject* upperObject = Child(gore->transform(), "UpperBodyStump");
    auto* upper = upperObject->AddComponent<engine::SkinnedMeshRenderer>();
    // Every piece from the waist up, each on its own bone.
    std::vector<std::pair<int, int>> pieces;
    // Runs from the spine at 1 to the jaw at 44, which takes in both arms and the head and leaves
    // out the hips at 0 and the legs from 45 on.
    for (int b = kWaist; b <= 44; ++b) pieces.emplace_back(b, b);
    upperObject->AddComponent<StumpBuilder>()->Configure(
        reference, std::move(pieces),
        {{sphere, kWaist, engine::Vector3(0), engine::Vector3(0.3f, 0.08f, 0.18f), assets.wound, kWaist}});
    // A child of the upper body stump, so it is shown and hidden along with it.
    engine::GameObject* gutsObject = Child(upper->transform(), "Entrails");
    auto* guts = gutsObject->AddComponent<engine::SkinnedMeshRenderer>();
    // Three loops hanging below the waist, side by side.
    const auto capsule = engine::Primitives::Capsule();
    std::vector<StumpBuilder::Primitive> loops;
    // The offsets come out as (-0.05, -0.08), (0, -0.13) and (0.05, -0.18): each loop sits further
    // to one side and lower than the one before.
    for (int i = 0; i < 3; ++i)
      loops.push_back({capsule, kWaist, engine::Vector3(0.05f * (i - 1), -(0.08f + 0.05f * i), 0),
                       engine::Vector3(0.06f, 0.07f, 0.06f), assets.entrails, kWaist});
    gutsObject->AddComponent<StumpBuilder>()->Configure(reference, {}, std::move(loops));
    auto* container = guts->gameObject().AddComponent<MeshRenderersContainer>();
    container->TryFillContainer();
    // Sits on the gore object, which is left active here, and not on the upper body, which is
    // switched off below.
    auto* entrails = gore->AddComponent<ActivateCharacterEntrailsBySettings>();
    entrails->Construct(settings);
    entrails->SetEntrails(container);
    kit.entrails = entrails;
    upper->gameObject().SetActive(false);
    setup.upperBodySkin = &upper->gameObject();
  }

  // Hangs from the skeleton's hips and so moves with them; without that bone the setup simply has
  // no hipbone.
  if (engine::Transform* hips = boneAt(0)) {
    engine::GameObject* hipbone = Child(*hips, "Hipbone");
    // The sign mirrors the knob: -1 puts the left one at x = -0.09 and 1 the right one at 0.09.
    for (int side : {-1, 1}) {
      engine::GameObject* knob = Child(hipbone->transform(), side < 0 ? "LeftHipbone" : "RightHipbone");
      knob->transform().SetLocalPosition(engine::Vector3(0.09f * side, -0.08f, 0));
      knob->transform().SetLocalScale(engine::Vector3(0.05f, 0.06f, 0.05f));
      knob->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere);
      knob->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(assets.bone);
    }
    hipbone->SetActive(false);
    setup.hipbone = hipbone;
  }

  // Pairs each template with the setup field it fills; a template that failed to load leaves its
  // field null.
  for (auto [source, slot] : {std::pair{assets.brain, &setup.brain}, std::pair{assets.colon, &setup.colon}})
    if (engine::GameObject* prop = Spawn(source, gore->transform())) {
      prop->SetActive(false);
      *slot = prop;
    }
  if (setup.brain) setup.brainRigidbody = setup.brain->GetComponent<engine::Rigidbody>();
  // The props leave from inside the body: they must not be caught by it on the way out.
  if (auto* own = root.GetComponent<CollidersContainer>())
    for (engine::GameObject* prop : {setup.brain, setup.colon})
      if (prop)
        for (engine::Collider* collider : prop->GetComponentsInChildren<engine::Collider>(true))
          for (const auto& body : own->CollidersInContainer())
            if (body.Get()) engine::Physics::IgnoreCollision(*collider, *body.Get());

  // The drawer rides on the spine, so the blood it bursts follows the body as it falls.
  const engine::Muscle* spine = puppet->GetMuscle(Dismemberment::kSpineMuscle);
  // Falls back to the gore object when the puppet has no such muscle or the muscle has no body.
  engine::Transform& drawerParent = spine && spine->body() ? spine->body()->transform() : gore->transform();
  engine::GameObject* drawerObject = Child(drawerParent, "Splatters");
  auto* drawer = drawerObject->AddComponent<SplattersDrawer>();
  // 1 << 2 is 4, and its complement sets every bit but that one, so the mask covers all layers
  // except layer 2. The collision damage and the bruises use the same mask.
  const int rayMask = ~(1 << kIgnoreRaycastLayer);
  drawer->SetRays(true, ThudraTag(tuning.bloodTag), rayMask, ThudraTag(tuning.bloodTag), rayMask);
  kit.drawer = drawer;
  setup.drawer = drawer;
  if (engine::GameObject* blood = Spawn(assets.dismemberBlood, drawerObject->transform()))
    setup.particles = blood->GetComponentInChildren<engine::ParticleSystem>();

  auto* dismemberment = gore->AddComponent<Dismemberment>();
  dismemberment->SetDireAfter(tuning.bleedOutAfter);
  // Hands the setup over as a whole, so the stumps, props, drawer and particles must all be in it
  // by now.
  dismemberment->Configure(setup);
  kit.dismemberment = dismemberment;

  auto* ownColliders = root.GetComponent<CollidersContainer>();
  std::vector<DamageCollisionSender> senders;
  for (HumanBodyPart* part : kit.parts) senders.emplace_back(part, tuning.minImpulse, tuning.impulseMultiplier);
  engine::GameObject* impact = Spawn(assets.impactBlood, gore->transform());
  auto* collisionDamage = gore->AddComponent<CollisionDamage>();
  // The particles are null when the impact blood did not load; damage is still set up.
  collisionDamage->Configure(drawer, impact ? impact->GetComponentInChildren<engine::ParticleSystem>() : nullptr,
                             rayMask, std::move(senders), ownColliders);
  kit.collisionDamage = collisionDamage;

  // The torso's own pieces take the paint: the shirt's front as the skin, the waist as clothes.
  auto paintableOn = [&](int bone, const char* piece) -> engine::Paintable* {
    // Looks for the piece below the given bone only, and gives null when either is missing.
    engine::Transform* b = boneAt(bone);
    engine::Transform* p = b ? FindDeep(*b, piece) : nullptr;
    if (!p) return nullptr;
    return PaintableOf(p->gameObject(), kSkinPaintSize);
  };
  // On the character's root, where painters look for it from the collider they reached.
  auto* paint = root.GetComponent<DeformableSystem>();
  // Reuses a system the character already has, so the root does not end up with two.
  if (!paint) paint = root.AddComponent<DeformableSystem>();
  paint->SetPaintables(paintableOn(2, "ChestMesh"), 0, paintableOn(1, "WaistMesh"), 0);
  kit.paint = paint;

  auto* bruises = gore->AddComponent<BruisesDrawer>();
  BruisesDrawer::Setup b;
  // Comes from the paint system, so its paintables must be set before this point.
  b.target = paint->BodyPaintable();
  if (b.target) b.target->Activate();
  b.ignored = ownColliders;
  if (assets.bruise) b.decals.push_back(assets.bruise);
  b.senders = kit.parts;
  b.minMagnitude = tuning.bruiseSpeed;
  b.layerMask = rayMask;
  bruises->Configure(b);
  kit.bruises = bruises;

  const int paintedSkins = FitSkinPaint(root);
  auto* mutilations = gore->AddComponent<MutilationsDrawer>();
  mutilations->Configure(setup.appearance, kit.parts);
  kit.mutilations = mutilations;
  // Only a warning: the mutilations drawer stays in the kit even with nothing to paint on.
  if (paintedSkins == 0) engine::log::Warning("[GORE] " + root.name() + " has no skin parts to paint wounds on");
  engine::log::Info("[GORE] Gore fitted on " + root.name());
  return kit;
}

}  // namespace bonebox
