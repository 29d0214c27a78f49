#pragma once
// The arena's on-screen controls: the start button sends the first wave (and goes away), and a
// label follows the waves ("WAVE 2: 3 ALIVE", "WAVE 2 CLEARED").
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/sandbox/arena/Spawner.h"

namespace bonebox {

class ArenaHud : public engine::Component {
 public:
  UIButton* StartButton() const { return _startButton.Get(); }
  Spawner* WaveSpawner() const { return _spawner.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_spawner", &ArenaHud::_spawner);
    f.Field("_startButton", &ArenaHud::_startButton);
    f.Field("_waveLabel", &ArenaHud::_waveLabel);
  }

 private:
  void StartPressed();
  void ShowWave(int wave, int alive, bool cleared);

  engine::Handle<Spawner> _spawner;
  engine::Handle<UIButton> _startButton;
  engine::Handle<engine::Text> _waveLabel;
  ButtonBindings _buttons;
  engine::Handle<Spawner> _listened;
  engine::SubscriptionToken _waveToken;
};

}  // namespace bonebox
