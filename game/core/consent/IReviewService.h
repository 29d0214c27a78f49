#pragma once
// Asking the player for a review of the game.
namespace bonebox {

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual void ShowReview() = 0;
};

}  // namespace bonebox
