#pragma once
// The builder a type's `DeclareFields` fills:
//
//   template <class L> static void DeclareFields(L& f) {
//     Component::DeclareFields(f);              // the base's fields first
//     f.Field("mass", &Rigidbody::_mass);
//     f.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
//   }
//
// Field names are the names in files; a member of a base class may be named directly.
#include <string>
#include <type_traits>

#include "engine/serialization/FieldCodec.h"

namespace engine {

template <class T>
class FieldList {
 public:
  explicit FieldList(TypeInfo& info) : _info(info) {}

  template <class C, class F>
    requires std::is_base_of_v<C, T>
  FieldList& Field(const char* name, F C::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* object, const Json& j, ReadContext& ctx) {
      return FieldCodec<F>::Read(static_cast<T*>(object)->*member, j, ctx);
    };
    f.write = [member](const void* object, WriteContext& ctx) {
      return FieldCodec<F>::Write(static_cast<const T*>(object)->*member, ctx);
    };
    f.copy = [member](const void* source, void* target, CopyContext& ctx) {
      FieldCodec<F>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member, ctx);
    };
    Add(std::move(f));
    return *this;
  }

  // A value reached through a getter and a setter, for fields whose change has side effects.
  template <class C, class G, class SetArg>
    requires std::is_base_of_v<C, T>
  FieldList& Property(const char* name, G (C::*getter)() const, void (C::*setter)(SetArg)) {
    using F = std::remove_cvref_t<G>;
    FieldInfo f;
    f.name = name;
    f.read = [setter](void* object, const Json& j, ReadContext& ctx) {
      F value{};
      if (!FieldCodec<F>::Read(value, j, ctx)) return false;
      (static_cast<T*>(object)->*setter)(value);
      return true;
    };
    f.write = [getter](const void* object, WriteContext& ctx) {
      return FieldCodec<F>::Write((static_cast<const T*>(object)->*getter)(), ctx);
    };
    f.copy = [getter, setter](const void* source, void* target, CopyContext& ctx) {
      F value{};
      FieldCodec<F>::Copy((static_cast<const T*>(source)->*getter)(), value, ctx);
      (static_cast<T*>(target)->*setter)(value);
    };
    Add(std::move(f));
    return *this;
  }

 private:
  void Add(FieldInfo f) {
    // A derived type may redeclare a base field; the later declaration wins.
    for (auto& existing : _info.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    _info.fields.push_back(std::move(f));
  }
  TypeInfo& _info;
};

template <class T>
const TypeInfo& RecordInfo() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = TypeName<T>();
    i.type = typeid(T);
    FieldList<T> list(i);
    T::DeclareFields(list);
    return i;
  }();
  return info;
}

}  // namespace engine
