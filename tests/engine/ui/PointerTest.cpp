/*
 * Feeds pointer presses, moves, releases, wheel notches and text straight into the event system
 * and checks how widgets respond. No engine frame is stepped here, so what the tests see follows
 * directly from those calls; a test that depends on a computed layout asks for it explicitly.
 * Listeners append to the fixture's journal or to a local list, which shows how often they ran and
 * in which order. Positions are screen pixels counted from the bottom left.
 */
#include <SDL.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using PointerTest = UiTest;

// Of the three press and release pairs one makes a click. A press on one button does not carry
// over to another, and a release with no press on that button before it does nothing.
TEST_F(PointerTest, ClickIsPressAndReleaseOnTheSameButton) {
  Button* a = Add<Button>("a", Vector2(0, 0), Vector2(100, 100));
  Button* b = Add<Button>("b", Vector2(200, 0), Vector2(100, 100));
  a->onClick.AddListener([&] { journal.push_back("a"); });
  b->onClick.AddListener([&] { journal.push_back("b"); });
  Click(kMousePointer, Vector2(50, 50));
  events.PointerDown(kMousePointer, Vector2(50, 50));  // pressed on a, released on b
  events.PointerUp(kMousePointer, Vector2(250, 50));
  events.PointerDown(kMousePointer, Vector2(500, 500));  // pressed on nothing, released on b
  events.PointerUp(kMousePointer, Vector2(250, 50));
  EXPECT_EQ(journal, std::vector<std::string>{"a"});
}

TEST_F(PointerTest, NonInteractableButtonsAndRemovedListenersStayQuiet) {
  Button* button = Add<Button>("b", Vector2(0, 0), Vector2(100, 100));
  // The token names this one listener, so removing it leaves the second in place.
  const auto token = button->onClick.AddListener([&] { journal.push_back("first"); });
  button->onClick.AddListener([&] { journal.push_back("second"); });
  button->onClick.RemoveListener(token);
  Click(kMousePointer, Vector2(50, 50));
  button->SetInteractable(false);
  Click(kMousePointer, Vector2(50, 50));
  EXPECT_FALSE(events.SimulateClick(*button));
  button->SetInteractable(true);
  button->onClick.RemoveAllListeners();
  // The result says whether the click got through to the button, not whether a listener ran: it is
  // true here although all listeners are gone.
  EXPECT_TRUE(events.SimulateClick(*button));
  // The single entry comes from the first click. The second met a disabled button, and the
  // simulated one had no listener left to call.
  EXPECT_EQ(journal, std::vector<std::string>{"second"});
}

// The lower button spans x 0 to 100 and the cover 50 to 150, so x 75 is in both and x 25 is in the
// button alone. The button's centre, x 50, lies right on the cover's left edge, which counts as
// covered.
TEST_F(PointerTest, TopmostElementTakesThePointer) {
  Button* under = Add<Button>("under", Vector2(0, 0), Vector2(100, 100));
  Image* cover = Add("cover", Vector2(50, 0), Vector2(100, 100));
  under->onClick.AddListener([&] { journal.push_back("under"); });
  EXPECT_EQ(events.ElementUnderPoint(Vector2(75, 50)), &cover->gameObject());
  EXPECT_EQ(events.RaycastAll(Vector2(75, 50)).size(), 2u);
  EXPECT_FALSE(events.SimulateClick(*under));  // its centre is covered
  Click(kMousePointer, Vector2(25, 50));
  EXPECT_EQ(journal, std::vector<std::string>{"under"});
  // An image that is no raycast target stays on screen but lets the pointer through to what lies
  // below.
  cover->SetRaycastTarget(false);
  EXPECT_EQ(events.ElementUnderPoint(Vector2(75, 50)), &under->gameObject());
  EXPECT_EQ(events.ElementUnderPoint(Vector2(700, 500)), nullptr);
}

TEST_F(PointerTest, CanvasGroupBlockingAndInteraction) {
  Image* panel = Add("panel", Vector2(0, 0), Vector2(400, 400));
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  Button* button = Add<Button>("button", Vector2(10, 10), Vector2(100, 100), &panel->gameObject());
  button->onClick.AddListener([&] { journal.push_back("click"); });

  // The group switches off the button inside it without touching the button's own flag.
  group->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  Click(kMousePointer, Vector2(50, 50));
  EXPECT_EQ(events.ElementUnderPoint(Vector2(50, 50)), &button->gameObject());  // still blocks

  group->SetInteractable(true);
  // The group sits on the panel itself, so the panel's image stops taking pointers along with the
  // button, and nothing is found at this point.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(events.ElementUnderPoint(Vector2(50, 50)), nullptr);  // pointers pass through
  Click(kMousePointer, Vector2(50, 50));
  // Neither click counted: the first was taken by a button that could not react, the second passed
  // through.
  EXPECT_TRUE(journal.empty());

  group->SetBlocksRaycasts(true);
  group->SetAlpha(0.25f);
  auto* inner = button->gameObject().AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  // Alphas multiply up the hierarchy: 0.5 on the button times 0.25 on the panel is 0.125. The
  // click that follows shows that a faint button still works.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button->gameObject()), 0.125f);
  Click(kMousePointer, Vector2(50, 50));
  EXPECT_EQ(journal, std::vector<std::string>{"click"});
}

// Each pointer id keeps its own press, so two fingers can hold two buttons. They lift in the
// reverse order, and the journal follows the releases rather than the presses.
TEST_F(PointerTest, TouchesPressIndependently) {
  Button* left = Add<Button>("left", Vector2(0, 0), Vector2(100, 100));
  Button* right = Add<Button>("right", Vector2(300, 0), Vector2(100, 100));
  left->onClick.AddListener([&] { journal.push_back("left"); });
  right->onClick.AddListener([&] { journal.push_back("right"); });
  events.PointerDown(0, Vector2(50, 50));
  events.PointerDown(1, Vector2(350, 50));
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(right->isPressed());
  events.PointerUp(1, Vector2(350, 50));
  events.PointerUp(0, Vector2(50, 50));
  EXPECT_EQ(journal, (std::vector<std::string>{"right", "left"}));
}

TEST_F(PointerTest, SliderClampsRoundsAndNotifies) {
  Slider* slider = Add<Slider>("slider", Vector2(100, 100), Vector2(200, 20));
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  // Clamped to the maximum, so listeners hear 10 and not 25.
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);  // no change, no notification
  slider->SetValueWithoutNotify(3);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetWholeNumbers(true);
  slider->SetValue(4.6f);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  // The slider spans x 100 to 300, so x 150 is (150 - 100) / 200 = 0.25 of the way. That is 2.5 on
  // the range 0 to 10, which whole numbers round to 3.
  events.PointerDown(kMousePointer, Vector2(150, 110));  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // The drag goes on outside the slider's rectangle because the pointer was pressed on it.
  events.PointerMove(kMousePointer, Vector2(400, 110));  // dragged past the end
  EXPECT_FLOAT_EQ(slider->value(), 10);
  events.PointerUp(kMousePointer, Vector2(400, 110));
  // Four entries for four audible changes. Repeating 10 and setting 3 without notice left no
  // trace, and neither did turning on whole numbers while the value was already whole.
  EXPECT_EQ(changes, (std::vector<float>{10, 5, 3, 10}));
}

// No range is set, so 0.25 is a quarter of the default range from 0 to 1, and the fill takes a
// quarter of the slider's 200 pixels.
TEST_F(PointerTest, SliderFillFollowsTheValue) {
  Slider* slider = Add<Slider>("slider", Vector2(0, 0), Vector2(200, 20));
  auto* fill = engine.CreateGameObject("fill", &slider->transform())->AddComponent<RectTransform>();
  fill->Stretch();
  slider->SetFillRect(fill);
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->screenRect().width, 50);
}

TEST_F(PointerTest, DraggingAScrollViewTakesThePressFromItsButton) {
  Image* view = Add("view", Vector2(0, 0), Vector2(200, 200));
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  // The content is 600 high and starts 400 below the view, so its top edge meets the view's top at
  // 200 and 400 pixels of it are hidden.
  Image* content = Add("content", Vector2(0, -400), Vector2(200, 600), &view->gameObject());
  scroll->SetContent(&content->rectTransform());
  Button* item = Add<Button>("item", Vector2(0, 500), Vector2(200, 50), &content->gameObject());
  item->onClick.AddListener([&] { journal.push_back("item"); });
  std::vector<Vector2> positions;
  scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });

  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // showing the top
  // The item starts at 500 - 400 = 100 on screen and is 50 high, so y 120 presses it. The drag
  // then takes that press over, and the release is no click.
  events.PointerDown(0, Vector2(100, 120));
  events.PointerMove(0, Vector2(100, 220));  // drags the content up by 100
  events.PointerUp(0, Vector2(100, 220));
  EXPECT_TRUE(journal.empty());
  // 100 of the 400 hidden pixels have been scrolled: 1 - 100 / 400 = 0.75.
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-5f);
  events.PointerDown(0, Vector2(100, 100));
  events.PointerMove(0, Vector2(100, 1000));  // far past the end: held at the bottom
  events.PointerUp(0, Vector2(100, 1000));
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5f);
  // One notification for each of the two moves; pressing and lifting add none.
  EXPECT_EQ(positions.size(), 2u);
}

TEST_F(PointerTest, AScrollViewsContentIsHitOnlyInsideTheViewAndAFittedGridScrollsIntoIt) {
  Image* view = Add("view", Vector2(100, 100), Vector2(200, 100));
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  // Eight cells of 100 x 50, two to a row: four rows, twice the view's height once fitted.
  Image* backing = Add("content", Vector2(0, 0), Vector2(200, 10), &view->gameObject());
  // With the backing image out of the way, a hit inside the content can come from a cell but not
  // from the backing.
  backing->SetRaycastTarget(false);
  RectTransform* content = &backing->rectTransform();
  // Anchored and pivoted at the view's top left corner, the content grows downwards when the grid
  // fits its height, so the first row stays at the top of the view.
  content->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  content->SetPivot(Vector2(0, 1));
  content->SetAnchoredPosition(Vector2(0));
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->SetCellSize(Vector2(100, 50));
  grid->SetFitHeight(true);
  scroll->SetContent(content);
  std::vector<Button*> cells;
  for (int i = 0; i < 8; ++i) {
    cells.push_back(Add<Button>("cell", Vector2(0), Vector2(10), &content->gameObject()));
    cells.back()->onClick.AddListener([this, i] { journal.push_back(std::to_string(i)); });
  }
  // The grid places its cells and sets the content's height when layouts run. No frame is stepped,
  // so it has to happen here, before the height is checked and the cells are clicked.
  events.UpdateLayouts();
  EXPECT_FLOAT_EQ(content->rect().height, 200);

  // The third row lies below the view: a click there reaches neither it nor the view.
  const Vector2 belowView(150, 75);
  EXPECT_EQ(events.ElementUnderPoint(belowView), nullptr);
  Click(kMousePointer, belowView);
  EXPECT_TRUE(journal.empty());
  Click(kMousePointer, Vector2(150, 175));  // first row, left cell
  EXPECT_EQ(journal, std::vector<std::string>{"0"});

  // One notch down lifts the content by 100 units, all it can move: rows three and four show.
  scroll->SetScrollSensitivity(100.0f / 120.0f);
  // The notch of -120 times 100 / 120 gives the 100 units. The content is 200 high in a view of
  // 100, so this reaches the end exactly.
  events.Scroll(Vector2(200, 150), Vector2(0, -120));
  journal.clear();
  // The fourth row now fills y 100 to 150, so this point is in its left cell: three rows of two
  // come before it, which makes it number 6.
  Click(kMousePointer, Vector2(150, 125));
  EXPECT_EQ(journal, std::vector<std::string>{"6"});
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5f);
}

TEST_F(PointerTest, SelectionAndTyping) {
  InputField* field = Add<InputField>("field", Vector2(0, 0), Vector2(200, 30));
  Button* other = Add<Button>("other", Vector2(300, 0), Vector2(100, 30));
  field->SetCharacterLimit(5);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  // Clicking selects the field and gives it the focus before any text is sent.
  Click(kMousePointer, Vector2(10, 10));
  EXPECT_EQ(events.currentSelectedGameObject(), &field->gameObject());
  EXPECT_TRUE(field->isFocused());
  events.SubmitText("-12a34567");
  // The letter is dropped for not being part of an integer, and the limit of five counts the minus
  // sign: -, 1, 2, 3, 4 fit and the rest is cut off.
  EXPECT_EQ(field->text(), "-1234");
  SDL_Event backspace{};
  backspace.type = SDL_KEYDOWN;
  backspace.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  events.HandleSdlEvent(backspace);
  EXPECT_EQ(field->text(), "-123");
  // Selecting another element takes the focus from the field, which ends the edit and reports the
  // text as it then stands.
  Click(kMousePointer, Vector2(350, 10));
  EXPECT_EQ(events.currentSelectedGameObject(), &other->gameObject());
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "-123");
  // A click on empty screen clears the selection.
  Click(kMousePointer, Vector2(700, 500));
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace engine
