/*
 * Keeps at most one live window per type and routes opening, closing and the back key to it. A
 * request first looks for a registered window, then for a creation under way, and starts a new one
 * when neither exists. A finished creation moves its type from the in-process map to the
 * registered map before its waiters resume. Closing takes the entry out, closes the window and
 * hands it to the factory to destroy.
 */
#include "game/core/ui/UIService.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

#include "engine/platform/Log.h"

namespace bonebox {

UIService::UIService(UIFactory& uiFactory, engine::Transform* windowsParent)
    : _uiFactory(uiFactory), _windowsParent(windowsParent) {}

// Returns a usable window or null, and clears a dead entry as it goes. A window that still
// resolves while being destroyed goes through the factory; one that is already gone leaves just
// the saved undo function to run.
UIWindow* UIService::FindRegistered(std::type_index type) {
  auto it = _state->windows.find(type);
  if (it == _state->windows.end()) return nullptr;
  UIWindow* window = it->second.window.Get();
  if (window && !window->IsBeingDestroyed() && !window->gameObject().IsBeingDestroyed()) return window;
  // Destroyed from outside (its object, a parent or its scene): undo its binding so that the next
  // request builds it anew.
  std::function<void()> unbind = std::move(it->second.unbind);
  _state->windows.erase(it);
  if (window) {
    _uiFactory.DestroyWindow(window);
  } else if (unbind) {
    unbind();
  }
  return nullptr;
}

bool UIService::IsRegistered(std::type_index type) const {
  auto it = _state->windows.find(type);
  return it != _state->windows.end() && it->second.window.Get() != nullptr;
}

engine::Task<void> UIService::OpenWindowOfType(WindowType type, WindowParameters parameters) {
  if (UIWindow* window = FindRegistered(type.type)) {
    co_await window->Open(parameters);
    co_return;
  }
  if (_state->windowsInProcess.count(type.type)) co_return;  // the creation under way opens it
  // A failed creation rethrows here, so Open is not reached.
  UIWindow* window = co_await RegisterWindow(type);
  co_await window->Open(parameters);
}

engine::Task<UIWindow*> UIService::GetWindowOfType(WindowType type) {
  if (UIWindow* window = FindRegistered(type.type)) return engine::Task<UIWindow*>::FromResult(window);
  if (auto it = _state->windowsInProcess.find(type.type); it != _state->windowsInProcess.end()) return it->second;
  return RegisterWindow(type);
}

// Callers get a task of their own rather than the factory's, so they resume after the maps are
// updated.
engine::Task<UIWindow*> UIService::RegisterWindow(const WindowType& type) {
  auto registered = std::make_shared<engine::TaskCompletionSource<UIWindow*>>();
  engine::Task<UIWindow*> result = registered->GetTask();
  // Recorded before creation starts: a creation that finishes at once erases this entry in its
  // continuation, and recording it later would leave the type in process for good.
  _state->windowsInProcess[type.type] = result;

  engine::Task<UIWindow*> creation;
  try {
    creation = type.create(_uiFactory, _windowsParent.Get());
  } catch (...) {
    // A throw from the create call becomes a failed task, so it takes the same clean-up path as a
    // later failure.
    creation = engine::Task<UIWindow*>::FromError(std::current_exception());
  }
  // A weak reference lets a late creation notice that the service is gone; the window is then
  // delivered without being registered.
  std::weak_ptr<State> weakState = _state;
  creation.Then([weakState, type, registered](const engine::Task<UIWindow*>& done) {
    std::shared_ptr<State> state = weakState.lock();
    if (state) state->windowsInProcess.erase(type.type);  // on every path, so a failure can be retried
    UIWindow* window = nullptr;
    try {
      window = done.Result();
    } catch (...) {
      registered->SetException(std::current_exception());
      return;
    }
    engine::log::Info("Open Window " + type.name);
    if (state) {
      state->windows[type.type] = Registered{window, type.name, window->_unbind};
      // Windows draw in sibling order: a newer window would cover one that must stay on top.
      if (!window->StaysOnTop())
        for (auto& [other, entry] : state->windows)
          if (UIWindow* open = entry.window.Get(); open && open->StaysOnTop()) open->transform().SetAsLastSibling();
    }
    registered->SetResult(window);
  });
  return result;
}

void UIService::CloseWindowOfType(std::type_index type) {
  if (FindRegistered(type)) CloseRegistered(type);
}

// Needs a registered, live window, which CloseWindowOfType checks first. The entry goes before
// Close runs, so a WindowClosed listener that closes the same type again finds nothing to do.
void UIService::CloseRegistered(std::type_index type) {
  auto it = _state->windows.find(type);
  UIWindow* window = it->second.window.Get();
  engine::log::Info("Close Window " + it->second.name);
  _state->windows.erase(it);
  window->Close();
  _uiFactory.DestroyWindow(window);
}

bool UIService::HandleBackKey() {
  // Windows draw in sibling order, so the last open sibling is the one the player sees on top.
  std::vector<UIWindow*> open;
  for (const auto& [type, entry] : _state->windows)
    if (UIWindow* window = entry.window.Get(); window && window->IsOpen() && window->gameObject().activeInHierarchy())
      open.push_back(window);
  std::sort(open.begin(), open.end(), [](UIWindow* a, UIWindow* b) {
    return a->transform().GetSiblingIndex() > b->transform().GetSiblingIndex();
  });
  // Asks from the top down until a window answers. With sibling 5 passing the key and sibling 3
  // closing, 3 gets the press and sibling 1 is not asked.
  for (UIWindow* window : open) {
    switch (window->RespondToBackKey()) {
      case BackKeyResponse::PassesBelow: continue;
      case BackKeyResponse::Blocks: return true;
      case BackKeyResponse::Closes: window->PressBackKey(); return true;
    }
  }
  return false;
}

void UIService::CloseAllWindows() {
  // Closing erases map entries, so the types are copied first; a type that has gone by its turn is
  // skipped.
  std::vector<std::type_index> snapshot;
  for (const auto& [type, entry] : _state->windows) snapshot.push_back(type);
  for (std::type_index type : snapshot) CloseWindowOfType(type);
}

}  // namespace bonebox
