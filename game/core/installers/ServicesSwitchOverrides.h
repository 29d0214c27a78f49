#pragma once
// Command-line overrides of the composition root's switches, set by the application before the
// context is built. The ads switch is not among them: the do-nothing ads service grants every
// reward, so only the shipped content decides it.
#include <optional>

namespace bonebox {

struct ServicesSwitchOverrides {
  std::optional<bool> disableAnalytics;
  std::optional<bool> disableVoting;
  std::optional<bool> disableWorkshop;
};

void SetServicesSwitchOverrides(const ServicesSwitchOverrides& overrides);
const ServicesSwitchOverrides& GetServicesSwitchOverrides();

}  // namespace bonebox
