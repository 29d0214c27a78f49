#pragma once
// Puts blood splats on the wall behind a wound or the ground below it through the effects
// library: the surface hit decides what a splat looks like. It places them whenever its blood
// effect bursts, and when asked (a severed limb moves it to the wound first).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/ThudraTags.h"
#include "game/effects/interactions/ThudraParticles.h"

namespace bonebox {

class SplattersDrawer : public engine::Component {
 public:
  static constexpr float kForwardReach = 1.5f;
  static constexpr float kDownReach = 3;
  static constexpr float kVelocity = 100;
  static constexpr int32_t kPriorityOverride = 100;

  // Raised for each splat placed, with the surface it went on.
  engine::Event<const engine::RaycastHit&> Splatted;

  // Casts behind (when asked to) and then down; places nothing when neither ray hits.
  void PlaceSplats();

  void OnEnable() override;
  void OnDisable() override;

  void SetRays(bool raycastForward, ThudraTag forwardTag, int forwardMask, ThudraTag downTag, int downMask);
  void SetParticles(ThudraParticles* particles);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_raycastForward", &SplattersDrawer::_raycastForward);
    f.Field("_downThudraTag", &SplattersDrawer::_downThudraTag);
    f.Field("_forwardThudraTag", &SplattersDrawer::_forwardThudraTag);
    f.Field("_downLayerMask", &SplattersDrawer::_downLayerMask);
    f.Field("_forwardLayerMask", &SplattersDrawer::_forwardLayerMask);
    f.Field("_thudraParticles", &SplattersDrawer::_thudraParticles);
  }

 private:
  void Splat(const engine::RaycastHit& hit, const ThudraTag& tag);
  void Unsubscribe();

  bool _raycastForward = true;
  ThudraTag _downThudraTag;
  ThudraTag _forwardThudraTag;
  int _downLayerMask = -1;
  int _forwardLayerMask = -1;
  engine::Handle<ThudraParticles> _thudraParticles;
  engine::Handle<ThudraParticles> _subscribedTo;
  engine::SubscriptionToken _token;
};

}  // namespace bonebox
