#pragma once
// Where the server keeps its documents: one table of (collection, ID, version, fields as typed
// JSON text). A write names the version it read and lands only while that version is still the
// stored one, in one statement, so two players' votes can never both land on the same count.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace workshop {

struct StoredDocument {
  std::string id;
  std::int64_t version = 0;
  std::string fields;  // typed JSON object text
};

// A storage that cannot do what was asked (the database is gone): answered as 503.
class StorageFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DocumentStorage {
 public:
  virtual ~DocumentStorage() = default;
  // Documents by ID in byte order; at most `limit`.
  virtual std::vector<StoredDocument> List(const std::string& collection, std::size_t limit) = 0;
  virtual std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) = 0;
  // Adds the document at version 1 unless one of that ID exists; true when added.
  virtual bool Insert(const std::string& collection, const std::string& id, const std::string& fields) = 0;
  // Replaces the fields and raises the version by one only while the stored version is `version`.
  virtual bool UpdateIfVersion(const std::string& collection, const std::string& id, const std::string& fields,
                               std::int64_t version) = 0;
};

// SQLite in the file `path` (made when missing), or PostgreSQL when `connection` is given (a
// libpq connection string). Throws StorageFailure when the database cannot be opened.
std::unique_ptr<DocumentStorage> OpenStorage(const std::string& path, const std::string& connection);

}  // namespace workshop
