/*
 * Moves lines from a bounded queue to an HTTP endpoint. The posting thread and the worker share
 * the queue and the stop flag under one mutex, and a condition variable wakes the worker, which
 * takes one line at a time and sends it with the lock released. A line that fails is not queued
 * again.
 */
#include "game/telemetry/backends/HttpForwarder.h"

#include <curl/curl.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Log.h"

namespace bonebox {
namespace {

// Claims the whole body as consumed: a smaller count makes libcurl abort the transfer, and with no
// callback it would print the body to stdout.
size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// curl_global_init is not thread-safe: run it once, before any worker starts.
void InitCurlOnce() {
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialized;
}

}  // namespace

HttpForwarder::HttpForwarder(std::string endpoint, long timeoutSeconds, engine::MainThreadQueue& mainThread)
    : _endpoint(std::move(endpoint)), _timeoutSeconds(timeoutSeconds), _mainThread(mainThread) {
  InitCurlOnce();
  _worker = std::thread([this] { Run(); });
}

HttpForwarder::~HttpForwarder() {
  {
    // Set under the lock, so the worker cannot miss the wake-up between testing its condition and
    // going to sleep.
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _worker.join();
}

void HttpForwarder::Post(std::string line) {
  {
    std::lock_guard lock(_mutex);
    if (_queue.size() >= kMaxQueuedLines) _queue.pop_front();
    _queue.push_back(std::move(line));
  }
  _wake.notify_one();
}

void HttpForwarder::Run() {
  for (;;) {
    std::string line;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_stopping) return;
      line = std::move(_queue.front());
      _queue.pop_front();
    }
    std::string error;
    const bool sent = Send(line, error);
    // Sent, failed, failed, sent, failed gives two warnings, for the second and the fifth line.
    if (!sent && !_failing) {
      _mainThread.Post([endpoint = _endpoint, error] {
        engine::log::Warning("[ANALYTICS] Forwarding to \"" + endpoint + "\" failed: " + error);
      });
    }
    _failing = !sent;
  }
}

bool HttpForwarder::Send(const std::string& line, std::string& error) const {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "cannot create a request";
    return false;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  curl_easy_setopt(curl, CURLOPT_URL, _endpoint.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer, so the line must stay unchanged until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, line.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(line.size()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, _timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardBody);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    error = curl_easy_strerror(code);
    return false;
  }
  // An answer such as 404 still gives CURLE_OK, so the status is checked apart; a redirect is not
  // followed and fails here too.
  if (status < 200 || status >= 300) {
    error = "the endpoint answered " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace bonebox
