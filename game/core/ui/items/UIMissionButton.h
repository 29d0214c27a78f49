#pragma once
// A mission of the missions list: its upper-case scene name (twice, for the two looks of the
// button), the open or closed locks, and the completed mark or the reward mark.
//
// The factory hands the mission over with Init: Construct is the container's injection method.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class MissionLocationEntity;

class UIMissionButton : public UIHighlightedButton {
 public:
  void Init(MissionLocationEntity* missionLocationEntity);
  MissionLocationEntity* GetMissionLocationEntity() const { return _missionLocationEntity; }

  // The completed mark instead of the reward mark, and back.
  void Completed();
  void Uncompleted();

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_levelName", &UIMissionButton::_levelName);
    f.Field("_levelName1", &UIMissionButton::_levelName1);
    f.Field("_completed", &UIMissionButton::_completed);
    f.Field("_reward", &UIMissionButton::_reward);
    f.Field("_lockerClosed", &UIMissionButton::_lockerClosed);
    f.Field("_lockerClosed1", &UIMissionButton::_lockerClosed1);
    f.Field("_lockerOpened", &UIMissionButton::_lockerOpened);
    f.Field("_lockerOpened1", &UIMissionButton::_lockerOpened1);
  }

 private:
  engine::Handle<engine::Text> _levelName;
  engine::Handle<engine::Text> _levelName1;
  engine::Handle<engine::GameObject> _completed;
  engine::Handle<engine::GameObject> _reward;
  engine::Handle<engine::Image> _lockerClosed;
  engine::Handle<engine::Image> _lockerClosed1;
  engine::Handle<engine::Image> _lockerOpened;
  engine::Handle<engine::Image> _lockerOpened1;
  MissionLocationEntity* _missionLocationEntity = nullptr;
};

}  // namespace bonebox
