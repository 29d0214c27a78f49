#pragma once
// The surface kinds that paint requests and skins are sorted by.
namespace bonebox {

enum class PaintMaterialType : int { Skin = 0, Metall = 1, Glass = 2, Textile = 3 };

}  // namespace bonebox
