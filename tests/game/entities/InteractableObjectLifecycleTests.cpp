// The entity's order of life: enable, ticks, disable, re-enable and Destroy, as a template
// instance sees it.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "engine/physics/Collider.h"
#include "game/entities/interactive/ColliderStateBroadcaster.h"

namespace bonebox::test {
namespace {

using engine::Engine;

// A prop with a solid collider, a trigger, a plain interactive, a ticking one and an action.
constexpr const char* kProp = R"({
  "name": "Prop", "$id": 1,
  "components": [
    {"$type": "engine.Rigidbody", "$id": 2},
    {"$type": "bonebox.CollidersContainer", "$id": 3,
     "_collidersInContainer": [{"$ref": 10}], "_triggersInContainer": [{"$ref": 11}]},
    {"$type": "bonebox.InteractableObject",
     "CollidersContainers": [{"$ref": 3}], "Rigidbodies": [{"$ref": 2}],
     "Interactives": [{"$type": "bonebox.test.Recorder", "label": "A"},
                      {"$type": "bonebox.test.TickingRecorder", "label": "B"}],
     "InteractiveActions": [{"$type": "bonebox.test.RecordingAction", "label": "X"}]}
  ],
  "children": [
    {"name": "Solid", "components": [{"$type": "engine.BoxCollider", "$id": 10}]},
    {"name": "Sensor", "components": [{"$type": "engine.SphereCollider", "$id": 11, "isTrigger": true}]}
  ]
})";

// The journal is cleared on both sides of a test because it is shared by all of them. Templates
// are locals of the test bodies, so they are gone before the engine member is destroyed, and
// spawned entities have to live on without their template.
class InteractableObjectLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  void TearDown() override { Journal().clear(); }

  // Lists what the entity's colliders announce and when it is destroyed, in the journal.
  void Observe(InteractableObject& entity) {
    // Finds only broadcasters that already exist. The containers place them when they start, so
    // the engine must step once between spawning and this call.
    for (auto* broadcaster : entity.gameObject().GetComponentsInChildren<ColliderStateBroadcaster>())
      broadcaster->OnDisabled.Subscribe([](engine::Collider* c) {
        // The prop has one collider of each kind, so the trigger flag is enough to tell them apart
        // in the journal.
        Journal().push_back(std::string("Off ") + (c->isTrigger() ? "trigger" : "solid"));
      });
    entity.Destroyed.Subscribe([](InteractableObject*) { Journal().push_back("Destroyed"); });
  }

  Engine engine;
};

TEST_F(InteractableObjectLifecycle, EnableInitialisesInteractivesInOrderThenActions) {
  auto prop = ReadTemplate(kProp);
  ASSERT_TRUE(prop);
  ASSERT_TRUE(Spawn(*prop));
  // No step has run yet, so initialising is part of instantiation and does not wait for the first
  // frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Init A", "Init B", "Action Init X"}));
}

TEST_F(InteractableObjectLifecycle, TicksOnlyTheUpdateablesOncePerFrameAndStep) {
  auto prop = ReadTemplate(kProp);
  Spawn(*prop);
  Journal().clear();
  engine.Step(0.02f);  // exactly one physics step
  // A and X are missing because Recorder and RecordingAction implement neither update interface.
  // The physics step comes before the frame's tick.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"FixedTick B", "Tick B"}));
}

TEST_F(InteractableObjectLifecycle, DisableDisposesInOrderAndReenableRebuildsTheTicks) {
  auto prop = ReadTemplate(kProp);
  InteractableObject* entity = Spawn(*prop);
  Journal().clear();
  entity->SetEnabled(false);
  // The whole journal is compared, so this also shows that disabling disposes without calling
  // StopInteract, unlike Destroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Dispose A", "Dispose B", "Action Dispose X"}));
  engine.Step(0.02f);
  EXPECT_TRUE(JournalWith("Tick").empty()) << "a disabled entity ticks nothing";

  Journal().clear();
  entity->SetEnabled(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Init A", "Init B", "Action Init X"}));
  Journal().clear();
  engine.Step(0.02f);
  // If the tick lists kept their entries from the first enable, B would appear twice for each
  // event here.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"FixedTick B", "Tick B"})) << "ticked once, not twice";
}

TEST_F(InteractableObjectLifecycle, DestroyRunsInTheFixedOrderThenTheEngineDisposesOnceMore) {
  auto prop = ReadTemplate(kProp);
  InteractableObject* entity = Spawn(*prop);
  engine.Step(0.02f);  // the containers start and place their broadcasters
  Observe(*entity);
  Journal().clear();

  entity->Destroy();
  // The colliders go quiet first, then every interactive is stopped before the first one is
  // disposed, and the event comes last. Action X is absent because it is disposed only when the
  // entity is removed, in the step below.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Off solid", "Off trigger", "StopInteract A", "StopInteract B",
                                                 "Dispose A", "Dispose B", "Destroyed"}));
  // A handle reads as empty once its object is gone, so it can be tested after the step, when the
  // raw pointer no longer may be used.
  engine::Handle<InteractableObject> handle(entity);
  EXPECT_TRUE(handle) << "the entity is removed after the frame, not at once";

  Journal().clear();
  engine.Step(0.02f);
  EXPECT_TRUE(JournalWith("FixedTick").empty()) << "nothing disposed is stepped";
  EXPECT_TRUE(JournalWith("Tick").empty()) << "nothing disposed is ticked";
  // A and B have now been disposed twice, once by Destroy and once on removal, while X was
  // disposed once. An interactive's Dispose therefore has to bear a second call.
  EXPECT_EQ(JournalWith("Dispose"), (std::vector<std::string>{"Dispose A", "Dispose B"}));
  EXPECT_EQ(JournalWith("Action"), (std::vector<std::string>{"Action Dispose X"}));
  EXPECT_FALSE(handle);
}

TEST_F(InteractableObjectLifecycle, DestroyCalledTwiceAnnouncesOnce) {
  auto prop = ReadTemplate(kProp);
  InteractableObject* entity = Spawn(*prop);
  int destroyed = 0;
  entity->Destroyed.Subscribe([&](InteractableObject* e) {
    ++destroyed;
    // This call arrives while the first Destroy is still announcing. The entity must already count
    // as destroyed before it raises the event, or the handler would recurse without end.
    e->Destroy();  // a handler removing the same entity again
  });
  entity->Destroy();
  entity->Destroy();
  EXPECT_EQ(destroyed, 1);
  // Two entries are one each for A and B; a second pass would make four. No step has run, so the
  // further dispose on removal is not in the count below either.
  EXPECT_EQ(JournalWith("StopInteract").size(), 2u);
  EXPECT_EQ(JournalWith("Dispose").size(), 2u);
}

TEST_F(InteractableObjectLifecycle, ComponentEntriesTakePartInTheirTemplatePlace) {
  // The list mixes an interactive written in place with a reference to a component of the same
  // object.
  auto prop = ReadTemplate(R"({
    "name": "Prop",
    "components": [
      {"$type": "bonebox.test.RecordingComponentInteractive", "$id": 5},
      {"$type": "bonebox.InteractableObject",
       "Interactives": [{"$type": "bonebox.test.Recorder", "label": "A"}, {"$ref": 5}]}
    ]
  })");
  InteractableObject* entity = Spawn(*prop);
  ASSERT_TRUE(entity);
  // The component stands first under "components" but second under "Interactives", and the latter
  // order decides.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Init A", "Init component"}));
  auto* component = entity->GetInteractive<RecordingComponentInteractive>();
  ASSERT_TRUE(component);
  EXPECT_EQ(&component->gameObject(), &entity->gameObject()) << "the copy's own component, not the template's";
  EXPECT_EQ(component->Interactable(), entity);
}

TEST_F(InteractableObjectLifecycle, AnEmptyEntryIsRefusedWhenTheTemplateLoads) {
  // Calls FromText directly because ReadTemplate would fail the test on the very error expected
  // here.
  auto result = engine::Template::FromText(
      R"({"name": "Prop", "components": [{"$type": "bonebox.InteractableObject", "Interactives": [null]}]})",
      "Broken.json", {});
  ASSERT_FALSE(result.ok());
  // The message has to carry the source name passed in above as well as the reason, so that the
  // broken content can be found.
  EXPECT_NE(result.error().find("Broken.json"), std::string::npos);
  EXPECT_NE(result.error().find("empty"), std::string::npos);
}

TEST_F(InteractableObjectLifecycle, AReferenceToAComponentThatIsNoInteractiveIsRefused) {
  // Id 2 does exist, so the refusal is about the component's type and not about an unresolved
  // reference.
  auto result = engine::Template::FromText(
      R"({"name": "Prop", "components": [{"$type": "engine.Rigidbody", "$id": 2},
          {"$type": "bonebox.InteractableObject", "Interactives": [{"$ref": 2}]}]})",
      "Broken.json", {});
  EXPECT_FALSE(result.ok());
}

TEST_F(InteractableObjectLifecycle, AnEntityWithNothingListedLivesAndDiesQuietly) {
  auto bare = ReadTemplate(R"({"name": "Bare", "components": [{"$type": "bonebox.InteractableObject"}]})");
  InteractableObject* entity = Spawn(*bare);
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Root(), &entity->transform()) << "an empty root is the entity's own transform";
  EXPECT_FALSE(entity->HasInteractive<ITestMarker>());
  EXPECT_EQ(entity->GetInteractive<ITestMarker>(), nullptr);
  EXPECT_TRUE(entity->GetAllInteractivesByType<ITestMarker>().empty());
  // With all lists empty, each of these calls has to run through without an entry to work on.
  entity->SetEnabled(false);
  entity->SetEnabled(true);
  entity->StopInteract();
  bool destroyed = false;
  entity->Destroyed.Subscribe([&](InteractableObject*) { destroyed = true; });
  // Taken before Destroy, while the entity can still be asked for its object.
  engine::Handle<engine::GameObject> object(&entity->gameObject());
  entity->Destroy();
  engine.Step(0.02f);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace bonebox::test
