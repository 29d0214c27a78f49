/*
 * Keeps collections and their documents in vectors, searched from the front, and answers requests
 * from them. Each request names itself in one line and passes its work to _answers, which decides
 * when it runs. The work captures names and fields by value, because a held request runs when the
 * caller's arguments may be gone, and it reaches the documents through this.
 */
#include "engine/online/FakeCloudDocumentStore.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// The pointer holds until a collection is added, since growing the vector can move its elements.
FakeCloudDocumentStore::Collection* FakeCloudDocumentStore::FindCollection(const std::string& name) {
  auto it = std::find_if(_collections.begin(), _collections.end(), [&](const Collection& c) { return c.name == name; });
  return it == _collections.end() ? nullptr : &*it;
}

const FakeCloudDocumentStore::Collection* FakeCloudDocumentStore::FindCollection(const std::string& name) const {
  return const_cast<FakeCloudDocumentStore*>(this)->FindCollection(name);
}

void FakeCloudDocumentStore::Put(const std::string& collection, const std::string& id, CloudFields fields) {
  Collection* found = FindCollection(collection);
  if (!found) found = &_collections.emplace_back(Collection{collection, {}});
  for (auto& [documentId, documentFields] : found->documents) {
    if (documentId == id) {
      documentFields = std::move(fields);
      return;
    }
  }
  found->documents.emplace_back(id, std::move(fields));
}

// A collection emptied this way stays in the list. A document put again after its removal goes to
// the end; an unknown name or ID changes nothing.
void FakeCloudDocumentStore::Remove(const std::string& collection, const std::string& id) {
  if (Collection* found = FindCollection(collection))
    std::erase_if(found->documents, [&](const auto& document) { return document.first == id; });
}

std::optional<CloudFields> FakeCloudDocumentStore::Find(const std::string& collection, const std::string& id) const {
  if (const Collection* found = FindCollection(collection)) {
    for (const auto& [documentId, fields] : found->documents)
      if (documentId == id) return fields;
  }
  return std::nullopt;
}

DocumentSnapshot FakeCloudDocumentStore::Read(const std::string& collection, const std::string& id) const {
  // Find returned a copy, so moving from it leaves the stored fields whole.
  if (std::optional<CloudFields> fields = Find(collection, id)) return DocumentSnapshot(id, std::move(*fields));
  return DocumentSnapshot::Missing(id);
}

Task<CollectionSnapshot> FakeCloudDocumentStore::GetCollection(const std::string& collection) {
  return _answers.Answer<CollectionSnapshot>("GetCollection " + collection, [this, collection] {
    CollectionSnapshot snapshot{collection, {}};
    if (const Collection* found = FindCollection(collection)) {
      for (const auto& [id, fields] : found->documents) snapshot.documents.emplace_back(id, fields);
    }
    return snapshot;
  });
}

Task<DocumentSnapshot> FakeCloudDocumentStore::GetDocument(const std::string& collection, const std::string& id) {
  return _answers.Answer<DocumentSnapshot>("GetDocument " + collection + "/" + id,
                                  [this, collection, id] { return Read(collection, id); });
}

Task<void> FakeCloudDocumentStore::SetDocument(const std::string& collection, const std::string& id,
                                               CloudFields fields) {
  return _answers.Answer<void>("SetDocument " + collection + "/" + id,
                      [this, collection, id, fields = std::move(fields)] { Put(collection, id, fields); });
}

Task<CloudFields> FakeCloudDocumentStore::RunTransaction(const std::string& collection, const std::string& id,
                                                         TransactionUpdate update) {
  return _answers.Answer<CloudFields>("RunTransaction " + collection + "/" + id, [this, collection, id, update] {
    // Reads when the work runs, not when the request was made: with a count of 5 and two held
    // transactions adding 1, the first writes 6 and the second reads 6 and writes 7.
    Result<CloudFields> written = update(Read(collection, id));
    // Thrown before Put, so a refused update leaves the document as it was.
    if (!written) throw std::runtime_error(written.error());
    Put(collection, id, *written);
    return std::move(written).value();
  });
}

}  // namespace engine
