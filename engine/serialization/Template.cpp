/*
 * Builds trees of prototype game objects from JSON, clones such trees into the running engine, and
 * writes a tree back to JSON. Reading makes the objects and components first and fills in
 * references between them at the end, when the ids in the file have been declared. Cloning works
 * in the same spirit: all objects and components of all sources are created and mapped before any
 * component field is copied, and the clones are awakened last. Writing gives out ids over the
 * whole tree before it writes the first object. The fields themselves go through the type registry
 * and the field codecs.
 */
#include "engine/serialization/Template.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

// ReadObject appends a parent before its children, so popping from the back reaches children
// first. The vector's own destructor promises no such order.
Template::~Template() {
  // Children before parents, so no prototype outlives the object it hangs under.
  while (!_objects.empty()) _objects.pop_back();
}

struct TemplateReader {
  Template& target;
  ReadContext& ctx;
  // Lowered only when an object has been read to its end; a failure stops the whole read, so the
  // count no longer matters then.
  int depth = 0;

  // The root counts as 1, so 32 levels are accepted and an object on the 33rd is refused.
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxObjects = 20000;

  GameObject* ReadObject(const Json& j, GameObject* parent) {
    if (!j.is_object()) return ctx.Fail("expected an object"), nullptr;
    if (++depth > kMaxDepth) return ctx.Fail("objects are nested too deep"), nullptr;
    if (target._objects.size() >= kMaxObjects) return ctx.Fail("too many objects"), nullptr;

    auto owned = std::make_unique<GameObject>("GameObject");
    GameObject* object = owned.get();
    // The template owns the object before its keys are read, so an early return below leaves
    // nothing to free by hand.
    target._objects.push_back(std::move(owned));
    if (parent) object->transform().SetParent(&parent->transform(), false);

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      auto scope = ctx.Member(key);
      if (key == "name") {
        std::string name;
        if (!FieldCodec<std::string>::Read(name, v, ctx)) return nullptr;
        object->SetName(name);
      } else if (key == "tag") {
        std::string tag;
        if (!FieldCodec<std::string>::Read(tag, v, ctx)) return nullptr;
        object->SetTag(tag);
      } else if (key == "layer") {
        int layer = 0;
        if (!FieldCodec<int>::Read(layer, v, ctx)) return nullptr;
        if (layer < 0 || layer > 31) return ctx.Fail("layer must be 0 to 31"), nullptr;
        object->SetLayer(layer);
      } else if (key == "active") {
        bool active = true;
        if (!FieldCodec<bool>::Read(active, v, ctx)) return nullptr;
        object->_activeSelf = active;
      } else if (key == "$id") {
        int id = 0;
        if (!FieldCodec<int>::Read(id, v, ctx)) return nullptr;
        ctx.DeclareId(id, object);
      } else if (key == "position") {
        glm::vec3 p;
        if (!FieldCodec<glm::vec3>::Read(p, v, ctx)) return nullptr;
        object->transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        glm::quat q;
        // Three numbers are taken as euler angles here, a short form that the quaternion codec
        // does not know; four numbers or the {"euler": ...} form go to that codec.
        if (v.is_array() && v.size() == 3) {
          glm::vec3 e;
          if (!FieldCodec<glm::vec3>::Read(e, v, ctx)) return nullptr;
          q = EulerToQuaternion(e);
        } else if (!FieldCodec<glm::quat>::Read(q, v, ctx)) {
          return nullptr;
        }
        object->transform().SetLocalRotation(q);
      } else if (key == "scale") {
        glm::vec3 s;
        if (!FieldCodec<glm::vec3>::Read(s, v, ctx)) return nullptr;
        object->transform().SetLocalScale(s);
      } else if (key == "components") {
        if (!v.is_array()) return ctx.Fail("expected an array"), nullptr;
        for (size_t i = 0; i < v.size(); ++i) {
          auto index = ctx.Index(i);
          if (!ReadComponent(v[i], *object)) return nullptr;
        }
      } else if (key == "children") {
        if (!v.is_array()) return ctx.Fail("expected an array"), nullptr;
        for (size_t i = 0; i < v.size(); ++i) {
          auto index = ctx.Index(i);
          if (!ReadObject(v[i], object)) return nullptr;
        }
      } else {
        return ctx.Fail("unknown key \"" + key + "\" of an object"), nullptr;
      }
      // Catches failures from calls whose result is not looked at, such as DeclareId.
      if (ctx.failed()) return nullptr;
    }
    --depth;
    return object;
  }

  bool ReadComponent(const Json& j, GameObject& object) {
    if (!j.is_object() || !j.contains("$type") || !j["$type"].is_string())
      return ctx.Fail("a component needs a \"$type\"");
    const std::string name = j["$type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().FindByName(name);
    if (!info) return ctx.Fail("unknown type \"" + name + "\"");
    void* raw = info->create();
    auto* component = static_cast<Component*>(info->Upcast(raw, typeid(Component)));
    if (!component) {
      info->destroy(raw);
      return ctx.Fail("\"" + name + "\" is not a component");
    }
    // Attached before its fields are read, so the object owns the component if reading fails.
    // `raw` stays valid and is the address ReadFields needs.
    object.AttachComponent(std::unique_ptr<Component>(component));
    if (info->inert) ctx.Warn("\"" + name + "\" is not implemented and does nothing");
    if (j.contains("$id")) {
      auto scope = ctx.Member("$id");
      int id = 0;
      if (!FieldCodec<int>::Read(id, j["$id"], ctx)) return false;
      ctx.DeclareId(id, component);
    }
    return ReadFields(*info, raw, j, ctx, {"$type", "$id"});
  }
};

Result<std::unique_ptr<Template>> Template::FromJson(const Json& json, const std::string& file, AssetResolver assets) {
  auto result = std::make_unique<Template>();
  ReadContext ctx(file, true);
  ctx.assets = std::move(assets);
  TemplateReader reader{*result, ctx};
  GameObject* root = nullptr;
  // Constructors and setters of registered types run in here; a standard exception from them
  // becomes an error result like any other failure.
  try {
    root = reader.ReadObject(json, nullptr);
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
  if (!root || ctx.failed()) return Error{ctx.error()};
  // Waits until the whole tree is read, because a "$ref" may name an object further down. Any
  // error return destroys `result`, and with it the objects read so far.
  if (!ctx.ResolveReferences()) return Error{ctx.error()};
  result->_root = root;
  result->_warnings = ctx.warnings();
  for (const auto& w : result->_warnings) log::Warning(w);
  return result;
}

Result<std::unique_ptr<Template>> Template::FromText(std::string_view text, const std::string& file, AssetResolver assets) {
  auto json = ParseJson(text, file);
  if (!json) return Error{json.error()};
  return FromJson(*json, file, std::move(assets));
}

// ---------------------------------------------------------------- instantiation

namespace {

struct ClonePair {
  const Component* source;
  Component* clone;
  const TypeInfo* info;
  // The address that create returned, as the field functions and the injector expect it. `clone`
  // can differ from it if Component is not the first base of the type.
  void* cloneRaw;
};

// Creates the object, its components and then its children, but copies no component fields. It
// records each pair in `ctx` for remapping handles and in `pairs` for the later copy.
GameObject* CloneTree(Engine& engine, const GameObject& source, Transform* parent, CopyContext& ctx,
                      std::vector<ClonePair>& pairs) {
  GameObject* clone = engine.CreateDormantGameObject(source.name(), parent);
  clone->SetTag(source.tag());
  clone->SetLayer(source.layer());
  clone->SetActive(source.activeSelf());
  const Transform& st = source.transform();
  clone->transform().SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
  clone->transform().SetLocalScale(st.localScale());
  ctx.Map(&source, clone);
  // The clone comes with its own Transform, which the loop below skips, so it is mapped here for
  // handles that point to the source's Transform.
  ctx.Map(&source.transform(), &clone->transform());
  for (const auto& c : source.components()) {
    if (c.get() == &source.transform() || c->IsBeingDestroyed()) continue;
    const TypeInfo* info = TypeOf(*c);
    if (!info) {
      log::Error("Cannot copy component of unregistered type on '" + source.name() + "'");
      continue;
    }
    void* raw = info->create();
    auto* component = static_cast<Component*>(info->Upcast(raw, typeid(Component)));
    clone->AttachComponent(std::unique_ptr<Component>(component));
    ctx.Map(c.get(), component);
    pairs.push_back({c.get(), component, info, raw});
  }
  for (size_t i = 0; i < source.ChildCount(); ++i) CloneTree(engine, *source.ChildObject(i), &clone->transform(), ctx, pairs);
  return clone;
}

}  // namespace

// All sources share one CopyContext, so a handle from one source tree into another can be mapped
// to the clone in that other tree. The result is empty on failure.
std::vector<GameObject*> InstantiateTrees(const std::vector<const GameObject*>& sources, const InstantiateOptions& options,
                                          const std::function<void(const std::vector<GameObject*>&)>& beforeInject) {
  Engine& engine = Engine::Current();
  CopyContext ctx;
  std::vector<ClonePair> pairs;
  std::vector<GameObject*> roots;
  for (const GameObject* source : sources) roots.push_back(CloneTree(engine, *source, options.parent, ctx, pairs));
  // Runs only after all trees exist: a handle in the first object may point to the last one, whose
  // clone must already be mapped.
  for (auto& p : pairs) CopyFields(*p.info, dynamic_cast<const void*>(p.source), p.cloneRaw, ctx);

  // Applies to a single root only. With a position but no rotation, the rotation copied from the
  // source is kept, and the other way round.
  if (roots.size() == 1 && (options.position || options.rotation)) {
    Transform& t = roots[0]->transform();
    t.SetPositionAndRotation(options.position.value_or(t.position()), options.rotation.value_or(t.rotation()));
  }
  // If the callback or an injector throws a standard exception, all roots are destroyed, including
  // those already injected. None of them has been awakened by then.
  try {
    if (beforeInject) beforeInject(roots);
    if (options.container) {
      for (auto& p : pairs)
        if (p.info->injector) p.info->injector(*options.container, p.cloneRaw);
    }
  } catch (const std::exception& e) {
    log::Error("Cannot instantiate '" + (sources.empty() ? std::string() : sources[0]->name()) + "': " + e.what());
    for (GameObject* root : roots) engine.Destroy(root);
    return {};
  }
  // Comes last, so that components wake with their fields copied, their placement set and their
  // dependencies injected, and with the other roots just as ready.
  for (GameObject* root : roots) engine.Awaken(*root);
  return roots;
}

GameObject* Instantiate(const GameObject& source, const InstantiateOptions& options) {
  auto roots = InstantiateTrees({&source}, options);
  return roots.empty() ? nullptr : roots[0];
}

GameObject* Instantiate(const Template& source, const InstantiateOptions& options) {
  return Instantiate(source.root(), options);
}

// ---------------------------------------------------------------- writing

namespace {

// Covers the whole tree before anything is written, so that a handle to an object further down
// already finds its id.
void AssignIds(const GameObject& o, WriteContext& ctx) {
  ctx.Assign(&o);
  // The Transform shares the id of its game object because WriteObject gives it no entry of its
  // own. On reading, the Handle codec gets from that id to the Transform through GetComponent.
  ctx.Alias(&o.transform(), &o);
  for (const auto& c : o.components())
    if (c.get() != &o.transform()) ctx.Assign(c.get());
  for (size_t i = 0; i < o.ChildCount(); ++i) AssignIds(*o.ChildObject(i), ctx);
}

Json WriteObject(const GameObject& o, WriteContext& ctx) {
  Json j = Json::object();
  j["name"] = o.name();
  // Tag, layer and active are written only when they differ from the values tested here, which
  // keeps ordinary objects short.
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != 0) j["layer"] = o.layer();
  if (!o.activeSelf()) j["active"] = false;
  j["$id"] = ctx.IdOf(&o);
  const Transform& t = o.transform();
  j["position"] = FieldCodec<glm::vec3>::Write(t.localPosition(), ctx);
  j["rotation"] = FieldCodec<glm::quat>::Write(t.localRotation(), ctx);
  j["scale"] = FieldCodec<glm::vec3>::Write(t.localScale(), ctx);
  Json components = Json::array();
  for (const auto& c : o.components()) {
    if (c.get() == &t) continue;
    const TypeInfo* info = TypeOf(*c);
    if (!info) continue;
    Json cj = Json::object();
    cj["$type"] = info->name;
    cj["$id"] = ctx.IdOf(c.get());
    // Needs the ids from AssignIds, since handle fields look up their targets in `ctx`.
    Json fields = WriteFields(*info, dynamic_cast<const void*>(c.get()), ctx);
    for (auto& [k, v] : fields.items()) cj[k] = v;
    components.push_back(std::move(cj));
  }
  j["components"] = std::move(components);
  if (o.ChildCount() > 0) {
    Json children = Json::array();
    for (size_t i = 0; i < o.ChildCount(); ++i) children.push_back(WriteObject(*o.ChildObject(i), ctx));
    j["children"] = std::move(children);
  }
  return j;
}

}  // namespace

Json WriteTemplate(const GameObject& root) {
  WriteContext ctx;
  AssignIds(root, ctx);
  return WriteObject(root, ctx);
}

}  // namespace engine
