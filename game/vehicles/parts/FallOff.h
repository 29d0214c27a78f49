#pragma once
// What a bumper or siren does when it dies: it leaves the car as a free, heavy body.
namespace engine {
class Transform;
}

namespace bonebox {

constexpr float kFallenPartMass = 20;

// Moves the part to the scene root and gives it its own interpolated body.
void FallOffTheCar(engine::Transform& part);

}  // namespace bonebox
