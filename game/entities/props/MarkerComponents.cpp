/*
 * Ties three empty component classes to the names by which serialized data refers to them.
 */
#include "game/entities/props/MarkerComponents.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(SitAction, "bonebox.SitAction")
ENGINE_REGISTER_COMPONENT(DriveableCollector, "bonebox.DriveableCollector")
ENGINE_REGISTER_COMPONENT(Interactive, "bonebox.Interactive")

}  // namespace bonebox
