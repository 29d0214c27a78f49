#pragma once
// The entry point through which the weld tool joins two entities: it instantiates the connection
// template that the parameters name and lets the new connection build its joint.
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/entities/interactive/ConnectPoint.h"

namespace bonebox {

class InteractableObjectPhysicalConnector {
 public:
  // Logs and does nothing when the parameters name no loadable connection template, or the
  // template carries no connection component.
  static void Connect(const ConnectPoint& firstPoint, const ConnectPoint& secondPoint,
                      const PhysicalConnectionParameters& physicalConnectionParameters);
};

}  // namespace bonebox
