// The text a save holds for its floats: the shortest that reads back to the same float, and
// never a value JSON cannot hold.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/saves/LocationSaveData.h"

namespace bonebox {
namespace {

TEST(SaveFloatTextTest, FloatsAreWrittenInTheirShortestForm) {
  LocationSaveData data;
  InteractableObjectSaveData prop;
  prop.Position = {0.1f, -138.80762f, 2.0f};
  prop.Rotation = {0.70710677f, 0.0f, 0.70710677f, 0.0f};  // w, x, y, z
  prop.Scale = {1e-7f, 0.035025390f, std::numeric_limits<float>::quiet_NaN()};
  data.InteractableObjectsSaveDatas = {prop};
  const std::string text = ToJson(data);
  EXPECT_NE(text.find(R"("Position":{"x":0.1,"y":-138.80762,"z":2.0})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Scale":{"x":1e-07,"y":0.03502539,"z":0.0})"), std::string::npos) << text;
  auto read = ParseLocationSaveData(text);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->InteractableObjectsSaveDatas[0].Position, prop.Position);
}

}  // namespace
}  // namespace bonebox
