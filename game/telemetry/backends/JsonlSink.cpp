#include "game/telemetry/backends/JsonlSink.h"

#include "engine/platform/Log.h"
#include "game/telemetry/backends/HttpForwarder.h"

namespace bonebox {

JsonlSink::JsonlSink(std::filesystem::path file) : _file(std::move(file)) {}

JsonlSink::~JsonlSink() = default;

void JsonlSink::Append(const engine::Json& record) {
  const std::string line = record.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
  if (!_out.is_open() && !_reportedFailure) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    _out.open(_file, std::ios::app);
  }
  if (_out.is_open()) {
    _out << line << '\n';
    _out.flush();  // every report is on disk even if the game is killed
  }
  if ((!_out.is_open() || !_out) && !_reportedFailure) {
    _reportedFailure = true;
    engine::log::Warning("[ANALYTICS] Cannot write \"" + _file.string() + "\": reports are not kept on disk");
  }
  if (_forwarder) _forwarder->Post(line);
}

}  // namespace bonebox
