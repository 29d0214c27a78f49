#pragma once
// Scene-wide lighting settings read by every camera: ambient light and fog (stored; our shaders
// draw no fog).
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
 public:
  static Color ambientLight();
  static void SetAmbientLight(const Color& color);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& color);
  // Back to the defaults (a dim grey ambient, fog off); tests start from here.
  static void Reset();
};

}  // namespace engine
