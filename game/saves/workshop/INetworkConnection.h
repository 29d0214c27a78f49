#pragma once
// The game's record of whether the device is online, as the workshop reads and refreshes it. The
// application service keeps that record; this view lets the saves code use it without depending
// on the application core.
namespace bonebox {

class INetworkConnection {
 public:
  virtual ~INetworkConnection() = default;
  // Reads reachability now and records it, telling no listener.
  virtual bool GetInternetConnection() = 0;
  // Reads reachability, records it and tells the listeners when it changed.
  virtual void UpdateInternetConnection() = 0;
};

// The view over any service with those two operations (the application service).
template <class Service>
class NetworkConnectionOf final : public INetworkConnection {
 public:
  explicit NetworkConnectionOf(Service& service) : _service(service) {}
  bool GetInternetConnection() override { return _service.GetInternetConnection(); }
  void UpdateInternetConnection() override { _service.UpdateInternetConnection(); }

 private:
  Service& _service;
};

}  // namespace bonebox
