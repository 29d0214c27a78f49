#pragma once
// The ads mediation service's description of one displayed ad, as far as reports read it.
#include <string>

namespace bonebox {

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string NetworkName;
  std::string NetworkPlacement;
  double Revenue = 0;
};

}  // namespace bonebox
