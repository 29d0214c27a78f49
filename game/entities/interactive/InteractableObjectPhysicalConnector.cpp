/*
 * Creates a physical connection between two points from a template named in the parameters.
 * Connect passes through loading, instantiating and finding the component, and each failing step
 * ends the call before Init is reached.
 */
#include "game/entities/interactive/InteractableObjectPhysicalConnector.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "game/entities/interactive/IPhysicalConnection.h"

namespace bonebox {

void InteractableObjectPhysicalConnector::Connect(const ConnectPoint& firstPoint, const ConnectPoint& secondPoint,
                                                  const PhysicalConnectionParameters& parameters) {
  const std::string& address = parameters.PhysicalConnectionPrefab;
  if (address.empty()) {
    engine::log::Errorf("Physical connection '{}' names no connection template; nothing connected", parameters.ID());
    return;
  }
  engine::AssetStore* store = engine::AssetStore::Current();
  std::string error;
  // Without a store, Load never runs and error stays empty, which is why the log below supplies
  // its own text for that case.
  engine::Template* connectionTemplate = store ? store->Load<engine::Template>(address, &error) : nullptr;
  if (!connectionTemplate) {
    engine::log::Errorf("Physical connection '{}': cannot load '{}': {}", parameters.ID(), address,
                        store ? error : std::string("no asset store"));
    return;
  }
  engine::GameObject* object = engine::Instantiate(*connectionTemplate);
  if (!object) return;  // Instantiate said why
  auto* connection = object->GetComponent<IPhysicalConnection>();
  if (!connection) {
    engine::log::Errorf("Connection template '{}' carries no physical connection", address);
    // The instance already exists at this point, so it is removed rather than left behind with
    // nothing to initialise it.
    engine::Engine::Current().Destroy(object);
    return;
  }
  connection->Init(firstPoint, secondPoint, parameters, true);
}

}  // namespace bonebox
