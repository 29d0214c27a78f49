// World-space labels: a canvas that follows a point in the scene through the main camera.
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// A nameplate of 100 x 20 at ten units in front of a camera at the origin, with a button stretched
// over all of it. A step has to run after either is moved or switched before the label's place on
// screen can be checked.
class WorldSpaceCanvasTest : public UiTest {
 protected:
  WorldSpaceCanvasTest() {
    // The same size as the event system got from the fixture, so projected points and pointer
    // positions share one set of pixels.
    Screen::SetSize(800, 600);
    GameObject* eye = engine.CreateGameObject("Camera");
    // The canvas is not handed a camera; the tag is what makes this one the main camera it
    // follows.
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<Camera>();

    GameObject* host = engine.CreateGameObject("Nameplate");
    host->transform().SetPosition(Vector3(0, 0, 10));
    label = host->AddComponent<Canvas>();
    label->SetRenderMode(RenderMode::WorldSpace);
    // Adding the canvas has already given the object its RectTransform.
    auto* root = host->GetComponent<RectTransform>();
    root->SetSizeDelta(Vector2(100, 20));
    root->SetPivot(Vector2(0.5f, 0));  // the label sits on top of its point
    GameObject* face = engine.CreateGameObject("Face", &host->transform());
    face->AddComponent<RectTransform>()->Stretch();
    face->AddComponent<Image>();
    button = face->AddComponent<Button>();
    button->onClick.AddListener([this] { journal.push_back("click"); });
  }
  Rect FaceRect() const { return button->gameObject().GetComponent<RectTransform>()->screenRect(); }

  Camera* camera = nullptr;
  Canvas* label = nullptr;
  Button* button = nullptr;
};

// The point projects to the middle of the screen, (400, 300). With the pivot at the middle of the
// bottom edge, the label starts 50 to the left, at 350, and reaches from 300 up to 320, so the
// click at y 310 hits its middle.
TEST_F(WorldSpaceCanvasTest, LabelSitsOnTheProjectedPointAndTakesClicks) {
  engine.Step(0.02f);
  const Rect r = FaceRect();
  EXPECT_NEAR(r.x, 350, 1e-3f);
  EXPECT_NEAR(r.y, 300, 1e-3f);
  EXPECT_NEAR(r.width, 100, 1e-3f);
  EXPECT_NEAR(r.height, 20, 1e-3f);
  Click(kMousePointer, Vector2(400, 310));
  EXPECT_EQ(journal, std::vector<std::string>{"click"});
}

TEST_F(WorldSpaceCanvasTest, LabelFollowsTheCameraAndKeepsItsSizeOnScreen) {
  camera->transform().SetPosition(Vector3(-3, 1, -20));
  engine.Step(0.02f);
  // The camera's own projection is the reference here, with the label now 30 units away in depth
  // instead of 10.
  const Vector3 seen = camera->WorldToScreenPoint(Vector3(0, 0, 10));
  const Rect r = FaceRect();
  EXPECT_NEAR(r.x + r.width / 2, seen.x, 1e-3f);
  EXPECT_NEAR(r.y, seen.y, 1e-3f);
  EXPECT_NEAR(r.width, 100, 1e-3f);  // no smaller for being farther away
  EXPECT_EQ(events.ElementUnderPoint(Vector2(seen.x, seen.y + 10)), &button->gameObject());
}

TEST_F(WorldSpaceCanvasTest, HiddenBehindTheCameraOrWithoutOne) {
  label->transform().SetPosition(Vector3(0, 0, -10));  // straight behind: it would project to the centre
  engine.Step(0.02f);
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(events.ElementUnderPoint(Vector2(400, 310)), nullptr);
  int drawn = 0;
  // A hidden canvas is left out of the walk over elements as well as out of hit tests.
  events.ForEachElement([&](GameObject& o) { drawn += o.name() == "Face"; });
  EXPECT_EQ(drawn, 0);

  label->transform().SetPosition(Vector3(0, 0, 10));
  engine.Step(0.02f);
  EXPECT_TRUE(label->isVisible());
  // The label is back in front and visible, so it is the loss of the camera that hides it this
  // time.
  camera->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_FALSE(label->isVisible());
  Vector2 local;
  // With no camera to place the canvas, the conversion reports failure, and `local` is not to be
  // read.
  EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*button->gameObject().GetComponent<RectTransform>(),
                                                                 Vector2(400, 310), nullptr, local));
}

}  // namespace
}  // namespace engine
