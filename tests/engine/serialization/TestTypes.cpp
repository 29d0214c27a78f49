/*
 * Ties the "$type" names in the tests' JSON to the types in TestTypes.h.
 */
#include "TestTypes.h"

#include "engine/serialization/Registration.h"

using namespace serialtest;

ENGINE_REGISTER_TYPE(PushReactor, "test.PushReactor", IReactor)
ENGINE_REGISTER_TYPE(SoundReactor, "test.SoundReactor", IReactor)
ENGINE_REGISTER_ASSET(Material, "test.Material")
ENGINE_REGISTER_COMPONENT(Weapon, "test.Weapon")
