#pragma once
// How deep JSON text nests, found in one pass over the bytes before it is parsed. Outside files
// are refused when they nest too deeply; asking the parser instead (its per-value callback)
// rescans the parent at every closing brace, which grows with the square of the sibling count.
#include <string_view>

namespace engine {

// Whether objects and arrays in `text` open more than `maxDepth` levels deep. Brackets inside
// strings (escaped quotes included) do not count. Text that is not JSON may pass: the parser
// refuses it afterwards.
bool JsonNestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace engine
