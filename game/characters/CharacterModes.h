#pragma once
// The stand and move modes of a humanoid character. The locomotion numbers its own move mode the
// other way round (see CharacterPuppet::MoveMode); the controller's setters translate.
#include <cstdint>

namespace bonebox {

enum class CharacterStandMode : int32_t { Combat = 0, FullRelax = 1, Concentrated = 2 };
enum class CharacterMoveMode : int32_t { Strafe = 0, Directional = 1 };

}  // namespace bonebox
