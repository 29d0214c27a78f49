// The nearest-entity choice of the collectors and the outline they lay on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/serialization/Registration.h"
#include "game/entities/interactive/CharactersCollector.h"
#include "game/entities/interactive/InteractableObjectCollector.h"
#include "game/entities/interactive/InteractiveObjectHighlighter.h"
#include "game/entities/interactive/OutlineHighlighter.h"
#include "game/entities/interactive/TargetCollector.h"
#include "tests/game/entities/EntityTestSupport.h"

namespace bonebox {

// A target whose tags and detectability a test sets.
class TestTarget : public PlainInteractive, public ITarget {
 public:
  std::string_view Name() const override { return "TEST TARGET"; }
  engine::Transform* TargetAimRoot() const override { return TargetRoot(); }
  // Null until the interactive belongs to an interactable, so callers have to allow for a target
  // without a root.
  engine::Transform* TargetRoot() const override { return Interactable() ? Interactable()->Root() : nullptr; }
  bool Detectable() const override { return detectable; }
  const std::vector<TargetTag>& TargetTags() const override { return tags; }
  void SetTargetTags(std::vector<TargetTag> t) override { tags = std::move(t); }

  // Changing this raises no event; a collector finds out when it next asks.
  bool detectable = true;
  // Matches the Zombie tag that the tests put in AllowedTags, so a spawned target is caught
  // without further setup.
  std::vector<TargetTag> tags{TargetTag::Zombie};
};

// The templates below create the class through this string, so the two have to change together.
// Registration has to be in place before such a template is read.
ENGINE_REGISTER_TYPE(TestTarget, "bonebox.tests.TestTarget", IInteractive<IInteractable>)

// The character role on a test person's root.
class TestPerson : public engine::Component, public IMindController {
 public:
  // The answers are inert because the collector test needs just the presence of the role and its
  // address.
  bool CanControllMind() const override { return false; }
  void SetCanControllMind(bool) override {}
  IMindController* OtherMindController() const override { return nullptr; }
  void SetMindController(IMindController*) override {}
  void RemoveMindController() override {}
};

namespace {

// Root refers to the object's own id, so the entity's position is that of the object the tests
// move.
constexpr const char* kEntity = R"({"name": "Entity", "$id": 1, "components": [
  {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [{"$type": "bonebox.tests.TestTarget"}]}]})";

class CollectorTest : public ::testing::Test {
 protected:
  // The engine and the sensor already exist here, since member initializers run before the
  // constructor body.
  CollectorTest() {
    _collectorObject = _engine.CreateGameObject("Collector");
    _template = test::ReadTemplate(kEntity);
  }

  // The collector stays at the origin, so the absolute value of x is the entity's distance from
  // it; 5 and -5 make a tie.
  InteractableObject* SpawnAt(float x) {
    InteractableObject* entity = test::Spawn(*_template);
    entity->transform().SetPosition({x, 0, 0});
    return entity;
  }
  InteractableObjectCollector* MakeObjectCollector() {
    auto* collector = _collectorObject->AddComponent<InteractableObjectCollector>();
    // Nulls are recorded too, so a test can tell an announcement of "none" from no announcement at
    // all.
    collector->NearestObjectChanged.Subscribe([this](IInteractable* e) { _announced.push_back(e); });
    return collector;
  }
  // The sensor's reports, as the range sensor raises them.
  void Detect(InteractableObject* entity) { _sensor->Detected.Raise(&entity->gameObject(), _sensor); }
  void Lose(InteractableObject* entity) { _sensor->Lost.Raise(&entity->gameObject(), _sensor); }

  std::vector<IInteractable*> _announced;
  std::vector<ITarget*> _targets;
  // Has to stay above _sensor, whose initializer creates an object in this engine. It comes after
  // the two lists, so they are still there when the engine is destroyed.
  engine::Engine _engine;
  engine::GameObject* _collectorObject = nullptr;
  engine::RangeSensor* _sensor = _engine.CreateGameObject("Sensor")->AddComponent<engine::RangeSensor>();
  std::unique_ptr<engine::Template> _template;
};

TEST_F(CollectorTest, NothingCaughtAnnouncesNoneAfterEveryFrame) {
  MakeObjectCollector();
  _engine.Step(0.02f);
  _engine.Step(0.02f);
  // The announcement of none repeats each frame, so a subscriber cannot take it as a sign that
  // something changed.
  EXPECT_EQ(_announced, (std::vector<IInteractable*>{nullptr, nullptr}));
}

TEST_F(CollectorTest, TheNearestWinsTiesKeepTheCurrentAndALossHandsOverToTheOther) {
  auto* collector = MakeObjectCollector();
  collector->SetSensor(_sensor);
  // AddComponent comes before SetSensor, so the collector is switched off and on to go through its
  // enabling with the sensor in place. The other collector tests do the same.
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  InteractableObject* far = SpawnAt(5);
  InteractableObject* tie = SpawnAt(-5);
  InteractableObject* near = SpawnAt(2);
  Detect(far);
  Detect(tie);
  EXPECT_EQ(collector->NearestObject(), far) << "from none, the one caught first wins a tie";
  Detect(near);
  // No engine step has run: this collector makes its choice within the sensor's report.
  EXPECT_EQ(collector->NearestObject(), near);
  _announced.clear();
  Lose(near);
  // The two that remain are both 5 away, so distance cannot decide and the one caught earlier is
  // taken.
  EXPECT_EQ(collector->NearestObject(), far);
  EXPECT_EQ(_announced, (std::vector<IInteractable*>{far}));
}

TEST_F(CollectorTest, ADestroyedNearestIsAnnouncedAsNoneThenTheOtherIsChosen) {
  auto* collector = MakeObjectCollector();
  collector->SetSensor(_sensor);
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  InteractableObject* near = SpawnAt(1);
  InteractableObject* other = SpawnAt(3);
  Detect(near);
  Detect(other);
  ASSERT_EQ(collector->NearestObject(), near);
  // Drops the announcements made while catching, so that index 0 is the first one after the
  // destruction.
  _announced.clear();
  near->Destroy();
  _engine.Step(0.02f);  // the object goes at the end of this frame
  _engine.Step(0.02f);
  // Further frames may announce more, so a minimum is required; it also guards the two index reads
  // below.
  ASSERT_GE(_announced.size(), 2u);
  EXPECT_EQ(_announced[0], nullptr);
  EXPECT_EQ(_announced[1], other);
  EXPECT_EQ(collector->NearestObject(), other);
}

TEST_F(CollectorTest, TargetCollectorCatchesOnlyAllowedTagsAndDropsUndetectableNearestAtTheNextRefresh) {
  auto* collector = _collectorObject->AddComponent<TargetCollector>();
  collector->NearestObjectChanged.Subscribe([this](ITarget* t) { _targets.push_back(t); });
  collector->SetSensor(_sensor);
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  InteractableObject* zombie = SpawnAt(2);
  Detect(zombie);
  EXPECT_TRUE(collector->CatchedObjects().empty()) << "empty AllowedTags catches nothing";

  collector->AllowedTags = {TargetTag::Zombie};
  // The sensor's report has to be raised again, because the refused one was not kept for a later
  // change of AllowedTags.
  Detect(zombie);
  auto* target = zombie->GetInteractive<TestTarget>();
  ASSERT_EQ(collector->NearestObject(), target);
  // The target remains in range and no loss is reported, so the collector has to ask Detectable
  // again by itself.
  target->detectable = false;
  _targets.clear();
  // Sixty steps make 1.2 s, enough for one refresh that comes once a second.
  for (int i = 0; i < 60; ++i) _engine.Step(0.02f);  // just over a second
  EXPECT_EQ(collector->NearestObject(), nullptr);
  // A single null over 60 frames: unlike the object collector, this one does not repeat the
  // announcement while nothing is near.
  EXPECT_EQ(_targets, (std::vector<ITarget*>{nullptr}));
}

// A ragdoll-like entity: its bodies are objects of their own under the entity's root, and the
// sensor reports each of them. Each step is a report (+ detected, - lost, x a part destroyed and
// reported lost) and whether the entity is caught afterwards.
struct PartReport {
  char kind;
  // Index of the child in the ragdoll template: 0 is the pelvis and 1 the chest.
  int part;
  bool caughtAfter;
};
// GoogleTest finds this by argument type and uses it to print parameters, so a step reads like "+0
// caught" and not as raw bytes.
void PrintTo(const PartReport& r, std::ostream* os) { *os << r.kind << r.part << (r.caughtAfter ? " caught" : " lost"); }

class MultiBodyCollectorTest : public CollectorTest, public ::testing::WithParamInterface<std::vector<PartReport>> {
 protected:
  MultiBodyCollectorTest() {
    // The children carry no interactable of their own, so a collector has to get from the reported
    // part to the entity above it.
    _multiBody = test::ReadTemplate(R"({"name": "Ragdoll", "$id": 1, "components": [
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "Interactives": [{"$type": "bonebox.tests.TestTarget"}]}],
      "children": [{"name": "Pelvis"}, {"name": "Chest"}]})");
  }
  void Report(InteractableObject* entity, const PartReport& r, engine::RangeSensor* sensor) {
    // The part is looked up by its current child index. Destroying child 0 would move the chest
    // down to index 0, so a list that goes on after an x has to allow for the shift; the one below
    // destroys child 1, the last.
    engine::GameObject* part = &entity->transform().GetChild(r.part)->gameObject();
    if (r.kind == '+') sensor->Detected.Raise(part, sensor);
    if (r.kind == '-') sensor->Lost.Raise(part, sensor);
    if (r.kind == 'x') {
      _engine.Destroy(part);
      _engine.Step(0.02f);
      // The loss carries null, because the part no longer exists by then. The collector cannot
      // read from it which body went and has to find that among those it holds.
      sensor->Lost.Raise(nullptr, sensor);
    }
  }
  std::unique_ptr<engine::Template> _multiBody;
};

TEST_P(MultiBodyCollectorTest, AnEntityStaysCaughtWhileAnyOfItsBodiesIsDetected) {
  // Both collectors hear the same sensor, so one list of reports checks that they count bodies
  // alike.
  auto* objects = MakeObjectCollector();
  objects->SetSensor(_sensor);
  auto* targets = _collectorObject->AddComponent<TargetCollector>();
  targets->AllowedTags = {TargetTag::Zombie};
  targets->SetSensor(_sensor);
  for (engine::Component* c : std::initializer_list<engine::Component*>{objects, targets}) {
    c->SetEnabled(false);
    c->SetEnabled(true);
  }
  InteractableObject* ragdoll = test::Spawn(*_multiBody);
  auto* target = ragdoll->GetInteractive<TestTarget>();
  int step = 0;
  // The checks follow each report directly; an x is the one kind that steps the engine.
  for (const PartReport& r : GetParam()) {
    Report(ragdoll, r, _sensor);
    EXPECT_EQ(objects->NearestObject() == ragdoll, r.caughtAfter) << "entity collector, step " << step;
    EXPECT_EQ(targets->NearestObject() == target, r.caughtAfter) << "target collector, step " << step;
    ++step;
  }
}

// Each list runs as its own test with a fresh fixture. Each one ends with the entity lost, so a
// body counted twice or never taken off fails at the last step. In the final list a plain counter
// would go 1, 2, 1 and keep the entity, while a set of bodies goes 1, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, MultiBodyCollectorTest,
    ::testing::Values(
        // One body leaves, the other stays: still caught; the last one leaves: lost.
        std::vector<PartReport>{{'+', 0, true}, {'+', 1, true}, {'-', 0, true}, {'-', 1, false}},
        // Lost and found again while the other body stayed in range.
        std::vector<PartReport>{{'+', 0, true}, {'+', 1, true}, {'-', 1, true}, {'+', 1, true}, {'-', 0, true},
                                {'-', 1, false}},
        // A body destroyed while detected (a limb torn off and gone) counts off as lost.
        std::vector<PartReport>{{'+', 0, true}, {'+', 1, true}, {'x', 1, true}, {'-', 0, false}},
        // A report repeated for one body is one detection.
        std::vector<PartReport>{{'+', 0, true}, {'+', 0, true}, {'-', 0, false}}));

TEST_F(CollectorTest, CharactersAreCaughtByAnyOfTheirBodiesAndTheNearestIsChosenAfterTheFrame) {
  auto* collector = _collectorObject->AddComponent<CharactersCollector>();
  collector->SetSensor(_sensor);
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  std::vector<IMindController*> announced;
  collector->NearestObjectChanged.Subscribe([&](IMindController* c) { announced.push_back(c); });
  // The role sits on the root, while the two children stand for the bodies that the sensor
  // reports: index 0 is the pelvis and 1 the head.
  auto person = [&](const char* name, float x) {
    engine::GameObject* root = _engine.CreateGameObject(name);
    root->transform().SetPosition({x, 0, 0});
    auto* role = root->AddComponent<TestPerson>();
    for (const char* part : {"Pelvis", "Head"}) _engine.CreateGameObject(part)->transform().SetParent(&root->transform(), false);
    return role;
  };
  TestPerson* far = person("Far", 5);
  TestPerson* near = person("Near", 2);
  engine::GameObject* crate = _engine.CreateGameObject("Crate");  // no character role: ignored
  auto report = [&](TestPerson* p, int part, bool detected) {
    engine::GameObject* body = &p->transform().GetChild(part)->gameObject();
    (detected ? _sensor->Detected : _sensor->Lost).Raise(body, _sensor);
  };
  _sensor->Detected.Raise(crate, _sensor);
  report(far, 0, true);
  report(near, 0, true);
  report(near, 1, true);
  // Three reports come before this one step, and a single announcement follows. Far was caught
  // first but is never announced, because the choice waits for the end of the frame.
  _engine.Step(0.02f);
  // Near was reported by two bodies yet counts once, and the crate is not among the caught.
  EXPECT_EQ(collector->CatchedObjects().size(), 2u);
  EXPECT_EQ(announced, (std::vector<IMindController*>{near}));
  report(near, 0, false);
  _engine.Step(0.02f);
  EXPECT_EQ(collector->NearestObject(), near) << "its head is still in range";
  report(near, 1, false);
  _engine.Step(0.02f);
  // Near appears once although it stayed nearest over two frames, so an unchanged choice is not
  // announced again.
  EXPECT_EQ(announced, (std::vector<IMindController*>{near, far}));
}

TEST_F(CollectorTest, TheHighlighterLaysItsMaterialOnTheNearestAndTakesItOffWhenItGoes) {
  auto* collector = MakeObjectCollector();
  collector->SetSensor(_sensor);
  // Turned off on the collector, so that the one extra material counted below is the
  // highlighter's.
  collector->SetHighlight(false);
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  // The references form the path to the renderer: the interactable lists the container, and the
  // container lists the renderer.
  auto painted = test::ReadTemplate(R"({"name": "Painted", "$id": 1, "components": [
      {"$type": "engine.MeshRenderer", "$id": 2},
      {"$type": "bonebox.MeshRenderersContainer", "$id": 3, "_renderers": [{"$ref": 2}]},
      {"$type": "bonebox.InteractableObject", "Root": {"$ref": 1}, "MeshRenderersContainers": [{"$ref": 3}]}]})");
  InteractableObject* entity = test::Spawn(*painted);
  auto* renderer = entity->gameObject().GetComponent<engine::MeshRenderer>();
  engine::Material glow("unlit");
  auto* highlighter = _collectorObject->AddComponent<InteractiveObjectHighlighter>();
  highlighter->SetCollector(collector);
  highlighter->SetMaterial(engine::AssetRef<engine::Material>(&glow, "Glow"));
  highlighter->SetEnabled(false);
  highlighter->SetEnabled(true);
  // Counted with the highlighter already enabled but nothing caught, which makes it the number to
  // return to.
  const size_t before = renderer->sharedMaterials().size();
  Detect(entity);
  EXPECT_EQ(highlighter->Highlighted(), entity);
  // Asserted before the next line reads back(), which needs a list that is not empty.
  ASSERT_EQ(renderer->sharedMaterials().size(), before + 1);
  EXPECT_EQ(renderer->sharedMaterials().back(), &glow);
  Lose(entity);
  _engine.Step(0.02f);
  EXPECT_EQ(renderer->sharedMaterials().size(), before);
  EXPECT_EQ(highlighter->Highlighted(), nullptr);
}

TEST(OutlineHighlighterTest, HighlightsOnceAndDeactivateTakesOffWhateverIsLast) {
  engine::Engine engine;
  engine::GameObject* root = engine.CreateGameObject("Entity");
  auto* renderer = root->AddComponent<engine::MeshRenderer>();
  auto* container = root->AddComponent<MeshRenderersContainer>();
  // The renderer was added first, so it is there to be found when the container fills itself.
  container->TryFillContainer();
  auto* highlighter = root->AddComponent<OutlineHighlighter>();
  highlighter->SetContainer(container);
  // The outline material is the shipped one, loaded from the content folder.
  engine::AssetStore store(std::filesystem::path(BONEBOX_SOURCE_DIR) / "content");
  // The checks compare pointers, so they rely on the highlighter getting this same Material object
  // for the path.
  engine::Material* outline = store.Load<engine::Material>(OutlineHighlighter::OUTLINE_MATERIAL_PATH);
  ASSERT_NE(outline, nullptr);
  engine::Material base("lit");
  engine::Material shock("unlit");
  renderer->SetSharedMaterials({&base});

  highlighter->Highlight();
  highlighter->Highlight();
  // Two calls leave one outline, so highlighting again while highlighted adds nothing.
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::Material*>{&base, outline}));
  // Something laid on after the outline is what goes; the outline stays (a kept quirk).
  renderer->SetSharedMaterials({&base, outline, &shock});
  // Takes off the last material whatever it is: from base, outline and shock it removes shock.
  highlighter->Deactivate();
  EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::Material*>{&base, outline}));
  // The flag is cleared even though the outline is still on the renderer, so it does not tell what
  // the renderer carries.
  EXPECT_FALSE(highlighter->IsHighlighted());
}

}  // namespace
}  // namespace bonebox
