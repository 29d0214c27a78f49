#pragma once
// A store's review prompt, in its two steps: request the flow (which hands back the information
// the launch needs), then launch it. A launch that succeeds means the prompt was shown; it never
// says whether the player rated. Both steps report a code instead of failing.
#include <cstdint>

#include "engine/core/Task.h"

namespace bonebox {

enum class ReviewErrorCode {
  NoError,
  ServiceUnavailable,  // there is nothing to show a prompt with
  InvalidRequest,      // a launch with information its manager did not hand out
  PromptUnavailable,   // the prompt could not be shown
};

const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a request hands to the launch; meaningful to the manager that made it only.
struct ReviewInfo {
  uint64_t requestId = 0;
};

struct ReviewRequestResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

class IReviewManager {
 public:
  virtual ~IReviewManager() = default;
  virtual engine::Task<ReviewRequestResult> RequestReviewFlow() = 0;
  virtual engine::Task<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace bonebox
