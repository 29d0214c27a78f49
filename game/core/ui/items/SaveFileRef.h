#pragma once
// A location save held by a list item. The save's header brings the engine's pixel image, whose
// name clashes with the UI toolkit's image, so items that also draw widgets keep the save behind
// this forward-declared handle and reach it only through the functions below.
#include <memory>
#include <string>

namespace bonebox {

class LocationSaveFile;

using SaveFileRef = std::shared_ptr<const LocationSaveFile>;

SaveFileRef CopySaveFile(const LocationSaveFile& save);
const std::string& SaveNameOf(const LocationSaveFile& save);

}  // namespace bonebox
