/*
 * Holds one process-wide set of ambient and fog values behind static accessors; the initialisers
 * in State are the defaults, because Reset assigns a fresh State over the old one.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

struct State {
  Color ambient{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
};

State& S() {
  static State state;
  return state;
}

}  // namespace

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { S().ambient = color; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { S().fogColor = color; }
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
