#include "app/runtime/CommandLine.h"

#include <CLI/CLI.hpp>

namespace bonebox::app {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  CLI::App cli{"Bonebox: a ragdoll physics sandbox.", "bonebox"};
  AppOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window (null renderer, null audio)");
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 100000000));
  cli.add_option("--data-dir", o.dataDir, "Folder for saves and other player data");
  cli.add_option("--config-dir", o.configDir, "Folder for preferences");
  cli.add_option("--content-dir", o.contentDir, "Folder of the game's content");
  cli.add_option("--script", o.script, "A JSON file of timed steps that drives the session")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the main camera after the last frame");
  cli.add_option("--scene", o.scene, "The first scene to load (an address under content/)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, cli.exit(e)};
  }
  return {o, 0};
}

}  // namespace bonebox::app
