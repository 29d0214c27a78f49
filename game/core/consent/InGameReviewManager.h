#pragma once
// The review prompt of this build: the in-game dialog UIReviewWindow in place of a store's. The
// request needs a window service; the launch opens the dialog and completes when it closes,
// whatever the player picked. Destroying the manager closes a dialog it still shows.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/consent/IReviewManager.h"

namespace bonebox {

class IUIService;
class UIReviewWindow;

class InGameReviewManager final : public IReviewManager {
 public:
  explicit InGameReviewManager(IUIService* uiService) : _uiService(uiService) {}
  ~InGameReviewManager() override;
  InGameReviewManager(const InGameReviewManager&) = delete;
  InGameReviewManager& operator=(const InGameReviewManager&) = delete;

  engine::Task<ReviewRequestResult> RequestReviewFlow() override;
  engine::Task<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  void Shown(UIReviewWindow* window, engine::TaskCompletionSource<ReviewErrorCode> launch);

  IUIService* _uiService;
  uint64_t _lastRequestId = 0;
  bool _launching = false;
  engine::Handle<UIReviewWindow> _window;
  engine::SubscriptionToken _windowClosed;
  // Tells the window-open continuation that this manager is gone.
  std::shared_ptr<InGameReviewManager*> _self = std::make_shared<InGameReviewManager*>(this);
};

}  // namespace bonebox
