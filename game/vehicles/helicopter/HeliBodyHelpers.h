#pragma once
// Small physics components a helicopter template may carry on its body: Drag sets the linear drag
// to the current speed times DragFactor every step, so the air holds a fast body back more; Weight
// gives the body its mass from a weight in pounds when it starts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace bonebox::Skyvex {

constexpr float kLbsToKg = 0.454f;

class Drag : public engine::Component {
 public:
  void Start() override { _rb = gameObject().GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("DragFactor", &Drag::_dragFactor);
  }

 private:
  float _dragFactor = 0.05f;
  engine::Handle<engine::Rigidbody> _rb;
};

class Weight : public engine::Component {
 public:
  void Start() override;
  float Kilograms() const { return _weight; }
  void SetWeightInLbs(float lbs) { _weightInLbs = lbs; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("weightInLbs", &Weight::_weightInLbs);
  }

 private:
  float _weightInLbs = 10;
  float _weight = 0;
};

}  // namespace bonebox::Skyvex
