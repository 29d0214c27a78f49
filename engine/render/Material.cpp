/*
 * Holds a material's shader name, keywords, draw queue and named properties. Each kind of property
 * sits in its own small list that is searched by name, so a setter overwrites the entry it finds
 * or appends a new one, and a getter falls back to a default. Shader names pass one check, whether
 * they come from a caller or from a loaded file.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <array>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kShaders{"lit", "unlit", "outline", "particle", "line", "decal", "vehicle"};

bool IsKnownShader(std::string_view name) {
  return std::find(kShaders.begin(), kShaders.end(), name) != kShaders.end();
}

// The result points into the vector, so the next append to that list can invalidate it; the
// callers here use it at once and don't keep it.
template <class Entry>
auto* FindNamed(std::vector<Entry>& entries, std::string_view name) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}
template <class Entry>
const auto* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

Material::Material(std::string_view shader, const Color& color) {
  SetShader(shader);
  SetColor(color);
}

// Property lists are copied, so later changes to one material don't show in the other, but the
// texture entries are plain pointers and both materials refer to the same textures.
std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>();
  copy->SetName(name() + " (Instance)");
  copy->_shader = _shader;
  copy->_renderQueue = _renderQueue;
  copy->_transparent = _transparent;
  copy->_keywords = _keywords;
  copy->_floats = _floats;
  copy->_colors = _colors;
  copy->_vectors = _vectors;
  copy->_textures = _textures;
  return copy;
}

void Material::SetShader(std::string_view shader) {
  if (!IsKnownShader(shader)) {
    // Log before assigning: OnLoaded passes a view of _shader itself, which would change under the
    // message.
    log::Warningf("Material '{}': unknown shader '{}', using 'lit'", name(), shader);
    _shader = "lit";
    return;
  }
  _shader = shader;
}

// Loaded fields are written straight to _shader, past SetShader, so the name is checked here.
void Material::OnLoaded() {
  if (!IsKnownShader(_shader)) SetShader(_shader);
}

bool Material::HasProperty(std::string_view name) const {
  // A texture set to null still counts as present, because the entry exists.
  return FindNamed(_floats, name) || FindNamed(_colors, name) || FindNamed(_vectors, name) ||
         FindNamed(_textures, name);
}

float Material::GetFloat(std::string_view name) const {
  const auto* e = FindNamed(_floats, name);
  return e ? e->value : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) {
  if (auto* e = FindNamed(_floats, name)) e->value = value;
  else _floats.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
  const auto* e = FindNamed(_colors, name);
  return e ? Color::FromVector4(e->value) : Color::white;
}
void Material::SetColor(std::string_view name, const Color& color) {
  if (auto* e = FindNamed(_colors, name)) e->value = color.ToVector4();
  else _colors.push_back({std::string(name), color.ToVector4()});
}

Vector4 Material::GetVector(std::string_view name) const {
  const auto* e = FindNamed(_vectors, name);
  return e ? e->value : Vector4(0);
}
void Material::SetVector(std::string_view name, const Vector4& value) {
  if (auto* e = FindNamed(_vectors, name)) e->value = value;
  else _vectors.push_back({std::string(name), value});
}

Texture2D* Material::GetTexture(std::string_view name) const {
  const auto* e = FindNamed(_textures, name);
  return e ? e->texture : nullptr;
}
void Material::SetTexture(std::string_view name, Texture2D* texture) {
  if (auto* e = FindNamed(_textures, name)) e->texture = texture;
  else _textures.push_back({std::string(name), texture});
}

void Material::EnableKeyword(std::string_view keyword) {
  // The check keeps a keyword from being listed twice, however often it is enabled.
  if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  std::erase(_keywords, std::string(keyword));
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

int Material::renderQueue() const {
  // A queue of 0 or more wins over the transparent flag: with queue 2000 and the flag set this
  // returns 2000, and transparent() then reads false.
  if (_renderQueue >= 0) return _renderQueue;
  if (_transparent || _shader == "particle" || _shader == "decal") return RenderQueue::Transparent;
  return RenderQueue::Geometry;
}

}  // namespace engine

ENGINE_REGISTER_ASSET(engine::Material, "engine.Material")
