#pragma once
// Turns the sprite addresses of the game's images into what the ImGui layer draws: the sprite is
// loaded once through the asset store and its texture handed to the render back end. An address
// that names no sprite is logged once and then drawn as a plain rectangle, without trying the
// disk again every frame.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/imgui/SpriteView.h"

namespace bonebox::app {

class UiSprites {
 public:
  UiSprites(engine::AssetStore& assets, engine::IRenderBackend& backend) : _assets(assets), _backend(backend) {}

  const engine::SpriteView* Resolve(const std::string& address);

 private:
  engine::AssetStore& _assets;
  engine::IRenderBackend& _backend;
  std::unordered_map<std::string, std::optional<engine::SpriteView>> _views;
};

}  // namespace bonebox::app
