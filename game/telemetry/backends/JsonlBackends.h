/*
 * Declares back ends that share one pattern: each holds a sink, and its overrides turn a call into
 * a record appended there. The first three keep no other state. The typed one also posts the
 * result of its dependency check to the main thread's queue and remembers whether collection is
 * on.
 */
#pragma once
// The four back ends as local sinks: each writes exactly what it receives, one JSON line per
// call, to "analytics/<backend>.jsonl" under the state folder.
#include <memory>

#include "game/telemetry/backends/AnalyticsBackends.h"
#include "game/telemetry/backends/JsonlSink.h"

namespace engine {
class MainThreadQueue;
}

namespace bonebox {

class JsonlEventBackend final : public IEventBackend {
 public:
  // The sink must not be null, as the methods use it unchecked. Giving one sink to several back
  // ends would mix their records in one file, and a record does not name its back end.
  explicit JsonlEventBackend(std::shared_ptr<JsonlSink> sink) : _sink(std::move(sink)) {}
  void Start() override;
  void SendEvent(const std::string& name, const AnalyticsParameters* parameters) override;
  void SendAdEvent(AdAction action, BackendAdType type, const std::string& network,
                   const std::string& placement) override;
  void SubscribeToImpressionRevenue() override;

 private:
  std::shared_ptr<JsonlSink> _sink;
};

class JsonlBufferedEventBackend final : public IBufferedEventBackend {
 public:
  explicit JsonlBufferedEventBackend(std::shared_ptr<JsonlSink> sink) : _sink(std::move(sink)) {}
  void SendEvent(const std::string& name) override;
  void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  void SendEventJson(const std::string& name, const std::string& json) override;
  void Flush() override;

 private:
  std::shared_ptr<JsonlSink> _sink;
};

class JsonlAppEventBackend final : public IAppEventBackend {
 public:
  explicit JsonlAppEventBackend(std::shared_ptr<JsonlSink> sink) : _sink(std::move(sink)) {}
  void Start() override;
  void SendAppEvent(const std::string& name, const AnalyticsParameters* parameters) override;

 private:
  std::shared_ptr<JsonlSink> _sink;
};

// Its dependency check completes on a later frame, like a real check would.
class JsonlTypedEventBackend final : public ITypedEventBackend {
 public:
  JsonlTypedEventBackend(std::shared_ptr<JsonlSink> sink, engine::MainThreadQueue& mainThread)
      : _sink(std::move(sink)), _mainThread(mainThread) {}
  engine::Task<bool> CheckDependencies() override;
  void SetCollectionEnabled(bool enabled) override;
  void SendEvent(const std::string& name, const TypedParameters& parameters) override;
  bool collecting() const { return _collecting; }

 private:
  std::shared_ptr<JsonlSink> _sink;
  // Held by reference, so the queue must outlive this object.
  engine::MainThreadQueue& _mainThread;
  // Does not hold events back: they are written either way, with this value in their "collected"
  // field.
  bool _collecting = false;
};

}  // namespace bonebox
