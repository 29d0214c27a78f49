#pragma once
// The crosshair kinds the player's view shows for a held item.
namespace bonebox {

enum class CrosshairType : int { Dot = 0, Round = 1, Arrow = 2, ArrowStack = 3, Cross = 4 };

}  // namespace bonebox
