#pragma once
// How much blood is on show: the blood effects alive in the scene (bursts still flying, marks
// still placed), wherever they came from: the effects library's flesh hits, a body part's impact
// blood, a dismemberment's spray or a splat. Each such effect shows the blood picture.
namespace engine {
class Engine;
}  // namespace engine

namespace bonebox {

inline constexpr const char* kBloodTexture = "Effects/Textures/Blood";

int AliveBloodEffects(const engine::Engine& engine);

}  // namespace bonebox
