#pragma once
// The stand-in SDK's banner: a full-width strip at the top or the bottom of the screen, drawn by
// the UI toolkit on the windows canvas. The strip's own colour is the banner's background (the
// banner unit makes it transparent); the placeholder creative sits centred on it. It starts
// hidden; showing and hiding switch its object on and off. While shown, the strip is reserved on
// the screen, so that the windows (on their own canvases) lay themselves out below it instead of
// under it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "game/telemetry/ads/AdsMediationSdk.h"

namespace bonebox {

class PlaceholderBanner : public engine::Component {
 public:
  // Height of the strip in canvas units of the 1280x720 reference layout.
  static constexpr float kHeight = 60.0f;

  // A hidden banner for `unit` under the windows canvas of the current engine.
  static PlaceholderBanner* Create(const std::string& unit, BannerPosition position);

  void SetBackgroundColor(const engine::Color& color);
  void Show();
  void Hide();
  bool IsShown() const;

  void OnEnable() override;
  void OnDisable() override;
  BannerPosition position() const { return _position; }
  const engine::Color& backgroundColor() const;

 private:
  void Build(const std::string& unit, BannerPosition position);
  void Reserve(float height);

  BannerPosition _position = BannerPosition::TopCenter;
  engine::Handle<engine::Image> _background;
};

}  // namespace bonebox
