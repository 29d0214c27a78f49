#pragma once
// The coin pop-up: on a fixed real-time cycle (hidden 30 s, shown 10 s, and so on) it grows in,
// spins and pulses; a click asks for a rewarded ad worth 200 coins and hides it early without
// shifting the cycle. Disabling cuts everything short and leaves it hidden.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class IAdvertisingService;
class IAnalyticsService;
class IEconomicService;
class IUIService;

class UICatchCoinButtonAnimator : public engine::Component {
 public:
  static constexpr float kHiddenSeconds = 30;
  static constexpr float kShownSeconds = 10;
  static constexpr int kCoins = 200;

  void Construct(IUIService* uiService, IEconomicService* economicService, IAdvertisingService* advertisingService,
                 IAnalyticsService* analyticsService);

  void OnEnable() override;
  void OnDisable() override;

  void Activate();
  void Deactivate();
  void CatchCoinButtonClicked();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("Root", &UICatchCoinButtonAnimator::Root);
    f.Field("Image", &UICatchCoinButtonAnimator::Image);
    f.Field("Button", &UICatchCoinButtonAnimator::Button);
  }

  engine::Handle<engine::Transform> Root;
  engine::Handle<engine::Transform> Image;
  engine::Handle<UIButton> Button;

 private:
  engine::Sequence Cycle();
  void SetShown(bool shown);

  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  ButtonBindings _buttons;
  engine::SequenceHandle _cycle;
};

}  // namespace bonebox
