/*
 * Keeps each document as one JSON file under the root, so Counters/Camaro lives at
 * Counters/Camaro.json. A request posts its work to the queue through AnswerLater; names are
 * checked and files read or written there, and whatever throws fails the task. The work holds
 * copies of the root and the names rather than the store itself, so it does not depend on the
 * store still being there when the queue drains.
 */
#include "engine/online/LocalCloudDocumentStore.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/online/AnswerLater.h"
#include "engine/online/CloudFieldsJson.h"
#include "engine/platform/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDocumentExtension = ".json";

fs::path CollectionFolder(const fs::path& root, const std::string& collection) {
  if (!files::IsValidName(collection))
    throw std::runtime_error("\"" + collection + "\" is not a collection name the local store can hold");
  return root / collection;
}

fs::path DocumentFile(const fs::path& root, const std::string& collection, const std::string& id) {
  const fs::path folder = CollectionFolder(root, collection);
  const std::string fileName = id + kDocumentExtension;
  // Both are checked because the name that reaches the disk is five characters longer than the ID.
  if (!files::IsValidName(id) || !files::IsValidName(fileName))
    throw std::runtime_error("\"" + id + "\" is not a document ID the local store can hold");
  return folder / fileName;
}

DocumentSnapshot ReadDocument(const fs::path& file, const std::string& collection, const std::string& id) {
  // No file is an ordinary answer; a file that cannot be read or parsed is an error, so damage is
  // not mistaken for absence.
  if (!files::Exists(file)) return DocumentSnapshot::Missing(id);
  auto text = files::ReadText(file, LocalCloudDocumentStore::kMaxDocumentBytes);
  if (!text) throw std::runtime_error("The document \"" + collection + "/" + id + "\" cannot be read: " + text.error());
  auto fields = ParseCloudFields(*text);
  if (!fields) throw std::runtime_error("The document \"" + collection + "/" + id + "\" is damaged: " + fields.error());
  return DocumentSnapshot(id, std::move(fields).value());
}

void WriteDocument(const fs::path& file, const CloudFields& fields) {
  // A collection's folder is made when a document is written to it, so GetCollection treats a
  // missing folder as an empty collection.
  if (Status made = files::MakeDirs(file.parent_path()); !made) throw std::runtime_error(made.error());
  if (Status written = files::WriteTextAtomic(file, CloudFieldsToJson(fields)); !written)
    throw std::runtime_error(written.error());
}

}  // namespace

LocalCloudDocumentStore::LocalCloudDocumentStore(fs::path root, MainThreadQueue& queue)
    : _root(std::move(root)), _queue(queue) {}

Task<CollectionSnapshot> LocalCloudDocumentStore::GetCollection(const std::string& collection) {
  return detail::AnswerLater<CollectionSnapshot>(_queue, [root = _root, collection] {
    CollectionSnapshot snapshot{collection, {}};
    const fs::path folder = CollectionFolder(root, collection);
    if (!files::Exists(folder)) return snapshot;
    auto names = files::ListFiles(folder);
    if (!names) throw std::runtime_error("The collection \"" + collection + "\" cannot be listed: " + names.error());
    const std::string extension = kDocumentExtension;
    for (const std::string& name : *names) {
      // The <= also skips a file named just .json, whose ID would be empty. Camaro.json passes: 11
      // characters less 5 leave Camaro.
      if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
      // Tested before adding, so exactly kMaxSnapshotDocuments fit and one more fails the whole
      // request instead of cutting the list short.
      if (snapshot.documents.size() == kMaxSnapshotDocuments)
        throw std::runtime_error("The collection \"" + collection + "\" holds too many documents");
      const std::string id = name.substr(0, name.size() - extension.size());
      snapshot.documents.push_back(ReadDocument(folder / name, collection, id));
    }
    return snapshot;
  });
}

Task<DocumentSnapshot> LocalCloudDocumentStore::GetDocument(const std::string& collection, const std::string& id) {
  return detail::AnswerLater<DocumentSnapshot>(_queue, [root = _root, collection, id] {
    return ReadDocument(DocumentFile(root, collection, id), collection, id);
  });
}

Task<void> LocalCloudDocumentStore::SetDocument(const std::string& collection, const std::string& id,
                                                CloudFields fields) {
  return detail::AnswerLater<void>(_queue, [root = _root, collection, id, fields = std::move(fields)] {
    WriteDocument(DocumentFile(root, collection, id), fields);
  });
}

Task<CloudFields> LocalCloudDocumentStore::RunTransaction(const std::string& collection, const std::string& id,
                                                          TransactionUpdate update) {
  return detail::AnswerLater<CloudFields>(_queue, [root = _root, collection, id, update = std::move(update)] {
    // Read, update and write run within one queued piece of work, so no other request of this
    // store falls between them.
    const fs::path file = DocumentFile(root, collection, id);
    Result<CloudFields> written = update(ReadDocument(file, collection, id));
    if (!written) throw std::runtime_error(written.error());
    WriteDocument(file, *written);
    // Moved out last, after the file has been written from it.
    return std::move(written).value();
  });
}

}  // namespace engine
