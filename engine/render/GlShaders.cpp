#include "engine/render/GlShaders.h"

#include <vector>

namespace engine {
namespace {

// One vertex shader for every mesh program. `uExtrude` pushes vertices out along their normals
// for the inverted-hull outline; 0 elsewhere.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform float uExtrude;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec3 n = uNormalMatrix * aNormal;
  float len = length(n);
  n = len > 1e-5 ? n / len : vec3(0.0);
  vec4 world = uModel * vec4(aPosition, 1.0);
  world.xyz += n * uExtrude;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv;
  vColor = aColor;
  vShadow = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
out vec4 fragColor;

float SunVisibility(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = max(0.003 * (1.0 - dot(n, -uSunDir)), 0.0008);
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
  return mix(1.0, lit / 9.0, uShadowStrength);
}

void main() {
  vec4 base = uColor * texture(uMainTex, vUv) * vColor;
  float len = length(vNormal);
  vec3 n = len > 1e-5 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  vec3 light = uAmbient;
  if (uHasSun == 1) light += uSunColor * max(dot(n, -uSunDir), 0.0) * SunVisibility(n);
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

constexpr const char* kUnlitFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = uColor * texture(uMainTex, vUv) * vColor; }
)";

constexpr const char* kShadowFragment = R"(#version 330 core
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

Result<GLuint> CompileStage(GLenum stage, const char* source, const char* what) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    glDeleteShader(shader);
    return Error{std::string("shader '") + what + "' does not compile: " + text};
  }
  return shader;
}

Result<GlProgram> Link(const char* fragment, const char* what) {
  Result<GLuint> vs = CompileStage(GL_VERTEX_SHADER, kVertex, what);
  if (!vs) return Error{vs.error()};
  Result<GLuint> fs = CompileStage(GL_FRAGMENT_SHADER, fragment, what);
  if (!fs) {
    glDeleteShader(*vs);
    return Error{fs.error()};
  }
  GlProgram p;
  p.id = glCreateProgram();
  glAttachShader(p.id, *vs);
  glAttachShader(p.id, *fs);
  glLinkProgram(p.id);
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p.id, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(p.id, length, nullptr, text.data());
    glDeleteProgram(p.id);
    return Error{std::string("shader '") + what + "' does not link: " + text};
  }
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = at("uModel");
  p.viewProj = at("uViewProj");
  p.normalMatrix = at("uNormalMatrix");
  p.lightViewProj = at("uLightViewProj");
  p.extrude = at("uExtrude");
  p.color = at("uColor");
  p.mainTex = at("uMainTex");
  p.ambient = at("uAmbient");
  p.hasSun = at("uHasSun");
  p.sunDir = at("uSunDir");
  p.sunColor = at("uSunColor");
  p.shadowMap = at("uShadowMap");
  p.shadows = at("uShadows");
  p.shadowStrength = at("uShadowStrength");
  p.shadowTexel = at("uShadowTexel");
  p.pointCount = at("uPointCount");
  p.pointPos = at("uPointPos");
  p.pointColor = at("uPointColor");
  p.pointRange = at("uPointRange");
  // Texture units are fixed: 0 for the main texture, 1 for the shadow map.
  glUseProgram(p.id);
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 1);
  glUseProgram(0);
  return p;
}

}  // namespace

Result<GlPrograms> CompilePrograms() {
  GlPrograms programs;
  Result<GlProgram> lit = Link(kLitFragment, "lit");
  if (!lit) return Error{lit.error()};
  programs.lit = *lit;
  Result<GlProgram> unlit = Link(kUnlitFragment, "unlit");
  if (!unlit) {
    DeletePrograms(programs);
    return Error{unlit.error()};
  }
  programs.unlit = *unlit;
  Result<GlProgram> shadow = Link(kShadowFragment, "shadow");
  if (!shadow) {
    DeletePrograms(programs);
    return Error{shadow.error()};
  }
  programs.shadow = *shadow;
  return programs;
}

void DeletePrograms(GlPrograms& programs) {
  for (GlProgram* p : {&programs.lit, &programs.unlit, &programs.shadow}) {
    if (p->id) glDeleteProgram(p->id);
    p->id = 0;
  }
}

}  // namespace engine
