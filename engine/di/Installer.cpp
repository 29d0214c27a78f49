/*
 * Fills a container from its installers; an exception ends the sequence and leaves earlier
 * bindings in place.
 */
#include "engine/di/Installer.h"

#include <cassert>

namespace engine {

void RunInstallers(DiContainer& container, std::span<Installer* const> installers) {
  for (Installer* installer : installers) {
    assert(installer && "null installer");
    installer->InstallBindings(container);
  }
  container.ResolveEagerBindings();
}

}  // namespace engine
