#include "engine/online/FakeCloudFileStorage.h"

#include <exception>

namespace engine {

template <class T, class Work>
Task<T> FakeCloudFileStorage::Answer(std::string request, Work work) {
  _requests.push_back(std::move(request));
  TaskCompletionSource<T> source;
  auto complete = [source, work = std::move(work), next = _outcomes.Pop()]() mutable {
    if (next.outcome == ScriptedOutcome::Cancel) {
      source.SetCanceled();
      return;
    }
    if (next.outcome == ScriptedOutcome::Fail) {
      source.SetException(std::make_exception_ptr(StorageError(StorageErrorCode::Unavailable, next.message)));
      return;
    }
    try {
      source.SetResult(work());
    } catch (...) {
      source.SetException(std::current_exception());
    }
  };
  if (_hold) _held.push_back(std::move(complete));
  else complete();
  return source.GetTask();
}

std::size_t FakeCloudFileStorage::CompleteHeld() {
  std::vector<std::function<void()>> held = std::move(_held);
  _held.clear();
  for (auto& complete : held) complete();
  return held.size();
}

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
