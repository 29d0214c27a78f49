#pragma once
// A hovering prop. HoverGrid keeps a body floating while it is enabled: a ray straight down from
// each of its points (placed just under the hull, so the rays start clear of it) pushes up like
// a damped spring when the ground is nearer than `_height`. SimpleHover is the HOVER motor that
// switches the grid, its particles, its sound and its blades together.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/entities/props/SimpleMotors.h"

namespace bonebox {

class HoverGrid : public engine::Component {
 public:
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &HoverGrid::_rigidbody);
    f.Field("_points", &HoverGrid::_points);
    f.Field("_height", &HoverGrid::_height);
    f.Field("_stiffness", &HoverGrid::_stiffness);
    f.Field("_damping", &HoverGrid::_damping);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  std::vector<engine::Handle<engine::Transform>> _points;
  float _height = 1;
  float _stiffness = 30;  // upward acceleration per metre below the hover height
  float _damping = 4;     // per metre per second of vertical speed
};

class SimpleHover : public SwitchableMotor {
 public:
  std::string_view Name() const override { return "HOVER"; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_hoverGrid", &SimpleHover::_hoverGrid);
    f.Field("_audio", &SimpleHover::_audio);
    f.Field("_particles", &SimpleHover::_particles);
    f.Field("_bladeRotator", &SimpleHover::_bladeRotator);
  }

 protected:
  void SwitchEffects(bool on) override;

 private:
  engine::Handle<HoverGrid> _hoverGrid;
  engine::Handle<engine::AudioSource> _audio;
  engine::Handle<engine::ParticleSystem> _particles;
  engine::Handle<SimpleRotator> _bladeRotator;
};

}  // namespace bonebox
