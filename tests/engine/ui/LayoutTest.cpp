/*
 * Checks where rectangles end up on an 800 x 600 screen whose origin is the bottom left. Anchors,
 * pivots, canvas scaling and nesting are read straight from the screen rectangle. Layout groups
 * place their children in a separate pass, so those tests run a step or update the layouts before
 * they look. The last test covers the canvas for windows, which has to outlive the scene.
 */
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using LayoutTest = UiTest;

// Compares side by side within a small tolerance, so a failure names the side that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // on an 800 x 600 screen
};

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

// The size is the anchors' span plus the size delta, and the pivot sits at the offset from the
// anchors. For the top right corner the pivot is at (790, 590), and taking off the full 100 x 50
// gives (690, 540).
TEST_P(AnchorTest, ScreenRect) {
  const AnchorCase& c = GetParam();
  auto* rt = engine.CreateGameObject("e", &canvas->transform())->AddComponent<RectTransform>();
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.position);
  rt->SetSizeDelta(c.sizeDelta);
  ExpectRect(rt->screenRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
                      AnchorCase{"top_right_corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {690, 540, 100, 50}},
                      AnchorCase{"stretched_with_margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
                      AnchorCase{"bottom_strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 800, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ReferenceResolutionScalesTheCanvas) {
  canvas->SetReferenceResolution(Vector2(400, 300));
  auto* rt = Add("e", Vector2(10, 10), Vector2(100, 50))->gameObject().GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // 800 / 400 and 600 / 300 are both 2, so position and size double.
  ExpectRect(rt->screenRect(), {20, 20, 200, 100});
  Vector2 local;
  // The point is (100, 50) pixels from the corner at (20, 20), and dividing by the scale of 2
  // gives (50, 25).
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, Vector2(120, 70), nullptr, local));
  EXPECT_EQ(local, Vector2(50, 25));  // canvas units from the pivot (bottom left here)
}

TEST_F(LayoutTest, MatchBlendsWidthAndHeightInLogSpace) {
  canvas->SetReferenceResolution(Vector2(400, 600));  // 2x wide, 1x high
  canvas->SetMatchWidthOrHeight(0.5f);
  // Halfway between log2(2) = 1 and log2(1) = 0 is 0.5, and 2 to the power 0.5 is about 1.414; a
  // plain average would be 1.5.
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(LayoutTest, NestedRectsFollowTheirParent) {
  Image* panel = Add("panel", Vector2(100, 100), Vector2(200, 200));
  auto* child = engine.CreateGameObject("child", &panel->transform())->AddComponent<RectTransform>();
  child->Stretch();
  // Takes 20 off the stretched width and height, split evenly between opposite sides: 100 + 10 =
  // 110 and 200 - 20 = 180.
  child->SetSizeDelta(Vector2(-20));
  ExpectRect(child->screenRect(), {110, 110, 180, 180});
  EXPECT_EQ(child->parentRect(), &panel->rectTransform());
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheTopLeft) {
  Image* panel = Add("grid", Vector2(0, 0), Vector2(230, 300));
  auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize(Vector2(100, 50));
  grid->SetSpacing(Vector2(10, 5));
  grid->SetPadding({10, 0, 20, 0});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Add("cell", Vector2(0), Vector2(1), &panel->gameObject())->gameObject().GetComponent<RectTransform>());
  engine.Step(0.02f);  // laid out before the frame is drawn
  // The left padding gives x = 10, and the top one y = 300 - 20 - 50 = 230. The second cell ends
  // at 220 of 230, so the third wraps to a new row at 230 - 5 - 50 = 175. The cells' own size of 1
  // x 1 is replaced.
  ExpectRect(cells[0]->screenRect(), {10, 230, 100, 50});
  ExpectRect(cells[1]->screenRect(), {120, 230, 100, 50});
  ExpectRect(cells[2]->screenRect(), {10, 175, 100, 50});
}

TEST_F(LayoutTest, VerticalLayoutStacksAndSkipsInactiveChildren) {
  Image* panel = Add("list", Vector2(0, 0), Vector2(200, 300));
  auto* list = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(10);
  list->SetControlChildSize(true);
  Image* a = Add("a", Vector2(0), Vector2(50, 40), &panel->gameObject());
  Image* hidden = Add("hidden", Vector2(0), Vector2(50, 40), &panel->gameObject());
  Image* b = Add("b", Vector2(0), Vector2(50, 60), &panel->gameObject());
  hidden->gameObject().SetActive(false);
  events.UpdateLayouts();
  // Stacked from the top: 300 - 40 = 260, with the width stretched from 50 to the list's 200.
  ExpectRect(a->rectTransform().screenRect(), {0, 260, 200, 40});
  // 260 - 10 - 60 = 190. If the hidden child took its place and spacing, this would be 140.
  ExpectRect(b->rectTransform().screenRect(), {0, 190, 200, 60});
}

TEST_F(LayoutTest, WindowsRootSurvivesSceneUnload) {
  // Asked for before the unload, so that the root already exists when the active scene goes away.
  Canvas& windows = Canvas::WindowsRoot(engine);
  engine.UnloadScene(*engine.activeScene());
  engine.Step(0.02f);
  EXPECT_EQ(&Canvas::WindowsRoot(engine), &windows);
  EXPECT_GT(windows.sortingOrder(), canvas ? 0 : -1);
}

}  // namespace
}  // namespace engine
