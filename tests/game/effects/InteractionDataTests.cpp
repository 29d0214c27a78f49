// The value types and pure rules: tags and masks, ranges, pairing keys, intensity, filters.
#include <set>

#include "EffectsFixture.h"
#include "game/effects/core/Extensions.h"
#include "game/effects/core/Range.h"
#include "game/effects/core/ThudraContacts.h"
#include "game/effects/core/ThudraDebugger.h"
#include "game/effects/core/ThudraInteraction.h"
#include "game/effects/core/ThudraTags.h"

namespace bonebox::test {
namespace {

TEST(ThudraTagTest, IndicesWrapModuloThirtyTwo) {
  // 33 modulo 32 is 1, and 1 << 1 is 2, the same mask as for index 1.
  EXPECT_EQ(ThudraTag(33).GetTagMask().Value(), 2);
  EXPECT_EQ(ThudraTag(1).GetTagMask().Value(), 2);
  // Bit 31 is the sign bit, so this mask is negative; code that tests masks with > 0 would miss
  // it.
  EXPECT_EQ(ThudraTag(31).GetTagMask().Value(), INT32_MIN);
  EXPECT_TRUE(Extensions::IsBitSet(Extensions::SetBit(0, 37), 5));
  // 63 wraps to bit 31. Clearing the sign bit of -1 leaves the 31 lower bits set, which is
  // INT32_MAX.
  EXPECT_EQ(Extensions::UnsetBit(-1, 63), INT32_MAX);
}

TEST(ThudraTagTest, LibraryIndexOfFindsTheFirstEqualNameOrNone) {
  ThudraTagLibrary library;
  // The same name is stored twice on purpose: the lower index, 4, must win over 9.
  library.SetTagName(4, "metal");
  library.SetTagName(9, "metal");
  EXPECT_EQ(ThudraTagLibraryExtensions::IndexOf(library, "metal"), 4);
  EXPECT_EQ(ThudraTagLibraryExtensions::IndexOf(library, "glass"), -1);
}

TEST(RangeTest, NormalizeTable) {
  // Values outside the range clamp to 0 or 1, and 5.5 in 2 to 9 gives 3.5 / 7 = 0.5. The range
  // from 2 to 2 has no width and gives 1 for its own value.
  struct Case {
    Range range;
    float value;
    float expected;
  } cases[] = {{{2, 2}, 2, 1}, {{2, 9}, 1, 0}, {{2, 9}, 12, 1}, {{2, 9}, 5.5f, 0.5f}, {{2, 9}, 2, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.range.Normalize(c.value), c.expected) << c.value;
  EXPECT_FLOAT_EQ(Range(3, 3).NormalizeUnclamped(7), 0);  // no division by zero
  // (5 - 2) / (4 - 2) is 1.5: without the clamp the result may pass 1.
  EXPECT_FLOAT_EQ(Range(2, 4).NormalizeUnclamped(5), 1.5f);
}

TEST(RangeTest, RandomIntegersCoverEveryValueAndNoneBeyond) {
  // Both ends count as possible results. With 2000 draws over four values, the chance of missing
  // one by luck is negligible, so a missing value means a wrong bound.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Range(0, 3).RandomInRangeInteger());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // Negative ranges are checked apart because cutting a fraction toward zero would shift their
  // results up and could let 0 in.
  std::set<int> negative;
  for (int i = 0; i < 2000; ++i) negative.insert(Range(-3, -1).RandomInRangeInteger());
  EXPECT_EQ(negative, (std::set<int>{-3, -2, -1}));
  EXPECT_EQ(Range(5, 5).RandomInRangeInteger(), 5);
}

TEST(CantorPairingTest, KnownValuesAndWrapInsteadOfOverflow) {
  EXPECT_EQ(ThudraInteractionUtilities::cantorPairing(0, 0), 0);
  EXPECT_EQ(ThudraInteractionUtilities::cantorPairing(1, 0), 1);
  EXPECT_EQ(ThudraInteractionUtilities::cantorPairing(0, 1), 2);
  // The pairing is (a + b)(a + b + 1) / 2 + b, so 2 and 3 give 5 * 6 / 2 + 3 = 18. The order
  // matters: (1, 0) and (0, 1) differ.
  EXPECT_EQ(ThudraInteractionUtilities::cantorPairing(2, 3), 18);
  // Large keys wrap deterministically.
  const int64_t big = ThudraInteractionUtilities::cantorPairing(INT64_MAX, INT64_MAX);
  // The exact wrapped value is left open; what counts is that equal keys give equal results.
  EXPECT_EQ(big, ThudraInteractionUtilities::cantorPairing(INT64_MAX, INT64_MAX));
}

// With influence 1 the direction counts: the velocity (10, 0, 0) gives 10 for a slide but 0 for a
// hit, and a hit at 60 degrees keeps 10 * cos 60 = 5. With influence 0 the plain speed is used.
TEST(IntensityTest, FollowsTheNormalInfluence) {
  auto data = [](int32_t type, engine::Vector3 velocity, engine::Vector3 normal) {
    InteractionData d;
    d.InteractionType = type;
    d.Velocity = velocity;
    d.Normal = normal;
    return d;
  };
  const engine::Vector3 up(0, 1, 0);
  const float s60 = std::sin(glm::radians(60.0f)), c60 = std::cos(glm::radians(60.0f));
  struct Case {
    InteractionData d;
    float influence;
    float expected;
  } cases[] = {
      {data(0, {0, -10, 0}, up), 1, 10},                 // head-on hit
      {data(0, {10 * s60, -10 * c60, 0}, up), 1, 5},     // 60 degrees to the normal
      {data(1, {10, 0, 0}, up), 1, 10},                  // slide along the surface
      {data(0, {10, 0, 0}, up), 1, 0},                   // grazing hit
      {data(2, {0, 0, 3}, engine::Vector3(0)), 1, 3},    // no normal
      {data(0, {10, 0, 0}, up), 0, 10},                  // influence 0: speed
      {data(1, {0, -4, 0}, up), 0, 4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ThudraInteractionUtilities::GetCollisionIntensity(c.d, c.influence), c.expected, 1e-4f);
}

TEST(TagMaskFilterTest, IncludeAndExcludeRules) {
  const ThudraTagMask tag2(1 << 2), tags13((1 << 1) | (1 << 3));
  TagMaskFilter include12{ThudraTagMask((1 << 1) | (1 << 2)), false};
  // The second member asks for an exact match. Tag 2 is the mask 4 and the filter is 6: they share
  // a bit, which satisfies the loose filter, but they are not equal.
  TagMaskFilter include12Exact{ThudraTagMask((1 << 1) | (1 << 2)), true};
  EXPECT_TRUE(include12.CompareTagMask(tag2));
  EXPECT_FALSE(include12Exact.CompareTagMask(tag2));
  ThudraMaterialInteractionSet set;
  set.IncludeTagsFilter() = {ThudraTagMask(-1), false};
  set.ExcludeTagsFilter() = {ThudraTagMask(1 << 3), false};
  // The mask is 10 and the exclude filter is 8. One shared bit is enough to reject it, though the
  // include filter accepts everything.
  EXPECT_FALSE(set.CompareTagMaskFilters(tags13));
  EXPECT_TRUE(set.CompareTagMaskFilters(tag2));
  // An empty include accepts nothing; an empty exclude excludes nothing.
  ThudraMaterialInteractionSet empty;
  EXPECT_FALSE(empty.CompareTagMaskFilters(tag2));
  // With exact matching, an empty include does accept one mask, the empty one, since 0 equals 0.
  empty.IncludeTagsFilter() = {ThudraTagMask(0), true};
  EXPECT_TRUE(empty.CompareTagMaskFilters(ThudraTagMask(0)));
}

TEST(ContactWrapperTest, SingleContactAnswersEveryIndex) {
  ThudraContactPoint contact;
  contact.Point = engine::Vector3(1, 2, 3);
  ThudraCollisionSingleContactWrapper wrapper(contact, PhysicsType::Physics3D);
  EXPECT_EQ(wrapper.ContactCount(), 1);
  // Index 5 lies beyond the count of 1, yet gives the same contact: the index is ignored.
  EXPECT_EQ(wrapper.GetContact(5).Point, contact.Point);
}

TEST_F(EffectsFixture, ContactFromTheEngineNamesBothSidesAndTheirMaterials) {
  engine::GameObject* a = engine.CreateGameObject("A");
  engine::GameObject* b = engine.CreateGameObject("B");
  auto* ca = a->AddComponent<engine::BoxCollider>();
  auto* cb = b->AddComponent<engine::BoxCollider>();
  auto* metal = Own(std::make_unique<engine::PhysicMaterial>());
  // Only B gets a material, so the IDs show both outcomes: 0 for a collider without one, and the
  // asset's instance ID for the other.
  cb->SetSharedMaterial(engine::AssetRef<engine::PhysicMaterial>(metal, "Metal"));
  // The order of the colliders decides the sides: the first becomes ThisObject, the second
  // OtherObject.
  engine::ContactPoint p{engine::Vector3(0, 1, 0), engine::Vector3(0, 1, 0), ca, cb, 0};
  const ThudraContactPoint contact(p);
  EXPECT_EQ(contact.ThisObject.Get(), a);
  EXPECT_EQ(contact.OtherObject.Get(), b);
  EXPECT_EQ(contact.ThisPhysicsMaterialID, 0);
  EXPECT_EQ(contact.OtherPhysicsMaterialID, static_cast<int32_t>(metal->GetInstanceID()));
}

TEST_F(EffectsFixture, CloneCopiesEveryField) {
  InteractionData d = Hit(3);
  d.TagMask = ThudraTagMask(6);
  d.PriorityOverride = 100;
  d.ThisObject = engine.CreateGameObject("This");
  d.OtherObject = engine.CreateGameObject("Other");
  const InteractionData copy = InteractionDataUtilities::ToInteractionData(*d.Clone());
  EXPECT_EQ(copy.InteractionType, d.InteractionType);
  EXPECT_EQ(copy.Velocity, d.Velocity);
  EXPECT_EQ(copy.Normal, d.Normal);
  EXPECT_EQ(copy.TagMask->Value(), 6);
  EXPECT_EQ(*copy.PriorityOverride, 100);
  EXPECT_EQ(copy.ThisObject.Get(), d.ThisObject.Get());
  EXPECT_EQ(copy.OtherObject.Get(), d.OtherObject.Get());
  // Checks the leading part only, so the format of the coordinates after it may change freely.
  EXPECT_NE(d.ToString().find("This >> Other : Collision : Point - "), std::string::npos);
  // A type number without a name of its own falls back to a general word.
  EXPECT_EQ(ThudraDebugger::InteractionTypeToString(7), "Other");
}

}  // namespace
}  // namespace bonebox::test
