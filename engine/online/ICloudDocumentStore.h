#pragma once
// The cloud document store as the game uses it. Every request is a Task that ends on the main
// thread: succeeded, failed (the error says why, fit for the log) or cancelled. A collection or
// document that does not exist is not a failure: a snapshot is then empty, a document read says
// `Exists() == false`.
#include <functional>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/Task.h"
#include "engine/online/CloudDocument.h"

namespace engine {

class ICloudDocumentStore {
 public:
  // Given the document as it is at the moment of the transaction, the fields to write in its
  // place, or an error that ends the transaction with nothing written.
  using TransactionUpdate = std::function<Result<CloudFields>(const DocumentSnapshot& current)>;

  virtual ~ICloudDocumentStore() = default;

  virtual Task<CollectionSnapshot> GetCollection(const std::string& collection) = 0;
  virtual Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id) = 0;
  // Replaces the whole document (fields not given are gone afterwards).
  virtual Task<void> SetDocument(const std::string& collection, const std::string& id, CloudFields fields) = 0;
  // Reads one document and writes what `update` makes of it as one atomic step: no other write
  // of that document falls between the read and the write. Completes with the fields written.
  virtual Task<CloudFields> RunTransaction(const std::string& collection, const std::string& id,
                                           TransactionUpdate update) = 0;
};

}  // namespace engine
