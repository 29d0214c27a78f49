#pragma once
// Multicast events with subscription tokens. A raise calls the handlers subscribed when it began,
// in subscription order; a handler added during the raise waits for the next one, and a handler
// removed during the raise is skipped for the rest of it. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct SubscriptionToken {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SubscriptionToken&) const = default;
};

namespace detail {
inline uint64_t NextSubscriptionId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  SubscriptionToken Subscribe(Handler handler) {
    auto entry = std::make_unique<Entry>();
    entry->id = detail::NextSubscriptionId();
    entry->handler = std::move(handler);
    SubscriptionToken token{entry->id};
    _entries.push_back(std::move(entry));
    return token;
  }

  // Removing a token that is not subscribed (or already removed) does nothing.
  void Unsubscribe(SubscriptionToken token) {
    for (auto& entry : _entries) {
      if (entry->id == token.id && entry->alive) {
        entry->alive = false;
        _hasDead = true;
        break;
      }
    }
    if (_raising == 0) Compact();
  }

  void UnsubscribeAll() {
    for (auto& entry : _entries) entry->alive = false;
    _hasDead = true;
    if (_raising == 0) Compact();
  }

  bool HasSubscribers() const {
    for (const auto& entry : _entries)
      if (entry->alive) return true;
    return false;
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& entry : _entries) n += entry->alive ? 1 : 0;
    return n;
  }

  void Raise(Args... args) {
    const size_t count = _entries.size();
    ++_raising;
    for (size_t i = 0; i < count; ++i) {
      // Entries are heap nodes, so one added during the raise cannot move this one.
      Entry* entry = _entries[i].get();
      if (entry->alive) entry->handler(args...);
    }
    --_raising;
    if (_raising == 0 && _hasDead) Compact();
  }

  void operator()(Args... args) { Raise(args...); }

  // Expires when the event is destroyed, so a subscriber that may outlive it (a window that
  // listens to a service torn down first) can tell whether there is still something to leave.
  // Made on first request; events nobody asks this of carry no extra allocation.
  std::weak_ptr<const void> Lifetime() const {
    if (!_lifetime) _lifetime = std::make_shared<int>(0);
    return _lifetime;
  }

 private:
  struct Entry {
    uint64_t id = 0;
    bool alive = true;
    Handler handler;
  };

  void Compact() {
    if (!_hasDead) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    _hasDead = false;
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  int _raising = 0;
  bool _hasDead = false;
  mutable std::shared_ptr<const void> _lifetime;
};

// Unsubscribes when it goes out of scope or is reset; an event already destroyed by then is left
// alone, so the subscriber may outlive what it listens to.
template <class... Args>
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : _event(&event), _lifetime(event.Lifetime()), _token(event.Subscribe(std::move(handler))) {}
  ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    Reset();
    _event = other._event;
    _lifetime = std::move(other._lifetime);
    _token = other._token;
    other._event = nullptr;
    return *this;
  }
  ~ScopedSubscription() { Reset(); }
  void Reset() {
    if (_event && !_lifetime.expired()) _event->Unsubscribe(_token);
    _event = nullptr;
    _lifetime.reset();
  }
  bool Active() const { return _event && !_lifetime.expired(); }

 private:
  Event<Args...>* _event = nullptr;
  std::weak_ptr<const void> _lifetime;
  SubscriptionToken _token;
};

}  // namespace engine
