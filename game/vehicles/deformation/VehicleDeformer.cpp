/*
 * Registers the deformer component under the name given here.
 */
#include "game/vehicles/deformation/VehicleDeformer.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(VehicleDeformer, "bonebox.VehicleDeformer")

}  // namespace bonebox
