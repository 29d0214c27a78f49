#pragma once
// Runs a mission scene: counts the real seconds the player spends, opens the mission HUD, waits
// for the first of its conditions, plays the slow-motion ending (completion or failure), marks the
// mission Completed on its first win, opens the window that follows and reports start, end or
// abandonment to analytics. The first condition event decides the mission; later ones reach
// nothing. Progress lives in the catalogue records for the run only.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Task.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class IAnalyticsService;
class IMissionCompleteCondition;
class IMissionFailCondition;
class IPersistanceDataService;
class IStaticDataService;
class IUIService;
class LocationsService;
class MissionLocationEntity;
class TimeService;

class MissionController : public engine::Component {
 public:
  void Construct(TimeService* timeService, IUIService* uiService, IPersistanceDataService* persistanceDataService,
                 LocationsService* locationsService, IStaticDataService* staticDataService,
                 IAnalyticsService* analyticsService);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  void OnMissionComplete();
  void OnMissionFail();

  // For missions assembled in code, before the controller is enabled.
  void SetConditions(engine::Component* complete, std::vector<engine::Component*> fails) {
    _missionCompleteCondition = complete;
    _missionFailConditions.assign(fails.begin(), fails.end());
  }

  bool MissionEnded() const { return _missionEnded; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_missionCompleteCondition", &MissionController::_missionCompleteCondition);
    f.Field("_missionFailConditions", &MissionController::_missionFailConditions);
    f.Field("_source", &MissionController::_source);
    f.Field("_failClip", &MissionController::_failClip);
    f.Field("_completeClip", &MissionController::_completeClip);
  }

 private:
  engine::Sequence Timer();
  engine::Sequence MissionCompleteEnding();
  engine::Sequence MissionFailedEnding();
  engine::Task<void> OpenNextWindow();
  void UnsubscribeConditions();
  void EndConditions();
  void SendLeaveIfRunning();
  MissionLocationEntity* CurrentMission() const;
  void PlayEndingClip(const engine::AssetRef<engine::AudioClip>& clip);

  engine::Handle<engine::Component> _missionCompleteCondition;
  std::vector<engine::Handle<engine::Component>> _missionFailConditions;
  engine::Handle<engine::AudioSource> _source;
  engine::AssetRef<engine::AudioClip> _failClip;
  engine::AssetRef<engine::AudioClip> _completeClip;

  TimeService* _timeService = nullptr;
  IUIService* _uiService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  LocationsService* _locationsService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  int _spendedTime = 0;
  engine::SequenceHandle _timer;
  std::string _missionLevelName;
  bool _missionEnded = false;
  engine::SubscriptionToken _completeToken;
  std::vector<engine::SubscriptionToken> _failTokens;
};

}  // namespace bonebox
