#pragma once
// Where a light-puppet character is in its balance: standing, knocked over, getting up, dead. The
// numbers are stored in data files, so they never change.
#include <cstdint>

namespace bonebox {

enum class RagdollState : int32_t { Balanced = 0, Unbalanced = 1, Standing = 2, Dead = 3 };

}  // namespace bonebox
