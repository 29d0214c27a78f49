#pragma once
// Application-wide state on the composition root's object: version, quitting, network
// reachability (polled every 5 s of real time) with a change event, the pause state that follows
// focus, and unloading unreferenced assets on low memory.
//
// Init runs at every main-menu entry; it starts the poll and the low-memory handler only once, and
// Dispose (also run when the component goes) undoes both so a later Init starts them again.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/di/Dependencies.h"

namespace engine {
class AssetStore;
}

namespace bonebox {

class ApplicationService : public engine::Component {
 public:
  static constexpr float kReachabilityPollSeconds = 5.0f;

  // Declared for listeners; the low-memory reaction itself does not raise it.
  engine::Event<> ApplicationLowMemory;
  engine::Event<bool> InternetConnectionChanged;
  engine::Event<bool> ApplicationPausedChanged;

  void Construct(engine::Optional<engine::AssetStore> assets);

  std::string ApplicationVersion() const;
  // Developer builds only: the build decides, never a stored preference.
  bool Test() const { return _test; }
  void SetTest(bool test) { _test = test; }
  bool IsInternetConnectionEnabled() const { return _isInternetConnectionEnabled; }
  bool IsPaused() const { return _isPaused; }
  // The player put the consent question off ("Not now"): the menu does not ask again at each visit
  // in this run; the next launch does.
  bool ConsentPostponed() const { return _consentPostponed; }
  void PostponeConsent() { _consentPostponed = true; }

  void Init();
  void Dispose();
  // Reads reachability now and stores it; raises nothing.
  bool GetInternetConnection();
  // Reads reachability, stores it and raises InternetConnectionChanged when it changed.
  void UpdateInternetConnection();
  void QuitGame();

  // Tests and other platforms replace how reachability is read.
  void SetReachabilityProbe(std::function<bool()> probe) { _probe = std::move(probe); }

  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  engine::Sequence PollReachability();
  void OnApplicationLowMemory();

  engine::AssetStore* _assets = nullptr;
  std::function<bool()> _probe;
#if defined(BONEBOX_RELEASE)
  bool _test = false;
#else
  bool _test = true;
#endif
  bool _isInternetConnectionEnabled = true;
  bool _isPaused = false;
  bool _consentPostponed = false;
  bool _initialized = false;
  engine::SequenceHandle _poll;
  engine::SubscriptionToken _lowMemory;
};

}  // namespace bonebox
