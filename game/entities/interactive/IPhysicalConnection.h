#pragma once
// What the weld and rope connection component of the sandbox offers to the connector: it builds
// its joint between the two points from the parameters (with the linear limit set to the current
// distance when asked) and removes itself when either entity is destroyed.
#include "game/entities/interactive/ConnectPoint.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class PhysicalConnectionParameters;

class IPhysicalConnection : public IDestroyable {
 public:
  virtual void Init(const ConnectPoint& firstPoint, const ConnectPoint& secondPoint,
                    const PhysicalConnectionParameters& parameters, bool autoCalculateLimit) = 0;
  // What a location save records of a connection: its two ends, its kind, and whether its joint
  // holds (a connection refused by Init or broken is not saved).
  virtual const ConnectPoint& FirstConnectPoint() const = 0;
  virtual const ConnectPoint& SecondConnectPoint() const = 0;
  virtual const PhysicalConnectionParameters* Parameters() const = 0;
  virtual bool IsConnected() const = 0;
};

}  // namespace bonebox
