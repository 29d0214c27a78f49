#pragma once
// Small interactives that give a simple entity the capabilities that the player's fallback
// controller looks up: rolling a body with forces (and jumping), sliding a transform, and the
// inert appearance of an entity without skins.
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/core/util/ForceParameters.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/PlainInteractive.h"

namespace bonebox {

// Pushes a body: the force grows with the direction's length; Jump pushes straight up in world
// space, with no ground test.
class RollMovement : public PlainInteractive, public IMoveable, public IJumpable {
 public:
  std::string_view Name() const override { return "ROLL MOVEMENT"; }
  // `local` is not used: the fallback controller passes world directions.
  void Move(const engine::Vector3& direction, bool local) override;
  // The stick's x and y read as world x and z.
  void Move(const engine::Vector2& input) override;
  void StopMoving() override {}
  void Jump() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_moveableRigidbody", &RollMovement::_moveableRigidbody);
    f.Field("_moveForceParameters", &RollMovement::_moveForceParameters);
    f.Field("_jumpParameters", &RollMovement::_jumpParameters);
  }

 private:
  engine::Handle<engine::Rigidbody> _moveableRigidbody;
  engine::AssetRef<ForceParameters> _moveForceParameters;
  engine::AssetRef<ForceParameters> _jumpParameters;
};

// Slides a transform directly, `_speed` metres per second of real time whatever the time scale
// (the unscaled frame time does what dividing by the scale would, and holds at a scale of 0 too).
class SimpleMovement : public PlainInteractive, public IMoveable {
 public:
  std::string_view Name() const override { return "SIMPLE MOVEMENT"; }
  void Move(const engine::Vector3& direction, bool local) override;
  void Move(const engine::Vector2& input) override;
  void StopMoving() override {}

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_moveTransform", &SimpleMovement::_moveTransform);
    f.Field("_speed", &SimpleMovement::_speed);
  }

 private:
  engine::Handle<engine::Transform> _moveTransform;
  float _speed = 0;
};

class Appearance : public PlainInteractive, public IAppearance {
 public:
  std::string_view Name() const override { return "APPEARANCE"; }
  const std::vector<Skin*>& CurentSkins() const override { return _noSkins; }
  void SetSkinsKit(const std::vector<Skin*>&) override {}
  std::vector<Skin*> GetSkinsByMaterial(PaintMaterialType) const override { return {}; }
  void Show() override {}
  void Hide() override {}

  template <class L>
  static void DeclareFields(L&) {}

 private:
  std::vector<Skin*> _noSkins;
};

}  // namespace bonebox
