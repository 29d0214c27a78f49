#pragma once
// What a vehicle's driver seat tells the character sitting in it: where its animated body hangs
// and the points its hands, feet and body are pinned to. A vehicle offers it beside IVehicle.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace bonebox {

struct DriverData {
  engine::Handle<engine::Transform> Parent;
  engine::Handle<engine::Transform> BodyIK;
  engine::Handle<engine::Transform> RightHandIK;
  engine::Handle<engine::Transform> LeftHandIK;
  engine::Handle<engine::Transform> RightFootIK;
  engine::Handle<engine::Transform> LeftFootIK;
  engine::Handle<engine::Transform> LeftHandBendIK;
  engine::Handle<engine::Transform> RightHandBendIK;
  // Its forward axis is where a driver thrown out by a crash flies.
  engine::Handle<engine::Transform> KnockOutDirection;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Parent", &DriverData::Parent);
    f.Field("BodyIK", &DriverData::BodyIK);
    f.Field("RightHandIK", &DriverData::RightHandIK);
    f.Field("LeftHandIK", &DriverData::LeftHandIK);
    f.Field("RightFootIK", &DriverData::RightFootIK);
    f.Field("LeftFootIK", &DriverData::LeftFootIK);
    f.Field("LeftHandBendIK", &DriverData::LeftHandBendIK);
    f.Field("RightHandBendIK", &DriverData::RightHandBendIK);
    f.Field("KnockOutDirection", &DriverData::KnockOutDirection);
  }
};

class IDriverSeat {
 public:
  virtual ~IDriverSeat() = default;
  virtual const DriverData& GetDriverData() const = 0;
};

}  // namespace bonebox
