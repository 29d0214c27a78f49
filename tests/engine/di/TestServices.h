#pragma once
// Small services for the container tests. Each records its creation (when injected), disposal
// and deletion in a shared EventLog, which the tests bind into the container like any service.
#include <string>
#include <utility>
#include <vector>

#include "engine/di/Dependencies.h"
#include "engine/di/Disposable.h"

namespace di_test {

class EventLog {
 public:
  void Add(std::string event) { _events.push_back(std::move(event)); }
  const std::vector<std::string>& Events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  std::vector<std::string> _events;
};

class Recorder : public engine::IDisposable {
 public:
  explicit Recorder(std::string name) : _name(std::move(name)) {}
  ~Recorder() override {
    if (_log) _log->Add(_name + " deleted");
  }
  void Dispose() override {
    if (_log) _log->Add(_name + " disposed");
  }

 protected:
  void Created(EventLog* log) {
    _log = log;
    _log->Add(_name + " created");
  }

 private:
  std::string _name;
  EventLog* _log = nullptr;
};

struct IClock {
  virtual ~IClock() = default;
  virtual int Ticks() const = 0;
};

struct IPausable {
  virtual ~IPausable() = default;
  virtual bool Paused() const = 0;
};

struct IAdvertising {
  virtual ~IAdvertising() = default;
};

// Several bases, so the interface pointers differ from the class pointer.
class Clock : public IPausable, public IClock, public Recorder {
 public:
  Clock() : Recorder("Clock") {}
  void Construct(EventLog* log) { Created(log); }
  int Ticks() const override { return 7; }
  bool Paused() const override { return false; }
};

class Audio : public Recorder {
 public:
  Audio() : Recorder("Audio") {}
  void Construct(EventLog* log, IClock* clock) {
    Created(log);
    this->clock = clock;
  }
  IClock* clock = nullptr;
};

class Tasks : public Recorder {
 public:
  Tasks() : Recorder("Tasks") {}
  void Construct(EventLog* log, Audio* audio) {
    Created(log);
    this->audio = audio;
  }
  Audio* audio = nullptr;
};

class Ads : public IAdvertising, public Recorder {
 public:
  Ads() : Recorder("Ads") {}
  void Construct(EventLog* log) { Created(log); }
};

// Not disposable and built without injection.
struct Plain {
  int value = 3;
};

}  // namespace di_test
