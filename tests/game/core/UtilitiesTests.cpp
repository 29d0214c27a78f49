/*
 * Tests the small helper functions: appending to a vector, running an action under a condition,
 * walking an object tree, and turning arrays into JSON and back. The tests stand alone and keep
 * their state in locals. The JSON tests share one type, Point, whose field list serves both the
 * writing and the reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/core/util/ArrayExtentions.h"
#include "game/core/util/Extensions.h"
#include "game/core/util/JsonUtilityArrays.h"
#include "game/core/util/OtherExtentions.h"

namespace bonebox {
namespace {

struct Point {
  int x = 0;
  std::string label;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("x", &Point::x);
    f.Field("label", &Point::label);
  }
  // Lets the round-trip test compare whole vectors of points in one check.
  bool operator==(const Point&) const = default;
};

TEST(ArrayExtentionsTest, AddReturnsALongerCopy) {
  const std::vector<int> three{1, 2, 3};
  EXPECT_EQ(ArrayExtentions::Add(three, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(three.size(), 3u);
  EXPECT_EQ(ArrayExtentions::Add(std::vector<int>{}, 7), (std::vector<int>{7}));
}

TEST(ExtensionsTest, WithEvaluatesTheConditionEvenWithoutAnAction) {
  int value = 1;
  int asked = 0;
  // The action is null, so the counter alone shows that the condition ran: asked goes from 0 to 1,
  // and an early return on a null action would leave it at 0.
  Extensions::With<int>(value, nullptr, std::function<bool()>([&] { return ++asked > 0; }));
  EXPECT_EQ(asked, 1);
  Extensions::With<int>(value, [](int& v) { v = 5; }, false);
  EXPECT_EQ(value, 1);
  Extensions::With<int>(value, [](int& v) { v = 5; });
  EXPECT_EQ(value, 5);
}

TEST(OtherExtentionsTest, SetLayerRecursivelyReachesGrandchildren) {
  engine::Engine engine;
  engine::GameObject* root = engine.CreateGameObject("Root");
  engine::GameObject* child = engine.CreateGameObject("Child", &root->transform());
  engine::GameObject* grandchild = engine.CreateGameObject("Grandchild", &child->transform());
  OtherExtentions::SetLayerRecursively(root, 9);
  EXPECT_EQ(grandchild->layer(), 9);
  auto* component = child->AddComponent<engine::Component>();
  // The call is given a component, but the object that carries it is switched off, and that makes
  // the grandchild inactive too.
  OtherExtentions::SetActive(component, false);
  EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST(JsonUtilityArraysTest, RoundTripsAndAnEmptyArrayStaysAList) {
  EXPECT_EQ(JsonUtilityArrays::ToJson(std::vector<Point>{}), R"({"Items":[]})");
  auto empty = JsonUtilityArrays::FromJson<Point>(R"({"Items":[]})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  const std::vector<Point> points{{1, "a"}, {2, "b"}};
  auto back = JsonUtilityArrays::FromJson<Point>(JsonUtilityArrays::ToJson(points, true));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, points);
}

TEST(JsonUtilityArraysTest, OutsideTextOfTheWrongShapeGivesNothing) {
  // A field of the wrong type or a cut-off object must fail the whole read, not give a partial
  // list.
  for (const char* text : {"", "[1,2]", R"({"Items": 3})", R"({"Items": [{"x": "seven"}]})", "{\"Items\": [{\"x\": 1"})
    EXPECT_FALSE(JsonUtilityArrays::FromJson<Point>(text)) << text;
  const std::string huge(JsonUtilityArrays::kMaxJsonBytes + 1, ' ');
  EXPECT_FALSE(JsonUtilityArrays::FromJson<Point>(huge));
  // Items is valid here, so the log check below matters: it shows that depth was the reason for
  // refusing.
  const std::string deep = R"({"Items": [], "deep": )" + std::string(100, '[') + std::string(100, ']') + "}";
  engine::log::LogCapture log;
  EXPECT_FALSE(JsonUtilityArrays::FromJson<Point>(deep));
  EXPECT_TRUE(log.Contains("nesting is deeper than"));  // refused before anything is built
}

}  // namespace
}  // namespace bonebox
