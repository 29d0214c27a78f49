/*
 * Walks the text with a depth counter and an in-string flag, stopping at the first bracket past
 * the limit.
 */
#include "engine/platform/JsonNesting.h"

namespace engine {

bool JsonNestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;  // the escaped character cannot end the string
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '{':
      case '[':
        // With maxDepth 2, "[[1]]" passes and the third bracket of "[[[" returns true.
        if (++depth > maxDepth) return true;
        break;
      case '}':
      case ']': --depth; break;
      default: break;
    }
  }
  return false;
}

}  // namespace engine
