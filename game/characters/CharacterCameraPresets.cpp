/*
 * Registers the camera preset component and its interface under a serialized type name.
 */
#include "game/characters/CharacterCameraPresets.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

ENGINE_REGISTER_TYPE(CharacterCameraPresets, "bonebox.CharacterCameraPresets", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
