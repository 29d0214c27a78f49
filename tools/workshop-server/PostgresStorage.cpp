/*
 * Keeps the documents in a PostgreSQL table over one connection that lives as long as the object.
 * List, Get, Insert and UpdateIfVersion each take the mutex, run a single statement through Query,
 * and read its rows or its count of changed rows. A failed statement throws StorageFailure from
 * Query's constructor, so a Query that exists holds a usable result.
 */
#include "tools/workshop-server/PostgresStorage.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace workshop {

namespace {

// One statement's result; freed with it. Parameters are always sent apart from the statement.
class Query {
 public:
  Query(PGconn* connection, const char* sql, std::vector<std::string> parameters) {
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
    // The pointers in `values` point into `parameters`, which outlives this blocking call. The
    // final 0 asks for results as text, which is why Int parses a string.
    _result = PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(_result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string why = PQerrorMessage(connection);
      // A constructor that throws never gets its destructor run, so the result is freed by hand.
      PQclear(_result);
      throw StorageFailure("PostgreSQL: " + why);
    }
  }
  ~Query() { PQclear(_result); }
  // A copy would clear the same result twice.
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  int Rows() const { return PQntuples(_result); }
  std::string Text(int row, int column) const { return PQgetvalue(_result, row, column); }
  std::int64_t Int(int row, int column) const { return std::strtoll(PQgetvalue(_result, row, column), nullptr, 10); }
  int Changes() const { return std::atoi(PQcmdTuples(_result)); }
  // Relies on the statement selecting id, version and fields in that order.
  StoredDocument Document(int row) const { return {Text(row, 0), Int(row, 1), Text(row, 2)}; }

 private:
  PGresult* _result = nullptr;
};

}  // namespace

PostgresStorage::PostgresStorage(const std::string& connection) {
  _connection = PQconnectdb(connection.c_str());
  if (PQstatus(_connection) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the connection that owns the message.
    const std::string why = PQerrorMessage(_connection);
    PQfinish(_connection);
    throw StorageFailure("Cannot connect to PostgreSQL: " + why);
  }
  // The unnamed Query frees its result at once. No lock is needed, as no other thread can have
  // this object yet.
  Query(_connection,
        "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, version BIGINT NOT NULL, "
        "fields TEXT NOT NULL, PRIMARY KEY (collection, id))",
        {});
}

PostgresStorage::~PostgresStorage() { PQfinish(_connection); }

std::vector<StoredDocument> PostgresStorage::List(const std::string& collection, std::size_t limit) {
  // A libpq connection must not be used by two threads at once. The lock is taken before the Query
  // is made, so it is also released after it.
  std::lock_guard lock(_mutex);
  // The "C" collation sorts by bytes whatever the database's locale, so "B" comes before "a".
  Query select(_connection,
               "SELECT id, version, fields FROM documents WHERE collection = $1 ORDER BY id COLLATE \"C\" LIMIT $2",
               {collection, std::to_string(limit)});
  std::vector<StoredDocument> documents;
  for (int row = 0; row < select.Rows(); ++row) documents.push_back(select.Document(row));
  return documents;
}

std::optional<StoredDocument> PostgresStorage::Get(const std::string& collection, const std::string& id) {
  std::lock_guard lock(_mutex);
  Query select(_connection, "SELECT id, version, fields FROM documents WHERE collection = $1 AND id = $2",
               {collection, id});
  // Collection and ID form the primary key, so there is at most one row.
  if (select.Rows() == 0) return std::nullopt;
  return select.Document(0);
}

bool PostgresStorage::Insert(const std::string& collection, const std::string& id, const std::string& fields) {
  std::lock_guard lock(_mutex);
  Query insert(_connection,
               "INSERT INTO documents (collection, id, version, fields) VALUES ($1, $2, 1, $3) ON CONFLICT DO NOTHING",
               {collection, id, fields});
  // An ID already taken is no error here: the statement succeeds with 0 rows changed, and the
  // answer is false.
  return insert.Changes() == 1;
}

bool PostgresStorage::UpdateIfVersion(const std::string& collection, const std::string& id, const std::string& fields,
                                      std::int64_t version) {
  std::lock_guard lock(_mutex);
  // If two writers both read version 1, the first raises it to 2 and the second then matches no
  // row and gets false. A missing document gives false as well.
  Query update(_connection,
               "UPDATE documents SET fields = $3, version = version + 1 WHERE collection = $1 AND id = $2 AND version = $4",
               {collection, id, fields, std::to_string(version)});
  return update.Changes() == 1;
}

}  // namespace workshop
