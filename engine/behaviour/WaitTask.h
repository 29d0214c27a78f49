#pragma once
// A pause in a graph: ends with success after `seconds` of scaled game time (at once for 0 or
// less). `{"$type": "engine.Wait", "seconds": 1.5}` or bound: `"seconds": {"bb": "cooldown"}`.
#include "engine/behaviour/BBParameter.h"
#include "engine/behaviour/Tasks.h"

namespace engine {

class WaitTask : public ActionTask<> {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("seconds", &WaitTask::_seconds);
  }

 protected:
  void OnExecute() override;
  void OnStop() override;

 private:
  Sequence Waiting(float seconds);

  BBParameter<float> _seconds;
  SequenceHandle _waiting;
};

}  // namespace engine
