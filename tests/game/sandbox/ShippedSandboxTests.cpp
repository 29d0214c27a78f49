// The shipped sandbox controller and connection kinds hold together.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/serialization/Template.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"
#include "game/sandbox/connections/EntitiesWelder.h"
#include "game/sandbox/connections/PhysicalConnection.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/tools/DestroyerTool.h"
#include "game/sandbox/tools/SpawnerTool.h"

namespace bonebox {
namespace {

// Uses only an engine and the content folder of the source tree, with no services or fakes, so a
// failure points to the shipped data or to the types that read it.
class ShippedSandboxTest : public ::testing::Test {
 protected:
  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
};

// The location clear spares indestructible entities only: the camera must be one, or clearing
// the location would leave the sandbox without its camera.
TEST_F(ShippedSandboxTest, TheControllerHasItsToolsAndACameraTheLocationClearSpares) {
  std::string error;
  engine::Template* source = _store.Load<engine::Template>("SandboxController", &error);
  ASSERT_NE(source, nullptr) << error;
  // No container is passed here, so the links checked below, such as each tool's player, have to
  // come from the template itself.
  engine::GameObject* controller = engine::Instantiate(*source);
  ASSERT_NE(controller, nullptr);
  auto* sandbox = controller->GetComponent<Sandbox>();
  ASSERT_NE(sandbox, nullptr);
  ASSERT_NE(sandbox->SandboxCamera(), nullptr);
  EXPECT_TRUE(sandbox->SandboxCamera()->HasInteractive<IIndestructible>());
  EXPECT_NE(sandbox->Player(), nullptr);
  for (SandboxTool* tool : std::vector<SandboxTool*>{sandbox->GetSandboxToolByType<SpawnerTool>(),
                                                     sandbox->GetSandboxToolByType<DestroyerTool>(),
                                                     sandbox->GetSandboxToolByType<EntitiesWelder>()}) {
    // Fatal, because the tool is used on the next lines. All tools must share the controller's
    // player, and must be off until something switches them on.
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Player(), sandbox->Player());
    EXPECT_FALSE(tool->IsActive());
  }
}

TEST_F(ShippedSandboxTest, EachConnectionKindNamesATemplateJointSettingsAndALineMaterialThatLoad) {
  // These names are loaded as assets, and the kind goes into the failure messages so that it is
  // clear which of the two is broken.
  for (const char* kind : {"StaticData/PhysicalConnections/Weld", "StaticData/PhysicalConnections/Rope"}) {
    std::string error;
    auto* parameters = _store.Load<PhysicalConnectionParameters>(kind, &error);
    ASSERT_NE(parameters, nullptr) << kind << ": " << error;
    // The parameters name further assets by string, which the compiler cannot check. Loading each
    // one as its expected type catches a wrong path as well as an asset of another type.
    engine::Template* connection = _store.Load<engine::Template>(parameters->PhysicalConnectionPrefab, &error);
    ASSERT_NE(connection, nullptr) << kind << ": " << error;
    // The template's root is inspected directly, without instantiating it. From here on the checks
    // are not fatal, so a single run reports every broken link of a kind.
    EXPECT_NE(connection->root().GetComponent<PhysicalConnection>(), nullptr) << kind;
    EXPECT_NE(connection->root().GetComponent<InteractableObject>(), nullptr) << kind;
    EXPECT_NE(_store.Load<ConfigurableJointParameters>(parameters->ConfigurableJointParameters, &error), nullptr) << kind << ": " << error;
    EXPECT_NE(_store.Load<engine::Material>(parameters->Material, &error), nullptr) << kind << ": " << error;
  }
}

}  // namespace
}  // namespace bonebox
