#pragma once
// The texts a UI item shows, for tests whose files cannot include the toolkit's widgets (a
// location save's header clashes with them).
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace bonebox::testing {

// Every non-empty text under `object` (itself included), in tree order.
std::vector<std::string> TextsUnder(const engine::GameObject& object);

}  // namespace bonebox::testing
