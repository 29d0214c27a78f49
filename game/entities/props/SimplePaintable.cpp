/*
 * Registers the paint target and its interface under a serialized name.
 */
#include "game/entities/props/SimplePaintable.h"

#include "engine/serialization/Registration.h"

ENGINE_REGISTER_TYPE(bonebox::SimplePaintable, "bonebox.SimplePaintable", ::engine::Component, ::bonebox::IPaintable)
