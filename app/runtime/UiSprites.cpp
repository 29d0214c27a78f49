/*
 * Caches one result per address, found or not, so a repeated lookup costs only a map search.
 */
#include "app/runtime/UiSprites.h"

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace bonebox::app {

const engine::SpriteView* UiSprites::Resolve(const std::string& address) {
  auto found = _views.find(address);
  if (found == _views.end()) {
    std::optional<engine::SpriteView> view;
    std::string error;
    if (engine::Sprite* sprite = _assets.Load<engine::Sprite>(address, &error); sprite && sprite->texture()) {
      view = engine::SpriteView{_backend.TextureHandle(*sprite->texture()), sprite->uvMin(), sprite->uvMax()};
    } else {
      engine::log::Warning("[UI] The sprite \"" + address + "\" cannot be shown: " +
                           (error.empty() ? std::string("it has no texture") : error));
    }
    // An empty optional is stored on failure, which is what stops further loads and warnings.
    found = _views.emplace(address, view).first;
  }
  // Points into the map; rehashing does not move its elements.
  return found->second ? &*found->second : nullptr;
}

}  // namespace bonebox::app
