#pragma once
// One blocking HTTP exchange over libcurl, for worker threads only. TLS peers are always verified
// (certificate and host name), only http and https are spoken, redirects are not followed (a
// server cannot send the game elsewhere), and every exchange has a connect timeout and an overall
// timeout, so no request waits for ever. An answer body larger than its cap ends the transfer at
// once instead of filling memory or the disk. A file transfer may take longer than the overall
// timeout while it keeps moving: it ends only when it stalls (under 1 KiB/s for that long).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::net {

struct HttpLimits {
  long connectTimeoutSeconds = 5;
  long timeoutSeconds = 30;
};

struct HttpRequest {
  std::string method = "GET";  // GET, HEAD or PUT
  std::string url;
  std::string body;            // sent as JSON for PUT
  std::uint64_t maxBodyBytes = 0;
  bool fileTransfer = false;
};

struct HttpResponse {
  long status = 0;               // 0 when no answer arrived
  std::string body;              // empty when streamed to a file
  std::uint64_t bodyBytes = 0;
  bool tooLarge = false;         // the body (or its announced length) passed the cap
  std::string error;             // why no answer arrived; empty when one did

  bool Answered() const { return error.empty() && !tooLarge; }
};

// Readies libcurl once per process; its global set-up must not race a transfer, so every owner
// of a worker calls this on the main thread before the worker starts.
void PrepareHttp();

// Performs `request`. The body goes to `sink` when given, else into `body`. Setting `abort` ends
// the transfer early (the owner going away).
HttpResponse PerformHttp(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>& abort,
                         std::FILE* sink = nullptr);

// `text` with every byte outside the unreserved set percent-encoded: one path segment.
std::string EscapeSegment(const std::string& text);

// A server's base address without its trailing slashes, so paths can be appended as "/...".
std::string TrimmedBaseAddress(std::string base);

}  // namespace engine::net
