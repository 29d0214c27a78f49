/*
 * Turns keyword names into bits, a material's shader name into a program, and a program plus
 * requested bits into a variant. Bits the program does not read are masked off, so requests that
 * differ only in those give equal variants with equal cache keys.
 */
#include "engine/render/ShaderVariant.h"

#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr uint32_t Bit(std::string_view keyword) {
  for (size_t i = 0; i < kShaderKeywords.size(); ++i)
    if (kShaderKeywords[i] == keyword) return 1u << i;
  return 0;
}

// Indexed by the ShaderProgram value, so the rows must stay in the enum's order. A row left out
// would be zero, and its program would get no keywords.
constexpr std::array<uint32_t, kShaderProgramCount> kRead{
    Bit(ShaderKeyword::Skinned) | Bit(ShaderKeyword::SoftShadows) | Bit(ShaderKeyword::AdvancedGore),  // Lit
    Bit(ShaderKeyword::Skinned) | Bit(ShaderKeyword::AdvancedGore),                                    // Unlit
    Bit(ShaderKeyword::Skinned) | Bit(ShaderKeyword::SoftShadows),                                     // Vehicle
    Bit(ShaderKeyword::Skinned),                                                                       // Shadow
};

// The bits `program` reads.
uint32_t KeywordsReadBy(ShaderProgram program) { return kRead[static_cast<size_t>(program)]; }

}  // namespace

bool ShaderVariant::Has(std::string_view keyword) const { return (keywords & Bit(keyword)) != 0; }

uint32_t KeywordBit(std::string_view keyword) { return Bit(keyword); }

uint32_t KeywordBits(std::span<const std::string> keywords) {
  uint32_t bits = 0;
  for (const std::string& k : keywords) bits |= Bit(k);
  return bits;
}

ShaderProgram ProgramFor(const Material* material) {
  if (!material) return ShaderProgram::Lit;
  const std::string& shader = material->shader();
  if (shader == "lit") return ShaderProgram::Lit;
  if (shader == "vehicle") return ShaderProgram::Vehicle;
  return ShaderProgram::Unlit;
}

// Asking Shadow for SKINNED and SHADOWS_SOFT (1 | 2 = 3) keeps 3 & 1 = 1.
ShaderVariant SelectVariant(ShaderProgram program, uint32_t requested) {
  return {program, requested & KeywordsReadBy(program)};
}

std::string VariantDefines(const ShaderVariant& variant) {
  std::string defines;
  ForEachKeyword(variant.keywords, [&](std::string_view keyword) {
    defines += "#define ";
    defines += keyword;
    defines += " 1\n";
  });
  return defines;
}

}  // namespace engine
