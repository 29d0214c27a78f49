#pragma once
// How a surface is drawn: a shader by name ("lit", "unlit", "outline", "particle", "line",
// "decal", "vehicle"), named properties ("_Color", "_MainTex", floats, vectors) and keywords. A shared
// data asset; `Clone` gives a renderer its own instance to change.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Texture2D;

// Draw order buckets: lower first. Transparent materials draw back to front after the rest.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct MaterialFloat {
  std::string name;
  float value = 0;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &MaterialFloat::name);
    f.Field("value", &MaterialFloat::value);
  }
};

struct MaterialVector {
  std::string name;
  Vector4 value{0};
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("name", &MaterialVector::name);
    f.Field("value", &MaterialVector::value);
  }
};

class Material : public Asset {
 public:
  Material() = default;
  explicit Material(std::string_view shader, const Color& color = Color::white);

  std::unique_ptr<Material> Clone() const;

  const std::string& shader() const { return _shader; }
  // An unknown shader name falls back to "lit", with a warning.
  void SetShader(std::string_view shader);

  // "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  // "_MainTex"; not owned: textures belong to whoever loaded them and must outlive the material.
  Texture2D* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Texture2D* texture) { SetTexture("_MainTex", texture); }

  bool HasProperty(std::string_view name) const;
  // Unset floats read 0, unset colours white, unset vectors zero.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  Texture2D* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, Texture2D* texture);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return _keywords; }

  // The explicit queue, or the shader's default (transparent for "particle" and "decal" and for
  // a material marked transparent, geometry otherwise).
  int renderQueue() const;
  void SetRenderQueue(int queue) { _renderQueue = queue; }
  bool transparent() const { return renderQueue() >= RenderQueue::Transparent; }
  void SetTransparent(bool transparent) { _transparent = transparent; }

  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("shader", &Material::_shader);
    f.Field("renderQueue", &Material::_renderQueue);
    f.Field("transparent", &Material::_transparent);
    f.Field("keywords", &Material::_keywords);
    f.Field("floats", &Material::_floats);
    f.Field("colors", &Material::_colors);
    f.Field("vectors", &Material::_vectors);
  }

 private:
  struct NamedTexture {
    std::string name;
    Texture2D* texture = nullptr;
  };

  std::string _shader = "lit";
  int _renderQueue = -1;  // -1: the shader's default
  bool _transparent = false;
  std::vector<std::string> _keywords;
  std::vector<MaterialFloat> _floats;
  std::vector<MaterialVector> _colors;  // colours as RGBA vectors, so files read as numbers
  std::vector<MaterialVector> _vectors;
  std::vector<NamedTexture> _textures;
};

}  // namespace engine
