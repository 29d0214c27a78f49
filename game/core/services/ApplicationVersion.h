#pragma once
// The version text shown to the player and sent with reports.
namespace bonebox {

inline constexpr const char* kApplicationVersion = "0.1.0";

}  // namespace bonebox
