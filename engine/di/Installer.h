#pragma once
// Installers group the bindings of one area (services, UI, factories, a location's objects).
#include <span>

#include "engine/di/DiContainer.h"

namespace engine {

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

// Runs every installer's InstallBindings in order, then creates the eager (`NonLazy`) bindings,
// so an eager instance may depend on a binding made by a later installer.
void RunInstallers(DiContainer& container, std::span<Installer* const> installers);

}  // namespace engine
