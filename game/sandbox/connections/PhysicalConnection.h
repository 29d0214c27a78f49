#pragma once
// A weld or rope between two bodies: a configurable joint on the first body connected to the
// second, a line drawn between the two attachment points and a trigger capsule along it that the
// welder aims at. The connection's kind (catalogue record) names its joint settings and the
// line's material. A character at either end is relaxed (pin weight 0.8) and its end of the
// joint may turn freely.
//
// It removes itself (joint, line and object) when either entity is destroyed and when its joint
// is gone for any other reason, broken by a load above its break force above all: a broken weld
// must not stay drawn, nor be saved as whole. Init refuses (logs, and the connection removes
// itself) missing, destroyed or identical bodies and non-finite points, since the points may come
// from a save file; the automatic limit is cut to kMaxConnectionLength.
//
// Not registered anywhere: whoever needs the live connections finds them in the scene.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/LineRenderer.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/IPhysicalConnection.h"

namespace bonebox {

class PhysicalConnection : public engine::Component, public IPhysicalConnection {
 public:
  void Init(const ConnectPoint& firstConnectPoint, const ConnectPoint& secondConnectPoint,
            const PhysicalConnectionParameters& physicalConnectionParameters, bool autoCalculateLimit) override;
  void DestroySelf() override;

  const ConnectPoint& FirstConnectPoint() const override { return _firstConnectPoint; }
  const ConnectPoint& SecondConnectPoint() const override { return _secondConnectPoint; }
  const PhysicalConnectionParameters* Parameters() const override { return _physicalConnectionParameters; }
  engine::ConfigurableJoint* Joint() const { return _physicalConnection.Get(); }
  bool IsConnected() const override { return _connected; }

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_lineRenderer", &PhysicalConnection::_lineRenderer);
    f.Field("_trigger", &PhysicalConnection::_trigger);
  }

 private:
  void CreateJoint(bool autoCalculateLimit);
  void Unsubscribe();

  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::CapsuleCollider> _trigger;
  ConnectPoint _firstConnectPoint;
  ConnectPoint _secondConnectPoint;
  const PhysicalConnectionParameters* _physicalConnectionParameters = nullptr;
  engine::Handle<engine::ConfigurableJoint> _physicalConnection;
  engine::SubscriptionToken _firstDestroyed;
  engine::SubscriptionToken _secondDestroyed;
  bool _connected = false;
  bool _destroyed = false;
};

}  // namespace bonebox
