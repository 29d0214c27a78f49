/*
 * Keeps the position, errors and object ids of a read, and numbers objects for a write. References
 * are queued while reading, because their target may come later in the file, and are resolved once
 * all ids are declared. The first error is kept until a tolerant read skips the member and clears
 * it.
 */
#include "engine/serialization/Context.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace engine {

std::string ReadContext::Path() const {
  std::string p = "$";
  for (const auto& s : _path) p += s;
  return p;
}

bool ReadContext::Fail(std::string_view message) {
  if (_error.empty()) _error = _file + ": " + Path() + ": " + std::string(message);
  return false;
}

void ReadContext::Warn(std::string_view message) { _warnings.push_back(_file + ": " + Path() + ": " + std::string(message)); }

void ReadContext::SkipFailedMember(size_t pendingMark) {
  std::string skipped = _error.empty() ? _file + ": " + Path() + ": could not be read" : std::move(_error);
  _error.clear();
  // Entries past the mark would assign into the discarded value. With a mark of 5 and 7 entries
  // pending, the last two go.
  if (pendingMark < _pending.size()) _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(pendingMark), _pending.end());
  log::Warningf("Skipped {}", skipped);
  _skipped.push_back(std::move(skipped));
}

void ReadContext::DeclareId(int id, Object* object) {
  if (_ids.count(id)) {
    Fail("duplicate $id " + std::to_string(id));
    return;
  }
  _ids[id] = object;
}

void ReadContext::DeferReference(int id, std::function<bool(Object*)> assign) {
  // The path is saved now because its scopes will have closed by the time the reference is
  // resolved.
  _pending.push_back({id, Path(), std::move(assign)});
}

bool ReadContext::ResolveReferences() {
  for (auto& p : _pending) {
    auto it = _ids.find(p.id);
    if (it == _ids.end()) {
      if (_error.empty()) _error = _file + ": " + p.path + ": no object or component has $id " + std::to_string(p.id);
      return false;
    }
    if (!p.assign(it->second)) {
      if (_error.empty()) _error = _file + ": " + p.path + ": $ref " + std::to_string(p.id) + " is not of the field's type";
      return false;
    }
  }
  _pending.clear();
  return true;
}

int WriteContext::IdOf(const Object* object) const {
  auto it = _ids.find(object);
  // Real ids start at 1, so -1 cannot be mistaken for one.
  return it == _ids.end() ? -1 : it->second;
}

void WriteContext::Assign(const Object* object) {
  // Assigning an object again keeps its first id.
  if (!_ids.count(object)) _ids[object] = ++_next;
}

}  // namespace engine
