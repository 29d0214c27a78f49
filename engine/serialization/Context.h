#pragma once
// State carried through one read, write or copy of an object tree: where we are in the file (so
// errors name the file and the JSON path), the local ids of a template's objects, and the map
// from original to clone used to re-point references when a template is instantiated.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/serialization/Json.h"

namespace engine {

class Object;
class Asset;

// Resolves an asset address to a loaded asset of the wanted type (or null with an error).
using AssetResolver = std::function<Asset*(const std::string& address, std::type_index type, std::string& error)>;

// Strict reads (templates, scenes, data assets) stop at the first error. Tolerant reads (saves
// and other outside files) skip a member they cannot read: it keeps its default, the error is
// logged and kept in skipped(), and reading goes on with the next member.
class ReadContext {
 public:
  ReadContext(std::string file, bool strict) : _file(std::move(file)), _strict(strict) {}

  bool strict() const { return _strict; }
  const std::string& file() const { return _file; }

  // A scope per JSON member or array index, so errors can say exactly where they are.
  struct Scope {
    ReadContext& ctx;
    Scope(ReadContext& c, std::string segment) : ctx(c) { ctx._path.push_back(std::move(segment)); }
    ~Scope() { ctx._path.pop_back(); }
  };
  Scope Member(std::string_view name) { return Scope(*this, "." + std::string(name)); }
  Scope Index(size_t i) { return Scope(*this, "[" + std::to_string(i) + "]"); }
  std::string Path() const;

  // Records an error at the current path; reading stops at the first one. Always returns false.
  bool Fail(std::string_view message);
  void Warn(std::string_view message);
  bool failed() const { return !_error.empty(); }
  const std::string& error() const { return _error; }
  const std::vector<std::string>& warnings() const { return _warnings; }

  // Tolerant reads: the member whose read just failed is skipped. Its error ("Save.json:
  // $.items[2].count: expected a number") is logged and kept, and the references it deferred
  // (counted from `pendingMark`, taken before the member) are dropped with its value.
  void SkipFailedMember(size_t pendingMark);
  size_t pendingReferences() const { return _pending.size(); }
  const std::vector<std::string>& skipped() const { return _skipped; }

  // Local ids ("$id") of a template's objects and components, and references to resolve once the
  // whole tree exists.
  void DeclareId(int id, Object* object);
  void DeferReference(int id, std::function<bool(Object*)> assign);
  bool ResolveReferences();

  AssetResolver assets;

 private:
  std::string _file;
  bool _strict;
  std::vector<std::string> _path;
  std::string _error;
  std::vector<std::string> _warnings;
  std::vector<std::string> _skipped;
  std::unordered_map<int, Object*> _ids;
  struct Pending {
    int id;
    std::string path;
    std::function<bool(Object*)> assign;
  };
  std::vector<Pending> _pending;
};

class WriteContext {
 public:
  // Ids for references inside the tree being written.
  int IdOf(const Object* object) const;
  void Assign(const Object* object);
  // `alias` is written as a reference to `object` (a transform as its game object).
  void Alias(const Object* alias, const Object* object) { _ids[alias] = IdOf(object); }

 private:
  std::unordered_map<const Object*, int> _ids;
  int _next = 0;
};

class CopyContext {
 public:
  void Map(const Object* original, Object* clone) { _remap[original] = clone; }
  // The clone of `original` when it is part of the copied tree, else the original itself.
  Object* Remap(Object* original) const {
    auto it = _remap.find(original);
    return it == _remap.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> _remap;
};

}  // namespace engine
