// The icon studio's two rules: a picture goes only under the icon folder with a plain file name,
// and the camera frames a thing whole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/VectorMath.h"
#include "game/sandbox/ui/EntityIconStudio.h"

namespace bonebox::sandboxtests {
namespace {

// Checks two static helpers of the icon studio with no engine running. One turns an icon address
// into a file name and is tried on a table of good and refused addresses; the other places a
// camera, and the test projects the corners of several boxes to see where they land.
TEST(EntityIconStudioTest, AnIconAddressGivesAPlainFileNameInTheIconFolderOrNothing) {
  struct Case {
    const char* address;
    const char* name;  // null: refused
  };
  const Case cases[] = {
      {"Icons/Entities/WoodenCrate", "WoodenCrate"},
      {"Icons/Entities/Sniper_Rifle-2", "Sniper_Rifle-2"},
      {"Icons/Entities/../../Scripts/X", nullptr},
      {"Icons/Entities/Props/Crate", nullptr},
      {"Icons/Entities/", nullptr},
      {"Icons/Skins/Player", nullptr},
      {"/etc/Icons/Entities/X", nullptr},
      {"Icons/Entities/a b", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto name = EntityIconStudio::IconFileName(c.address);
    EXPECT_EQ(static_cast<bool>(name), c.name != nullptr);
    // A mismatch in presence is already reported above; this keeps an empty result or a null name
    // from being read.
    if (name && c.name) {
      EXPECT_EQ(*name, c.name);
    }
  }
}

TEST(EntityIconStudioTest, TheCameraSeesEveryCornerOfTheThingInsideItsView) {
  const float fieldOfView = 30.0f;
  // Each shape is a centre and half sizes: a cube, a tall thin box away from the origin and a wide
  // flat one.
  const engine::Bounds shapes[] = {{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, {{10, -3, 2}, {0.05f, 1.2f, 0.1f}}, {{0, 1, 0}, {2, 0.2f, 0.6f}}};
  for (const engine::Bounds& bounds : shapes) {
    engine::Vector3 position, forward;
    EntityIconStudio::Frame(bounds, fieldOfView, position, forward);
    const engine::Quaternion look = engine::math::LookRotation(forward);
    // Half of 30 degrees is 15, whose tangent is about 0.268; a point is in view when its sideways
    // offset over its depth is no larger.
    const float limit = std::tan(glm::radians(fieldOfView) * 0.5f);
    float widest = 0;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the index choose the signs, so corner 5 is +x, -y, +z.
      const engine::Vector3 point = bounds.center + engine::Vector3((corner & 1 ? 1.0f : -1.0f) * bounds.extents.x,
                                                                   (corner & 2 ? 1.0f : -1.0f) * bounds.extents.y,
                                                                   (corner & 4 ? 1.0f : -1.0f) * bounds.extents.z);
      const engine::Vector3 seen = glm::inverse(look) * (point - position);
      ASSERT_GT(seen.z, 0.0f);  // in front of the lens
      widest = std::max({widest, std::abs(seen.x / seen.z), std::abs(seen.y / seen.z)});
    }
    EXPECT_LE(widest, limit);
    // The lower bound is about 0.161, which fails a camera set needlessly far away.
    EXPECT_GT(widest, limit * 0.6f);  // and fills a good part of the picture
  }
}

}  // namespace
}  // namespace bonebox::sandboxtests
