/*
 * Checks the order of component callbacks and the lifetime of objects through creation,
 * activation, destruction and scene unloading. Recorders write their callbacks into a Journal,
 * which the tests compare with an exact list, often after clearing the entries left by the setup.
 * Destroy only marks its target, and a later Step removes it, so tests look at survivors through
 * Handles, which read null once the object is gone, and not through raw pointers.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using namespace enginetest;

namespace {

// Keeps the entries that contain the text anywhere, in their order. The match covers the label
// too, so labels must not contain the text searched for.
Journal Filter(const Journal& j, std::string_view what) {
  Journal out;
  for (const auto& e : j)
    if (e.find(what) != std::string::npos) out.push_back(e);
  return out;
}

}  // namespace

TEST(Lifecycle, AwakeAndEnableRunInsideCreationStartBeforeFirstUpdate) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* o = engine.CreateGameObject("a");
  AddRecorder(o, j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  // At 1/60 s the frame is shorter than a fixed step, and tickFixed is off in any case, so no
  // FixedUpdate entry appears.
  engine.Step(1.0f / 60);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, DormantTreeEnablesEverythingBeforeAnyStart) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* root = engine.CreateDormantGameObject("root", nullptr);
  GameObject* child = engine.CreateDormantGameObject("child", &root->transform());
  AddRecorder(root, j, "root");
  AddRecorder(child, j, "child");
  EXPECT_TRUE(j.empty());
  // Until this call the attached components get no callbacks at all. Awaken goes object by object,
  // parent first, running Awake and OnEnable on one before it moves to the next.
  engine.Awaken(*root);
  EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  engine.Step(0.016f);
  EXPECT_EQ(Filter(j, "Start"), (Journal{"root.Start", "child.Start"}));
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadNullAfterRemoval) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* child = engine.CreateGameObject("child", &parent->transform());
  AddRecorder(parent, j, "parent");
  AddRecorder(child, j, "child");
  Handle<GameObject> hp(parent), hc(child);
  engine.Step(0.016f);
  j.clear();

  engine.Destroy(parent);
  EXPECT_TRUE(hp);  // still readable until the end of the frame
  EXPECT_TRUE(parent->IsBeingDestroyed());
  // The mark reaches the child at once through its parent, though Destroy was called on the parent
  // alone.
  EXPECT_TRUE(child->IsBeingDestroyed());
  engine.Step(0.016f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  // Each object's components are disabled, then destroyed; the parent goes before its child.
  EXPECT_EQ(Filter(j, "On"), (Journal{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  // Both objects still tick in the frame that removes them. The dot in the search text keeps the
  // LateUpdate entries out.
  EXPECT_EQ(Filter(j, ".Update"), (Journal{"parent.Update", "child.Update"}));
}

// The parent's OnDestroy runs before its children are torn down, which leaves time to detach one.
// The detached child also loses the mark it got from the parent, while its sibling goes as
// planned.
TEST(Lifecycle, ChildMovedOutDuringDestroyCallbacksSurvives) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* kept = engine.CreateGameObject("kept", &parent->transform());
  GameObject* lost = engine.CreateGameObject("lost", &parent->transform());
  Recorder* r = AddRecorder(parent, j, "parent");
  r->onDestroy = [kept](Recorder&) { kept->transform().SetParent(nullptr); };
  Handle<GameObject> hk(kept), hl(lost);
  engine.Destroy(parent);
  engine.Step(0.016f);
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hk->IsBeingDestroyed());
  EXPECT_FALSE(hl);
}

TEST(Lifecycle, DestroyInsideDestroyCallbackAndDelayedDestroy) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b");
  GameObject* c = engine.CreateGameObject("c");
  // b is asked for while the removal of a is under way, and is still gone by the end of the same
  // Step.
  AddRecorder(a, j, "a")->onDestroy = [&](Recorder&) { engine.Destroy(b); };
  Handle<GameObject> hb(b), hc(c);
  engine.Destroy(a);
  engine.Destroy(c, 0.1f);
  engine.Step(0.016f);
  EXPECT_FALSE(hb);
  EXPECT_TRUE(hc);
  // One step is 0.016 s, short of the 0.1 s delay. Ten more bring the total to 0.176 s, past it.
  for (int i = 0; i < 10; ++i) engine.Step(0.016f);
  EXPECT_FALSE(hc);
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndReactivationEnablesAgain) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* parent = engine.CreateGameObject("p");
  GameObject* child = engine.CreateGameObject("c", &parent->transform());
  GameObject* off = engine.CreateGameObject("off", &parent->transform());
  // Switched off before its recorder is attached, so even Awake waits for the first activation.
  off->SetActive(false);
  AddRecorder(child, j, "c");
  AddRecorder(off, j, "off");  // inactive: no callbacks yet
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  j.clear();
  parent->SetActive(false);
  EXPECT_EQ(j, (Journal{"c.OnDisable"}));
  engine.Step(0.016f);
  EXPECT_EQ(j, (Journal{"c.OnDisable"}));  // no ticks, no start while inactive
  parent->SetActive(true);
  // Activating the parent does not wake this object, since its own flag is still off. It needs its
  // own call, and then gets the Awake it missed, whereas c only gets another OnEnable.
  off->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable", "off.Awake", "off.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentIsNotTicked) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* o = engine.CreateGameObject("o");
  Recorder* r = AddRecorder(o, j, "o");
  // Runs Start here, so the later list shows that enabling again does not repeat it.
  engine.Step(0.016f);
  r->SetEnabled(false);
  j.clear();
  engine.Step(0.016f);
  EXPECT_TRUE(j.empty());
  r->SetEnabled(true);
  engine.Step(0.016f);
  EXPECT_EQ(j, (Journal{"o.OnEnable", "o.Update", "o.LateUpdate"}));
}

// An inactive object is left out of Find and of FindObjectsOfType unless true is passed, which is
// why the count goes from 2 to 3. The parent and child searches begin at the object itself.
TEST(Lifecycle, LookupsByTypeNameAndTagInCreationOrder) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* a = engine.CreateGameObject("a");
  GameObject* b = engine.CreateGameObject("b", &a->transform());
  b->SetTag("Player");
  GameObject* hidden = engine.CreateGameObject("hidden");
  AddRecorder(a, j, "a");
  AddRecorder(b, j, "b");
  AddRecorder(hidden, j, "h");
  hidden->SetActive(false);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(engine.FindWithTag("Player"), b);
  EXPECT_EQ(engine.Find("hidden"), nullptr);
  EXPECT_EQ(b->GetComponentInParent<Recorder>()->label, "b");
  EXPECT_EQ(a->GetComponentInChildren<Recorder>()->label, "a");
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(b->transform().root().gameObject().name(), "a");
}

// Unloading disables the whole scene first and destroys it after, unlike Destroy, which finishes
// one object before the next. The callbacks have all run by the time UnloadScene returns, without
// a Step.
TEST(Lifecycle, SceneUnloadDisablesEverythingBeforeDestroying) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  Scene& scene = engine.CreateScene("level");
  engine.SetActiveScene(scene);
  AddRecorder(engine.CreateGameObject("a"), j, "a");
  AddRecorder(engine.CreateGameObject("b"), j, "b");
  GameObject* keep = engine.CreateGameObject("keep");
  // Takes the object out of the scene's fate, so it is the one object left at the end.
  engine.DontDestroyOnLoad(keep);
  Handle<GameObject> hk(keep);
  j.clear();
  engine.UnloadScene(scene);
  EXPECT_EQ(j, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
  engine.Step(0.016f);
  EXPECT_TRUE(hk);
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

namespace {
// Switches another component back on when it is switched off itself.
class Reviver : public Component {
 public:
  Component* other = nullptr;
  // There is no null check, so other must be set before this component is first disabled.
  void OnDisable() override { other->SetEnabled(true); }
};
}  // namespace

TEST(Lifecycle, AComponentSwitchedOnWhileItsSceneUnloadsIsNotEnabled) {
  // An enable in the middle of an unload would register it with systems after its disable had run,
  // and nothing would disable it again before it is freed.
  Journal j;
  Engine engine;
  Scene& scene = engine.CreateScene("level");
  engine.SetActiveScene(scene);
  Recorder* paused = AddRecorder(engine.CreateGameObject("a"), j, "a");
  // Already off when the unload begins, so no OnDisable is due. The Reviver on b then tries to
  // switch it on halfway through, and the journal must show neither an OnEnable nor an OnDisable.
  paused->SetEnabled(false);
  engine.CreateGameObject("b")->AddComponent<Reviver>()->other = paused;
  j.clear();
  engine.UnloadScene(scene);
  EXPECT_EQ(j, (Journal{"a.OnDestroy"}));
}

TEST(Lifecycle, ComponentLookupsGoThroughItsObject) {
  Journal j;
  Engine engine;
  GameObject* parent = engine.CreateGameObject("p");
  GameObject* child = engine.CreateGameObject("c", &parent->transform());
  Recorder* up = AddRecorder(parent, j, "p");
  Recorder* down = AddRecorder(child, j, "c");
  EXPECT_EQ(down->GetComponentInParent<Recorder>(), down);
  EXPECT_EQ(up->GetComponentInChildren<Recorder>(), up);
  EXPECT_EQ(down->GetComponent<Transform>(), &child->transform());
}

namespace {
// Switches its own object off as soon as it is enabled.
class SelfDeactivator : public Component {
 public:
  void OnEnable() override { gameObject().SetActive(false); }
};
}  // namespace

// The deactivator is attached before the recorder, so its OnEnable runs first and the object is
// off before the recorder's turn. Neither the recorder beside it nor the one on the child gets
// even an Awake.
TEST(Lifecycle, AnEnableThatDeactivatesItsObjectKeepsTheLaterComponentsOff) {
  // The object comes on by SetActive, or by waking a freshly built dormant tree.
  for (bool dormant : {false, true}) {
    Journal j;
    Engine engine;
    GameObject* o = dormant ? engine.CreateDormantGameObject("o", nullptr) : engine.CreateGameObject("o");
    GameObject* child = dormant ? engine.CreateDormantGameObject("child", &o->transform())
                                : engine.CreateGameObject("child", &o->transform());
    // Switched off before the components are attached, or their callbacks would fire during the
    // setup.
    if (!dormant) o->SetActive(false);
    o->AddComponent<SelfDeactivator>();
    AddRecorder(o, j, "later");
    AddRecorder(child, j, "child");
    if (dormant)
      engine.Awaken(*o);
    else
      o->SetActive(true);
    // A frame is run as well, to catch a Start or a tick given to a component that should be off.
    engine.Step(0.02f);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(j, Journal{}) << (dormant ? "woken" : "activated");
  }
}

// Moving a child out of a dying parent cancels only the destroy it inherited. A destroy aimed at
// the child itself holds whether it came before or after the move, and one aimed at its component
// takes the component and leaves the child.
TEST(Lifecycle, DestroysAskedForAChildMovedOutOfADestroyedParentStand) {
  enum class Ask { ObjectBeforeTheMove, ObjectAfterTheMove, ComponentAfterTheMove };
  struct Case {
    Ask ask;
    bool childSurvives;
    bool componentSurvives;
  };
  for (Case c : {Case{Ask::ObjectBeforeTheMove, false, false}, Case{Ask::ObjectAfterTheMove, false, false},
                 Case{Ask::ComponentAfterTheMove, true, false}}) {
    Journal j;
    Engine engine;
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", &parent->transform());
    Recorder* childRecorder = AddRecorder(child, j, "child");
    AddRecorder(parent, j, "parent")->onDestroy = [&](Recorder&) {
      child->transform().SetParent(nullptr);
      if (c.ask == Ask::ObjectAfterTheMove) engine.Destroy(child);
      if (c.ask == Ask::ComponentAfterTheMove) engine.Destroy(childRecorder);
    };
    Handle<GameObject> hc(child);
    // Tracks the component apart from its object, since in the third case only one of them goes.
    Handle<Component> hr(childRecorder);
    engine.Destroy(parent);
    if (c.ask == Ask::ObjectBeforeTheMove) engine.Destroy(child);
    engine.Step(0.016f);
    const int ask = static_cast<int>(c.ask);
    EXPECT_EQ(static_cast<bool>(hc), c.childSurvives) << ask;
    EXPECT_EQ(static_cast<bool>(hr), c.componentSurvives) << ask;
    if (hc) {
      EXPECT_FALSE(hc->IsBeingDestroyed()) << ask;
    }
    // A child marked both through its parent and by its own request must still be torn down only
    // once.
    EXPECT_EQ(Filter(j, "child.OnDestroy").size(), 1u) << ask;
  }
}
