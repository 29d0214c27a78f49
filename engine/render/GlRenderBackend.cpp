/*
 * Draws one camera pass at a time with OpenGL: DrawCamera first renders the sun's shadow cascades
 * side by side into one depth texture, then binds the target and draws meshes, decals, lines and
 * particles. Meshes go through DrawMeshItem; the rest is built as world-space triangles in
 * _scratch, which DrawDynamic uploads, draws and empties. The shadow results, the pass keywords
 * and the list of programs already set up are members that hold for the current pass, so
 * RenderShadowMap must run before the mesh draws. GL state is global, so what one step leaves on,
 * the next inherits.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/math/VectorMath.h"
#include "engine/platform/Log.h"
#include "engine/render/BonePalette.h"
#include "engine/render/DecalPool.h"
#include "engine/render/GlResources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Metres in front of the camera where each shadow cascade ends; the first starts at the camera.
constexpr std::array<float, kShadowCascades> kCascadeEnds{12, 40};
// Receivers look the map up this many texels off their surface and nearer the sun: with the
// slope-scaled offset of the casters, enough against a surface shadowing itself without lifting
// shadows off their casters' feet.
constexpr float kNormalOffsetTexels = 0.5f;
constexpr float kDepthBiasTexels = 0.5f;

// The cascades side by side, `size` texels square each.
void CreateShadowTexture(GLuint texture, int size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // Respecifying the image under the same texture name keeps it attached to the shadow
  // framebuffer, so a change of resolution needs no new attachment.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * kShadowCascades, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup gives the filtered result of testing reference <= stored depth
  // instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

}  // namespace

// The GL context must be current. A shader failure returns before the backend exists, so no
// texture or buffer of it is left to delete.
Result<std::unique_ptr<GlRenderBackend>> GlRenderBackend::Create() {
  Result<GlShaderCache> shaders = GlShaderCache::Create();
  if (!shaders) return Error{shaders.error()};
  std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
  backend->_shaders = std::move(shaders).value();
  glGetIntegerv(GL_MAX_SAMPLES, &backend->_maxSamples);

  // One white texel, bound by BindTexture when a material has no texture, so the sampler reads 1
  // in every channel.
  glGenTextures(1, &backend->_white);
  glBindTexture(GL_TEXTURE_2D, backend->_white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &backend->_dynamicVao);
  glGenBuffers(1, &backend->_dynamicVbo);
  glBindVertexArray(backend->_dynamicVao);
  // The attribute pointers record the buffer bound at the moment they are set, so the buffer has
  // to be bound before the layout.
  glBindBuffer(GL_ARRAY_BUFFER, backend->_dynamicVbo);
  SetVertexLayout();
  glBindVertexArray(0);

  // The shadow sampler always has a depth texture behind it, even with shadows off.
  glGenTextures(1, &backend->_shadowTexture);
  CreateShadowTexture(backend->_shadowTexture, 1);
  backend->_shadowSize = 1;
  glGenFramebuffers(1, &backend->_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, backend->_shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, backend->_shadowTexture, 0);
  // Depth only: GL 3.3 counts a framebuffer that would draw to a missing colour buffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  log::Infof("OpenGL renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return backend;
}

// Needs the context current, as it deletes GL names. The flag cleared at the end is the one handed
// to the uploads and target lookups, so whoever kept it can tell that the backend is gone.
GlRenderBackend::~GlRenderBackend() {
  glDeleteTextures(1, &_white);
  glDeleteVertexArrays(1, &_dynamicVao);
  glDeleteBuffers(1, &_dynamicVbo);
  glDeleteFramebuffers(1, &_shadowFbo);
  glDeleteTextures(1, &_shadowTexture);
  *_alive = false;
}

// Drawing goes to drawFbo while ReadPixels reads fbo; the Resolve at the end of DrawCamera brings
// a multisampled target's image from one to the other.
void GlRenderBackend::BindTarget(RenderTexture* target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetOf(*target, _alive, _maxSamples).drawFbo() : 0);
}

uint64_t GlRenderBackend::TextureHandle(const Texture2D& texture) { return UploadTexture(texture, _alive); }

void GlRenderBackend::BindPalette(const GlProgram& program, const BonePalette* palette) {
  // A negative location means that the linked program has no such uniform, so variants without
  // skinning skip the palette.
  if (!palette || program.boneCount < 0) return;
  glBindBufferBase(GL_UNIFORM_BUFFER, kBonePaletteBinding, UploadPalette(*palette, _alive));
  glUniform1i(program.boneCount, palette->boneCount());
}

void GlRenderBackend::BindTexture(const Texture2D* texture) {
  // Unit 0 is for material textures and unit 1 holds the shadow map during the camera's draws, so
  // the unit must be selected before binding.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? UploadTexture(*texture, _alive) : _white);
}

void GlRenderBackend::RenderShadowMap(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) {
  // Cleared before the first early return, so a pass without shadows does not go on using the
  // previous camera's map.
  _shadowsReady = false;
  _shadowCascades = 0;
  if (!lighting.hasSun || !lighting.sunShadows || lighting.shadowResolution <= 0) return;
  bool any = false;
  Bounds drawn;
  // Transparent items widen the box fitted below, although just the opaque list is drawn into the
  // map. The first item replaces the default box, which would otherwise become part of the union.
  for (const auto* list : {&lists.opaque, &lists.transparent}) {
    for (const DrawItem& item : *list) {
      if (any) drawn.Encapsulate(item.bounds);
      else drawn = item.bounds;
      any = true;
    }
  }
  if (!any) return;
  std::array<ShadowFit, kShadowCascades> fits;
  for (int c = 0; c < kShadowCascades; ++c) {
    // Each cascade starts where the one before it ends: 0 to 12 m, then 12 to 40 m.
    const float from = c == 0 ? 0.0f : kCascadeEnds[static_cast<size_t>(c - 1)];
    ShadowFit& fit = fits[static_cast<size_t>(c)];
    fit = FitSunShadow(pass.view, pass.projection, lighting.sunDirection, drawn, from,
                       kCascadeEnds[static_cast<size_t>(c)], lighting.shadowResolution);
    if (fit.empty) continue;
    // Bit c marks a fitted cascade: both together give 3, the second alone gives 2. An empty
    // cascade keeps its old matrix and bias values, so the mask has to be consulted before them.
    _shadowCascades |= 1 << c;
    _lightViewProj[static_cast<size_t>(c)] = fit.lightViewProj;
    // Texels become metres for the offset along the normal, and a fraction of the map's depth span
    // for the bias: with 0.02 m texels and a 50 m span they are 0.01 m and 0.0002.
    _shadowNormalOffset[static_cast<size_t>(c)] = kNormalOffsetTexels * fit.texelMetres;
    _shadowDepthBias[static_cast<size_t>(c)] = kDepthBiasTexels * fit.texelMetres / fit.depthMetres;
  }
  if (_shadowCascades == 0) return;
  if (_shadowSize != lighting.shadowResolution) {
    _shadowSize = lighting.shadowResolution;
    CreateShadowTexture(_shadowTexture, _shadowSize);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  // Whatever drew last (the UI, the previous camera) leaves its state behind: without the depth
  // test no depth would be written at all.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Depth writes must be on before the clear too, since glClear obeys the mask and transparent
  // draws turn it off.
  glDepthMask(GL_TRUE);
  // Both faces cast, so open meshes (planes, quads) shadow from either side.
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // The shadow program reads only SKINNED, so a pass draws with at most two variants: each is
  // fetched on first use, bound only when the variant changes, and given the cascade's uniforms
  // once per cascade.
  const uint32_t skinnedBit = KeywordBit(ShaderKeyword::Skinned);
  std::array<const GlProgram*, 2> programs{};
  size_t bound = programs.size();
  for (int c = 0; c < kShadowCascades; ++c) {
    if ((_shadowCascades & (1 << c)) == 0) continue;
    const glm::mat4& lightViewProj = _lightViewProj[static_cast<size_t>(c)];
    // Cascade c draws into its own square tile: at 2048 texels the second starts at x = 2048.
    // Clipping against the light's clip volume keeps triangles out of the neighbouring tile.
    glViewport(c * _shadowSize, 0, _shadowSize, _shadowSize);
    std::array<bool, 2> cascadeSet{};
    for (const DrawItem& item : lists.opaque) {
      if (!item.castShadows || item.overlay) continue;
      // Clip space of an orthographic map is an affine image of the world: the box is exact.
      const Bounds box = TransformedBounds(lightViewProj, item.bounds);
      if (box.min().x > 1 || box.max().x < -1 || box.min().y > 1 || box.max().y < -1) continue;
      const GlMesh& gl = UploadMesh(*item.mesh, _alive, _uploadScratch);
      const auto& range = gl.submeshes[static_cast<size_t>(item.submesh)];
      if (range.count == 0) continue;
      const size_t slot = (item.variant.keywords & skinnedBit) != 0 ? 1 : 0;
      if (!programs[slot]) programs[slot] = &_shaders.Get(SelectVariant(ShaderProgram::Shadow, item.variant.keywords));
      const GlProgram& p = *programs[slot];
      if (bound != slot) {
        glUseProgram(p.id);
        bound = slot;
      }
      if (!cascadeSet[slot]) {
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform1f(p.extrude, 0);
        cascadeSet[slot] = true;
      }
      glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(AdjugateNormalMatrix(item.model)));
      BindPalette(p, item.bones);
      glBindVertexArray(gl.vao);
      glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
    }
  }
  // DrawMeshItem does not set this switch, so left on it would offset the camera's own geometry.
  glDisable(GL_POLYGON_OFFSET_FILL);
  _shadowsReady = true;
}

// Uniform values stay with their program, so DrawMeshItem calls this once per program and pass.
// Unlit programs take just the view-projection matrix.
void GlRenderBackend::SetPassUniforms(const GlProgram& p, const CameraPass& pass, const LightingState& lighting,
                                      bool lit) {
  const glm::mat4 viewProj = pass.projection * pass.view;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  if (!lit) return;
  glUniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
  glUniform1i(p.hasSun, lighting.hasSun ? 1 : 0);
  const Vector3 dir = math::Normalize(lighting.sunDirection);
  glUniform3f(p.sunDir, dir.x, dir.y, dir.z);
  glUniform3f(p.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
  glUniform1f(p.shadowStrength, lighting.shadowStrength);
  // One texel as a fraction of the texture's height; across its width, which holds kShadowCascades
  // tiles, a texel is a smaller fraction.
  glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(std::max(_shadowSize, 1)));
  glUniform1i(p.shadowCascades, _shadowCascades);
  glUniform1fv(p.shadowNormalOffset, kShadowCascades, _shadowNormalOffset.data());
  glUniform1fv(p.shadowDepthBias, kShadowCascades, _shadowDepthBias.data());
  glUniformMatrix4fv(p.lightViewProj, kShadowCascades, GL_FALSE, glm::value_ptr(_lightViewProj[0]));
  glUniform1i(p.pointCount, lighting.pointCount);
  // There is room for four lights, so pointCount must not exceed 4. Unused entries go up as zeros,
  // and pointCount tells how many are meant.
  float pos[12] = {}, color[12] = {}, range[4] = {};
  for (int i = 0; i < lighting.pointCount; ++i) {
    const PointLightState& l = lighting.points[static_cast<size_t>(i)];
    std::memcpy(pos + i * 3, &l.position, sizeof(float) * 3);
    color[i * 3] = l.color.r;
    color[i * 3 + 1] = l.color.g;
    color[i * 3 + 2] = l.color.b;
    range[i] = l.range;
  }
  glUniform3fv(p.pointPos, 4, pos);
  glUniform3fv(p.pointColor, 4, color);
  glUniform1fv(p.pointRange, 4, range);
}

void GlRenderBackend::DrawMeshItem(const DrawItem& item, const CameraPass& pass, const LightingState& lighting,
                                   bool transparent) {
  const GlMesh& gl = UploadMesh(*item.mesh, _alive, _uploadScratch);
  const auto& range = gl.submeshes[static_cast<size_t>(item.submesh)];
  if (range.count == 0) return;
  const Material* m = item.material;
  const std::string_view shader = m ? std::string_view(m->shader()) : std::string_view("lit");
  const GlProgram& p = _shaders.Get(item.variant);
  glUseProgram(p.id);
  // DrawCamera empties the list once per pass, so camera and light uniforms are sent at a
  // program's first use in the pass, while the per-item ones below are sent on every draw.
  if (std::find(_programsInPass.begin(), _programsInPass.end(), p.id) == _programsInPass.end()) {
    _programsInPass.push_back(p.id);
    SetPassUniforms(p, pass, lighting, item.variant.program != ShaderProgram::Unlit);
  }
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(AdjugateNormalMatrix(item.model)));
  BindPalette(p, item.bones);
  const bool outline = shader == "outline";
  // The inverted hull: pushed out along the normals, drawn from the inside only.
  const float width = outline ? (m->HasProperty("_OutlineWidth") ? m->GetFloat("_OutlineWidth") : 0.02f) : 0.0f;
  glUniform1f(p.extrude, width);
  // Set for each item, since an outline leaves front faces culled for the one after it.
  glCullFace(outline ? GL_FRONT : GL_BACK);
  const Color c = m ? m->color() : Color::white;
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  SetMaterialExtras(p, m);
  BindTexture(m ? m->mainTexture() : nullptr);
  if (item.variant.program != ShaderProgram::Unlit) glUniform1i(p.shadows, _shadowsReady && item.receiveShadows ? 1 : 0);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces test depth but do not write it; otherwise one drawn early would hide
    // another drawn later behind it.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(gl.vao);
  glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(range.offset));
}

void GlRenderBackend::SetMaterialExtras(const GlProgram& p, const Material* m) {
  // Variants without the uniform have a negative location. Where it exists, a value is written
  // even without a material, because the program would otherwise keep that of an earlier draw.
  if (p.goreColor >= 0) {
    const Color gore = m ? m->GetColor("_GoreColor") : Color::white;
    glUniform4f(p.goreColor, gore.r, gore.g, gore.b, gore.a);
  }
  if (p.dentDarkness >= 0) {
    glUniform1f(p.dentDarkness, m && m->HasProperty("_DentDarkness") ? m->GetFloat("_DentDarkness") : 0.5f);
  }
}

void GlRenderBackend::DrawDynamic(const glm::mat4& viewProj, const Material* material, bool decal) {
  if (_scratch.empty()) return;
  const uint32_t keywords = _passKeywords | (material ? KeywordBits(material->keywords()) : 0);
  const GlProgram& p = _shaders.Get(SelectVariant(ShaderProgram::Unlit, keywords));
  glUseProgram(p.id);
  const glm::mat4 identity(1);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
  // The same program may last have drawn an outlined mesh, whose hull width would still be set.
  glUniform1f(p.extrude, 0);
  const Color c = material ? material->color() : Color::white;
  glUniform4f(p.color, c.r, c.g, c.b, c.a);
  SetMaterialExtras(p, material);
  BindTexture(material ? material->mainTexture() : nullptr);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (decal) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull decals toward the camera, so they win the depth test against the
    // surface they lie on.
    glPolygonOffset(-1.0f, -4.0f);
  }
  glBindVertexArray(_dynamicVao);
  // A vertex array does not remember the GL_ARRAY_BUFFER binding, which glBufferData writes
  // through, so the buffer is bound again.
  glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(Vertex)), _scratch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_scratch.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  _scratch.clear();
}

// Builds a ribbon that faces the camera, six vertices per segment. With fewer than two points the
// loop adds nothing, so the divisions by n - 1 never see zero.
void GlRenderBackend::BuildLines(const CameraPass& pass, const LineItem& line) {
  const size_t n = line.positions.size();
  auto point = [&](size_t i) { return Vector3(line.toWorld * glm::vec4(line.positions[i], 1)); };
  auto side = [&](size_t i) {
    const Vector3 p = point(i);
    // The direction runs from the previous point to the next, one-sided at the ends. Both segments
    // at a joint therefore get the same side vector and meet without a gap.
    const Vector3 tangent = point(std::min(i + 1, n - 1)) - point(i > 0 ? i - 1 : 0);
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Width goes by point index, not by length: from 0.1 to 0.3 over three points, the middle one
    // is 0.2 wide, 0.1 to each side.
    const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    return math::Normalize(glm::cross(tangent, pass.position - p)) * (width * 0.5f);
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 a = point(i), b = point(i + 1), sa = side(i), sb = side(i + 1);
    const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
    const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const Color ca = Color::LerpUnclamped(line.startColor, line.endColor, ta);
    const Color cb = Color::LerpUnclamped(line.startColor, line.endColor, tb);
    const Vector3 up(0, 1, 0);
    const Vertex v0 = MakeVertex(a - sa, up, {0, ta}, ca), v1 = MakeVertex(a + sa, up, {1, ta}, ca);
    const Vertex v2 = MakeVertex(b + sb, up, {1, tb}, cb), v3 = MakeVertex(b - sb, up, {0, tb}, cb);
    _scratch.insert(_scratch.end(), {v0, v1, v2, v0, v2, v3});
  }
}

void GlRenderBackend::BuildParticles(const CameraPass& pass, const ParticleItem& item) {
  // glm indexes columns first, so these pick the rows of the view matrix, which are the camera's
  // axes in world space. The third row points ahead, hence the minus for the direction back to the
  // camera.
  const Vector3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
  const Vector3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);
  const Vector3 toCamera = -Vector3(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
  for (const Particle& particle : item.particles) {
    const Vector3 c = Vector3(item.toWorld * glm::vec4(particle.position, 1));
    // The item's matrix moves just the centre; the size is in world units whatever scale that
    // matrix has.
    const Vector3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
    const Vertex v0 = MakeVertex(c - r - u, toCamera, {0, 0}, particle.color);
    const Vertex v1 = MakeVertex(c - r + u, toCamera, {0, 1}, particle.color);
    const Vertex v2 = MakeVertex(c + r + u, toCamera, {1, 1}, particle.color);
    const Vertex v3 = MakeVertex(c + r - u, toCamera, {1, 0}, particle.color);
    _scratch.insert(_scratch.end(), {v0, v1, v2, v0, v2, v3});
  }
}

void GlRenderBackend::DrawCamera(const CameraPass& pass, const LightingState& lighting, const FrameLists& lists) {
  _passKeywords = pass.globalKeywords;
  RenderShadowMap(pass, lighting, lists);
  _programsInPass.clear();  // the shadow pass and other cameras leave other values behind
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glActiveTexture(GL_TEXTURE0);

  BindTarget(pass.target);
  const PixelRect& v = pass.viewport;
  glViewport(v.x, v.y, v.width, v.height);
  // A clear ignores the viewport, so the scissor is what keeps it inside this camera's part of the
  // target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x, v.y, v.width, v.height);
  glDepthMask(GL_TRUE);
  if (pass.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  // Overlay passes redraw the same triangles, so equal depth must pass.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);

  // Opaque items come first, so their depth is in place when blended items test against it. Within
  // each list the given order is kept.
  for (const DrawItem& item : lists.opaque) DrawMeshItem(item, pass, lighting, false);
  for (const DrawItem& item : lists.transparent) DrawMeshItem(item, pass, lighting, true);
  glCullFace(GL_BACK);

  const glm::mat4 viewProj = pass.projection * pass.view;
  // Decals first: they sit on surfaces, under lines and particles.
  const Material* decalMaterial = nullptr;
  for (const Decal& d : lists.decals) {
    if (!d.active) continue;
    // Consecutive decals with one material share a draw: materials A, A, B in slot order give two
    // draws. The batch goes out under the old material before the new one is noted.
    if (d.material != decalMaterial && !_scratch.empty()) DrawDynamic(viewProj, decalMaterial, true);
    decalMaterial = d.material;
    // A normal close to the Y axis would make the cross product with Y collapse, so X takes over
    // there. On a level floor, with size 0.5 and no rotation, t is (0, 0, 0.25) and b is (0.25, 0,
    // 0).
    const Vector3 helper = std::abs(d.normal.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const glm::quat spin = glm::angleAxis(glm::radians(d.rotation), d.normal);
    const Vector3 t = spin * (math::Normalize(glm::cross(helper, d.normal)) * (d.size * 0.5f));
    const Vector3 b = glm::cross(d.normal, t);
    const Vertex v0 = MakeVertex(d.position - t - b, d.normal, {0, 0}, d.color);
    const Vertex v1 = MakeVertex(d.position - t + b, d.normal, {0, 1}, d.color);
    const Vertex v2 = MakeVertex(d.position + t + b, d.normal, {1, 1}, d.color);
    const Vertex v3 = MakeVertex(d.position + t - b, d.normal, {1, 0}, d.color);
    _scratch.insert(_scratch.end(), {v0, v1, v2, v0, v2, v3});
  }
  DrawDynamic(viewProj, decalMaterial, true);
  for (const LineItem& line : lists.lines) {
    BuildLines(pass, line);
    DrawDynamic(viewProj, line.material, false);
  }
  for (const ParticleItem& item : lists.particles) {
    BuildParticles(pass, item);
    DrawDynamic(viewProj, item.material, false);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  // Every camera leaves a multisampled target resolved, ready to be sampled or read.
  if (pass.target) TargetOf(*pass.target, _alive, _maxSamples).Resolve();
}

// Prepares the whole screen for drawing on top of the finished cameras. Depth test, scissor and
// culling stay off afterwards; DrawCamera turns on again what it needs.
void GlRenderBackend::BeginOverlay() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
}

void GlRenderBackend::EndFrame() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

Result<PixelImage> GlRenderBackend::ReadPixels(const RenderTexture* target, int channels) {
  if (channels != 3 && channels != 4) return Error{"read-back needs 3 or 4 channels"};
  const int w = target ? target->width() : Screen::width();
  const int h = target ? target->height() : Screen::height();
  glBindFramebuffer(GL_FRAMEBUFFER, target ? TargetOf(*target, _alive, _maxSamples).fbo : 0);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    return Error{"reading pixels back failed (GL error " + std::to_string(error) + ")"};
  }
  PixelImage image;
  image.width = w;
  image.height = h;
  image.channels = channels;
  image.pixels.resize(static_cast<size_t>(w) * h * channels);
  // GL's rows run bottom-up; images run top-down.
  for (int y = 0; y < h; ++y) {
    // For an image 2 wide and 3 high, output row 0 reads from byte 16, the start of GL's row 2.
    const uint8_t* in = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    uint8_t* out = image.pixels.data() + static_cast<size_t>(y) * w * channels;
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < channels; ++k) out[x * channels + k] = in[x * 4 + k];
  }
  return image;
}

}  // namespace engine
