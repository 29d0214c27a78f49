#include "engine/online/FakeCloudFileStorage.h"

#include <exception>

#include "engine/online/AnswerLater.h"

namespace engine {

template <class T, class Work>
Task<T> FakeCloudFileStorage::Answer(std::string request, Work work) {
  _requests.push_back(std::move(request));
  return detail::AnswerScripted<T>(_outcomes.Pop(), _hold ? &_held : nullptr, std::move(work),
                                   [](const std::string& message) {
                                     return std::make_exception_ptr(StorageError(StorageErrorCode::Unavailable, message));
                                   });
}

std::size_t FakeCloudFileStorage::CompleteHeld() { return detail::CompleteHeldAnswers(_held); }

const std::vector<std::uint8_t>& FakeCloudFileStorage::Object(const StorageReference& reference) const {
  auto it = _objects.find(reference.ToString());
  if (it == _objects.end())
    throw StorageError(StorageErrorCode::ObjectNotFound, "No object at \"" + reference.ToString() + "\"");
  return it->second;
}

Task<std::string> FakeCloudFileStorage::GetDownloadUrl(const StorageReference& reference) {
  return Answer<std::string>("GetDownloadUrl " + reference.ToString(), [this, reference] {
    Object(reference);
    return "https://storage.test/" + reference.ToString();
  });
}

Task<std::vector<std::uint8_t>> FakeCloudFileStorage::GetBytes(const StorageReference& reference,
                                                               std::uint64_t maxBytes, ByteProgress progress) {
  _lastMaxBytes = maxBytes;
  return Answer<std::vector<std::uint8_t>>("GetBytes " + reference.ToString(), [this, reference, maxBytes, progress] {
    const std::vector<std::uint8_t>& bytes = Object(reference);
    if (bytes.size() > maxBytes)
      throw StorageError(StorageErrorCode::SizeLimitExceeded, "\"" + reference.ToString() + "\" is larger than allowed");
    if (progress) progress(bytes.size(), bytes.size());
    return bytes;
  });
}

}  // namespace engine
