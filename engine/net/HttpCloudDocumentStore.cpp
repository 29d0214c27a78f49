/*
 * Carries out document reads and conditional writes as HTTP requests on a worker and builds the
 * store's operations from them. Read returns a document with its version, and Write sends that
 * version back so that the server can refuse when it is out of date. SetDocument and
 * RunTransaction loop over this pair until a write is accepted or the attempts run out. The
 * network work and the parsing happen inside the functions given to the worker, and failures there
 * are thrown as exceptions.
 */
#include "engine/net/HttpCloudDocumentStore.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/net/CloudWireFormat.h"
#include "engine/net/HttpWorker.h"

namespace engine::net {

// Held by shared pointer because the coroutines below keep a copy: the worker and the base address
// then stay alive until a pending operation ends, even if the store itself is gone.
struct HttpCloudDocumentStore::Core {
  std::string base;
  HttpLimits limits;
  HttpWorker worker;

  Core(std::string baseAddress, MainThreadQueue& queue, HttpLimits l)
      : base(TrimmedBaseAddress(std::move(baseAddress))), limits(l), worker(queue) {}

  // Throws on an empty name. GetCollection catches that itself; in the coroutines the exception
  // goes to the task's promise.
  std::string CollectionUrl(const std::string& collection) const {
    if (collection.empty()) throw std::runtime_error("A collection needs a name");
    return base + "/v1/collections/" + EscapeSegment(collection) + "/documents";
  }
  std::string DocumentUrl(const std::string& collection, const std::string& id) const {
    // The length is that of the raw ID before escaping, the same limit the parser puts on IDs in
    // answers.
    if (id.empty() || id.size() > kMaxWireIdLength) throw std::runtime_error("\"" + id + "\" is not a document ID");
    return CollectionUrl(collection) + "/" + EscapeSegment(id);
  }

  // The document with its version; version 0 when there is none.
  Task<WireDocument> Read(const std::string& collection, const std::string& id) {
    HttpRequest request{.url = DocumentUrl(collection, id), .maxBodyBytes = kMaxDocumentBytes};
    // Everything is captured by value, since the function runs on the worker thread and the
    // caller's references may have ended by then.
    return worker.Run<WireDocument>([request, limits = limits, collection, id](const std::atomic<bool>& abort) {
      HttpResponse response = PerformHttp(request, limits, abort);
      Check(response, collection + "/" + id);
      // Parsed versions start at 1, so 0 can only mean that there was no document. A following
      // Write passes this 0 on as its ifVersion.
      if (response.status == 404) return WireDocument{DocumentSnapshot::Missing(id), 0};
      Result<WireDocument> document = ParseWireDocument(response.body);
      if (!document) throw std::runtime_error("The document \"" + collection + "/" + id + "\" came back damaged: " + document.error());
      // A well-formed answer can still be for another ID; taking it would hand the caller foreign
      // fields and a version that does not belong to this document.
      if (document->snapshot.Id() != id)
        throw std::runtime_error("The server answered \"" + collection + "/" + id + "\" with another document");
      return std::move(document).value();
    });
  }

  // True when written; false when the version was no longer `ifVersion` (another writer came first).
  Task<bool> Write(const std::string& collection, const std::string& id, const CloudFields& fields,
                   std::int64_t ifVersion) {
    // The byte limit applies to the server's answer, not to the body being sent.
    HttpRequest request{.method = "PUT", .url = DocumentUrl(collection, id), .body = WireWriteBody(fields, ifVersion),
                        .maxBodyBytes = kMaxDocumentBytes};
    return worker.Run<bool>([request, limits = limits, collection, id](const std::atomic<bool>& abort) {
      HttpResponse response = PerformHttp(request, limits, abort);
      // A conflict has to be picked out before Check, which would throw for 409. Returning false
      // lets the callers read again and retry.
      if (response.Answered() && response.status == 409) return false;
      Check(response, collection + "/" + id);
      if (response.status == 404)
        throw std::runtime_error("The server has no document \"" + collection + "/" + id + "\" to write");
      return true;
    });
  }

  // Fails the request unless an answer arrived with 200 (or 404, which the caller reads).
  static void Check(const HttpResponse& response, const std::string& what) {
    // The transport error comes first because a transfer that breaks off midway may already carry
    // status 200.
    if (!response.error.empty()) throw std::runtime_error("The workshop server cannot be reached: " + response.error);
    if (response.tooLarge) throw std::runtime_error("The answer for \"" + what + "\" is larger than allowed");
    if (response.status != 200 && response.status != 404)
      throw std::runtime_error("The request for \"" + what + "\" was refused: " +
                               WireErrorMessage(response.status, response.body));
  }
};

HttpCloudDocumentStore::HttpCloudDocumentStore(std::string baseAddress, MainThreadQueue& queue, HttpLimits limits)
    : _core(std::make_shared<Core>(std::move(baseAddress), queue, limits)) {}

HttpCloudDocumentStore::~HttpCloudDocumentStore() = default;

Task<CollectionSnapshot> HttpCloudDocumentStore::GetCollection(const std::string& collection) {
  HttpRequest request;
  // A bad name becomes a failed task, so the caller meets it in the same place as a network error.
  try {
    request.url = _core->CollectionUrl(collection);
  } catch (...) {
    return Task<CollectionSnapshot>::FromError(std::current_exception());
  }
  request.maxBodyBytes = kMaxCollectionBytes;
  return _core->worker.Run<CollectionSnapshot>([request, limits = _core->limits, collection](const std::atomic<bool>& abort) {
    HttpResponse response = PerformHttp(request, limits, abort);
    Core::Check(response, collection);
    CollectionSnapshot snapshot{collection, {}};
    // A collection the server does not know reads as an empty one.
    if (response.status == 404) return snapshot;
    Result<std::vector<WireDocument>> documents = ParseWireCollection(response.body, kMaxSnapshotDocuments);
    if (!documents) throw std::runtime_error("The collection \"" + collection + "\" came back damaged: " + documents.error());
    std::vector<WireDocument> listed = std::move(documents).value();
    snapshot.documents.reserve(listed.size());
    // Only the snapshots are kept; the versions matter just for conditional writes, which read
    // their own.
    for (WireDocument& document : listed) snapshot.documents.push_back(std::move(document.snapshot));
    return snapshot;
  });
}

Task<DocumentSnapshot> HttpCloudDocumentStore::GetDocument(const std::string& collection, const std::string& id) {
  // The lambda captures nothing and takes its data as parameters by value. Parameters are kept in
  // the coroutine's frame, whereas captures would live in the lambda object, which is destroyed
  // when this statement ends, and would dangle after the first suspension.
  return [](std::shared_ptr<Core> core, std::string collection, std::string id) -> Task<DocumentSnapshot> {
    WireDocument document = co_await core->Read(collection, id);
    co_return std::move(document.snapshot);
  }(_core, collection, id);
}

Task<void> HttpCloudDocumentStore::SetDocument(const std::string& collection, const std::string& id,
                                               CloudFields fields) {
  // A plain replace has no version to hold on to: the one read just before is taken.
  return [](std::shared_ptr<Core> core, std::string collection, std::string id, CloudFields fields) -> Task<void> {
    // If the read gives version 7 and another writer makes it 8 first, the write with 7 returns
    // false and the next round reads 8. Errors other than a conflict are thrown and end the loop
    // at once.
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
      WireDocument current = co_await core->Read(collection, id);
      // The fields are passed without being moved, as a later attempt may need them again.
      if (co_await core->Write(collection, id, fields, current.version)) co_return;
    }
    throw std::runtime_error("The document \"" + collection + "/" + id + "\" kept changing while it was written");
  }(_core, collection, id, std::move(fields));
}

Task<CloudFields> HttpCloudDocumentStore::RunTransaction(const std::string& collection, const std::string& id,
                                                         TransactionUpdate update) {
  return [](std::shared_ptr<Core> core, std::string collection, std::string id,
            TransactionUpdate update) -> Task<CloudFields> {
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
      WireDocument current = co_await core->Read(collection, id);
      // The update runs again on a fresh snapshot in each attempt, up to 16 times, so it must work
      // from the snapshot it is given and have no effects that may not be repeated.
      Result<CloudFields> written = update(current.snapshot);
      // An update that declines ends the transaction here, before anything is sent.
      if (!written) throw std::runtime_error(written.error());
      // The result is moved out only after the write was accepted, and it is exactly the set of
      // fields that was sent.
      if (co_await core->Write(collection, id, *written, current.version)) co_return std::move(written).value();
    }
    throw std::runtime_error("The document \"" + collection + "/" + id + "\" kept changing: the transaction gave up");
  }(_core, collection, id, std::move(update));
}

}  // namespace engine::net
