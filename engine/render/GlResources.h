#pragma once
// The GL copies of meshes, textures, render targets and bone palettes, made on first use and
// again after each change. Each holds a token of its back end's life: once the back end (and
// the context with it) is gone, the copy lets its GL names go without touching GL.
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh;
class Texture2D;
class RenderTexture;
class BonePalette;

// The interleaved vertex of every mesh and of the geometry built each frame.
struct GlVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Skinned meshes carry a second stream: four bone indices and weights per vertex.
struct GlSkinVertex {
  GLint boneIndex[4];
  float weight[4];
};

struct GlMesh : GpuResource {
  std::shared_ptr<bool> alive;
  GLuint vao = 0, vbo = 0, ebo = 0, skinVbo = 0;
  struct Range {
    size_t offset;
    GLsizei count;
  };
  std::vector<Range> submeshes;
  ~GlMesh() override;
};

struct GlTarget : GpuResource {
  std::shared_ptr<bool> alive;
  GLuint fbo = 0, color = 0, depth = 0;  // what is read and sampled: always single-sampled
  GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;  // drawn into when multisampled
  int width = 0, height = 0, samples = 1;
  GLuint drawFbo() const { return msaaFbo ? msaaFbo : fbo; }
  // Copies the multisampled picture into the single-sampled one; nothing when not multisampled.
  void Resolve() const;
  ~GlTarget() override;
};

struct GlUploadScratch {
  std::vector<GlVertex> vertices;
  std::vector<GlSkinVertex> skin;
  std::vector<uint32_t> indices;
};

GlVertex MakeVertex(const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c);
// Attribute layout of GlVertex on the bound vertex array and array buffer.
void SetVertexLayout();

const GlMesh& UploadMesh(const Mesh& mesh, const std::shared_ptr<bool>& alive, GlUploadScratch& scratch);
GLuint UploadTexture(const Texture2D& texture, const std::shared_ptr<bool>& alive);
// `maxSamples` is what the driver allows; the target's request is capped there.
GlTarget& TargetOf(const RenderTexture& target, const std::shared_ptr<bool>& alive, int maxSamples);
// The palette's uniform buffer, filled with its current matrices.
GLuint UploadPalette(const BonePalette& palette, const std::shared_ptr<bool>& alive);

}  // namespace engine
