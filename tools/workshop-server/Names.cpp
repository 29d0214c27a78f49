/*
 * Checks names against a short list of ASCII characters, and paths by cutting them at each slash
 * and checking every part as a name.
 */
#include "tools/workshop-server/Names.h"

namespace workshop {

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name.front() == '.' || name.front() == ' ' || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                       c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
    if (!plain) return false;
  }
  return true;
}

bool IsPlainPath(std::string_view path) {
  std::size_t parts = 0;
  for (;;) {
    const std::size_t slash = path.find('/');
    // Without a further slash, substr takes the whole rest. An empty part, as in "a//b" or "a/",
    // fails as an empty name.
    if (++parts > kMaxPathParts || !IsPlainName(path.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace workshop
