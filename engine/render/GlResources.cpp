/*
 * Turns meshes, textures, bone palettes and render targets into GL objects and keeps them in the
 * source object's GpuSlot. The mesh, texture and palette uploads return the stored copy while its
 * uploaded version equals the source's version; otherwise they make the GL names if missing,
 * refill them and record the new version last. Render targets are compared by size and sample
 * count instead. The copies share one alive flag, which their destructors read before touching GL.
 * These functions change GL bindings as they work, so a caller should bind what it needs after
 * calling them.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/BonePalette.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The vertex shader sends a bad bone index to slot uBoneCount, one past the last bone. With
// kMaxBones bones that is index kMaxBones, so the block needs one slot more than there are bones.
static_assert(BonePalette::kMaxBones + 1 == kBonePaletteSlots, "the shader's palette block holds every bone and the fallback");

namespace {

// The destructor dereferences the flag without a null test, so `alive` must be set as soon as the
// object is made, as UploadTexture does.
struct GlTexture : GpuResource {
  std::shared_ptr<bool> alive;
  GLuint id = 0;
  ~GlTexture() override {
    if (*alive) glDeleteTextures(1, &id);
  }
};

// Follows the same rule as GlTexture: `alive` has to be set before the object can be destroyed.
struct GlPalette : GpuResource {
  std::shared_ptr<bool> alive;
  GLuint ubo = 0;
  ~GlPalette() override {
    if (*alive) glDeleteBuffers(1, &ubo);
  }
};

// Records the skin stream in the bound vertex array, reading from whichever buffer is bound to
// GL_ARRAY_BUFFER. Locations 4 and 5 must match the SKINNED inputs of the vertex shader.
void SetSkinLayout() {
  using S = GlSkinVertex;
  glEnableVertexAttribArray(4);
  glVertexAttribIPointer(4, 4, GL_INT, sizeof(S), reinterpret_cast<void*>(offsetof(S, boneIndex)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(S), reinterpret_cast<void*>(offsetof(S, weight)));
}

}  // namespace

GlMesh::~GlMesh() {
  if (!*alive) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
  if (skinVbo) glDeleteBuffers(1, &skinVbo);
}

// The three multisample names are made together in TargetOf, so msaaFbo alone tells whether they
// exist.
GlTarget::~GlTarget() {
  if (!*alive) return;
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &color);
  glDeleteRenderbuffers(1, &depth);
  if (msaaFbo) {
    glDeleteFramebuffers(1, &msaaFbo);
    glDeleteRenderbuffers(1, &msaaColor);
    glDeleteRenderbuffers(1, &msaaDepth);
  }
}

// Source and destination rectangles are the same size, as a multisample resolve needs. Only colour
// is copied, so the single-sampled depth buffer does not receive the drawn depth. Framebuffer 0 is
// left bound for both reading and drawing.
void GlTarget::Resolve() const {
  if (!msaaFbo) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlVertex MakeVertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
  return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
}

// Locations 0 to 3 must match the inputs of the vertex shader. The vertex array remembers the
// buffer bound at the time of each pointer call, so later glBufferData calls on the same buffer
// need no new layout. With 12 floats the stride is 48 bytes, and the offsets are 0, 12, 24 and 32.
void SetVertexLayout() {
  using V = GlVertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
}

// Any version change uploads the whole mesh again into the same GL names. The returned reference
// points into the mesh's slot, so it is good only while that resource stays there.
const GlMesh& UploadMesh(const Mesh& mesh, const std::shared_ptr<bool>& alive, GlUploadScratch& scratch) {
  GpuSlot& slot = mesh.gpu();
  // The cast gives null both for an empty slot and for a resource of another type; either way a
  // new GlMesh takes the slot.
  auto* gl = dynamic_cast<GlMesh*>(slot.resource.get());
  if (gl && slot.uploadedVersion == mesh.version()) return *gl;
  if (!gl) {
    auto fresh = std::make_unique<GlMesh>();
    fresh->alive = alive;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ebo);
    // The element buffer binding is part of the vertex array's state, so the array has to be bound
    // before the index buffer is.
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ebo);
    SetVertexLayout();
    glBindVertexArray(0);
    gl = fresh.get();
    slot.resource = std::move(fresh);
  }
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  scratch.vertices.resize(v.size());
  // Vertices beyond the end of a shorter attribute list get a zero normal, zero uv or white, so a
  // mesh with positions alone still uploads. White leaves the material colour unchanged when
  // multiplied.
  for (size_t i = 0; i < v.size(); ++i) {
    scratch.vertices[i] = MakeVertex(v[i], i < n.size() ? n[i] : Vector3(0), i < uv.size() ? uv[i] : Vector2(0),
                                     i < c.size() ? c[i] : Color::white);
  }
  scratch.indices.clear();
  gl->submeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto tris = mesh.GetTriangles(s);
    // Taken before the indices are appended, so the current size is where this submesh starts. The
    // offset is in bytes and the count in indices: submeshes of 6 and 3 indices give {0, 6} and
    // {24, 3}.
    gl->submeshes.push_back({scratch.indices.size() * sizeof(uint32_t), static_cast<GLsizei>(tris.size())});
    scratch.indices.insert(scratch.indices.end(), tris.begin(), tris.end());
  }
  glBindVertexArray(gl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.vertices.size() * sizeof(GlVertex)),
               scratch.vertices.data(), GL_DYNAMIC_DRAW);
  // No index buffer is bound here by name: binding the vertex array above brought its own one
  // back.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.indices.size() * sizeof(uint32_t)),
               scratch.indices.data(), GL_DYNAMIC_DRAW);

  const auto& weights = mesh.boneWeights();
  if (!weights.empty()) {
    scratch.skin.resize(weights.size());
    for (size_t i = 0; i < weights.size(); ++i) {
      for (size_t k = 0; k < 4; ++k) {
        scratch.skin[i].boneIndex[k] = weights[i].boneIndex[k];
        scratch.skin[i].weight[k] = weights[i].weight[k];
      }
    }
    if (!gl->skinVbo) glGenBuffers(1, &gl->skinVbo);
    glBindBuffer(GL_ARRAY_BUFFER, gl->skinVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.skin.size() * sizeof(GlSkinVertex)),
                 scratch.skin.data(), GL_DYNAMIC_DRAW);
    // Must follow the bind of skinVbo, since the attribute pointers take the buffer bound at this
    // moment.
    SetSkinLayout();
  } else if (gl->skinVbo) {
    // The mesh had weights before and has none now. Turning the attributes off stops the vertex
    // array reading old skin data; the buffer is kept for reuse if weights return.
    glDisableVertexAttribArray(4);
    glDisableVertexAttribArray(5);
  }
  glBindVertexArray(0);
  slot.uploadedVersion = mesh.version();
  return *gl;
}

// Only the upload path leaves the texture bound, on the active unit. The early return binds
// nothing, so callers have to bind the returned id themselves.
GLuint UploadTexture(const Texture2D& texture, const std::shared_ptr<bool>& alive) {
  GpuSlot& slot = texture.gpu();
  auto* gl = dynamic_cast<GlTexture*>(slot.resource.get());
  if (gl && slot.uploadedVersion == texture.version()) return gl->id;
  if (!gl) {
    auto fresh = std::make_unique<GlTexture>();
    fresh->alive = alive;
    glGenTextures(1, &fresh->id);
    gl = fresh.get();
    slot.resource = std::move(fresh);
  }
  glBindTexture(GL_TEXTURE_2D, gl->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Our pixel rows run bottom-up, which is what GL expects.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete, so a filter without them is set here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  slot.uploadedVersion = texture.version();
  return gl->id;
}

GlTarget& TargetOf(const RenderTexture& target, const std::shared_ptr<bool>& alive, int maxSamples) {
  GpuSlot& slot = target.gpu();
  // With a driver limit of 4, a request for 8 gives 4 and a request for 0 gives 1.
  const int samples = std::max(1, std::min(target.antiAliasing(), maxSamples));
  auto* gl = dynamic_cast<GlTarget*>(slot.resource.get());
  if (gl && gl->width == target.width() && gl->height == target.height() && gl->samples == samples) return *gl;
  // A changed size or sample count builds a whole new target instead of resizing the old one, so
  // the earlier picture is not carried over. The old one is destroyed when the slot is assigned
  // below.
  auto fresh = std::make_unique<GlTarget>();
  fresh->alive = alive;
  fresh->width = target.width();
  fresh->height = target.height();
  fresh->samples = samples;
  glGenFramebuffers(1, &fresh->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fresh->fbo);
  glGenTextures(1, &fresh->color);
  glBindTexture(GL_TEXTURE_2D, fresh->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fresh->width, fresh->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fresh->color, 0);
  glGenRenderbuffers(1, &fresh->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, fresh->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, fresh->width, fresh->height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fresh->depth);
  // The status belongs to the framebuffer bound now, so it is read before the multisampled one is
  // bound.
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Colour and depth take the same sample count, which completeness requires, and the colour
  // format equals the texture's so that Resolve can blit between them.
  if (samples > 1) {
    glGenFramebuffers(1, &fresh->msaaFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fresh->msaaFbo);
    glGenRenderbuffers(1, &fresh->msaaColor);
    glBindRenderbuffer(GL_RENDERBUFFER, fresh->msaaColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, fresh->width, fresh->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fresh->msaaColor);
    glGenRenderbuffers(1, &fresh->msaaDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, fresh->msaaDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, fresh->width, fresh->height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fresh->msaaDepth);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // An incomplete target is still stored, so the next call with the same size and samples returns
  // it without rebuilding or logging again.
  if (!complete) {
    log::Errorf("Render texture '{}' ({}x{}, {} samples) could not be made complete", target.name(), fresh->width,
                fresh->height, samples);
  }
  gl = fresh.get();
  slot.resource = std::move(fresh);
  return *gl;
}

GLuint UploadPalette(const BonePalette& palette, const std::shared_ptr<bool>& alive) {
  GpuSlot& slot = palette.gpu();
  auto* gl = dynamic_cast<GlPalette*>(slot.resource.get());
  if (gl && slot.uploadedVersion == palette.version()) return gl->ubo;
  if (!gl) {
    auto fresh = std::make_unique<GlPalette>();
    fresh->alive = alive;
    glGenBuffers(1, &fresh->ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, fresh->ubo);
    // The whole block, so a shader reading any slot reads inside the buffer.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(kBonePaletteSlots * sizeof(glm::mat4)), nullptr,
                 GL_DYNAMIC_DRAW);
    gl = fresh.get();
    slot.resource = std::move(fresh);
  }
  const auto matrices = palette.matrices();
  glBindBuffer(GL_UNIFORM_BUFFER, gl->ubo);
  // Writes only the matrices in use, which must not exceed kBonePaletteSlots. Later slots keep
  // their old contents; the shader reads no further than index uBoneCount.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data());
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  slot.uploadedVersion = palette.version();
  return gl->ubo;
}

}  // namespace engine
