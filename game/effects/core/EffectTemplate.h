#pragma once
// The template of a pooled effect (a particle effect, a decal, an audio source): the root object
// of a template asset named by address in files, or any object tree given in code. Pools copy it
// and are keyed by it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

struct EffectTemplate {
  engine::Handle<engine::GameObject> root;
  std::string address;

  EffectTemplate() = default;
  EffectTemplate(const engine::GameObject* object) : root(const_cast<engine::GameObject*>(object)) {}

  const engine::GameObject* Get() const { return root.Get(); }
  explicit operator bool() const { return root.Get() != nullptr; }
  // The first component of type T on the template's root, or null.
  template <class T>
  T* GetComponent() const {
    const engine::GameObject* o = Get();
    return o ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace bonebox

namespace engine {

// Files name an effect template by its address; the template asset is loaded and shared.
template <>
struct FieldCodec<bonebox::EffectTemplate> {
  static bool Read(bonebox::EffectTemplate& out, const Json& j, ReadContext& ctx);
  static Json Write(const bonebox::EffectTemplate& v, WriteContext&) {
    return v.address.empty() ? Json() : Json(v.address);
  }
  static void Copy(const bonebox::EffectTemplate& s, bonebox::EffectTemplate& d, CopyContext&) { d = s; }
};

}  // namespace engine
