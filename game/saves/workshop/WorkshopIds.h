#pragma once
// Manifest document IDs come from the cloud and become a save name, a folder name and a file
// name on the device, so only plain, harmless names pass: 1 to 100 characters out of ASCII
// letters, digits, space, '_', '-', '.', '(' and ')', not starting with '.' or a space, and never
// holding "..". Path separators, control characters and anything else are refused.
#include <cstddef>
#include <string_view>

namespace bonebox::workshop {

inline constexpr std::size_t kMaxIdLength = 100;

bool IsSafeWorkshopId(std::string_view id);

}  // namespace bonebox::workshop
