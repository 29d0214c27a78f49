/*
 * Keeps one registry per engine address in a map that lasts until the program exits.
 */
#include "engine/render/RenderRegistry.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

RenderRegistry& RenderRegistry::For(const Engine& engine) {
  static std::map<const Engine*, std::unique_ptr<RenderRegistry>> registries;
  auto& slot = registries[&engine];
  // A new key starts with a null pointer, which marks first use.
  if (!slot) slot = std::make_unique<RenderRegistry>();
  return *slot;
}

RenderRegistry& RenderRegistry::Current() { return For(Engine::Current()); }

}  // namespace engine
