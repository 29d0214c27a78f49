#pragma once
// Which compiled form of a built-in shader draws an item. Each program reads a few keywords; a
// draw asks for the keywords of its material, the global ones (QualitySettings) and those the
// renderer sets itself (a skinned mesh, soft shadows), and gets the variant made of the ones its
// program reads. A back end compiles a variant once, with one `#define` per keyword, and keeps it.
//
// Keywords our shaders read:
// - "SKINNED" (set by the renderer): vertices are skinned by the bone palette on the GPU.
// - "SHADOWS_SOFT" (set by the renderer for a soft-shadowed sun at a quality that allows it):
//   the shadow map is filtered over 3x3 texels instead of one.
// - "ADVANCED_GORE" (global, switched by the game's gore setting, or per material): the surface
//   colour is multiplied by the material's "_GoreColor" (white, so no change, when unset), which
//   lets gore materials look richer only when the player asks for it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Material;

enum class ShaderProgram : uint8_t {
  Lit,      // "lit"
  Unlit,    // "unlit", "outline", "particle", "line", "decal"
  Vehicle,  // "vehicle": lit, with the vertex colours read as a dent mask
  Shadow,   // the depth-only pass of the sun's shadow map
};
inline constexpr int kShaderProgramCount = 4;

namespace ShaderKeyword {
inline constexpr std::string_view Skinned = "SKINNED";
inline constexpr std::string_view SoftShadows = "SHADOWS_SOFT";
inline constexpr std::string_view AdvancedGore = "ADVANCED_GORE";
}  // namespace ShaderKeyword

// Every keyword any of our programs reads, by bit.
inline constexpr std::array<std::string_view, 3> kShaderKeywords{ShaderKeyword::Skinned, ShaderKeyword::SoftShadows,
                                                                 ShaderKeyword::AdvancedGore};

struct ShaderVariant {
  ShaderProgram program = ShaderProgram::Lit;
  uint32_t keywords = 0;  // bits of kShaderKeywords, only those the program reads

  bool Has(std::string_view keyword) const;
  // A small number unique per variant, for caches.
  uint32_t key() const { return static_cast<uint32_t>(program) << 16 | keywords; }
  bool operator==(const ShaderVariant&) const = default;
};

// The bit of a known keyword; 0 for one no shader reads.
uint32_t KeywordBit(std::string_view keyword);
// The bits of the known keywords in a list (unknown ones are ignored).
uint32_t KeywordBits(std::span<const std::string> keywords);
// The program a material's shader name is drawn with (null: the default look, lit).
ShaderProgram ProgramFor(const Material* material);
ShaderVariant SelectVariant(ShaderProgram program, uint32_t requested);
// Calls fn(name) for each keyword in `bits`, in kShaderKeywords order.
template <class Fn>
void ForEachKeyword(uint32_t bits, Fn&& fn) {
  for (size_t i = 0; i < kShaderKeywords.size(); ++i)
    if ((bits & (1u << i)) != 0) fn(kShaderKeywords[i]);
}
// "#define NAME 1" lines for the variant's keywords, for the shader sources.
std::string VariantDefines(const ShaderVariant& variant);

}  // namespace engine
