/*
 * Lists a light in the current render registry from the moment it is enabled until it is disabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"
#include "engine/serialization/Registration.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::Current().lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::Current().lights, this); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Light, "engine.Light")
