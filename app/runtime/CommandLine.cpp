/*
 * Turns the process arguments into AppOptions, or into an exit code when the program should not go
 * on. The options write straight into one AppOptions object, except the window size and the three
 * disable switches, which land in locals first and are copied over once parsing has succeeded.
 */
#include "app/runtime/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace bonebox::app {
namespace {

// Inclusive limit for either side. The error text of --window-size spells the number out, so the
// two change together.
constexpr int kMaxWindowSide = 16384;

// "1920x1080" into its two sides; false for anything else.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first lowercase x. A second one stays in the height's text and is refused there:
  // "800x600x2" leaves "600x2".
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto side = [](std::string_view digits, int& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is not a digit, so the end has to match too, or
    // "600px" would pass as 600. An empty side or one too large for an int comes back as an error.
    return error == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= kMaxWindowSide;
  };
  // The width may already be written when the height fails, so neither value is to be used after
  // false.
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Bonebox: a ragdoll physics sandbox.", "bonebox"};
  AppOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window (null renderer, null audio)");
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 100000000));
  cli.add_option("--data-dir", o.dataDir, "Folder for saves and other player data");
  cli.add_option("--config-dir", o.configDir, "Folder for preferences");
  cli.add_option("--state-dir", o.stateDir, "Folder for the log and the analytics files");
  cli.add_option("--content-dir", o.contentDir, "Folder of the game's content");
  cli.add_option("--script", o.script, "A JSON file of timed steps that drives the session")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the main camera after the last frame");
  cli.add_option("--scene", o.scene, "The first scene to load (an address under content/)");
  std::string windowSize;
  cli.add_option("--window-size", windowSize, "The window's size when it opens, WIDTHxHEIGHT (default 1280x720)")
      ->check([](const std::string& text) -> std::string {
        int width = 0, height = 0;
        return ParseWindowSize(text, width, height) ? std::string() : "expected WIDTHxHEIGHT, each 1 to 16384: " + text;
      });
  // "--disable-analytics" alone sets the switch; "--disable-analytics=false" clears it; without
  // the flag the content decides.
  bool disableAnalytics = false, disableVoting = false, disableWorkshop = false;
  // The returned options are kept because only their count tells a flag that was not given from
  // one given as false.
  auto* analytics = cli.add_flag("--disable-analytics", disableAnalytics, "Bind the do-nothing analytics service");
  auto* voting = cli.add_flag("--disable-voting", disableVoting, "Bind the do-nothing community vote");
  auto* workshop = cli.add_flag("--disable-workshop", disableWorkshop, "Turn the workshop off");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help arrives here as well, since CLI11 throws for it; exit prints the text and
    // returns the code, 0 for help.
    return {std::nullopt, cli.exit(e)};
  }
  if (!windowSize.empty()) ParseWindowSize(windowSize, o.windowWidth, o.windowHeight);
  // "--disable-analytics=false" counts as given and stores false, which overrides the content;
  // with no flag the optional stays unset.
  if (analytics->count() > 0) o.disableAnalytics = disableAnalytics;
  if (voting->count() > 0) o.disableVoting = disableVoting;
  if (workshop->count() > 0) o.disableWorkshop = disableWorkshop;
  return {o, 0};
}

}  // namespace bonebox::app
