/*
 * Carries a storage pointer, a location and a path, and forwards each request to that storage with
 * itself as the argument. Validity is checked first, so the storage pointer is never followed when
 * null. An unusable reference yields a failed task instead of an exception at the call.
 */
#include "engine/online/StorageReference.h"

#include <exception>
#include <utility>

#include "engine/online/ICloudFileStorage.h"

namespace engine {

namespace {

// The template lets requests with different result types share one failure.
template <class T>
Task<T> Invalid(const StorageReference& reference) {
  return Task<T>::FromError(std::make_exception_ptr(
      StorageError(StorageErrorCode::InvalidReference, "Not a usable storage reference: \"" + reference.ToString() + "\"")));
}

}  // namespace

StorageReference::StorageReference(ICloudFileStorage* storage, std::string location, std::string path)
    : _storage(storage), _location(std::move(location)), _path(std::move(path)) {}

std::string StorageReference::ToString() const {
  if (_location.empty() || _location.back() == '/') return _location + _path;
  return _location + "/" + _path;
}

Task<std::string> StorageReference::GetDownloadUrl() const {
  if (!IsValid()) return Invalid<std::string>(*this);
  return _storage->GetDownloadUrl(*this);
}

Task<std::vector<std::uint8_t>> StorageReference::GetBytes(std::uint64_t maxBytes, ByteProgress progress) const {
  if (!IsValid()) return Invalid<std::vector<std::uint8_t>>(*this);
  return _storage->GetBytes(*this, maxBytes, std::move(progress));
}

Task<std::uint64_t> StorageReference::DownloadToFile(std::uint64_t maxBytes, std::filesystem::path file,
                                                     ByteProgress progress) const {
  if (!IsValid()) return Invalid<std::uint64_t>(*this);
  return _storage->DownloadToFile(*this, maxBytes, std::move(file), std::move(progress));
}

}  // namespace engine
