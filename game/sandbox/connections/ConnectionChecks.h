#pragma once
// What a weld or rope must hold before it is built: two live bodies of live entities, not the
// same body, attachment points that are finite numbers. Connection points also come from save
// files, which may be imported or downloaded, so nothing here trusts them.
#include <string>

#include "game/entities/interactive/ConnectPoint.h"

namespace bonebox {

// The longest connection the game builds; a longer limit (from a damaged save, say) is cut to it.
inline constexpr float kMaxConnectionLength = 100.0f;

// Empty when the two points can be connected; otherwise why not.
std::string WhyConnectionRefused(const ConnectPoint& first, const ConnectPoint& second);

// The linear limit of a connection between points `distance` apart: within [0, kMaxConnectionLength].
float ConnectionLimit(float distance);

}  // namespace bonebox
