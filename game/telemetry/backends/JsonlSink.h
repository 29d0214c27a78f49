#pragma once
// Appends one JSON object per line to a file, so a player or a test can read every report, and
// hands each line to an optional forwarder. A file that cannot be written is reported once and
// the reports go on to the forwarder.
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/serialization/Json.h"

namespace bonebox {

class HttpForwarder;

class JsonlSink {
 public:
  explicit JsonlSink(std::filesystem::path file);
  ~JsonlSink();
  JsonlSink(const JsonlSink&) = delete;
  JsonlSink& operator=(const JsonlSink&) = delete;

  void Append(const engine::Json& record);
  // Lines written from now on are also posted through `forwarder` (null stops forwarding).
  void SetForwarder(std::shared_ptr<HttpForwarder> forwarder) { _forwarder = std::move(forwarder); }
  const std::filesystem::path& file() const { return _file; }

 private:
  std::filesystem::path _file;
  std::ofstream _out;
  bool _reportedFailure = false;
  std::shared_ptr<HttpForwarder> _forwarder;
};

}  // namespace bonebox
