#pragma once
// A component that writes each callback it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  bool tickFixed = false;
  std::function<void(Recorder&)> onDestroy;

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void FixedUpdate() override {
    if (tickFixed) Log("FixedUpdate");
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override {
    Log("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  void Log(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

inline Recorder* AddRecorder(engine::GameObject* o, Journal& j, std::string label) {
  // Built dormant-free: the callbacks fire inside AddComponent, so set the journal first via a
  // dormant object when the Awake must be seen.
  auto r = std::make_unique<Recorder>();
  r->journal = &j;
  r->label = std::move(label);
  return static_cast<Recorder*>(o->AttachComponent(std::move(r)));
}

}  // namespace enginetest
