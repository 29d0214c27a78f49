/*
 * Picks the database behind the DocumentStorage interface: a connection string that is not empty
 * wins, and the path then goes unused.
 */
#include "tools/workshop-server/DocumentStorage.h"

#include "tools/workshop-server/PostgresStorage.h"
#include "tools/workshop-server/SqliteStorage.h"

namespace workshop {

std::unique_ptr<DocumentStorage> OpenStorage(const std::string& path, const std::string& connection) {
  if (!connection.empty()) return std::make_unique<PostgresStorage>(connection);
  return std::make_unique<SqliteStorage>(path);
}

}  // namespace workshop
