#pragma once
// The file storage over the workshop protocol (docs/workshop-protocol.md). A storage location is
// the address of one bucket on the configured server, "<base>/v1/buckets/<bucket>"; a location
// on any other host or of any other form is refused, so a reference can only ever reach that
// server. Object paths are plain relative paths ("MapSaves/a/a.zip"), each part escaped.
//
// Downloads run on a worker thread of their own and answer on the main thread; a download is
// refused as soon as its announced or received size passes the cap, and a download to a file is
// streamed into a part file that is renamed only once complete.
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpTransfer.h"
#include "engine/online/ICloudFileStorage.h"

namespace engine::net {

class HttpWorker;

class HttpCloudFileStorage final : public ICloudFileStorage {
 public:
  // `queue` must outlive the storage.
  HttpCloudFileStorage(std::string baseAddress, MainThreadQueue& queue, HttpLimits limits = {});
  ~HttpCloudFileStorage() override;

  // The storage location of `bucket` on a server at `baseAddress`.
  static std::string BucketLocation(const std::string& baseAddress, const std::string& bucket);

  Task<std::string> GetDownloadUrl(const StorageReference& reference) override;
  Task<std::vector<std::uint8_t>> GetBytes(const StorageReference& reference, std::uint64_t maxBytes,
                                           ByteProgress progress) override;
  Task<std::uint64_t> DownloadToFile(const StorageReference& reference, std::uint64_t maxBytes,
                                     std::filesystem::path file, ByteProgress progress) override;

 private:
  // The object's address, or an InvalidReference StorageError.
  std::string ObjectUrl(const StorageReference& reference) const;

  std::string _base;
  HttpLimits _limits;
  std::unique_ptr<HttpWorker> _worker;
};

}  // namespace engine::net
