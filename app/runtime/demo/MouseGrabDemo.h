#pragma once
// The engine demo's mouse hand: press on a grabbable prop to take it through the grab
// interfaces (a Hand grabs its Grabbable), drag to pull its body after the cursor (on an entity of
// many bodies, such as a ragdoll, the part under the cursor), release to let go. A ragdoll taken by
// a part goes limp and stays down while held (its balance would pull the part back otherwise);
// let go, it gets up as after any fall. The body stays simulated, so it swings and knocks others while dragged. The right button
// fires a bullet-tagged ray hit through the effects library, leaving a decal where it lands.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "game/entities/interactive/Hand.h"

namespace bonebox::app {

class MouseGrabDemo : public engine::Component {
 public:
  float pull = 12;  // 1/s: how fast the body closes on the cursor

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("pull", &MouseGrabDemo::pull);
  }

 private:
  void TryGrab();
  void Release();
  void Shoot();

  engine::Handle<Hand> _hand;
  engine::Handle<engine::Rigidbody> _body;
  engine::Handle<engine::BehaviourPuppet> _heldPuppet;  // the balance of the ragdoll held, if any
  bool _heldCouldGetUp = true;                          // its get-up switch before the grab
  float _distance = 0;  // from the camera, kept while dragging
  glm::vec3 _target{0};
};

}  // namespace bonebox::app
