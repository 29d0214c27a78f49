#pragma once
// The documents in one SQLite file: the default, for a single machine or a small group.
#include <mutex>

#include "tools/workshop-server/DocumentStorage.h"

struct sqlite3;

namespace workshop {

class SqliteStorage final : public DocumentStorage {
 public:
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  std::vector<StoredDocument> List(const std::string& collection, std::size_t limit) override;
  std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) override;
  bool Insert(const std::string& collection, const std::string& id, const std::string& fields) override;
  bool UpdateIfVersion(const std::string& collection, const std::string& id, const std::string& fields,
                       std::int64_t version) override;

 private:
  // One connection for every request thread, used one at a time.
  std::mutex _mutex;
  sqlite3* _db = nullptr;
};

}  // namespace workshop
