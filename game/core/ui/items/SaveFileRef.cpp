/*
 * Copies a save into shared, read-only ownership and reads its name, here where the full type is
 * included.
 */
#include "game/core/ui/items/SaveFileRef.h"

#include "game/saves/LocationSaveFile.h"

namespace bonebox {

SaveFileRef CopySaveFile(const LocationSaveFile& save) { return std::make_shared<const LocationSaveFile>(save); }

const std::string& SaveNameOf(const LocationSaveFile& save) { return save.SaveName(); }

}  // namespace bonebox
