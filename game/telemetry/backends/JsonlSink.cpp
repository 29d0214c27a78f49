/*
 * Serialises a record, makes room for it, writes and flushes it, then passes the same line to the
 * forwarder. The file is opened by the first append, and the byte count kept beside the stream
 * decides when to rotate, so the size on disk is read only on opening.
 */
#include "game/telemetry/backends/JsonlSink.h"

#include "engine/platform/Log.h"
#include "game/telemetry/backends/HttpForwarder.h"

namespace bonebox {

JsonlSink::JsonlSink(std::filesystem::path file, std::uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

JsonlSink::~JsonlSink() = default;

std::filesystem::path JsonlSink::rotatedFile() const {
  std::filesystem::path rotated = _file;
  rotated += ".1";
  return rotated;
}

void JsonlSink::Open() {
  std::error_code ec;
  std::filesystem::create_directories(_file.parent_path(), ec);
  _out.open(_file, std::ios::app);
  // Appending keeps what an earlier run wrote, so the count has to start from the size on disk.
  const std::uintmax_t size = std::filesystem::file_size(_file, ec);
  _bytes = ec ? 0 : size;
}

void JsonlSink::Rotate() {
  _out.close();
  std::error_code ec;
  std::filesystem::rename(_file, rotatedFile(), ec);
  if (ec) {
    // The cap holds even so: the full file is started afresh.
    engine::log::Warning("[ANALYTICS] Cannot move \"" + _file.string() + "\" aside (" + ec.message() +
                         "): its older reports are dropped");
    std::filesystem::remove(_file, ec);
  }
  Open();
}

void JsonlSink::Append(const engine::Json& record) {
  // Invalid UTF-8 is replaced here; the default handler would throw.
  const std::string line = record.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  if (!_out.is_open() && !_reportedFailure) Open();
  // The extra 1 is the newline: with a cap of 100 and 90 bytes written, a 10-byte line needs 101
  // and rotates. An empty file is not rotated, so a line longer than the cap is still written.
  if (_out.is_open() && _bytes > 0 && _bytes + line.size() + 1 > _maxBytes) Rotate();
  if (_out.is_open()) {
    _out << line << '\n';
    _out.flush();  // every report is on disk even if the game is killed
    _bytes += line.size() + 1;
  }
  if ((!_out.is_open() || !_out) && !_reportedFailure) {
    _reportedFailure = true;
    engine::log::Warning("[ANALYTICS] Cannot write \"" + _file.string() + "\": reports are not kept on disk");
  }
  if (_forwarder) _forwarder->Post(line);
}

}  // namespace bonebox
