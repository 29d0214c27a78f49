#pragma once
// The depth of the flat sandbox's play plane: every preview stands on it and every placed prop
// with a body is held on it.
namespace bonebox {

inline constexpr float kSandbox2DPlaneZ = 0.5f;

}  // namespace bonebox
