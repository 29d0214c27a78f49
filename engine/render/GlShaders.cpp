/*
 * Builds the GLSL programs from the sources embedded here and caches them by variant key. Create
 * links the keyword-free variant of every program up front and fails if one does not build. Get
 * links other variants when first asked for, and falls back to the keyword-free program when one
 * fails. Link puts the version line, shared sizes and keyword defines ahead of both stages, then
 * looks up the uniform locations and fixes the texture units and palette binding. Compiling,
 * linking and deleting all need the GL context to be current.
 */
#include "engine/render/GlShaders.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// One vertex shader for every mesh program. `uExtrude` pushes vertices out along their normals
// for the inverted-hull outline; 0 elsewhere. Skinned variants take the vertex to world space
// through up to four palette matrices; normals go through each matrix's adjugate, which is
// finite (zero) for a bone scaled to nothing.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in ivec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
layout(std140) uniform BonePalette { mat4 uBones[BONE_SLOTS]; };
uniform int uBoneCount;
mat3 Adjugate(mat3 a) { return mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1])); }
#endif
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uExtrude;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef SKINNED
  vec3 p = vec3(0.0);
  vec3 n = vec3(0.0);
  for (int k = 0; k < 4; ++k) {
    float w = aBoneWeight[k];
    if (w == 0.0) continue;
    int i = aBoneIndex[k];
    if (i < 0 || i >= uBoneCount) i = uBoneCount;
    p += w * (uBones[i] * vec4(aPosition, 1.0)).xyz;
    n += w * (Adjugate(mat3(uBones[i])) * aNormal);
  }
  vec4 world = vec4(p, 1.0);
#else
  vec3 n = uNormalMatrix * aNormal;
  vec4 world = uModel * vec4(aPosition, 1.0);
#endif
  float len = length(n);
  n = len > 1e-5 ? n / len : vec3(0.0);
  world.xyz += n * uExtrude;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Lit, and the vehicle paint (DENT_MASK): vertex colours are a dent mask there, white where
// the body is intact and black (alpha 0 or 1 alike) where it is dented; a dent darkens the
// paint by "_DentDarkness" (0.5 unless set), so crumpled metal reads as shadowed and scuffed.
// The dent's shape itself is in the moved vertices.
constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uGoreColor;
uniform float uDentDarkness;
uniform sampler2D uMainTex;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;  // the cascades side by side, nearest first
uniform int uShadows;
uniform int uShadowCascades;          // bit c set: cascade c has a map this frame
uniform mat4 uLightViewProj[SHADOW_CASCADES];
uniform float uShadowNormalOffset[SHADOW_CASCADES];  // metres
uniform float uShadowDepthBias[SHADOW_CASCADES];     // in the map's 0..1 depth
uniform float uShadowTexel;           // one texel, in a cascade's 0..1 coordinates
uniform float uShadowStrength;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
out vec4 fragColor;

// Where a surface point lands in cascade c (0..1 across it and in depth). It is looked up a
// little off the surface, so a surface does not shadow itself between texels.
vec3 ShadowCoord(int c, vec3 n) {
  vec4 s = uLightViewProj[c] * vec4(vWorld + n * uShadowNormalOffset[c], 1.0);
  return s.xyz / s.w * 0.5 + 0.5;
}

float ShadowTap(int c, vec2 uv, float depth) {
  return texture(uShadowMap, vec3((float(c) + uv.x) / float(SHADOW_CASCADES), uv.y, depth));
}

float SunVisibility(vec3 n) {
  if (uShadows == 0) return 1.0;
  // The nearest cascade that holds the point, with room for the filter around it.
  float margin = 2.0 * uShadowTexel;
  for (int c = 0; c < SHADOW_CASCADES; ++c) {
    if ((uShadowCascades & (1 << c)) == 0) continue;
    vec3 p = ShadowCoord(c, n);
    if (p.x < margin || p.x > 1.0 - margin || p.y < margin || p.y > 1.0 - margin || p.z > 1.0) continue;
    float depth = p.z - uShadowDepthBias[c];
#ifdef SHADOWS_SOFT
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
      for (int y = -1; y <= 1; ++y) lit += ShadowTap(c, p.xy + vec2(float(x), float(y)) * uShadowTexel, depth);
    lit /= 9.0;
#else
    float lit = ShadowTap(c, p.xy, depth);
#endif
    return mix(1.0, lit, uShadowStrength);
  }
  return 1.0;
}

const float kSunBounce = 0.2;

void main() {
#ifdef DENT_MASK
  float dent = 1.0 - clamp(max(vColor.r, max(vColor.g, vColor.b)), 0.0, 1.0);
  vec4 base = uColor * texture(uMainTex, vUv);
  base.rgb *= 1.0 - uDentDarkness * dent;
#else
  vec4 base = uColor * texture(uMainTex, vUv) * vColor;
#endif
#ifdef ADVANCED_GORE
  base *= uGoreColor;
#endif
  float len = length(vNormal);
  vec3 n = len > 1e-5 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  // The ambient is brighter from the sky than from the ground, and the sun's far side gets a little
  // of its light back (the bounce off the ground and the sky): a character seen against the sun
  // keeps its colours instead of going black.
  vec3 light = uAmbient * (1.0 + 0.4 * n.y);
  if (uHasSun == 1) {
    float facing = dot(n, -uSunDir);
    light += uSunColor * (max(facing, 0.0) * SunVisibility(n) + kSunBounce * max(-facing, 0.0));
  }
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float fade = clamp(1.0 - dist / max(uPointRange[i], 1e-4), 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade;
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

// Takes neither normal nor light from the vertex stage; those outputs simply go unread. Vertex
// colour multiplies the result directly, unlike in the DENT_MASK variant of the lit shader.
constexpr const char* kUnlitFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uGoreColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  fragColor = uColor * texture(uMainTex, vUv) * vColor;
#ifdef ADVANCED_GORE
  fragColor *= uGoreColor;
#endif
}
)";

// What counts in this pass is the depth that comes from gl_Position. No texture is sampled and
// nothing is discarded, so triangles cast solid shadows whatever their material's alpha.
constexpr const char* kShadowFragment = R"(
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// What each program is built from, indexed by ShaderProgram.
struct ProgramSource {
  const char* name;          // for messages
  const char* fragment;
  // Has to end in a newline when not empty, because Link appends the keyword defines straight
  // after it.
  const char* extraDefines;  // besides the variant's keywords
};
// Rows must stand in the order of the ShaderProgram values, since SourceOf indexes by the cast
// value. The array's size is fixed by kShaderProgramCount, so a forgotten row would compile but
// hold null pointers. "vehicle" shares the lit source and differs only in its define.
constexpr std::array<ProgramSource, kShaderProgramCount> kPrograms{{
    {"lit", kLitFragment, ""},
    {"unlit", kUnlitFragment, ""},
    {"vehicle", kLitFragment, "#define DENT_MASK 1\n"},
    {"shadow", kShadowFragment, ""},
}};

const ProgramSource& SourceOf(ShaderProgram program) { return kPrograms[static_cast<size_t>(program)]; }

// "lit [SKINNED ADVANCED_GORE]", for messages.
std::string Describe(const ShaderVariant& variant) {
  std::string text = SourceOf(variant.program).name;
  if (variant.keywords == 0) return text;
  text += " [";
  bool first = true;
  // The flag puts a space before every keyword but the first, so there is none after the bracket.
  ForEachKeyword(variant.keywords, [&](std::string_view keyword) {
    if (!first) text += ' ';
    text += keyword;
    first = false;
  });
  return text + "]";
}

// GL has separate queries for shaders and programs; `program` says which kind of name `object` is,
// and a wrong value would query the wrong kind.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null and is 0 when there is no log; the floor of 1
  // then leaves a one-byte string.
  std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text;
}

// Returns a shader the caller must delete; on failure it is deleted here and the error carries the
// compiler's log. `what` is used only in that message.
Result<GLuint> CompileStage(GLenum stage, const std::string& prefix, const char* body, const std::string& what) {
  GLuint shader = glCreateShader(stage);
  // GL joins the two strings in this order. The prefix has to come first because #version must
  // precede all other code; the null length array means both strings end at their null.
  const char* parts[2] = {prefix.c_str(), body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log has to be fetched before the shader that holds it is deleted.
    std::string text = InfoLog(shader, false);
    glDeleteShader(shader);
    return Error{"shader '" + what + "' does not compile: " + text};
  }
  return shader;
}

// Leaves no GL object behind on failure: a failed fragment stage deletes the vertex shader, and a
// failed link deletes the program. On success the caller owns the program id.
Result<GlProgram> Link(const ShaderVariant& variant) {
  const std::string what = Describe(variant);
  // Both stages get the same prefix, so a keyword means the same in each. The two sizes come from
  // the C++ constants, which keeps the shader arrays as long as the data sent to them.
  std::string prefix = "#version 330 core\n#define BONE_SLOTS " + std::to_string(kBonePaletteSlots) +
                       "\n#define SHADOW_CASCADES " + std::to_string(kShadowCascades) + "\n";
  const ProgramSource& source = SourceOf(variant.program);
  prefix += source.extraDefines;
  prefix += VariantDefines(variant);
  Result<GLuint> vs = CompileStage(GL_VERTEX_SHADER, prefix, kVertex, what);
  if (!vs) return Error{vs.error()};
  Result<GLuint> fs = CompileStage(GL_FRAGMENT_SHADER, prefix, source.fragment, what);
  if (!fs) {
    glDeleteShader(*vs);
    return Error{fs.error()};
  }
  GlProgram p;
  p.id = glCreateProgram();
  glAttachShader(p.id, *vs);
  glAttachShader(p.id, *fs);
  glLinkProgram(p.id);
  // Deleting an attached shader only marks it; GL frees it when the program goes. Doing this
  // before the status check covers success and failure alike.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string text = InfoLog(p.id, true);
    glDeleteProgram(p.id);
    return Error{"shader '" + what + "' does not link: " + text};
  }
  // Locations exist only after a successful link. A uniform this variant lacks gives -1, such as
  // uBoneCount without SKINNED, and glUniform calls ignore that location. For an array the name
  // gives the location of its first element.
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = at("uModel");
  p.viewProj = at("uViewProj");
  p.normalMatrix = at("uNormalMatrix");
  p.lightViewProj = at("uLightViewProj");
  p.extrude = at("uExtrude");
  p.color = at("uColor");
  p.mainTex = at("uMainTex");
  p.goreColor = at("uGoreColor");
  p.dentDarkness = at("uDentDarkness");
  p.ambient = at("uAmbient");
  p.hasSun = at("uHasSun");
  p.sunDir = at("uSunDir");
  p.sunColor = at("uSunColor");
  p.shadowMap = at("uShadowMap");
  p.shadows = at("uShadows");
  p.shadowStrength = at("uShadowStrength");
  p.shadowTexel = at("uShadowTexel");
  p.shadowCascades = at("uShadowCascades");
  p.shadowNormalOffset = at("uShadowNormalOffset");
  p.shadowDepthBias = at("uShadowDepthBias");
  p.pointCount = at("uPointCount");
  p.pointPos = at("uPointPos");
  p.pointColor = at("uPointColor");
  p.pointRange = at("uPointRange");
  p.boneCount = at("uBoneCount");
  // Only skinned variants have this block. GLSL 330 cannot state the binding in the source, so it
  // is set here; the program keeps it, and once is enough.
  if (const GLuint block = glGetUniformBlockIndex(p.id, "BonePalette"); block != GL_INVALID_INDEX)
    glUniformBlockBinding(p.id, block, kBonePaletteBinding);
  // Texture units are fixed: 0 for the main texture, 1 for the shadow map.
  glUseProgram(p.id);
  // Samplers start at unit 0. A sampler2D and a sampler2DShadow in one program may not share a
  // unit when drawing, so the two are set apart here. The values stay with the program.
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
  // No program is in use after this, so a caller whose request caused a link must call
  // glUseProgram afterwards, even if it had one in use before.
  glUseProgram(0);
  return p;
}

}  // namespace

// The keyword-free programs stored here are what Get falls back on, so a single failure fails the
// whole cache. Programs linked before the failure are deleted as the local cache is destroyed.
Result<GlShaderCache> GlShaderCache::Create() {
  GlShaderCache cache;
  for (int i = 0; i < kShaderProgramCount; ++i) {
    const ShaderVariant base{static_cast<ShaderProgram>(i), 0};
    Result<GlProgram> program = Link(base);
    if (!program) return Error{program.error()};
    cache._programs.emplace(base.key(), *program);
  }
  return cache;
}

// Frees this cache's own programs before taking the other's. Without the self test, assigning a
// cache to itself would delete everything it holds.
GlShaderCache& GlShaderCache::operator=(GlShaderCache&& other) noexcept {
  if (this != &other) {
    DeleteAll();
    _programs = std::move(other._programs);
    // A moved-from map may still hold entries; clearing it stops the other cache's destructor
    // deleting the programs that now belong here.
    other._programs.clear();
  }
  return *this;
}

// Makes GL calls for the programs held, so the cache has to be destroyed while its context is
// still current.
GlShaderCache::~GlShaderCache() { DeleteAll(); }

// Entries with id 0 mark variants that failed to build and own no GL program. Clearing the map
// forgets those marks as well, so such a variant would be tried again.
void GlShaderCache::DeleteAll() {
  for (auto& [key, program] : _programs)
    if (program.id) glDeleteProgram(program.id);
  _programs.clear();
}

// A stored program with an id is returned at once; a stored entry with id 0 is a known failure and
// gives the keyword-free program; a missing entry is linked now. The first use of a variant
// therefore pays for its compilation. The fallback lookup needs the entries made by Create.
const GlProgram& GlShaderCache::Get(const ShaderVariant& variant) {
  if (auto it = _programs.find(variant.key()); it != _programs.end() && it->second.id) return it->second;
  const ShaderVariant base{variant.program, 0};
  if (_programs.contains(variant.key())) return _programs.at(base.key());  // failed before
  Result<GlProgram> program = Link(variant);
  if (!program) {
    log::Errorf("{}; drawing with '{}' instead", program.error(), Describe(base));
    // Stores an empty program as the mark of failure. The next request for this variant skips the
    // first test because its id is 0, finds the key, and returns the fallback without compiling or
    // logging again.
    _programs.emplace(variant.key(), GlProgram{});
    return _programs.at(base.key());
  }
  return _programs.emplace(variant.key(), *program).first->second;
}

}  // namespace engine
