/*
 * Keeps one process-wide copy of the overrides, empty until the first set, so an earlier read
 * finds no override.
 */
#include "game/core/installers/ServicesSwitchOverrides.h"

namespace bonebox {
namespace {

ServicesSwitchOverrides& Stored() {
  static ServicesSwitchOverrides overrides;
  return overrides;
}

}  // namespace

void SetServicesSwitchOverrides(const ServicesSwitchOverrides& overrides) { Stored() = overrides; }

const ServicesSwitchOverrides& GetServicesSwitchOverrides() { return Stored(); }

}  // namespace bonebox
