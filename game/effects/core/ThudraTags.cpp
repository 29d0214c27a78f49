/*
 * Brings a loaded tag library to its fixed number of names and finds a tag's index by its name.
 */
#include "game/effects/core/ThudraTags.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ThudraTagLibrary::OnLoaded() {
  if (_tagNames.size() > static_cast<size_t>(ThudraTagLibraryConstants::TagCount))
    engine::log::Warning("[THUDRA] Tag library \"" + address() + "\" lists more than 32 tags; the rest are ignored.");
  // Must end at exactly 32 entries, because operator[] masks the index to 0..31 and does no other
  // bounds check.
  _tagNames.resize(ThudraTagLibraryConstants::TagCount);
}

int ThudraTagLibraryExtensions::IndexOf(const IThudraTagLibrary& tagLibrary, std::string_view tagName) {
  for (int i = 0; i < ThudraTagLibraryConstants::TagCount; ++i)
    if (tagLibrary[i] == tagName) return i;
  return -1;
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::ThudraTagLibrary, "bonebox.ThudraTagLibrary")
