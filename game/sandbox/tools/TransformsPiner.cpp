/*
 * Registers the component under its serialized name and adds no behaviour.
 */
#include "game/sandbox/tools/TransformsPiner.h"

#include "engine/serialization/Registration.h"

ENGINE_REGISTER_COMPONENT(bonebox::TransformsPiner, "bonebox.TransformsPiner")
