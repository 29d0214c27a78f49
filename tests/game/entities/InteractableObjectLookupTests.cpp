// Lookups by interface answer in template order; freezing ignores CanBeFreezed.
#include <gtest/gtest.h>

#include "EntityTestSupport.h"

namespace bonebox::test {
namespace {

// No test here reads the journal, so it is only cleared afterwards, to drop what the recorders
// wrote.
class InteractableObjectLookup : public ::testing::Test {
 protected:
  void TearDown() override { Journal().clear(); }
  engine::Engine engine;
};

TEST_F(InteractableObjectLookup, TheEarlierOfTwoMatchesAnswers) {
  auto prop = ReadTemplate(R"({"name": "Prop", "components": [{"$type": "bonebox.InteractableObject",
    "Interactives": [{"$type": "bonebox.test.Recorder", "label": "first"},
                     {"$type": "bonebox.test.TickingRecorder", "label": "second"}]}]})");
  InteractableObject* entity = Spawn(*prop);
  ASSERT_TRUE(entity);

  // Both entries match, because TickingRecorder derives from Recorder, so the list order decides.
  EXPECT_EQ(entity->GetInteractive<Recorder>()->label(), "first");
  Recorder* found = nullptr;
  ASSERT_TRUE(entity->TryGetInteractive<Recorder>(found));
  EXPECT_EQ(found->label(), "first");
  // Only the second entry is updateable, so the lookup has to pass over the first. The cast gives
  // both sides the same pointer type to compare.
  EXPECT_EQ(entity->GetInteractive<IUpdateable>(), dynamic_cast<IUpdateable*>(entity->Interactives()[1].Get()));

  auto all = entity->GetAllInteractivesByType<ITestMarker>();
  ASSERT_EQ(all.size(), 2u);
  // The marker interface has no label, so the results are cast back to tell them apart.
  EXPECT_EQ(dynamic_cast<Recorder*>(all[0])->label(), "first");
  EXPECT_EQ(dynamic_cast<Recorder*>(all[1])->label(), "second");

  IInteractiveAction* action = nullptr;
  // The prop lists no action, so the lookup reports false and the pointer is still null.
  EXPECT_FALSE(entity->TryGetInteractive<IInteractiveAction>(action));
  EXPECT_EQ(action, nullptr);
}

TEST_F(InteractableObjectLookup, FreezeSwitchesEveryListedBodyEvenWhenTheEntityMayNotBeFrozen) {
  auto prop = ReadTemplate(R"({"name": "Prop",
    "components": [{"$type": "engine.Rigidbody", "$id": 2},
                   {"$type": "bonebox.InteractableObject", "CanBeFreezed": false, "Rigidbodies": [{"$ref": 2}, {"$ref": 3}]}],
    "children": [{"name": "Lid", "components": [{"$type": "engine.Rigidbody", "$id": 3}]}]})");
  InteractableObject* entity = Spawn(*prop);
  // One body is on the root and one on a child, so freezing must follow the list, not just the
  // main body.
  ASSERT_EQ(entity->Rigidbodies().size(), 2u);
  EXPECT_EQ(entity->Rigidbody(), entity->Rigidbodies()[0].Get()) << "an empty main body is the one on the root";

  // This takes effect although CanBeFreezed is false, so a caller that wants to respect the flag
  // has to test it first.
  entity->Freeze();
  EXPECT_TRUE(entity->IsFreezed());
  for (const auto& body : entity->Rigidbodies()) EXPECT_TRUE(body->isKinematic());
  entity->Unfreeze();
  EXPECT_FALSE(entity->IsFreezed());
  for (const auto& body : entity->Rigidbodies()) EXPECT_FALSE(body->isKinematic());
}

}  // namespace
}  // namespace bonebox::test
