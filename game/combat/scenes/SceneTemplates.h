#pragma once
// The template at `address` from the current asset store, for the demonstration scenes that
// build their cast themselves; a failure is logged under the scene's tag ("[RANGE]") and gives
// none, so the scene goes on without that piece.
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace bonebox {

const engine::Template* LoadSceneTemplate(const std::string& address, std::string_view logTag);

}  // namespace bonebox
