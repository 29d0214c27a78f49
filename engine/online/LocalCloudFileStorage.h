#pragma once
// The file storage's local stand-in. A storage location "local://<name>" is the folder
// <root>/<name>, and an object's path ("MapSaves/a/a.zip") is its file path below that folder.
// Every part of the name and the path must be a plain file name, so no reference reaches outside
// its location. Download addresses are "file://" addresses of the objects.
//
// Requests read the disk when the main-thread queue is next drained (AnswerLater).
#include <filesystem>

#include "engine/core/MainThreadQueue.h"
#include "engine/online/ICloudFileStorage.h"

namespace engine {

class LocalCloudFileStorage final : public ICloudFileStorage {
 public:
  static constexpr const char* kScheme = "local://";

  // `queue` must outlive every request.
  LocalCloudFileStorage(std::filesystem::path root, MainThreadQueue& queue);

  Task<std::string> GetDownloadUrl(const StorageReference& reference) override;
  Task<std::vector<std::uint8_t>> GetBytes(const StorageReference& reference, std::uint64_t maxBytes,
                                           ByteProgress progress) override;

 private:
  std::filesystem::path _root;
  MainThreadQueue& _queue;
};

}  // namespace engine
