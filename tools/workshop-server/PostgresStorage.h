#pragma once
// The documents in PostgreSQL, for a shared deployment: the same table and the same one-statement
// conditional write as the SQLite storage, on one connection used one request at a time.
#include <mutex>

#include "tools/workshop-server/DocumentStorage.h"

struct pg_conn;

namespace workshop {

class PostgresStorage final : public DocumentStorage {
 public:
  // `connection` is a libpq connection string ("host=/tmp/pg dbname=workshop" or a postgresql:// URI).
  explicit PostgresStorage(const std::string& connection);
  ~PostgresStorage() override;
  PostgresStorage(const PostgresStorage&) = delete;
  PostgresStorage& operator=(const PostgresStorage&) = delete;

  std::vector<StoredDocument> List(const std::string& collection, std::size_t limit) override;
  std::optional<StoredDocument> Get(const std::string& collection, const std::string& id) override;
  bool Insert(const std::string& collection, const std::string& id, const std::string& fields) override;
  bool UpdateIfVersion(const std::string& collection, const std::string& id, const std::string& fields,
                       std::int64_t version) override;

 private:
  std::mutex _mutex;
  pg_conn* _connection = nullptr;
};

}  // namespace workshop
