/*
 * Serves objects from a map keyed by the reference's text; a lookup that finds nothing throws
 * ObjectNotFound from within the request's work.
 */
#include "engine/online/FakeCloudFileStorage.h"

namespace engine {

const std::vector<std::uint8_t>& FakeCloudFileStorage::Object(const StorageReference& reference) const {
  auto it = _objects.find(reference.ToString());
  if (it == _objects.end())
    throw StorageError(StorageErrorCode::ObjectNotFound, "No object at \"" + reference.ToString() + "\"");
  return it->second;
}

Task<std::string> FakeCloudFileStorage::GetDownloadUrl(const StorageReference& reference) {
  return _answers.Answer<std::string>("GetDownloadUrl " + reference.ToString(), [this, reference] {
    // Called for its throw alone: an absent object gets no address.
    Object(reference);
    return "https://storage.test/" + reference.ToString();
  });
}

Task<std::vector<std::uint8_t>> FakeCloudFileStorage::GetBytes(const StorageReference& reference,
                                                               std::uint64_t maxBytes, ByteProgress progress) {
  // Recorded at the call, so a test can read it while the request is still held.
  _lastMaxBytes = maxBytes;
  return _answers.Answer<std::vector<std::uint8_t>>("GetBytes " + reference.ToString(), [this, reference, maxBytes, progress] {
    const std::vector<std::uint8_t>& bytes = Object(reference);
    // The cap itself is allowed: with 10, an object of 10 bytes passes and one of 11 fails.
    if (bytes.size() > maxBytes)
      throw StorageError(StorageErrorCode::SizeLimitExceeded, "\"" + reference.ToString() + "\" is larger than allowed");
    if (progress) progress(bytes.size(), bytes.size());
    return bytes;
  });
}

}  // namespace engine
