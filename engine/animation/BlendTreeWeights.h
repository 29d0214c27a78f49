#pragma once
// Weights of a 2D blend tree's children at a parameter point, by gradient bands: each child's
// influence falls off linearly toward every other child, then the weights are normalised. A
// point on a child gives that child alone; weights always sum to 1. Does not allocate.
#include <span>

#include "engine/math/Types.h"

namespace engine {

void ComputeBlendWeights2D(std::span<const Vector2> positions, const Vector2& point, std::span<float> weights);

}  // namespace engine
