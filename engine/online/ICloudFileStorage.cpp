/*
 * Builds a download to disk from GetBytes: a continuation writes the fetched bytes and then
 * settles done, so the returned task succeeds only after the file has been written.
 */
#include "engine/online/ICloudFileStorage.h"

#include <exception>
#include <utility>

#include "engine/platform/Files.h"

namespace engine {

Task<std::uint64_t> ICloudFileStorage::DownloadToFile(const StorageReference& reference, std::uint64_t maxBytes,
                                                      std::filesystem::path file, ByteProgress progress) {
  // Completed by hand so a cancelled fetch ends the download cancelled, not failed.
  TaskCompletionSource<std::uint64_t> done;
  GetBytes(reference, maxBytes, std::move(progress))
      .Then([done, file = std::move(file), what = reference.ToString()](const Task<std::vector<std::uint8_t>>& fetch) mutable {
        // Checked first, since a cancelled fetch is also not completed successfully and would end
        // as a failure below.
        if (fetch.IsCanceled()) {
          done.SetCanceled();
        } else if (!fetch.IsCompletedSuccessfully()) {
          try {
            // Throws the fetch's own error, which the catch hands on unchanged.
            fetch.Result();
          } catch (...) {
            done.SetException(std::current_exception());
          }
        } else if (Status written = files::WriteBytesAtomic(file, fetch.Result()); !written) {
          done.SetException(std::make_exception_ptr(
              StorageError(StorageErrorCode::Unavailable, "Cannot store \"" + what + "\": " + written.error())));
        } else {
          done.SetResult(static_cast<std::uint64_t>(fetch.Result().size()));
        }
      });
  return done.GetTask();
}

}  // namespace engine
