/*
 * Paints decals onto a textured quad and reads the texels back to check shape, orientation,
 * blending, limits and logging. The fixture builds one quad whose material uses a shared texture;
 * a Paintable must be activated before Paint() has any effect, and its first real paint makes a
 * private copy of that texture. Helpers convert between world points and texels and read the copy
 * once there is one, otherwise the original. Deactivating puts the original texture back, which
 * several tests use to start again from a clean surface. The final test does the same kind of
 * painting on a skinned mesh moved by its bone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/painting/PaintDecal.h"
#include "engine/painting/Paintable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Texels along each side of the 1 m quad, so one texel covers 1/64 m.
constexpr int kSize = 64;
// A middle grey, so that a paint can both brighten and darken a channel.
const Color32 kBase(100, 100, 100, 255);

// The 1 m quad facing -Z at the origin, drawn with a 64 x 64 texture of kBase, made paintable.
// Paints look along +Z, into its front.
class PaintableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original->Fill(kBase);
    material.SetMainTexture(original.get());
    GameObject* quad = engine.CreateGameObject("Quad");
    quad->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Quad());
    renderer = quad->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(&material);
    paintable = quad->AddComponent<Paintable>();
    // Adds one texture slot with its default settings; the tests reach it as textures()[0].
    paintable->textures().emplace_back();
    // A width of 0.25 m gives a round stamp a radius of 0.125 m, which is 8 texels. With hardness
    // 1 the colour is full right up to the rim, so a texel is either painted or untouched.
    decal.SetSize(Vector2(0.25f));
    decal.SetHardness(1);
    decal.SetColor(Color::red);
  }

  // The copy once painted, the shared texture before.
  Texture2D& painted() {
    // Null until the first paint that changes something.
    Texture2D* copy = paintable->textures()[0].texture();
    return copy ? *copy : *original;
  }
  // The world point of texel (x, y) on the quad: UVs run with X and Y as seen from the front.
  static Vector2 TexelPoint(int x, int y) { return Vector2((x + 0.5f) / kSize - 0.5f, (y + 0.5f) / kSize - 0.5f); }
  int ChangedTexels() {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) n += painted().GetPixel(x, y) == kBase ? 0 : 1;
    return n;
  }
  // The inverse of TexelPoint: world 0 gives 0.5 * 64 = texel 32, and -0.1 gives 25.6, cut to 25.
  // Coordinates must lie from -0.5 up to but not including 0.5 to stay inside the texture.
  Color32 PixelAt(Vector2 world) {
    return painted().GetPixel(static_cast<int>((world.x + 0.5f) * kSize), static_cast<int>((world.y + 0.5f) * kSize));
  }

  // The material is given a plain pointer to this texture. Members are destroyed in reverse order,
  // so the engine and its objects go first, then the material, then the texture.
  std::shared_ptr<Texture2D> original = std::make_shared<Texture2D>(kSize, kSize);
  Material material{"unlit"};
  PaintDecal decal;
  Engine engine;
  MeshRenderer* renderer = nullptr;
  Paintable* paintable = nullptr;
};

}  // namespace

TEST_F(PaintableTest, ARoundStampChangesExactlyTheTexelsWithinItsRadius) {
  paintable->Activate();
  // Off the texel grid in both axes, so the stamp is not symmetric and swapped or mirrored axes
  // would show.
  const Vector2 centre(0.013f, -0.021f);
  // Quaternion takes w first, so (1, 0, 0, 0) is no rotation and the paint looks along +Z.
  const int texels = paintable->Paint(decal, Vector3(centre, 0), Quaternion(1, 0, 0, 0));
  int inside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r = glm::distance(TexelPoint(x, y), centre);
      if (std::abs(r - 0.125f) < 1e-4f) continue;  // on the rim either answer is right
      const bool expected = r < 0.125f;
      inside += expected;
      EXPECT_EQ(painted().GetPixel(x, y), expected ? Color32(255, 0, 0, 255) : kBase) << x << "," << y;
    }
  }
  EXPECT_GT(inside, 150);  // about pi * 8^2 texels
  // The returned count must match the texels that really differ from the base colour, rim
  // included.
  EXPECT_EQ(texels, ChangedTexels());
}

TEST_F(PaintableTest, StampImagesLandUnmirroredAndTurnWithThePaint) {
  // A 2 x 2 stamp: red bottom left, green bottom right, blue top left, white top right.
  auto stamp = std::make_shared<Texture2D>(2, 2);
  stamp->SetPixel(0, 0, Color32(255, 0, 0, 255));
  stamp->SetPixel(1, 0, Color32(0, 255, 0, 255));
  stamp->SetPixel(0, 1, Color32(0, 0, 255, 255));
  stamp->SetPixel(1, 1, Color32(255, 255, 255, 255));
  decal.SetStamp(stamp);
  // White leaves the stamp's own colours unchanged.
  decal.SetColor(Color::white);
  // The stamp now reaches 0.25 m to each side of the centre, so the probe at (0.3, 0.3) lies
  // outside it and must still show the base.
  decal.SetSize(Vector2(0.5f));
  struct Case {
    float turnDegrees;  // about the look axis
    Vector2 probe;
    Color32 expected;
  };
  // A turn of 90 degrees about +Z takes (x, y) to (-y, x). The red quarter at (-0.1, -0.1)
  // therefore moves to (0.1, -0.1), and the green one from there to (0.1, 0.1).
  const Case cases[] = {
      {0, {-0.1f, -0.1f}, Color32(255, 0, 0, 255)},   {0, {0.1f, -0.1f}, Color32(0, 255, 0, 255)},
      {0, {-0.1f, 0.1f}, Color32(0, 0, 255, 255)},    {0, {0.3f, 0.3f}, kBase},
      {90, {0.1f, -0.1f}, Color32(255, 0, 0, 255)},   {90, {0.1f, 0.1f}, Color32(0, 255, 0, 255)},
  };
  for (const Case& c : cases) {
    paintable->Deactivate();
    paintable->Activate();  // a fresh copy of the original
    paintable->Paint(decal, Vector3(0), math::AngleAxis(c.turnDegrees, Vector3(0, 0, 1)));
    EXPECT_EQ(PixelAt(c.probe), c.expected) << "turn " << c.turnDegrees << " at " << c.probe.x << "," << c.probe.y;
  }
}

TEST_F(PaintableTest, BlendModesMixTheDecalColourByPressure) {
  decal.SetColor(Color(1, 0.5f, 0, 1));
  const float a = 0.6f;  // the pressure
  const Color base = kBase.ToColor();
  struct Case {
    PaintBlendMode mode;
    Color expected;
  };
  // In bytes, with base 100 and pressure 0.6: Alpha gives red 100 + 155 * 0.6 = 193 and blue 100 *
  // 0.4 = 40. Multiply keeps red at 100 and takes green to 100 * 0.7 = 70. Additive takes red to
  // 100 + 153 = 253, just short of clamping.
  const Case cases[] = {
      {PaintBlendMode::Alpha, Color(base.r + (1 - base.r) * a, base.g + (0.5f - base.g) * a, base.b * (1 - a), 1)},
      {PaintBlendMode::Multiply, Color(base.r, base.g * (1 - a + 0.5f * a), base.b * (1 - a), 1)},
      {PaintBlendMode::Additive, Color(base.r + a, base.g + 0.5f * a, base.b, 1)},
  };
  for (const Case& c : cases) {
    paintable->Deactivate();
    paintable->Activate();
    decal.SetBlendMode(c.mode);
    paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0), a);
    const Color32 got = PixelAt({0, 0});
    const Color32 want = Color32::FromColor(c.expected);
    // One step of tolerance, because some results fall between two bytes: green under Alpha is 100
    // + 27.5 * 0.6 = 116.5.
    EXPECT_NEAR(got.r, want.r, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(got.g, want.g, 1) << static_cast<int>(c.mode);
    EXPECT_NEAR(got.b, want.b, 1) << static_cast<int>(c.mode);
    EXPECT_EQ(got.a, 255) << static_cast<int>(c.mode);
  }
}

TEST_F(PaintableTest, PaintsOnlyTheFacingSideWithinTheDecalsDepth) {
  paintable->Activate();
  // Half a turn about Y makes the paint look along -Z, into the back of the quad.
  EXPECT_EQ(paintable->Paint(decal, Vector3(0), math::AngleAxis(180, Vector3(0, 1, 0))), 0) << "from behind";
  EXPECT_EQ(paintable->Paint(decal, Vector3(0, 0, -0.5f), Quaternion(1, 0, 0, 0)), 0) << "too far in front";
  // Checked before the paint that is meant to land, while the texture must still be untouched.
  EXPECT_EQ(ChangedTexels(), 0);
  EXPECT_GT(paintable->Paint(decal, Vector3(0, 0, -0.1f), Quaternion(1, 0, 0, 0)), 0) << "within the depth";
}

TEST_F(PaintableTest, OnePaintChangesNoMoreThanTheCap) {
  paintable->Activate();
  paintable->SetMaxTexelsPerPaint(10);
  // Uncapped, this stamp covers about 200 texels, so the cap is what stops it. The count returned
  // is the capped one.
  EXPECT_EQ(paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0)), 10);
  EXPECT_EQ(ChangedTexels(), 10);
}

TEST_F(PaintableTest, TheFirstPaintSwapsInAPaintedCopyAndDeactivationRestoresTheOriginal) {
  EXPECT_EQ(paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0)), 0) << "inactive";
  EXPECT_EQ(paintable->textures()[0].texture(), nullptr);

  paintable->Activate();
  EXPECT_EQ(paintable->textures()[0].texture(), nullptr) << "no copy before anything is painted";
  EXPECT_EQ(renderer->sharedMaterial(), &material) << "an unpainted object draws the shared material";
  paintable->Deactivate();
  EXPECT_EQ(renderer->sharedMaterial(), &material) << "and is not given a copy of it on the way out";
  paintable->Activate();

  paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0));
  Texture2D* copy = paintable->textures()[0].texture();
  ASSERT_NE(copy, nullptr);
  // The renderer draws the copy through a material of its own: this one shows the copy while the
  // shared one, checked next, still shows the original.
  EXPECT_EQ(renderer->material()->mainTexture(), copy);
  EXPECT_EQ(material.mainTexture(), original.get()) << "the shared material is left alone";
  EXPECT_EQ(original->GetPixel(kSize / 2, kSize / 2), kBase);
  // Read before the second paint, so that the paint has to raise it.
  const uint64_t version = copy->version();
  paintable->Paint(decal, Vector3(0.2f, 0, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(paintable->textures()[0].texture(), copy) << "later paints go into the same copy";
  EXPECT_GT(copy->version(), version) << "a paint marks the copy for upload";

  paintable->Deactivate();
  EXPECT_FALSE(paintable->isActive());
  EXPECT_EQ(renderer->material()->mainTexture(), original.get());
}

// Two characters of one skin share its material and texture until one of them is hit.
TEST_F(PaintableTest, PaintingOneObjectLeavesAnotherOfTheSameSkinAsItWas) {
  GameObject* other = engine.CreateGameObject("Other quad");
  other->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Quad());
  auto* otherRenderer = other->AddComponent<MeshRenderer>();
  otherRenderer->SetSharedMaterial(&material);
  auto* otherPaintable = other->AddComponent<Paintable>();
  otherPaintable->textures().emplace_back();
  paintable->Activate();
  otherPaintable->Activate();

  ASSERT_GT(paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0)), 0);
  EXPECT_EQ(otherPaintable->textures()[0].texture(), nullptr);
  EXPECT_EQ(otherRenderer->sharedMaterial(), &material);
  // Scans the whole shared texture, since the other quad still draws it and a single stray texel
  // would show there.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ASSERT_EQ(original->GetPixel(x, y), kBase) << x << "," << y;

  // With a radius of 0.125 m this stamp stays clear of the centre, and the first one stays clear
  // of (0.3, 0.3). Each copy can therefore be probed for the other's paint.
  ASSERT_GT(otherPaintable->Paint(decal, Vector3(0.3f, 0.3f, 0), Quaternion(1, 0, 0, 0)), 0);
  Texture2D* otherCopy = otherPaintable->textures()[0].texture();
  ASSERT_NE(otherCopy, nullptr);
  EXPECT_NE(otherCopy, paintable->textures()[0].texture());
  EXPECT_EQ(otherCopy->GetPixel(kSize / 2, kSize / 2), kBase) << "the first object's paint is not in the second's copy";
  EXPECT_NE(PixelAt({0, 0}), kBase);
  EXPECT_EQ(PixelAt({0.3f, 0.3f}), kBase) << "nor the second's in the first's";
}

TEST_F(PaintableTest, APreviewMeasuresWithoutPaintingAndEveryCallIsLogged) {
  paintable->Activate();
  decal.SetTargetIndex(0);
  // The trailing arguments are pressure 1, preview on, priority 3 and seed 7. The log entry must
  // repeat the last three and the texel count returned here.
  const int measured = paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0), 1, true, 3, 7);
  EXPECT_GT(measured, 0);
  EXPECT_EQ(ChangedTexels(), 0);
  decal.SetTargetIndex(5);  // no such texture
  // A target without a texture changes nothing, yet the call still gets a log entry, as the size
  // of 2 below shows.
  EXPECT_EQ(paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0)), 0);

  ASSERT_EQ(paintable->callLog().size(), 2u);
  const PaintCall& first = paintable->callLog()[0];
  EXPECT_EQ(first.decalId, decal.GetInstanceID());
  EXPECT_TRUE(first.preview);
  EXPECT_EQ(first.priority, 3);
  EXPECT_EQ(first.seed, 7);
  EXPECT_EQ(first.texels, measured);
  EXPECT_EQ(paintable->callLog()[1].target, 5);
}

// A character carries dozens of paintables that are never painted: the log takes no room until
// the first paint, then keeps the last kCallLogCapacity calls.
TEST_F(PaintableTest, TheCallLogTakesNoRoomUntilThePaintableIsPaintedAndKeepsTheLastCalls) {
  EXPECT_EQ(paintable->callLog().capacity(), 0u);
  paintable->Activate();
  // The seed numbers the calls from 0. Three more than the log can hold push out seeds 0, 1 and 2,
  // so the oldest entry left has seed 3 and the newest kCallLogCapacity + 2.
  for (size_t i = 0; i < Paintable::kCallLogCapacity + 3; ++i)
    paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0), 1, true, 0, static_cast<int>(i));
  ASSERT_EQ(paintable->callLog().size(), Paintable::kCallLogCapacity);
  EXPECT_EQ(paintable->callLog().front().seed, 3);
  EXPECT_EQ(paintable->callLog().back().seed, static_cast<int>(Paintable::kCallLogCapacity) + 2);
}

// Checks that painting uses the deformed mesh. The body stays at the origin while its only bone
// stands at x = 2; with an identity bind pose the bone carries the quad there, so a paint at the
// origin misses and one at x = 2 lands.
TEST(PaintableSkinnedTest, PaintsTheMeshWhereItsBonesHoldItNow) {
  Engine engine;
  auto mesh = Primitives::Quad();
  // One entry for each vertex, as skinning needs.
  mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->vertexCount()));
  mesh->SetBindposes({glm::mat4(1)});
  GameObject* body = engine.CreateGameObject("Body");
  GameObject* bone = engine.CreateGameObject("Bone");
  bone->transform().SetPosition({2, 0, 0});
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(mesh);
  skin->SetBones({Handle<Transform>(&bone->transform())});
  auto* paintable = body->AddComponent<Paintable>();
  paintable->textures().emplace_back();
  // This object is given no material with a texture, so the slot is told its size directly.
  paintable->textures()[0].width = paintable->textures()[0].height = 32;
  paintable->Activate();
  PaintDecal decal;
  decal.SetSize(Vector2(0.2f));
  EXPECT_EQ(paintable->Paint(decal, Vector3(0), Quaternion(1, 0, 0, 0)), 0) << "the bind pose is not where it is";
  EXPECT_GT(paintable->Paint(decal, Vector3(2, 0, 0), Quaternion(1, 0, 0, 0)), 0);
}
