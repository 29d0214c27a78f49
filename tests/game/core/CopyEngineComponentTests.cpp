/*
 * Checks which members a component copy carries over: those the source's exact class declares, and
 * nothing when the two objects differ in class. A base and a derived test component each list
 * their members through DeclareFields, so inherited members can be told from own ones. One test
 * copies through AddComponent and GetCopyOf, the other pairs the two classes in both directions
 * and expects a null result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/util/CopyEngineComponent.h"

namespace bonebox {
namespace {

// A support component and a specialised one, with members of their own and a property.
class Support : public engine::Component {
 public:
  float strength = 1;
  std::string label;
  int Level() const { return _level; }
  void SetLevel(int level) { _level = level; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("strength", &Support::strength);
    f.Field("label", &Support::label);
    f.Property("level", &Support::Level, &Support::SetLevel);
  }

 private:
  int _level = 0;
};

class StrongSupport : public Support {
 public:
  int extra = 0;

  template <class L>
  static void DeclareFields(L& f) {
    // Repeats the base's list before adding its own field, so the inherited members are declared
    // too and the copy has to tell them apart by class.
    Support::DeclareFields(f);
    f.Field("extra", &StrongSupport::extra);
  }
};

TEST(CopyEngineComponentTest, CopiesExactlyTheMembersItsOwnClassDeclares) {
  engine::Engine engine;
  engine::GameObject* source = engine.CreateGameObject("Configured");
  auto* configured = source->AddComponent<StrongSupport>();
  configured->strength = 5;
  configured->label = "weld";
  configured->extra = 7;
  // Gives the enabled flag a value other than its default, so the check on the copy shows that the
  // engine's own component state stays behind.
  configured->SetEnabled(false);

  engine::GameObject* target = engine.CreateGameObject("Spawned");
  StrongSupport* copy = CopyEngineComponent::AddComponent(*target, *configured);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->extra, 7);
  // Declared by the bases: left as the new component has them.
  EXPECT_EQ(copy->strength, 1);
  EXPECT_EQ(copy->label, "");
  EXPECT_TRUE(copy->enabled());

  // Support is the exact class on both sides here, so strength, label and level count as its own
  // members and do copy.
  auto* plain = source->AddComponent<Support>();
  plain->strength = 3;
  plain->label = "rope";
  plain->SetLevel(4);
  Support* onTarget = target->AddComponent<Support>();
  EXPECT_EQ(CopyEngineComponent::GetCopyOf(*onTarget, *plain), onTarget);
  EXPECT_EQ(onTarget->strength, 3);
  EXPECT_EQ(onTarget->label, "rope");
  EXPECT_EQ(onTarget->Level(), 4);  // through its setter
}

TEST(CopyEngineComponentTest, ComponentsOfDifferentClassesCopyNothing) {
  engine::Engine engine;
  engine::GameObject* object = engine.CreateGameObject("Spawned");
  auto* derived = object->AddComponent<StrongSupport>();
  auto* base = object->AddComponent<Support>();
  base->strength = 9;
  base->label = "base";
  // A derived component from a source of its base class.
  EXPECT_EQ(CopyEngineComponent::GetCopyOf<Support>(*derived, *base), nullptr);
  EXPECT_EQ(derived->strength, 1);
  EXPECT_EQ(derived->label, "");
  // And the other way round.
  derived->extra = 2;
  EXPECT_EQ(CopyEngineComponent::GetCopyOf<Support>(*base, *derived), nullptr);
  EXPECT_EQ(base->strength, 9);
}

}  // namespace
}  // namespace bonebox
