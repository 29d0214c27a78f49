/*
 * Registers LightPuppet so that saved scenes and templates may name it.
 */
#include "engine/puppet/LightPuppet.h"

#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(engine::LightPuppet, "engine.LightPuppet")
