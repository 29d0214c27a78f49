#pragma once
// What the cloud document store holds: collections of documents, each an ID with typed fields.
// Field values come from other devices and other writers, so every typed lookup says whether the
// field was there with that type, and a whole number that does not fit the asked width counts as
// not found rather than wrapping.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using CloudFieldValue = std::variant<bool, std::int64_t, double, std::string>;
using CloudFields = std::map<std::string, CloudFieldValue, std::less<>>;

class DocumentSnapshot {
 public:
  DocumentSnapshot() = default;
  // An existing document.
  DocumentSnapshot(std::string id, CloudFields fields);
  // The answer to a read of an ID that holds no document.
  static DocumentSnapshot Missing(std::string id);

  const std::string& Id() const { return _id; }
  bool Exists() const { return _exists; }
  const CloudFields& Fields() const { return _fields; }
  bool HasField(std::string_view field) const;

  std::optional<bool> GetBool(std::string_view field) const;
  std::optional<std::int64_t> GetInt64(std::string_view field) const;
  // None when the field is absent, is not a whole number or lies outside the 32-bit range.
  std::optional<std::int32_t> GetInt32(std::string_view field) const;
  // Whole numbers read as numbers too.
  std::optional<double> GetDouble(std::string_view field) const;
  std::optional<std::string> GetString(std::string_view field) const;

 private:
  const CloudFieldValue* Find(std::string_view field) const;
  // The field's value when it holds a T; none when absent or of another type.
  template <class T>
  std::optional<T> GetAs(std::string_view field) const;

  std::string _id;
  bool _exists = false;
  CloudFields _fields;
};

// Every document of a collection at one moment, in the order the store returns them.
struct CollectionSnapshot {
  std::string collection;
  std::vector<DocumentSnapshot> documents;
};

}  // namespace engine
