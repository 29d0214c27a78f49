/*
 * Hands out a numbered review request, then opens UIReviewWindow for it and completes the launch
 * task once that window raises WindowClosed. The request has to come first, because a launch is
 * accepted only with the latest number. Opening is asynchronous, so its continuation reaches the
 * manager through the shared cell in _self, and Shown takes over once the window is confirmed
 * open.
 */
#include "game/core/consent/InGameReviewManager.h"

#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIReviewWindow.h"

namespace bonebox {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::PromptUnavailable: return "PromptUnavailable";
  }
  return "Unknown";
}

InGameReviewManager::~InGameReviewManager() {
  *_self = nullptr;
  UIReviewWindow* window = _window.Get();
  if (!window) return;
  // Unsubscribing comes before the close: the handler captures this, and closing the window would
  // otherwise run it on a manager that is being destroyed.
  window->WindowClosed.Unsubscribe(_windowClosed);
  if (_uiService && window->IsOpen()) _uiService->CloseWindow<UIReviewWindow>();
}

engine::Task<ReviewRequestResult> InGameReviewManager::RequestReviewFlow() {
  if (!_uiService) return engine::Task<ReviewRequestResult>::FromResult({ReviewErrorCode::ServiceUnavailable, {}});
  // The first request gets 1. After a second one gets 2, a launch that still carries 1 is refused.
  return engine::Task<ReviewRequestResult>::FromResult({ReviewErrorCode::NoError, ReviewInfo{++_lastRequestId}});
}

engine::Task<ReviewErrorCode> InGameReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  if (!_uiService) return engine::Task<ReviewErrorCode>::FromResult(ReviewErrorCode::ServiceUnavailable);
  // One launch per request, one at a time.
  if (info.requestId == 0 || info.requestId != _lastRequestId || _launching)
    return engine::Task<ReviewErrorCode>::FromResult(ReviewErrorCode::InvalidRequest);
  // Raised before the open, so a second launch that arrives while the dialog is being built is
  // refused. A failed open or the window's closing lowers it again.
  _launching = true;
  engine::TaskCompletionSource<ReviewErrorCode> launch;
  std::weak_ptr<InGameReviewManager*> self = _self;
  IUIService* uiService = _uiService;
  uiService->OpenWindow<UIReviewWindow>().Then([self, uiService, launch](const engine::Task<void>& opened) mutable {
    const std::shared_ptr<InGameReviewManager*> alive = self.lock();
    InGameReviewManager* manager = alive ? *alive : nullptr;
    UIReviewWindow* window = nullptr;
    // A finished open is not enough: the window is looked up and must still be open, since Shown
    // relies on a WindowClosed that is yet to come.
    if (!opened.IsFaulted()) {
      engine::Task<UIWindow*> found = uiService->GetWindow<UIReviewWindow>();
      if (found.IsCompletedSuccessfully()) window = dynamic_cast<UIReviewWindow*>(found.Result());
    }
    // Its manager went while the dialog was being built: nobody waits for it any more.
    if (!manager && window) uiService->CloseWindow<UIReviewWindow>();
    if (!manager || !window || !window->IsOpen()) {
      if (manager) manager->_launching = false;
      launch.SetResult(ReviewErrorCode::PromptUnavailable);
      return;
    }
    manager->Shown(window, launch);
  });
  return launch.GetTask();
}

void InGameReviewManager::Shown(UIReviewWindow* window, engine::TaskCompletionSource<ReviewErrorCode> launch) {
  _window = window;
  _windowClosed = window->WindowClosed.Subscribe([this, launch](UIWindow* closed) mutable {
    closed->WindowClosed.Unsubscribe(_windowClosed);
    _windowClosed = {};
    _window = nullptr;
    _launching = false;
    // Comes last, after the state is cleared: whoever waits for the result may launch again or
    // destroy this manager.
    launch.SetResult(ReviewErrorCode::NoError);
  });
}

}  // namespace bonebox
