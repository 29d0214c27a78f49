#pragma once
// Opening a web page (the privacy policy, the terms) in the player's browser, and a file the game
// has just written (a developer's screenshot) with the desktop's opener.
//
// The address must be an https link with no spaces or control characters, and it reaches the
// browser as one element of an argument vector (posix_spawn of "xdg-open"), never through a
// shell. Nothing is opened in a session without a desktop to show it: headless runs, CI, or no
// display.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/core/Result.h"

namespace bonebox {

// An https address with a host and only printable, non-blank ASCII characters.
bool IsSafeHttpsUrl(std::string_view url);

// Set by the application for headless sessions: no browser is started while set.
void SetBrowserLaunchDisabled(bool disabled);

// Why this session cannot open a browser ("" when it can): disabled by the application, a CI
// job (a non-empty CI variable), or no X11/Wayland display.
std::string BrowserUnavailableReason();

// Starts `argv[0]` (looked up in PATH) with exactly these arguments; the child's id.
engine::Result<pid_t> SpawnProgram(const std::vector<std::string>& argv);

// Opens `url` with the desktop's handler; the child is reaped in the background. Refusals and
// failures come back as the error, fit for the log.
engine::Status OpenInBrowser(const std::string& url);
// Opens an existing file with the desktop's handler, under the same rules as a browser.
engine::Status OpenLocalFile(const std::filesystem::path& file);

}  // namespace bonebox
