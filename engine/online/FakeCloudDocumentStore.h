#pragma once
// A scriptable in-memory document store for tests. Documents keep the order they were first put
// in. By default every request completes inside the call; while held, requests wait until the test
// completes them, and only then read or write the documents (so two held transactions on one
// document each see the other's write, as the real store's atomic transactions do).
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/ICloudDocumentStore.h"
#include "engine/online/ScriptedOutcomes.h"

namespace engine {

class FakeCloudDocumentStore final : public ICloudDocumentStore {
 public:
  void Put(const std::string& collection, const std::string& id, CloudFields fields);
  void Remove(const std::string& collection, const std::string& id);
  std::optional<CloudFields> Find(const std::string& collection, const std::string& id) const;

  // The next request fails with `message`, or is cancelled.
  void ScriptNext(ScriptedOutcome outcome, std::optional<std::string> message = std::nullopt) {
    _answers.ScriptNext(outcome, std::move(message));
  }
  void SetHold(bool hold) { _answers.SetHold(hold); }
  // Completes the held requests in the order they were made; returns how many.
  std::size_t CompleteHeld() { return _answers.CompleteHeld(); }
  // One line per request: "GetCollection Counters", "GetDocument Counters/Camaro",
  // "SetDocument Counters/Camaro", "RunTransaction Counters/Camaro".
  const std::vector<std::string>& Requests() const { return _answers.Requests(); }

  Task<CollectionSnapshot> GetCollection(const std::string& collection) override;
  Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id) override;
  Task<void> SetDocument(const std::string& collection, const std::string& id, CloudFields fields) override;
  Task<CloudFields> RunTransaction(const std::string& collection, const std::string& id,
                                   TransactionUpdate update) override;

 private:
  struct Collection {
    std::string name;
    std::vector<std::pair<std::string, CloudFields>> documents;
  };
  Collection* FindCollection(const std::string& name);
  const Collection* FindCollection(const std::string& name) const;
  DocumentSnapshot Read(const std::string& collection, const std::string& id) const;

  std::vector<Collection> _collections;
  ScriptedAnswers _answers{"Scripted store failure", [](const std::string& message) {
                              return std::make_exception_ptr(std::runtime_error(message));
                            }};
};

}  // namespace engine
