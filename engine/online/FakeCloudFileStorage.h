#pragma once
// A scriptable in-memory file storage for tests: objects by reference text, the real storage's
// errors (ObjectNotFound, SizeLimitExceeded), scripted failures and cancellations, and requests
// that complete inside the call or wait, while held, until the test completes them.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/ICloudFileStorage.h"
#include "engine/online/ScriptedOutcomes.h"

namespace engine {

class FakeCloudFileStorage final : public ICloudFileStorage {
 public:
  void Put(const std::string& location, const std::string& path, std::vector<std::uint8_t> bytes) {
    _objects[GetReference(location, path).ToString()] = std::move(bytes);
  }
  void Remove(const std::string& location, const std::string& path) {
    _objects.erase(GetReference(location, path).ToString());
  }

  // The next request fails with an Unavailable StorageError carrying `message`, or is cancelled.
  void ScriptNext(ScriptedOutcome outcome, std::optional<std::string> message = std::nullopt) {
    _answers.ScriptNext(outcome, std::move(message));
  }
  void SetHold(bool hold) { _answers.SetHold(hold); }
  std::size_t CompleteHeld() { return _answers.CompleteHeld(); }
  // "GetDownloadUrl <reference>" and "GetBytes <reference>", one line per request.
  const std::vector<std::string>& Requests() const { return _answers.Requests(); }
  std::uint64_t lastMaxBytes() const { return _lastMaxBytes; }

  Task<std::string> GetDownloadUrl(const StorageReference& reference) override;
  Task<std::vector<std::uint8_t>> GetBytes(const StorageReference& reference, std::uint64_t maxBytes,
                                           ByteProgress progress) override;

 private:
  const std::vector<std::uint8_t>& Object(const StorageReference& reference) const;

  std::map<std::string, std::vector<std::uint8_t>> _objects;
  ScriptedAnswers _answers{"Scripted storage failure", [](const std::string& message) {
                              return std::make_exception_ptr(StorageError(StorageErrorCode::Unavailable, message));
                            }};
  std::uint64_t _lastMaxBytes = 0;
};

}  // namespace engine
