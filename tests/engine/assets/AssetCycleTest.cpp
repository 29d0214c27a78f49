/*
 * Checks that loading assets that refer to each other in a loop fails with an error naming the
 * files in it, while two assets sharing a third load normally. Each case writes JSON files into a
 * temporary content folder and loads one address through an AssetStore, which has to follow the
 * references to find the loop. Link gives a loop between plain data assets, and Spawner one that
 * runs through a template's component.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

using namespace engine;
using namespace assettest;

namespace {

// A data asset that names another of its kind.
struct Link : Asset {
  AssetRef<Link> next;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("next", &Link::next);
  }
};

// A component that names a template (as spawners and pools do).
class Spawner : public Component {
 public:
  AssetRef<Template> prefab;
  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("prefab", &Spawner::prefab);
  }
};

}  // namespace

ENGINE_REGISTER_ASSET(Link, "assettest.Link")
ENGINE_REGISTER_COMPONENT(Spawner, "assettest.Spawner")

TEST(AssetCycles, AssetsNamingEachOtherFailToLoadNamingEveryFileOfTheLoop) {
  struct Case {
    const char* name;
    const char* address;
    // The file the loop starts at is repeated at the end, so a loop of two assets lists three
    // files and an asset naming itself lists its one file twice.
    std::vector<const char*> files;  // the loop, as the error names it
  };
  const std::vector<Case> cases = {
      {"two data assets", "Links/A", {"Links/A.json", "Links/B.json", "Links/A.json"}},
      {"a data asset naming itself", "Links/Self", {"Links/Self.json", "Links/Self.json"}},
      {"a template naming itself", "Props/Nest", {"Props/Nest.json", "Props/Nest.json"}},
  };
  for (const Case& c : cases) {
    // Declared before the engine and the store, so the folder is deleted only after both are gone.
    // It is rebuilt for each case, under the same path.
    ContentFolder content;
    content.Write("Links/A.json", R"({"$type": "assettest.Link", "next": "Links/B"})");
    content.Write("Links/B.json", R"({"$type": "assettest.Link", "next": "Links/A"})");
    content.Write("Links/Self.json", R"({"$type": "assettest.Link", "next": "Links/Self"})");
    content.Write("Props/Nest.json",
                  R"({"name": "Nest", "components": [{"$type": "assettest.Spawner", "prefab": "Props/Nest"}]})");
    Engine engine;
    AssetStore store(content.root);
    log::LogCapture capture;  // keeps the expected errors out of the test output
    std::string error;
    // Load is typed, so the address prefix picks whether to ask for a Template or a Link.
    const bool isTemplate = std::string(c.address).starts_with("Props/");
    Asset* asset = isTemplate ? static_cast<Asset*>(store.Load<Template>(c.address, &error))
                              : static_cast<Asset*>(store.Load<Link>(c.address, &error));
    EXPECT_EQ(asset, nullptr) << c.name;
    // A failed load must not leave a half-built asset behind in the store.
    EXPECT_FALSE(store.IsLoaded(c.address)) << c.name;
    std::string loop;
    for (const char* file : c.files) loop += (loop.empty() ? "" : " -> ") + (content.root / file).string();
    EXPECT_NE(error.find("Assets refer to each other in a loop: " + loop), std::string::npos) << c.name << ": " << error;
  }
}

TEST(AssetCycles, AnAssetNamedTwiceWithoutALoopIsShared) {
  // Two fields naming one asset are no loop.
  ContentFolder content;
  // Has no "next" field, so the chain of references ends here.
  content.Write("Links/End.json", R"({"$type": "assettest.Link"})");
  content.Write("Links/Left.json", R"({"$type": "assettest.Link", "next": "Links/End"})");
  content.Write("Links/Right.json", R"({"$type": "assettest.Link", "next": "Links/End"})");
  Engine engine;
  AssetStore store(content.root);
  Link* left = store.Load<Link>("Links/Left");
  Link* right = store.Load<Link>("Links/Right");
  ASSERT_TRUE(left && right);
  // Compares pointers: both references must lead to the same loaded object, not to two equal
  // copies.
  EXPECT_EQ(left->next.get(), right->next.get());
}
