#pragma once
// Reports a level's start when its scene starts ("level_start") and its end with the real
// seconds played when the scene goes ("level_complete"), straight to back ends A and B, so it
// reports whichever analytics service is bound. The level number is set on the scene.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/meta/sceneanalytics/DirectAnalytics.h"

namespace bonebox {

class LevelStartAnalitycs : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  int PlayedSeconds() const { return _playedSeconds; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_levelID", &LevelStartAnalitycs::_levelID);
  }

 private:
  engine::Sequence CountLevelPlayTime();

  int _levelID = 0;
  int _playedSeconds = 0;
  engine::SequenceHandle _countLevelPlayTime;
  DirectAnalytics _analytics;
  bool _started = false;
};

}  // namespace bonebox
