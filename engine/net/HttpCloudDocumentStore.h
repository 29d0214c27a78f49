#pragma once
// The document store over the workshop protocol (docs/workshop-protocol.md) at a server's base
// address ("https://workshop.example.org" or "http://127.0.0.1:8480"). Requests run on a worker
// thread of their own and answer on the main thread. Answers are capped and checked before any
// field reaches the game; an answer off the protocol fails its request.
//
// A transaction reads the document with its version, runs the update on the main thread and
// writes on condition that the version is still the one read; when another writer came between,
// it reads again and retries, so simultaneous votes from several players each count once.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpTransfer.h"
#include "engine/online/ICloudDocumentStore.h"

namespace engine::net {

class HttpWorker;

class HttpCloudDocumentStore final : public ICloudDocumentStore {
 public:
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  static constexpr std::size_t kMaxCollectionBytes = 8 * 1024 * 1024;
  static constexpr std::size_t kMaxSnapshotDocuments = 10000;
  static constexpr int kMaxTransactionAttempts = 16;

  // `queue` must outlive the store.
  HttpCloudDocumentStore(std::string baseAddress, MainThreadQueue& queue, HttpLimits limits = {});
  ~HttpCloudDocumentStore() override;

  Task<CollectionSnapshot> GetCollection(const std::string& collection) override;
  Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id) override;
  Task<void> SetDocument(const std::string& collection, const std::string& id, CloudFields fields) override;
  Task<CloudFields> RunTransaction(const std::string& collection, const std::string& id,
                                   TransactionUpdate update) override;

  struct Core;

 private:
  std::shared_ptr<Core> _core;
};

}  // namespace engine::net
