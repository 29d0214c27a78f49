/*
 * Looks a template up in the current asset store; a missing store and a failed load share one
 * path, a log line and a null result that the caller must check.
 */
#include "game/combat/scenes/SceneTemplates.h"

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"

namespace bonebox {

const engine::Template* LoadSceneTemplate(const std::string& address, std::string_view logTag) {
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error = store ? std::string() : "no asset store";
  const engine::Template* source = store ? store->Load<engine::Template>(address, &error) : nullptr;
  if (!source) engine::log::Error(std::string(logTag) + " \"" + address + "\" could not be loaded: " + error);
  return source;
}

}  // namespace bonebox
