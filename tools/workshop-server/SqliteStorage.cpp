/*
 * Keeps documents as rows of one SQLite table keyed by collection and ID, each with a version that
 * starts at 1 and grows by one per update. The reading and writing methods take the mutex, prepare
 * a Statement, bind its parameters, step it and copy results out before it is finalised. The
 * statement is declared after the lock, so it is gone before the next thread gets the connection.
 */
#include "tools/workshop-server/SqliteStorage.h"

#include <sqlite3.h>

namespace workshop {

namespace {

// A prepared statement that finalises itself; failures throw StorageFailure with SQLite's reason.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before Step.
    if (sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail();
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Fail();
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) const {
    // The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8 form;
    // NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(_statement, column); }
  // Counts the rows of the connection's last finished write, so it must be read under the same
  // lock as the Step.
  int Changes() const { return sqlite3_changes(_db); }

 private:
  [[noreturn]] void Fail() const { throw StorageFailure(std::string("SQLite: ") + sqlite3_errmsg(_db)); }

  sqlite3* _db;
  sqlite3_stmt* _statement = nullptr;
};

}  // namespace

SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle; its message has to be read before the close
    // frees it.
    const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    throw StorageFailure("Cannot open the database \"" + path + "\": " + why);
  }
  // Waits up to 5 seconds for a lock held by another connection before a call fails.
  sqlite3_busy_timeout(_db, 5000);
  Statement(_db,
            "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, version INTEGER NOT NULL, "
            "fields TEXT NOT NULL, PRIMARY KEY (collection, id))")
      .Step();
}

SqliteStorage::~SqliteStorage() { sqlite3_close(_db); }

std::vector<StoredDocument> SqliteStorage::List(const std::string& collection, std::size_t limit) {
  std::lock_guard lock(_mutex);
  // The cast orders IDs by raw bytes: "B" comes before "a", and "map10" before "map2". The limit
  // keeps the first ones in that order.
  Statement select(_db, "SELECT id, version, fields FROM documents WHERE collection = ?1 ORDER BY CAST(id AS BLOB) LIMIT ?2");
  select.Bind(1, collection).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<StoredDocument> documents;
  while (select.Step()) documents.push_back({select.Text(0), select.Int(1), select.Text(2)});
  return documents;
}

std::optional<StoredDocument> SqliteStorage::Get(const std::string& collection, const std::string& id) {
  std::lock_guard lock(_mutex);
  Statement select(_db, "SELECT id, version, fields FROM documents WHERE collection = ?1 AND id = ?2");
  select.Bind(1, collection).Bind(2, id);
  if (!select.Step()) return std::nullopt;
  return StoredDocument{select.Text(0), select.Int(1), select.Text(2)};
}

bool SqliteStorage::Insert(const std::string& collection, const std::string& id, const std::string& fields) {
  std::lock_guard lock(_mutex);
  Statement insert(_db, "INSERT OR IGNORE INTO documents (collection, id, version, fields) VALUES (?1, ?2, 1, ?3)");
  insert.Bind(1, collection).Bind(2, id).Bind(3, fields).Step();
  // A duplicate key changes 0 rows, which gives false and leaves the stored row untouched.
  return insert.Changes() == 1;
}

bool SqliteStorage::UpdateIfVersion(const std::string& collection, const std::string& id, const std::string& fields,
                                    std::int64_t version) {
  std::lock_guard lock(_mutex);
  // The version test and the write are one statement. If two callers both read version 3, the
  // first makes it 4 and the second matches no row and gets false. A missing document gives false
  // too.
  Statement update(_db,
                   "UPDATE documents SET fields = ?3, version = version + 1 WHERE collection = ?1 AND id = ?2 AND version = ?4");
  update.Bind(1, collection).Bind(2, id).Bind(3, fields).Bind(4, version).Step();
  return update.Changes() == 1;
}

}  // namespace workshop
