#pragma once
// An achievement-like task. Its state and value are run-time values, stored under the record's ID.
#include <string>

#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/catalogue/Resource.h"

namespace bonebox {

class GameplayTask : public Resource {
 public:
  template <class L>
  static void DeclareFields(L& f) {
    Resource::DeclareFields(f);
    f.Field("TaskID", &GameplayTask::TaskID);
    f.Field("TaskName", &GameplayTask::TaskName);
    f.Field("TaskDescription", &GameplayTask::TaskDescription);
    f.Field("TaskImage", &GameplayTask::TaskImage);
    f.Field("GameplayTaskState", &GameplayTask::GameplayTaskState);
    f.Field("CurrentValue", &GameplayTask::CurrentValue);
    f.Field("MaxValue", &GameplayTask::MaxValue);
  }

  bonebox::TaskID TaskID = bonebox::TaskID::None;
  std::string TaskName;
  std::string TaskDescription;
  // Address of the task's picture.
  std::string TaskImage;
  bonebox::GameplayTaskState GameplayTaskState = bonebox::GameplayTaskState::InProgress;
  int CurrentValue = 0;
  int MaxValue = 0;
};

}  // namespace bonebox
