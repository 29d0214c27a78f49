/*
 * Performs one blocking HTTP request with libcurl and reports the outcome in a response instead of
 * throwing. While the transfer runs, libcurl calls Receive for arriving data and Progress for the
 * abort flag, and both reach the request's state through a Receiver on the stack of PerformHttp.
 * The address helpers at the end prepare the parts from which callers join their URLs.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <cstdint>

namespace engine::net {

namespace {

// Borrowed pointers only, valid while PerformHttp is running.
struct Receiver {
  const HttpRequest* request;
  HttpResponse* response;
  std::FILE* sink;
  const std::atomic<bool>* abort;
};

// Returning fewer bytes than were given makes libcurl fail the transfer. The cap is tested before
// storing: with 100 allowed and 90 taken, a block of 20 is dropped whole and the body stays at 90.
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* receiver = static_cast<Receiver*>(user);
  const size_t bytes = size * count;
  HttpResponse& response = *receiver->response;
  if (response.bodyBytes + bytes > receiver->request->maxBodyBytes) {
    response.tooLarge = true;
    return 0;  // ends the transfer
  }
  if (receiver->sink) {
    if (std::fwrite(data, 1, bytes, receiver->sink) != bytes) return 0;
  } else {
    response.body.append(data, bytes);
  }
  response.bodyBytes += bytes;
  return bytes;
}

// A nonzero result aborts the transfer. libcurl also calls this while no data flows, so a stalled
// request can still be abandoned.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Receiver*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

void PrepareHttp() {
  // A static local is initialised once, even when several threads arrive together.
  static const bool prepared = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)prepared;
}

HttpResponse PerformHttp(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>& abort,
                         std::FILE* sink) {
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "cannot create a request";
    return response;
  }
  Receiver receiver{&request, &response, sink, &abort};
  curl_slist* headers = nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed but returned with its 3xx status, which keeps the request on the
  // address it was given.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  // A file transfer ends when it stays below 1024 bytes a second for the timeout; other requests
  // must finish entirely within it.
  if (request.fileTransfer) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.timeoutSeconds);
  } else {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
  }
  // Keeps libcurl from using signals for its timeouts, which does not go well with requests on
  // worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // An announced length over the cap ends the transfer before any byte is taken.
  constexpr std::uint64_t kLargestOffset = static_cast<std::uint64_t>(INT64_MAX);
  // The answer to a HEAD announces the object's full length though no body follows, so the cap
  // would wrongly refuse large objects. Caps from INT64_MAX up do not go into the signed option
  // and are left to Receive.
  if (request.method != "HEAD" && request.maxBodyBytes < kLargestOffset)
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
  // libcurl calls the progress function only when this is switched off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &receiver);
  if (request.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (request.method == "PUT") {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // libcurl keeps the pointer without copying, so the request's body must stay unchanged until
    // the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  headers = curl_slist_append(headers, "Accept: application/json, application/octet-stream");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  // The header list is also only borrowed by the handle and may be freed only after the transfer.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // Too large shows in two ways: an announced length gives this code, while excess data makes
  // Receive set the flag and fail the write. Neither is reported as a transport error.
  if (code == CURLE_FILESIZE_EXCEEDED) response.tooLarge = true;
  if (code != CURLE_OK && !response.tooLarge) {
    response.error = code == CURLE_ABORTED_BY_CALLBACK ? "the request was abandoned" : curl_easy_strerror(code);
  }
  return response;
}

std::string TrimmedBaseAddress(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// Works on unsigned bytes so the shift gives a valid index: a space, 0x20, becomes "%20" and 0xE9
// becomes "%E9". A slash is escaped too, so a segment cannot add a path level.
std::string EscapeSegment(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      escaped += static_cast<char>(c);
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

}  // namespace engine::net
