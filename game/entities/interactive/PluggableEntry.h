#pragma once
// One entry of a template's list of behaviours: either a plain object that the list owns
// (written with its "$type") or a component of the same template (written as {"$ref": id}).
// Component entries are weak: an entry whose component is gone reads as null.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

template <class I>
class PluggableEntry {
 public:
  PluggableEntry() = default;
  explicit PluggableEntry(std::unique_ptr<I> owned) : _owned(std::move(owned)) {}
  explicit PluggableEntry(I* component) : _referenced(component) {}

  I* Get() const { return _owned ? _owned.get() : _referenced.Get(); }
  bool IsOwned() const { return _owned != nullptr; }

 private:
  template <class, class>
  friend struct engine::FieldCodec;
  std::unique_ptr<I> _owned;
  engine::Handle<I> _referenced;
};

}  // namespace bonebox

namespace engine {

template <class I>
struct FieldCodec<bonebox::PluggableEntry<I>> {
  static bool Read(bonebox::PluggableEntry<I>& out, const Json& j, ReadContext& ctx) {
    // An empty entry would stop the entity's walks at that entry, so files may not hold one.
    if (j.is_null()) return ctx.Fail("an entry cannot be empty");
    if (j.is_object() && j.contains("$ref")) return FieldCodec<Handle<I>>::Read(out._referenced, j, ctx);
    return FieldCodec<std::unique_ptr<I>>::Read(out._owned, j, ctx);
  }
  static Json Write(const bonebox::PluggableEntry<I>& v, WriteContext& ctx) {
    if (v._owned) return FieldCodec<std::unique_ptr<I>>::Write(v._owned, ctx);
    return FieldCodec<Handle<I>>::Write(v._referenced, ctx);
  }
  static void Copy(const bonebox::PluggableEntry<I>& s, bonebox::PluggableEntry<I>& d, CopyContext& ctx) {
    FieldCodec<std::unique_ptr<I>>::Copy(s._owned, d._owned, ctx);
    FieldCodec<Handle<I>>::Copy(s._referenced, d._referenced, ctx);
  }
};

}  // namespace engine
