#include "game/characters/rig/PelvisGroundProjector.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void PelvisGroundProjector::OnEnable() {
  engine::LightPuppet* puppet = _lightPuppet.Get();
  if (!puppet) return;
  engine::Handle<PelvisGroundProjector> self(this);
  puppet->SetPostWrite([self] {
    if (PelvisGroundProjector* projector = self.Get()) projector->Project();
  });
}

// The puppet outlives a disabled projector: its callback must not keep moving this object.
void PelvisGroundProjector::OnDisable() {
  if (engine::LightPuppet* puppet = _lightPuppet.Get()) puppet->SetPostWrite({});
}

void PelvisGroundProjector::Project() {
  if (const engine::Transform* body = _body.Get()) transform().SetPositionAndRotation(body->position(), body->rotation());
}

ENGINE_REGISTER_COMPONENT(PelvisGroundProjector, "bonebox.PelvisGroundProjector")

}  // namespace bonebox
