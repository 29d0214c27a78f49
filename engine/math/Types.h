#pragma once
// The engine's names for glm's vector and quaternion types, so game code reads in engine terms
// while every formula stays plain glm. Note glm::quat's constructor takes (w, x, y, z).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

}  // namespace engine
