/*
 * Turns a single field value into JSON, back from JSON, or into a copy, choosing the code at
 * compile time from the field's C++ type. Container codecs call the codec of their element type,
 * so nested types are built up from small pieces. Records and polymorphic objects pass on to
 * ReadFields, WriteFields and CopyFields, whose per-field functions come back here. The contexts
 * carry what one value cannot know alone: errors, ids, the map from sources to clones, and
 * references waiting for their target. A handle is therefore usable only after the context has
 * resolved its references.
 */
#pragma once
// How each kind of field reads from JSON, writes to JSON and copies into a clone. A field type
// that has no codec fails to compile where it is declared.
//
//   numbers, bool, enums (as their numbers; one that is no value of the enum is refused), std::string
//   glm::vec2/3/4 and Color as arrays; glm::quat as [x, y, z, w] or {"euler": [x, y, z]}
//   std::vector<F>, std::optional<F>, OrderedMap<K, V> (an array of [key, value] pairs)
//   records: any type with `template <class L> static void DeclareFields(L&)` (a JSON object)
//   std::unique_ptr<Base>: a polymorphic object with "$type" (registered under Base)
//   Handle<T>: a reference inside the same template, {"$ref": id}
//   AssetRef<T>: a shared data asset by address (a string)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "engine/math/TextFormat.h"
#include "engine/di/TypeName.h"
#include "engine/serialization/EnumValues.h"
#include "engine/serialization/TypeInfo.h"

namespace engine {

// Declared without a body. Enable is a slot for enable_if, through which one specialization serves
// a whole family (numbers, enums, records); exact types such as std::string leave it at void.
template <class F, class Enable = void>
struct FieldCodec;

// An ordered list of key/value pairs: dictionaries keep the order they were written in.
template <class K, class V>
using OrderedMap = std::vector<std::pair<K, V>>;

// A shared data asset named by address. Copies share the asset.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(T* asset, std::string address) : _asset(asset), _address(std::move(address)) {}
  T* get() const { return _asset; }
  T* operator->() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }
  const std::string& address() const { return _address; }

 private:
  // Not owned: nothing here frees the asset, so it must outlive the references that point to it.
  T* _asset = nullptr;
  std::string _address;
};

// Only declared here, like RecordInfo below, because FieldList.h includes this header. Code that
// uses the codec of a record needs FieldList.h for the definitions.
template <class T>
class FieldList;

// A record declares its fields with `template <class L> static void DeclareFields(L& f)`.
template <class T>
concept DeclaresFields = requires { &T::template DeclareFields<FieldList<T>>; };

template <class T>
const TypeInfo& RecordInfo();

// `object` must be the address of the exact type that `info` was built for, since the field
// functions cast the void pointer straight to that type; the address of a base part could make
// them touch the wrong memory. Fields missing from `json` keep their values. Keys in
// `reservedKeys` are skipped, so a strict context does not refuse them as unknown.
bool ReadFields(const TypeInfo& info, void* object, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> reservedKeys = {});
Json WriteFields(const TypeInfo& info, const void* object, WriteContext& ctx);
// Objects that handles point to must be mapped in `ctx` before this runs, because a handle is
// remapped at once and not deferred as in reading.
void CopyFields(const TypeInfo& info, const void* source, void* target, CopyContext& ctx);

// ---------------------------------------------------------------- scalars

template <>
struct FieldCodec<bool> {
  static bool Read(bool& out, const Json& j, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static void Copy(const bool& s, bool& d, CopyContext&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>>> {
  static bool Read(F& out, const Json& j, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    if constexpr (std::is_integral_v<F>) {
      // A number such as 2.0 is stored as a float, so whole values are let through for integer
      // fields, while 2.5 becomes 2 in the cast, differs, and is refused.
      if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) return ctx.Fail("expected a whole number");
      }
      // Signed and unsigned JSON integers are widened to one type, so a single range check serves
      // both before the narrowing cast. For an unsigned 8-bit field, 300 is above 255 and -1 is
      // below 0, and both fail instead of wrapping.
      const long double v = j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                                                   : static_cast<long double>(j.get<long long>());
      if (v < static_cast<long double>(std::numeric_limits<F>::lowest()) ||
          v > static_cast<long double>(std::numeric_limits<F>::max()))
        return ctx.Fail("number out of range");
      out = static_cast<F>(v);
    } else {
      const double d = j.get<double>();
      if (!std::isfinite(d)) return ctx.Fail("expected a finite number");
      out = static_cast<F>(d);
    }
    return true;
  }
  // A float goes through ShortestDouble so that 0.1f is written as 0.1, without the digits that
  // widening to double would add. A double that is infinite or NaN becomes 0, which Read accepts.
  static Json Write(const F& v, WriteContext&) {
    if constexpr (std::is_same_v<F, float>) return math::ShortestDouble(v);
    else if constexpr (std::is_floating_point_v<F>) return std::isfinite(v) ? Json(v) : Json(0);
    else return v;
  }
  static void Copy(const F& s, F& d, CopyContext&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
  using U = std::underlying_type_t<F>;
  // The underlying type's codec checks the range first. With an enum over an unsigned 8-bit type,
  // 300 fails there and cannot wrap to 44 and pass as a value of the enum.
  static bool Read(F& out, const Json& j, ReadContext& ctx) {
    U v{};
    if (!FieldCodec<U>::Read(v, j, ctx)) return false;
    if (!IsEnumValue<F>(static_cast<long long>(v)))
      return ctx.Fail(std::to_string(v) + " is not a value of " + TypeName<F>());
    out = static_cast<F>(v);
    return true;
  }
  static Json Write(const F& v, WriteContext&) { return static_cast<U>(v); }
  static void Copy(const F& s, F& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(std::string& out, const Json& j, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

namespace detail {
// `out` changes only when all `n` numbers read.
inline bool ReadFloats(float* out, int n, const Json& j, ReadContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    return ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
  // One pass checks and a second writes. With [1, 2, "x"] the first pass stops at the third item,
  // before the 1 and the 2 have touched `out`.
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected an array of " + std::to_string(n) + " numbers");
    if (!std::isfinite(j[i].get<double>())) return ctx.Fail("expected finite numbers");
  }
  for (int i = 0; i < n; ++i) out[i] = static_cast<float>(j[i].get<double>());
  return true;
}
inline Json WriteFloats(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(math::ShortestDouble(v[i]));
  return a;
}
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static bool Read(V& out, const Json& j, ReadContext& ctx) { return detail::ReadFloats(&out[0], N, j, ctx); }
  static Json Write(const V& v, WriteContext&) { return detail::WriteFloats(&v[0], N); }
  static void Copy(const V& s, V& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<glm::quat> {
  static bool Read(glm::quat& out, const Json& j, ReadContext& ctx) {
    // The euler form must be the only key. An object with further keys falls through to the
    // four-number read, which refuses it for not being an array.
    if (j.is_object() && j.contains("euler") && j.size() == 1) {
      glm::vec3 e;
      auto scope = ctx.Member("euler");
      if (!detail::ReadFloats(&e[0], 3, j["euler"], ctx)) return false;
      out = EulerToQuaternion(e);
      return true;
    }
    float v[4];
    if (!detail::ReadFloats(v, 4, j, ctx)) return ctx.Fail("expected [x, y, z, w] or {\"euler\": [x, y, z]}");
    // Files hold w last but this constructor takes it first, hence v[3] in front. Normalizing
    // allows for values that are not of unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
    return true;
  }
  static Json Write(const glm::quat& q, WriteContext&) {
    const float v[4] = {q.x, q.y, q.z, q.w};
    return detail::WriteFloats(v, 4);
  }
  static void Copy(const glm::quat& s, glm::quat& d, CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(Color& out, const Json& j, ReadContext& ctx) {
    // Three numbers mean an opaque color: [1, 0, 0] reads as {1, 0, 0, 1} and is written back with
    // all four.
    if (j.is_array() && j.size() == 3) {
      float v[3];
      if (!detail::ReadFloats(v, 3, j, ctx)) return false;
      out = Color{v[0], v[1], v[2], 1.0f};
      return true;
    }
    float v[4];
    if (!detail::ReadFloats(v, 4, j, ctx)) return ctx.Fail("expected [r, g, b] or [r, g, b, a]");
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  static Json Write(const Color& c, WriteContext&) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    return detail::WriteFloats(v, 4);
  }
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};

// ---------------------------------------------------------------- containers

template <class F>
struct FieldCodec<std::vector<F>> {
  // A list of exactly this many items is still accepted. The check comes before the reserve, so a
  // longer list is refused before memory is taken for it.
  static constexpr size_t kMaxItems = 100000;
  static bool Read(std::vector<F>& out, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected an array");
    if (j.size() > kMaxItems) return ctx.Fail("too many items");
    // Read aside, so a list that fails leaves the old one. Reserved up front: references
    // deferred into the items must not move, and moving the list keeps its buffer.
    std::vector<F> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.Index(i);
      items.emplace_back();
      if (!FieldCodec<F>::Read(items.back(), j[i], ctx)) return false;
    }
    out = std::move(items);
    return true;
  }
  static Json Write(const std::vector<F>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(FieldCodec<F>::Write(item, ctx));
    return a;
  }
  // Clearing first makes the items start default-built instead of keeping parts of the old ones.
  // `s` and `d` must be different lists, or the clear would empty the source as well.
  static void Copy(const std::vector<F>& s, std::vector<F>& d, CopyContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<F>::Copy(s[i], d[i], ctx);
  }
};

template <class K, class V>
struct FieldCodec<std::pair<K, V>> {
  static bool Read(std::pair<K, V>& out, const Json& j, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2) return ctx.Fail("expected a [key, value] pair");
    {
      // The block closes this scope before the value's scope opens, so the value is placed under
      // index 1 and not under 0 and then 1.
      auto scope = ctx.Index(0);
      if (!FieldCodec<K>::Read(out.first, j[0], ctx)) return false;
    }
    auto scope = ctx.Index(1);
    return FieldCodec<V>::Read(out.second, j[1], ctx);
  }
  static Json Write(const std::pair<K, V>& p, WriteContext& ctx) {
    return Json::array({FieldCodec<K>::Write(p.first, ctx), FieldCodec<V>::Write(p.second, ctx)});
  }
  static void Copy(const std::pair<K, V>& s, std::pair<K, V>& d, CopyContext& ctx) {
    FieldCodec<K>::Copy(s.first, d.first, ctx);
    FieldCodec<V>::Copy(s.second, d.second, ctx);
  }
};

template <class F>
struct FieldCodec<std::optional<F>> {
  static bool Read(std::optional<F>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    // The value's own codec leaves it as it was when it fails; an empty one stays empty.
    const bool wasEmpty = !out;
    if (wasEmpty) out.emplace();
    if (FieldCodec<F>::Read(*out, j, ctx)) return true;
    if (wasEmpty) out.reset();
    return false;
  }
  static Json Write(const std::optional<F>& v, WriteContext& ctx) { return v ? FieldCodec<F>::Write(*v, ctx) : Json(); }
  static void Copy(const std::optional<F>& s, std::optional<F>& d, CopyContext& ctx) {
    if (!s) {
      d.reset();
      return;
    }
    d.emplace();
    FieldCodec<F>::Copy(*s, *d, ctx);
  }
};

// ---------------------------------------------------------------- records

template <class F>
struct FieldCodec<F, std::enable_if_t<DeclaresFields<F>>> {
  static bool Read(F& out, const Json& j, ReadContext& ctx) { return ReadFields(RecordInfo<F>(), &out, j, ctx); }
  static Json Write(const F& v, WriteContext& ctx) { return WriteFields(RecordInfo<F>(), &v, ctx); }
  static void Copy(const F& s, F& d, CopyContext& ctx) { CopyFields(RecordInfo<F>(), &s, &d, ctx); }
};

// ---------------------------------------------------------------- polymorphic objects

template <class Base>
struct FieldCodec<std::unique_ptr<Base>> {
  // `raw` is the address of the whole object and `base` that of its Base part. With several bases
  // the two can differ, so destroy and ReadFields are given `raw`, while the smart pointer holds
  // `base`.
  static bool Read(std::unique_ptr<Base>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
      return ctx.Fail("expected an object with a \"$type\"");
    const std::string name = j["$type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().FindByName(name);
    if (!info) return ctx.Fail("unknown type \"" + name + "\"");
    void* raw = info->create();
    // A type that was not registered with Base gives null here. It must then be freed through
    // `raw`, since there is no Base pointer that could own it.
    Base* base = static_cast<Base*>(info->Upcast(raw, typeid(Base)));
    if (!base) {
      info->destroy(raw);
      return ctx.Fail("type \"" + name + "\" cannot be used here");
    }
    // Ownership passes before the fields are read, so a read that fails or throws does not leak
    // the object.
    out.reset(base);
    if (info->inert) ctx.Warn("\"" + name + "\" is not implemented and does nothing");
    return ReadFields(*info, raw, j, ctx, {"$type"});
  }
  static Json Write(const std::unique_ptr<Base>& v, WriteContext& ctx) {
    if (!v) return Json();
    const TypeInfo* info = TypeOf(*v);
    if (!info) return Json();
    Json j = Json::object();
    j["$type"] = info->name;
    // The cast to const void* finds the start of the most derived object, which is the address the
    // field functions expect; the Base pointer may lie inside it.
    Json fields = WriteFields(*info, dynamic_cast<const void*>(v.get()), ctx);
    for (auto& [k, val] : fields.items()) j[k] = val;
    return j;
  }
  static void Copy(const std::unique_ptr<Base>& s, std::unique_ptr<Base>& d, CopyContext& ctx) {
    if (!s) {
      d.reset();
      return;
    }
    const TypeInfo* info = TypeOf(*s);
    // An unregistered type cannot be created anew, so the clone gets an empty pointer and does not
    // share the source's object.
    if (!info) {
      d.reset();
      return;
    }
    void* raw = info->create();
    d.reset(static_cast<Base*>(info->Upcast(raw, typeid(Base))));
    CopyFields(*info, dynamic_cast<const void*>(s.get()), raw, ctx);
  }
};

// ---------------------------------------------------------------- references

template <class T>
struct FieldCodec<Handle<T>> {
  static bool Read(Handle<T>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_object() || !j.contains("$ref") || !j["$ref"].is_number_integer())
      return ctx.Fail("expected {\"$ref\": id} or null");
    // The target may be declared later in the file, so the handle is filled in when references are
    // resolved. Until then it must neither move nor be destroyed, because the callback writes
    // through this address. Success here means the form was right, not that the id exists.
    Handle<T>* target = &out;
    ctx.DeferReference(j["$ref"].get<int>(), [target](Object* object) {
      // The id need not name a T itself. For Handle<Transform>, the id of a game object gives that
      // object's Transform, which is the form WriteTemplate produces; for Handle<GameObject>, the
      // id of a component gives the object it sits on.
      T* typed = nullptr;
      if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) typed = go->GetComponent<T>();
      }
      if (!typed) typed = dynamic_cast<T*>(object);
      if (!typed) {
        if (auto* c = dynamic_cast<Component*>(object)) {
          if constexpr (std::is_same_v<T, GameObject>) typed = &c->gameObject();
        }
      }
      if (!typed) return false;
      *target = Handle<T>(typed);
      return true;
    });
    return true;
  }
  static Json Write(const Handle<T>& v, WriteContext& ctx) {
    T* t = v.Get();
    if (!t) return Json();
    const Object* object;
    // A T that is not derived from Object, such as an interface, needs the dynamic cast to find
    // the Object that ids are kept for.
    if constexpr (std::is_base_of_v<Object, T>) object = t;
    else object = dynamic_cast<const Object*>(t);
    const int id = ctx.IdOf(object);
    // A negative id means the target has none in this context, so null is written instead of a
    // reference that could not be resolved.
    return id < 0 ? Json() : Json{{"$ref", id}};
  }
  static void Copy(const Handle<T>& s, Handle<T>& d, CopyContext& ctx) {
    T* t = s.Get();
    if (!t) {
      d = nullptr;
      return;
    }
    Object* object;
    if constexpr (std::is_base_of_v<Object, T>) object = const_cast<std::remove_const_t<T>*>(t);
    else object = dynamic_cast<Object*>(t);
    // Remap deals in plain Objects, so its result is cast back to T; if that cast gives null, the
    // handle ends up empty.
    d = Handle<T>(dynamic_cast<T*>(ctx.Remap(object)));
  }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Read(AssetRef<T>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      out = {};
      return true;
    }
    if (!j.is_string()) return ctx.Fail("expected an asset address");
    const std::string address = j.get<std::string>();
    if (!ctx.assets) return ctx.Fail("assets cannot be loaded here (\"" + address + "\")");
    std::string error;
    Asset* asset = ctx.assets(address, typeid(T), error);
    // The cast of a null asset is null too, so this one test covers both a failed load and an
    // asset of the wrong type; the text in `error` tells them apart.
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) return ctx.Fail(error.empty() ? "asset \"" + address + "\" is of another type" : error);
    out = AssetRef<T>(typed, address);
    return true;
  }
  static Json Write(const AssetRef<T>& v, WriteContext&) { return v ? Json(v.address()) : Json(); }
  static void Copy(const AssetRef<T>& s, AssetRef<T>& d, CopyContext&) { d = s; }
};

}  // namespace engine
