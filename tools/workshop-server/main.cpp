// workshop-server: the workshop's shared maps and vote counters over HTTP (docs/workshop-protocol.md).
// Binds loopback unless told otherwise; put a TLS-terminating proxy in front of it to serve players.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/workshop-server/Seed.h"
#include "tools/workshop-server/WorkshopServer.h"

namespace {

// A signal handler receives only the signal number, so it reaches the server through this pointer,
// which stays null until the port is bound.
workshop::WorkshopServer* g_server = nullptr;

void StopOnSignal(int) {
  if (g_server) g_server->Stop();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The workshop server: shared maps and vote counters for the game"};
  std::string host = "127.0.0.1";
  int port = 8480;
  std::string data = "workshop-data";
  std::string database;
  std::string seed;
  std::string portFile;
  std::uint64_t maxFileBytes = 64ull * 1024 * 1024;
  app.add_option("--host", host, "address to bind (default loopback only)");
  app.add_option("--port", port, "port to bind; 0 picks a free one")->check(CLI::Range(0, 65535));
  app.add_option("--data", data, "folder of the SQLite database and the shared files");
  app.add_option("--database", database, "a PostgreSQL connection string: documents go there instead of SQLite");
  app.add_option("--seed", seed, "a folder of documents and files to publish at start (existing ones are kept)");
  app.add_option("--port-file", portFile, "write the bound port to this file once listening");
  app.add_option("--max-file-bytes", maxFileBytes, "the largest file served or published")->check(CLI::PositiveNumber);
  // Returns from main here on a bad option or --help.
  CLI11_PARSE(app, argc, argv);

  try {
    // SQLite creates its file but not the folder around it, so this runs before OpenStorage;
    // existing folders are left alone.
    std::filesystem::create_directories(std::filesystem::path(data) / "files");
    workshop::FileStore files(std::filesystem::path(data) / "files", maxFileBytes);
    auto documents = workshop::OpenStorage((std::filesystem::path(data) / "workshop.sqlite").string(), database);
    // Seeding has to come before both stores are moved into the server, and it ends before the
    // port is bound, so no client of this process sees a half-finished seed.
    if (!seed.empty()) {
      if (std::optional<std::string> refused = workshop::Seed(seed, *documents, files)) {
        std::fprintf(stderr, "workshop-server: the seed was refused: %s\n", refused->c_str());
        return 1;
      }
    }
    workshop::WorkshopServer server(std::move(documents), std::move(files));
    // Differs from `port` when that is 0, so `bound` is what gets reported below.
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "workshop-server: cannot bind %s:%d\n", host.c_str(), port);
      return 1;
    }
    g_server = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    if (!portFile.empty()) std::ofstream(portFile) << bound << "\n";
    std::printf("workshop-server: listening on http://%s:%d (%s)\n", host.c_str(), bound,
                database.empty() ? "SQLite" : "PostgreSQL");
    // Serve blocks and piped output is buffered, so without the flush the line could stay unseen
    // until exit.
    std::fflush(stdout);
    const bool served = server.Serve();
    // The server is destroyed when this block ends; clearing the pointer first keeps a late signal
    // from reaching a dead object.
    g_server = nullptr;
    return served ? 0 : 1;
  } catch (const std::exception& failure) {
    // Reached, for example, when create_directories cannot make the data folder.
    std::fprintf(stderr, "workshop-server: %s\n", failure.what());
    return 1;
  }
}
