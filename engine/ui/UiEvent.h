#pragma once
// The listener list of a widget event (a button's click, a slider's value change).
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  SubscriptionToken AddListener(std::function<void(Args...)> listener) { return _event.Subscribe(std::move(listener)); }
  void RemoveListener(SubscriptionToken token) { _event.Unsubscribe(token); }
  void RemoveAllListeners() { _event.UnsubscribeAll(); }
  size_t ListenerCount() const { return _event.SubscriberCount(); }
  void Invoke(Args... args) { _event.Raise(args...); }

 private:
  Event<Args...> _event;
};

}  // namespace engine
