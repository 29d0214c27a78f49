#pragma once
// Asks for a review once: each time the component is enabled (in the main menu) and no prompt
// has been launched yet ("ReviewSended" is not 1), it requests the review flow, waits ten minutes
// of real time (pauses and slow motion do not stretch it), then launches the prompt. A launch
// that succeeds stores "ReviewSended" = 1 and the game never asks again; a failure is logged and
// the next enable tries again. Disabling or destroying the component ends the attempt.
//
// The prompt is the in-game dialog (InGameReviewManager) unless a test supplies another manager.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/di/Dependencies.h"
#include "game/core/consent/IReviewManager.h"
#include "game/core/consent/IReviewService.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class IUIService;

class ReviewService : public engine::Component, public IReviewService {
 public:
  static constexpr float kDelayBeforeLaunchSeconds = 600.0f;
  using ManagerFactory = std::function<std::unique_ptr<IReviewManager>()>;

  void Construct(engine::Preferences* preferences, engine::Optional<IUIService> uiService);
  // Replaces the in-game dialog; takes effect at the next attempt.
  void SetReviewManagerFactory(ManagerFactory factory) { _managerFactory = std::move(factory); }

  // The prompt is driven by enabling the component; asking for it directly does nothing.
  void ShowReview() override {}

  void OnEnable() override;
  void OnDisable() override;

  bool attemptRunning() const { return IsSequenceRunning(_attempt); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  engine::Sequence ReviewRoutine();
  void EndAttempt();

  engine::Preferences* _preferences = nullptr;
  IUIService* _uiService = nullptr;
  ManagerFactory _managerFactory;
  std::unique_ptr<IReviewManager> _reviewManager;
  engine::SequenceHandle _attempt;
};

}  // namespace bonebox
