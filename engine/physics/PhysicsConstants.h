#pragma once
// Tuning shared by the physics files.
namespace engine::physics_detail {

// Bullet's default margin (0.04) visibly inflates small props; hulls are shrunk by this instead.
constexpr float kShapeMargin = 0.005f;
// Sizes below this are raised to it, so a degenerate shape never reaches the solver.
constexpr float kMinExtent = 1e-4f;
// Mass 0 means static to Bullet; a body never goes below this.
constexpr float kMinMass = 1e-7f;

}  // namespace engine::physics_detail
