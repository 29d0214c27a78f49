/*
 * Looks up typed values in one document's field map. The typed getters go through Find, and an
 * absent field and one of another type both come back as none; HasField tells the two apart.
 */
#include "engine/online/CloudDocument.h"

#include <limits>
#include <utility>

namespace engine {

DocumentSnapshot::DocumentSnapshot(std::string id, CloudFields fields)
    : _id(std::move(id)), _exists(true), _fields(std::move(fields)) {}

DocumentSnapshot DocumentSnapshot::Missing(std::string id) {
  // _exists keeps its default of false, which is what sets this apart from an existing document
  // with no fields.
  DocumentSnapshot missing;
  missing._id = std::move(id);
  return missing;
}

const CloudFieldValue* DocumentSnapshot::Find(std::string_view field) const {
  auto it = _fields.find(field);
  return it == _fields.end() ? nullptr : &it->second;
}

bool DocumentSnapshot::HasField(std::string_view field) const { return Find(field) != nullptr; }

template <class T>
std::optional<T> DocumentSnapshot::GetAs(std::string_view field) const {
  const CloudFieldValue* value = Find(field);
  if (const T* held = value ? std::get_if<T>(value) : nullptr) return *held;
  return std::nullopt;
}

std::optional<bool> DocumentSnapshot::GetBool(std::string_view field) const { return GetAs<bool>(field); }

std::optional<std::int64_t> DocumentSnapshot::GetInt64(std::string_view field) const {
  return GetAs<std::int64_t>(field);
}

std::optional<std::int32_t> DocumentSnapshot::GetInt32(std::string_view field) const {
  std::optional<std::int64_t> wide = GetInt64(field);
  // Checked before the cast, which would change an out-of-range value: 2147483647 passes,
  // 2147483648 gives none.
  if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*wide);
}

std::optional<double> DocumentSnapshot::GetDouble(std::string_view field) const {
  const CloudFieldValue* value = Find(field);
  if (!value) return std::nullopt;
  if (const double* d = std::get_if<double>(value)) return *d;
  // Beyond 2^53 a whole number may lose its last digits as a double, so exact counts belong to
  // GetInt64.
  if (const std::int64_t* i = std::get_if<std::int64_t>(value)) return static_cast<double>(*i);
  return std::nullopt;
}

std::optional<std::string> DocumentSnapshot::GetString(std::string_view field) const {
  return GetAs<std::string>(field);
}

}  // namespace engine
