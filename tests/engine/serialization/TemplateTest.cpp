/*
 * Parses templates from JSON text, instantiates them in an engine and checks what the copies share
 * and what they own. A template holds a prototype tree; Instantiate copies it, points references
 * inside the tree at the copy and, when given a container, injects components before they wake.
 * The fixture supplies a store over a temporary folder so that asset addresses in the text can be
 * resolved, and it keeps every parsed template alive until the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"

using namespace engine;
using namespace serialtest;

namespace {

// Both references point forward: "muzzle" names the child with $id 2 and "partner" the component
// with $id 11, and both appear later in the text. They can be resolved only after the whole tree
// has been read. Two Weapons result, one on Gun and a disabled one on Muzzle.
const char* kGun = R"({
  "name": "Gun", "tag": "Weapon", "layer": 3, "$id": 1, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [
    {"$type": "test.Weapon", "$id": 10, "ammo": 30, "mode": 2, "offset": [0, 1, 0],
     "limits": {"low": -5, "high": 5},
     "reactors": [{"$type": "test.PushReactor", "force": 12}, {"$type": "test.SoundReactor", "clip": "Bang"}],
     "muzzle": {"$ref": 2}, "partner": {"$ref": 11}, "material": "Materials/Steel"}
  ],
  "children": [
    {"name": "Muzzle", "$id": 2, "position": [0, 0, 1],
     "components": [{"$type": "test.Weapon", "$id": 11, "ammo": 1, "enabled": false}]}
  ]
})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("bonebox-tpl-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "Materials");
    std::ofstream(root / "Materials/Steel.json") << R"({"$type": "test.Material", "friction": 0.25})";
    store = std::make_unique<AssetStore>(root);
  }
  void TearDown() override {
    // The store is dropped before the folder it reads from is deleted.
    store.reset();
    std::filesystem::remove_all(root);
  }
  Template& Parse(const std::string& text) {
    auto result = Template::FromText(text, "Gun.json", store->Resolver());
    EXPECT_TRUE(result.ok()) << result.error();
    // The vector owns the templates through pointers, so a reference returned earlier stays valid
    // when another Parse makes the vector grow.
    templates.push_back(std::move(result).value());
    return *templates.back();
  }
  std::filesystem::path root;
  std::unique_ptr<AssetStore> store;
  std::vector<std::unique_ptr<Template>> templates;
};

}  // namespace

TEST_F(TemplateTest, InstantiateCopiesFieldsPolymorphicListsAndRepointsInternalReferences) {
  Engine engine;
  Template& tpl = Parse(kGun);
  GameObject* a = Instantiate(tpl);
  // Only the position is overridden, so b stands at x = 10 while a keeps the template's x = 1.
  // Neither call passes a container, and the Weapons are created without a Clock.
  GameObject* b = Instantiate(tpl, {.position = glm::vec3(10, 0, 0)});
  ASSERT_TRUE(a && b);
  auto* wa = a->GetComponent<Weapon>();
  auto* wb = b->GetComponent<Weapon>();
  ASSERT_TRUE(wa && wb);
  EXPECT_EQ(a->tag(), "Weapon");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(wa->ammo, 30);
  EXPECT_EQ(wa->mode, Mode::Auto);
  EXPECT_FLOAT_EQ(wa->limits.low, -5);
  ASSERT_EQ(wa->reactors.size(), 2u);
  EXPECT_EQ(wa->reactors[0]->Describe(), "push 12");
  EXPECT_EQ(wa->reactors[1]->Describe(), "sound Bang");
  EXPECT_NE(wa->reactors[0].get(), wb->reactors[0].get());  // deep copies
  // References inside the template point into each copy, not at the prototype.
  EXPECT_EQ(wa->muzzle.Get(), a->transform().Find("Muzzle"));
  EXPECT_EQ(wb->muzzle.Get(), b->transform().Find("Muzzle"));
  EXPECT_EQ(wa->partner.Get(), a->transform().Find("Muzzle")->gameObject().GetComponent<Weapon>());
  EXPECT_FALSE(wa->partner->enabled());
  // Shared data assets are shared, not copied.
  ASSERT_TRUE(wa->material);
  EXPECT_EQ(wa->material.get(), wb->material.get());
  EXPECT_FLOAT_EQ(wa->material->friction, 0.25f);
  EXPECT_NEAR(b->transform().position().x, 10, 1e-5);
  EXPECT_NEAR(a->transform().position().x, 1, 1e-5);
}

TEST_F(TemplateTest, WrittenTemplateReadsBackTheSame) {
  Engine engine;
  Template& tpl = Parse(kGun);
  const Json written = WriteTemplate(tpl.root());
  Template& again = Parse(written.dump());
  // The second writing is compared with the first, not with kGun, which leaves out members that
  // have defaults.
  EXPECT_EQ(WriteTemplate(again.root()), written);
  auto* w = again.root().GetComponent<Weapon>();
  EXPECT_EQ(w->reactors.size(), 2u);
  EXPECT_EQ(w->muzzle.Get(), again.root().transform().Find("Muzzle"));
}

TEST_F(TemplateTest, BadTemplatesAreRefusedNamingFileAndPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Each expected text is a part of the message, so some cases leave out the file name and the
  // last, a syntax error, checks nothing else. test.Weapon is a registered type but no IReactor,
  // which is why the reactors list refuses it. Layer 40 lies outside 0 to 31.
  const Case cases[] = {
      {R"({"name": "X", "components": [{"$type": "test.Nope"}]})", "Gun.json: $.components[0]: unknown type \"test.Nope\""},
      {R"({"components": [{"$type": "test.Weapon", "amo": 3}]})", "Gun.json: $.components[0].amo: unknown field \"amo\""},
      {R"({"components": [{"$type": "test.Weapon", "ammo": "lots"}]})", "Gun.json: $.components[0].ammo: expected a number"},
      {R"({"components": [{"$type": "test.Weapon", "reactors": [{"$type": "test.Weapon"}]}]})",
       "$.components[0].reactors[0]: type \"test.Weapon\" cannot be used here"},
      {R"({"components": [{"$type": "test.Weapon", "muzzle": {"$ref": 99}}]})", "$.components[0].muzzle: no object or component has $id 99"},
      {R"({"children": [{"layer": 40}]})", "$.children[0].layer: layer must be 0 to 31"},
      {R"({"colour": 1})", "$.colour: unknown key"},
      {R"({"name": )", "Gun.json: "},
  };
  for (const Case& c : cases) {
    auto result = Template::FromText(c.json, "Gun.json", store->Resolver());
    ASSERT_FALSE(result.ok()) << c.json;
    EXPECT_NE(result.error().find(c.expected), std::string::npos) << result.error();
  }
}

TEST_F(TemplateTest, ContainerInjectsBeforeAwakeAndMissingBindingFailsCleanly) {
  Engine engine;
  Template& tpl = Parse(kGun);
  DiContainer container;
  Clock clock;
  // The container is handed a pointer to a local Clock, which therefore has to outlive the use of
  // the binding.
  container.Bind<Clock>().FromInstance(&clock);
  GameObject* o = Instantiate(tpl, {.container = &container});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->GetComponent<Weapon>()->clockSeenInAwake);

  DiContainer empty;
  log::LogCapture capture;
  // A container without a Clock makes the whole call fail with null, and the log names the type
  // that was not bound.
  EXPECT_EQ(Instantiate(tpl, {.container = &empty}), nullptr);
  EXPECT_TRUE(capture.Contains("serialtest::Clock"));
  engine.Step(0.02f);
  // The two are the Weapons on Gun and Muzzle of the first copy. The template's own prototype is
  // not found by the engine's search.
  EXPECT_EQ(engine.FindObjectsOfType<Weapon>().size(), 2u);  // the failed copy is gone
}
