/*
 * Starts the desktop's opener on a web address or a local file without going through a shell. Both
 * entry points check their own kind of target and then meet in OpenWithDesktop, which asks whether
 * this session may open anything, spawns "xdg-open" and leaves a detached thread to wait for it.
 * Refusals come back as errors holding a readable reason.
 */
#include "game/core/consent/ExternalBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace bonebox {
namespace {

// Atomic, so the flag can be set on one thread while another reads it.
std::atomic<bool> gBrowserLaunchDisabled{false};

// Hands `target` to the desktop's opener as one argument, and reaps the opener.
engine::Status OpenWithDesktop(const std::string& target);

// A variable that exists but is empty counts as not set, so `CI=""` does not block links.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool IsSafeHttpsUrl(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
  // A host must follow the scheme (not a path or a port alone).
  const char first = url[scheme.size()];
  if (first == '/' || first == ':' || first == '?' || first == '#') return false;
  for (const char c : url) {
    // Plain char may be signed; the cast gives bytes from 0x80 up their real value, so the upper
    // bound applies to them. Non-ASCII addresses must arrive percent-encoded.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

void SetBrowserLaunchDisabled(bool disabled) { gBrowserLaunchDisabled = disabled; }

// The first reason that applies is the one reported; an empty string means a browser can be
// opened.
std::string BrowserUnavailableReason() {
  if (gBrowserLaunchDisabled) return "links are not opened in a headless session";
  if (IsSet("CI")) return "links are not opened in a CI job";
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return "there is no display to open a browser on";
  return {};
}

engine::Result<pid_t> SpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return engine::Error{"no program to start"};
  // These pointers borrow from `argv`, which outlives the spawn call. The list must end with a
  // null pointer, hence the extra slot reserved.
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno. Passing `environ` gives the
  // child this process's environment, the display variables included.
  const int error = posix_spawnp(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
  if (error != 0) return engine::Error{"could not start \"" + argv.front() + "\": " + std::strerror(error)};
  return pid;
}

engine::Status OpenInBrowser(const std::string& url) {
  if (!IsSafeHttpsUrl(url)) return engine::Error{"refused to open \"" + url + "\": not a plain https address"};
  return OpenWithDesktop(url);
}

engine::Status OpenLocalFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With `ec` passed, an unreadable path yields false instead of throwing, so it is refused like a
  // missing file.
  if (!std::filesystem::is_regular_file(file, ec)) return engine::Error{"refused to open " + file.string() + ": no such file"};
  // An absolute path begins with a slash, so a file whose name starts with a dash cannot be read
  // as an option.
  return OpenWithDesktop(std::filesystem::absolute(file, ec).string());
}

namespace {

engine::Status OpenWithDesktop(const std::string& target) {
  if (std::string reason = BrowserUnavailableReason(); !reason.empty())
    return engine::Error{"did not open \"" + target + "\": " + reason};
  auto child = SpawnProgram({"xdg-open", target});
  if (!child) return engine::Error{child.error()};
  // xdg-open hands the page to the browser and exits; waiting for it off the main thread keeps
  // it from lingering as a zombie.
  std::thread([pid = child.value()] {
    // A signal can interrupt the wait, so EINTR retries; any other failure ends the loop. The exit
    // status is not examined.
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
  // Success means the opener was started, not that a page appeared.
  return {};
}

}  // namespace
}  // namespace bonebox
