#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;

namespace {

// Built before main, so it is destroyed after everything made later: the way an asset store or
// a cache kept in a static outlives the handle table's first use.
std::vector<std::unique_ptr<Object>> heldUntilExit;

}  // namespace

TEST(ObjectTable, AnObjectDestroyedWhileTheProcessExitsReleasesItsSlotSafely) {
  EXPECT_EXIT(
      {
        // Enough objects, some of them released early, that the table has grown and kept
        // free slots by the time the process exits.
        for (int i = 0; i < 1000; ++i) heldUntilExit.push_back(std::make_unique<Object>());
        heldUntilExit.resize(500);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
