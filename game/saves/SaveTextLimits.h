#pragma once
// The gate every save text passes before it is parsed into records.
#include <string_view>

#include "engine/core/Result.h"

namespace bonebox::saves {

// Whether the text stays within the limits of SaveLimits.h (size, nesting, entities, welds and
// ropes, values in all), found in one pass over the text that builds nothing. The error names
// the limit that the text breaks, or says that it is not JSON.
engine::Status CheckSaveTextLimits(std::string_view text);

}  // namespace bonebox::saves
