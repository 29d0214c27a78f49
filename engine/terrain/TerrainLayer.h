#pragma once
// One painted layer of a terrain: what it is called and the texture it is drawn with (an asset
// address; the terrain keeps it as data and draws nothing itself).
#include <string>

namespace engine {

struct TerrainLayer {
  std::string name;
  std::string diffuseTexture;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &TerrainLayer::name);
    f.Field("diffuseTexture", &TerrainLayer::diffuseTexture);
  }
};

}  // namespace engine
