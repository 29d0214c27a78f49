#pragma once
// The two kinds of mission condition: components of a mission scene that raise their event when
// the mission is won or lost. They keep no record of having fired; the mission controller acts on
// the first event only.
#include "engine/core/Event.h"

namespace bonebox {

class IMissionCompleteCondition {
 public:
  virtual ~IMissionCompleteCondition() = default;
  engine::Event<> MissionComplete;
};

class IMissionFailCondition {
 public:
  virtual ~IMissionFailCondition() = default;
  engine::Event<> MissionFail;
};

}  // namespace bonebox
