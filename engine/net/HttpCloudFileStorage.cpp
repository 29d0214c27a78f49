/*
 * Turns storage references into object addresses on one server and fetches the objects through a
 * worker. Each operation first builds the address on the calling thread, where an unacceptable
 * reference yields a failed task without any request. The request then runs in a function on the
 * worker, where CheckObjectAnswer maps a bad answer to a StorageError. Downloads to memory take
 * the collected body, while downloads to a file stream into a part file beside the target.
 */
#include "engine/net/HttpCloudFileStorage.h"

#include <cstdio>
#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/net/CloudWireFormat.h"
#include "engine/net/HttpWorker.h"
#include "engine/platform/Files.h"

namespace engine::net {

namespace fs = std::filesystem;

namespace {

// Used both to make bucket locations and to check them, so what BucketLocation builds fits the
// prefix ObjectUrl looks for.
constexpr std::string_view kBuckets = "/v1/buckets/";
// What a refusal may carry: its reason, never an object.
constexpr std::uint64_t kMaxErrorBytes = 64 * 1024;

// Turns an answer that is not the object into the storage error the callers tell apart.
void CheckObjectAnswer(const HttpResponse& response, const std::string& what, std::uint64_t maxBytes) {
  // The order matters: a transfer stopped for its size may already have status 200, so the flags
  // are looked at before the status.
  if (!response.error.empty())
    throw StorageError(StorageErrorCode::Unavailable, "The workshop server cannot be reached: " + response.error);
  if (response.tooLarge || response.status == 413)
    throw StorageError(StorageErrorCode::SizeLimitExceeded,
                       "\"" + what + "\" is larger than the " + std::to_string(maxBytes) + " bytes allowed");
  if (response.status == 404) throw StorageError(StorageErrorCode::ObjectNotFound, "No object at \"" + what + "\"");
  if (response.status != 200)
    throw StorageError(StorageErrorCode::Unavailable,
                       "The request for \"" + what + "\" was refused: " + WireErrorMessage(response.status, response.body));
}

// Called from a catch block with the current exception, so that a bad reference reaches the caller
// through the task like any other failure.
template <class T>
Task<T> Refused(const std::exception_ptr& error) {
  return Task<T>::FromError(error);
}

}  // namespace

HttpCloudFileStorage::HttpCloudFileStorage(std::string baseAddress, MainThreadQueue& queue, HttpLimits limits)
    : _base(TrimmedBaseAddress(std::move(baseAddress))), _limits(limits), _worker(std::make_unique<HttpWorker>(queue)) {}

HttpCloudFileStorage::~HttpCloudFileStorage() = default;

// Trims the base just as the constructor does, so a configured address with a trailing slash gives
// the same location. The bucket name is not checked until ObjectUrl.
std::string HttpCloudFileStorage::BucketLocation(const std::string& baseAddress, const std::string& bucket) {
  return TrimmedBaseAddress(baseAddress) + std::string(kBuckets) + bucket;
}

std::string HttpCloudFileStorage::ObjectUrl(const StorageReference& reference) const {
  auto invalid = [&reference](const std::string& why) {
    return StorageError(StorageErrorCode::InvalidReference, "\"" + reference.ToString() + "\" " + why);
  };
  // The prefix runs on past the host, so a host whose name merely begins like the base does not
  // match. With an empty base it would be a bare path, hence the extra test below.
  const std::string prefix = _base + std::string(kBuckets);
  if (_base.empty() || !reference.location().starts_with(prefix)) throw invalid("is not a bucket of the workshop server");
  const std::string bucket = reference.location().substr(prefix.size());
  if (!files::IsValidName(bucket)) throw invalid("names no bucket");
  if (!files::IsPlainRelativePath(reference.path())) throw invalid("is not a path of plain names");
  std::string url = reference.location() + "/objects";
  // Parts are escaped one at a time so the slashes between them survive: "MapSaves/a b.zip" adds
  // "/MapSaves/a%20b.zip".
  for (const auto& part : fs::path(reference.path())) url += "/" + EscapeSegment(part.string());
  return url;
}

Task<std::string> HttpCloudFileStorage::GetDownloadUrl(const StorageReference& reference) {
  std::string url;
  try {
    url = ObjectUrl(reference);
  } catch (...) {
    return Refused<std::string>(std::current_exception());
  }
  // A HEAD request finds out whether the object is there without fetching it; the address that was
  // asked is then itself the result.
  HttpRequest request{.method = "HEAD", .url = url, .maxBodyBytes = kMaxErrorBytes};
  return _worker->Run<std::string>([request, limits = _limits, what = reference.ToString()](const std::atomic<bool>& abort) {
    // The 0 is used only in the wording of a size error.
    CheckObjectAnswer(PerformHttp(request, limits, abort), what, 0);
    return request.url;
  });
}

Task<std::vector<std::uint8_t>> HttpCloudFileStorage::GetBytes(const StorageReference& reference,
                                                               std::uint64_t maxBytes, ByteProgress progress) {
  std::string url;
  try {
    url = ObjectUrl(reference);
  } catch (...) {
    return Refused<std::vector<std::uint8_t>>(std::current_exception());
  }
  // Marking it as a file transfer swaps the limit on total time for one on stalling, so a large
  // object may take as long as it keeps flowing.
  HttpRequest request{.url = url, .maxBodyBytes = maxBytes, .fileTransfer = true};
  Task<std::vector<std::uint8_t>> fetch = _worker->Run<std::vector<std::uint8_t>>(
      [request, limits = _limits, what = reference.ToString(), maxBytes](const std::atomic<bool>& abort) {
        HttpResponse response = PerformHttp(request, limits, abort);
        CheckObjectAnswer(response, what, maxBytes);
        return std::vector<std::uint8_t>(response.body.begin(), response.body.end());
      });
  // Progress is reported once, after success, with the full size as both numbers: 5000 bytes give
  // progress(5000, 5000). A failed fetch reports nothing.
  if (progress) {
    fetch.Then([progress = std::move(progress)](const Task<std::vector<std::uint8_t>>& done) {
      if (done.IsCompletedSuccessfully()) progress(done.Result().size(), done.Result().size());
    });
  }
  return fetch;
}

Task<std::uint64_t> HttpCloudFileStorage::DownloadToFile(const StorageReference& reference, std::uint64_t maxBytes,
                                                         fs::path file, ByteProgress progress) {
  std::string url;
  try {
    url = ObjectUrl(reference);
  } catch (...) {
    return Refused<std::uint64_t>(std::current_exception());
  }
  HttpRequest request{.url = url, .maxBodyBytes = maxBytes, .fileTransfer = true};
  Task<std::uint64_t> fetch = _worker->Run<std::uint64_t>([request, limits = _limits, what = reference.ToString(),
                                                           maxBytes, file](const std::atomic<bool>& abort) {
    // "a.zip" is received as "a.zip.part" in the same directory, which keeps the rename below
    // within one file system.
    fs::path part = file;
    part += ".part";
    std::FILE* sink = std::fopen(part.c_str(), "wb");
    if (!sink) throw StorageError(StorageErrorCode::Unavailable, "Cannot write \"" + part.string() + "\"");
    // The body goes into the part file whatever the status, so the file may hold a refusal's text
    // until the checks below remove it.
    HttpResponse response = PerformHttp(request, limits, abort, sink);
    // Closing flushes the last buffered bytes, so a full disk may show up only here. The outcome
    // is kept and judged after the answer, letting a network error be reported first.
    const bool closed = std::fclose(sink) == 0;
    std::error_code ec;
    try {
      CheckObjectAnswer(response, what, maxBytes);
      if (!closed) throw StorageError(StorageErrorCode::Unavailable, "Cannot finish \"" + part.string() + "\"");
      // A file already at the target is replaced only now, after the whole object was received and
      // closed.
      fs::rename(part, file, ec);
      if (ec) throw StorageError(StorageErrorCode::Unavailable, "Cannot keep \"" + file.string() + "\": " + ec.message());
    } catch (...) {
      // The form with an error code does not throw, so the original exception is the one passed
      // on.
      fs::remove(part, ec);
      throw;
    }
    // With a sink the response's body stays empty; the byte count is the size of the file.
    return response.bodyBytes;
  });
  if (progress) {
    fetch.Then([progress = std::move(progress)](const Task<std::uint64_t>& done) {
      if (done.IsCompletedSuccessfully()) progress(done.Result(), done.Result());
    });
  }
  return fetch;
}

}  // namespace engine::net
