#pragma once
// What the server accepts as a collection name, a document ID or a bucket name, and as an object
// path: the same plain names the game accepts for a shared map, so nothing the server stores can
// become a harmful path on a player's device. 1 to 100 characters out of ASCII letters, digits,
// space, '_', '-', '.', '(' and ')', not starting with '.' or a space, never holding "..".
#include <cstddef>
#include <string_view>

namespace workshop {

inline constexpr std::size_t kMaxNameLength = 100;
inline constexpr std::size_t kMaxPathParts = 8;

bool IsPlainName(std::string_view name);
// Plain names joined with '/', at most kMaxPathParts of them.
bool IsPlainPath(std::string_view path);

}  // namespace workshop
