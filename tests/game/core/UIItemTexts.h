#pragma once
// The texts a UI item shows, for tests that compare a whole item's labels.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace bonebox::testing {

// Every non-empty text under `object` (itself included), in tree order.
std::vector<std::string> TextsUnder(const engine::GameObject& object);

}  // namespace bonebox::testing
