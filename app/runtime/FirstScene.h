#pragma once
// Opens the scene the session starts in. A scene that a catalogue location names is opened as
// that location, through the locations service, exactly as the menus open it: its components
// then find their location (a mission its record, name and next mission; a sandbox where its
// saves go) instead of waking in a scene nobody entered. Any other scene is loaded as it is.
#include <string>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Task.h"
#include "engine/di/DiContainer.h"

namespace bonebox::app {

// The direct load of a scene no location names; an empty task when a location took the load
// over (it reports a failure itself and goes back to the main menu).
engine::Task<engine::Scene*> OpenFirstScene(const std::string& address, engine::SceneLoader& scenes,
                                            engine::DiContainer& container);

}  // namespace bonebox::app
