#pragma once
// Gives the online services (the vote and the workshop) their cloud: the settings asset
// "Online/OnlineSettings" (defaults, with a warning, when it is missing), and the local stand-ins
// of the document store and the file storage in the settings' folder under the data folder,
// seeded from the content on first use, or the HTTP clients of the workshop server when the
// settings name one. Whatever the container already offers is kept: tests
// bind fakes, and a build with real cloud clients binds those first.
//
// The stand-ins answer through the current engine's main-thread queue.
#include <filesystem>

namespace engine {
class DiContainer;
}

namespace bonebox {

void BindCloudServices(engine::DiContainer& container, const std::filesystem::path& dataFolder);

}  // namespace bonebox
