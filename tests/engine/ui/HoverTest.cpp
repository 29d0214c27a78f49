// Pointer enter and exit: who hears them as the mouse moves and as fingers land and lift.
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Writes "enter <object>" and "exit <object>" into a journal.
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  // Set by Record right after the component is added. The handlers use it unchecked, so it must be
  // there before any pointer event arrives.
  std::vector<std::string>* journal = nullptr;
  void OnPointerEnter(PointerEventData&) override { journal->push_back("enter " + gameObject().name()); }
  void OnPointerExit(PointerEventData&) override { journal->push_back("exit " + gameObject().name()); }
};

enum class Op { Move, Down, Up };

// One pointer event and the exact journal it should produce, in order; an empty list means that
// nobody hears anything.
struct HoverStep {
  int pointer;
  Op op;
  Vector2 at;
  std::vector<std::string> heard;
};

class HoverTest : public UiTest {
 protected:
  // The panel covers x 0 to 300 and y 0 to 100. Its children cover x 10 to 90 and 200 to 280,
  // leaving a gap where only the panel is hit.
  HoverTest() {
    Image* panel = Add("panel", Vector2(0, 0), Vector2(300, 100));
    Record(panel->gameObject());
    Record(Add("left", Vector2(10, 10), Vector2(80), &panel->gameObject())->gameObject());
    Record(Add("right", Vector2(200, 10), Vector2(80), &panel->gameObject())->gameObject());
  }
  void Record(GameObject& o) { o.AddComponent<HoverRecorder>()->journal = &journal; }

  void Play(const std::vector<HoverStep>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const HoverStep& s = steps[i];
      // Cleared before each step, so a step answers only for its own events while the hover state
      // carries over from the steps before.
      journal.clear();
      if (s.op == Op::Move) events.PointerMove(s.pointer, s.at);
      if (s.op == Op::Down) events.PointerDown(s.pointer, s.at);
      if (s.op == Op::Up) events.PointerUp(s.pointer, s.at);
      EXPECT_EQ(journal, s.heard) << "step " << i;
    }
  }
};

using S = std::vector<std::string>;

// Enter and exit both run from the child up to the panel. Going straight from one child to the
// other leaves the panel out, since the pointer never left it.
TEST_F(HoverTest, MouseEntersAndLeavesElementsAndTheirParentsOnce) {
  Play({
      {kMousePointer, Op::Move, {500, 500}, S{}},
      {kMousePointer, Op::Move, {50, 50}, S{"enter left", "enter panel"}},
      {kMousePointer, Op::Move, {55, 50}, S{}},                        // still over it
      {kMousePointer, Op::Move, {150, 50}, S{"exit left"}},            // the panel between them
      {kMousePointer, Op::Move, {250, 50}, S{"enter right"}},
      {kMousePointer, Op::Down, {250, 50}, S{}},                       // pressing changes no hover
      {kMousePointer, Op::Up, {250, 50}, S{}},                         // nor does releasing the mouse
      {kMousePointer, Op::Move, {50, 50}, S{"exit right", "enter left"}},
      {kMousePointer, Op::Move, {500, 50}, S{"exit left", "exit panel"}},
  });
}

// The panel is entered once for each finger and exited once for each. A move without a press is
// ignored, and lifting finger 1 outside the panel still exits what it had been hovering.
TEST_F(HoverTest, ATouchHoversOnlyWhileItsFingerIsDown) {
  Play({
      {0, Op::Move, {50, 50}, S{}},
      {0, Op::Down, {50, 50}, S{"enter left", "enter panel"}},
      {1, Op::Down, {250, 50}, S{"enter right", "enter panel"}},  // each pointer hovers on its own
      {0, Op::Move, {250, 60}, S{"exit left", "enter right"}},
      {0, Op::Up, {250, 60}, S{"exit right", "exit panel"}},
      {1, Op::Up, {500, 50}, S{"exit right", "exit panel"}},
  });
}

TEST_F(HoverTest, AnElementMovingUnderTheRestingMouseIsEntered) {
  events.PointerMove(kMousePointer, Vector2(500, 50));
  Image* moving = Add("moving", Vector2(0, 0), Vector2(50));
  Record(moving->gameObject());
  // The element now covers x 480 to 530 and y 30 to 80, under the resting mouse. The next move
  // repeats the old position, so hover has to be worked out again even when the pointer has not
  // moved.
  moving->rectTransform().SetAnchoredPosition(Vector2(480, 30));
  events.PointerMove(kMousePointer, Vector2(500, 50));
  EXPECT_EQ(journal, S{"enter moving"});
  engine.Destroy(&moving->gameObject());
  engine.Step(0.02f);
  journal.clear();
  // The journal was emptied just before, so an exit sent to the destroyed element would show up
  // here.
  events.PointerMove(kMousePointer, Vector2(50, 50));  // the destroyed one hears nothing
  EXPECT_EQ(journal, (S{"enter left", "enter panel"}));
}

}  // namespace
}  // namespace engine
