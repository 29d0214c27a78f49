#pragma once
// The workshop server run in-process on loopback for a test: SQLite in a folder of the test's
// own, or PostgreSQL when given a connection string (CI's throwaway cluster, through
// BONEBOX_TEST_POSTGRES). Documents and files are published through the server's own seeding.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"
#include "tools/workshop-server/Seed.h"
#include "tools/workshop-server/WorkshopServer.h"

namespace engine::testing {

inline constexpr const char* kPostgresVariable = "BONEBOX_TEST_POSTGRES";

class LoopbackWorkshop {
 public:
  static constexpr std::uint64_t kMaxServedBytes = 4096;

  // Bound at once, so the address is known before anything is published; serving starts with Start.
  explicit LoopbackWorkshop(std::string postgres = {}) {
    std::filesystem::create_directories(_root / "seed");
    std::filesystem::create_directories(_root / "data" / "files");
    auto documents = workshop::OpenStorage((_root / "data" / "workshop.sqlite").string(), postgres);
    _documents = documents.get();
    _server = std::make_unique<workshop::WorkshopServer>(std::move(documents), _files);
    _port = _server->Bind("127.0.0.1", 0);
  }
  ~LoopbackWorkshop() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }

  // Before Start: a document of plain JSON fields, a file.
  void Document(const std::string& collection, const std::string& id, const std::string& json) {
    Write(_root / "seed" / "Documents" / collection / (id + ".json"), json);
  }
  void File(const std::string& bucket, const std::string& path, const std::string& bytes) {
    Write(_root / "seed" / "Storage" / bucket / path, bytes);
  }
  // A file placed straight among the served ones, past the seeding's own cap.
  void ServedFile(const std::string& bucket, const std::string& path, const std::string& bytes) {
    Write(_root / "data" / "files" / bucket / path, bytes);
  }

  void Start() {
    ASSERT_GT(_port, 0);
    const std::optional<std::string> refused = workshop::Seed(_root / "seed", *_documents, _files);
    ASSERT_FALSE(refused) << *refused;
    _thread = std::thread([this] { _server->Serve(); });
    while (!_server->IsServing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!_server) return;
    _server->Stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string bucket(const std::string& name) const { return address() + "/v1/buckets/" + name; }

 private:
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path _root =
      std::filesystem::temp_directory_path() / ("bonebox-workshop-" + std::to_string(std::random_device{}()));
  workshop::FileStore _files{_root / "data" / "files", kMaxServedBytes};
  workshop::DocumentStorage* _documents = nullptr;  // owned by the server
  std::unique_ptr<workshop::WorkshopServer> _server;
  std::thread _thread;
  int _port = 0;
};

// Drains `queue` until `task` ends; fails the test after `seconds` (a request that hangs).
template <class T>
bool Await(MainThreadQueue& queue, const Task<T>& task, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!task.IsCompleted()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the request did not end within " << seconds << " s";
      return false;
    }
    if (queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
