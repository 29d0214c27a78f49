#pragma once
// The document store's local stand-in: a folder with one sub-folder per collection and one
// "<ID>.json" per document (CloudFieldsJson). Collection names and document IDs must be plain
// file names; any other name fails its request. Snapshots list documents by ID in byte order.
//
// Every request does its disk work when the main-thread queue is next drained (AnswerLater), so a
// transaction's read and write happen in one step that no other request of this store can split.
// Two game processes sharing the folder are not guarded against each other.
#include <filesystem>

#include "engine/core/MainThreadQueue.h"
#include "engine/online/ICloudDocumentStore.h"

namespace engine {

class LocalCloudDocumentStore final : public ICloudDocumentStore {
 public:
  // A document file larger than this is refused rather than read.
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
  // A collection with more documents than this is refused rather than listed.
  static constexpr std::size_t kMaxSnapshotDocuments = 10000;

  // `queue` must outlive every request.
  LocalCloudDocumentStore(std::filesystem::path root, MainThreadQueue& queue);

  Task<CollectionSnapshot> GetCollection(const std::string& collection) override;
  Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id) override;
  Task<void> SetDocument(const std::string& collection, const std::string& id, CloudFields fields) override;
  Task<CloudFields> RunTransaction(const std::string& collection, const std::string& id,
                                   TransactionUpdate update) override;

 private:
  std::filesystem::path _root;
  MainThreadQueue& _queue;
};

}  // namespace engine
