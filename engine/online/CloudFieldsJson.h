#pragma once
// Documents as JSON objects, the form the local document store keeps on disk: booleans, whole
// numbers (64-bit), other numbers and texts. Anything else in a file is refused with a message.
#include <string>

#include "engine/core/Result.h"
#include "engine/online/CloudDocument.h"

namespace engine {

Result<CloudFields> ParseCloudFields(const std::string& text);
std::string CloudFieldsToJson(const CloudFields& fields);

}  // namespace engine
