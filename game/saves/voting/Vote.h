#pragma once
// One vote counter as read: the count stored online under "Count", and locally whether the read
// failed and why.
#include <cstdint>
#include <string>

namespace bonebox {

struct Vote {
  std::int32_t Count = 0;
  bool Failed = false;
  std::string FailedReason;
};

}  // namespace bonebox
