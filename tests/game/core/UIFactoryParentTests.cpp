// A list item whose parent goes while its template loads is not built.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/core/ui/items/UIModesButton.h"
#include "tests/game/core/UIFactoryFixture.h"

namespace bonebox {
namespace {

using UIFactoryParentTest = testing::UIFactoryFixture;

TEST_F(UIFactoryParentTest, AnItemWhoseParentIsDestroyedWhileItLoadsIsNotBuilt) {
  engine::Task<UIModesButton*> task = _factory.CreateModesButton(UIShotButtonViewType::Rocket, &_parent->transform());
  ASSERT_FALSE(task.IsCompleted());
  _engine.Destroy(_parent);  // the list goes in the frame the template arrives
  engine::log::LogCapture capture;
  StepUntilDone(task);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_NE(task.ErrorMessage().find("its parent was destroyed"), std::string::npos) << task.ErrorMessage();
  EXPECT_EQ(_engine.FindObjectOfType<UIModesButton>(true), nullptr);
}

}  // namespace
}  // namespace bonebox
