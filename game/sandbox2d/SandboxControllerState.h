#pragma once
// The modes of the flat sandbox: which of its mode tools the finger drives.
#include <cstdint>

namespace bonebox {

enum class SandboxControllerState : int32_t { Drag = 0, Thudra = 1, Connect = 2 };

}  // namespace bonebox
