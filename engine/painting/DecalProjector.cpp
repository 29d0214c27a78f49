/*
 * Paints a decal box onto mesh triangles by walking texels, not surface points. Each triangle that
 * faces the paint gets a texel box, cut down to the decal's footprint. Each texel in it is mapped
 * back through barycentric weights to a world point, then to decal coordinates, where the decal is
 * sampled. The target does the blending and refuses texels the current paint has already taken, so
 * it needs its copy made and a paint begun beforehand.
 */
#include "engine/painting/DecalProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/painting/PaintTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Used twice: to widen the texel box and as the distance a texel may lie outside an edge. The box
// must stay at least as wide as that distance, or seam texels are never visited.
constexpr float kSeamMargin = 1.0f;  // texels
// About 87 degrees between the look axis and the normal. Beyond that the plane is nearly parallel
// to the look axis, and projecting onto it divides by almost zero.
constexpr float kGrazingCosine = 0.05f;

// Barycentric coordinates of `p` in the triangle (a, b, c) of 3D points.
Vector3 Barycentric3(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Solves d = w1 * e1 + w2 * e2 through dot products with both edges. Points outside the triangle
  // get weights below 0 or above 1, which carry the UVs on past its edges.
  const Vector3 e1 = b - a, e2 = c - a, d = p - a;
  const float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
  const float d1 = glm::dot(d, e1), d2 = glm::dot(d, e2);
  const float den = d11 * d22 - d12 * d12;
  // den is the squared length of the edges' cross product, so near zero the triangle has no area
  // to divide by and all weight goes to a.
  if (std::abs(den) < 1e-20f) return Vector3(1, 0, 0);
  const float w1 = (d22 * d1 - d12 * d2) / den, w2 = (d11 * d2 - d12 * d1) / den;
  return Vector3(1 - w1 - w2, w1, w2);
}

struct TexelBox {
  int x0, y0, x1, y1;  // inclusive
};

// The texels of the triangle's UV box, narrowed to where the decal's box lands on its plane.
TexelBox FootprintBox(const Vector3 p[3], const Vector2 t[3], const Vector3& normal, const PaintDecal& decal,
                      const DecalFrame& frame, int width, int height) {
  // Starts from the triangle's whole UV box, which stays the answer at grazing angles.
  Vector2 lo = glm::min(t[0], glm::min(t[1], t[2])), hi = glm::max(t[0], glm::max(t[1], t[2]));
  const float along = glm::dot(frame.forward, normal);
  if (std::abs(along) > kGrazingCosine) {
    Vector2 flo(std::numeric_limits<float>::max()), fhi(-std::numeric_limits<float>::max());
    const Vector3 hx = frame.right * (0.5f * decal.size().x), hy = frame.up * (0.5f * decal.size().y);
    for (const Vector3& corner : {frame.point - hx - hy, frame.point + hx - hy, frame.point - hx + hy, frame.point + hx + hy}) {
      // Slides the corner along the look axis until it meets the triangle's plane. UVs are linear
      // over that plane, so the four landing points bound the whole footprint.
      const Vector3 onPlane = corner + frame.forward * (glm::dot(p[0] - corner, normal) / along);
      const Vector3 w = Barycentric3(onPlane, p[0], p[1], p[2]);
      const Vector2 uv = w.x * t[0] + w.y * t[1] + w.z * t[2];
      flo = glm::min(flo, uv);
      fhi = glm::max(fhi, uv);
    }
    lo = glm::max(lo, flo);
    hi = glm::min(hi, fhi);
  }
  const float m = kSeamMargin;
  // Texel centres sit at half steps, hence the 0.5. With width 256, lo.x = 0.5 gives floor(126.5)
  // = 126 and hi.x = 0.6 gives ceil(154.1) = 155. The result is clipped to the texture, so UVs
  // outside 0..1 do not wrap; a footprint well clear of the triangle leaves x0 > x1 or y0 > y1 and
  // the loops do nothing.
  return TexelBox{std::max(0, static_cast<int>(std::floor(lo.x * width - 0.5f - m))),
                  std::max(0, static_cast<int>(std::floor(lo.y * height - 0.5f - m))),
                  std::min(width - 1, static_cast<int>(std::ceil(hi.x * width - 0.5f + m))),
                  std::min(height - 1, static_cast<int>(std::ceil(hi.y * height - 0.5f + m)))};
}

}  // namespace

int ProjectDecal(const PaintSurface& surface, std::span<const uint32_t> triangleStarts, const PaintDecal& decal,
                 const DecalFrame& frame, float pressure, const ProjectionLimits& limits, PaintTexture& target) {
  Texture2D* texture = target.texture();
  if (!texture || limits.maxTexels <= 0) return 0;
  const int width = texture->width(), height = texture->height();
  const float halfDepth = 0.5f * decal.EffectiveDepth();
  const float strength = std::clamp(pressure, 0.0f, 1.0f);
  int written = 0;

  for (const uint32_t start : triangleStarts) {
    const uint32_t i0 = surface.indices[start], i1 = surface.indices[start + 1], i2 = surface.indices[start + 2];
    if (i0 >= surface.positions.size() || i1 >= surface.positions.size() || i2 >= surface.positions.size() ||
        i0 >= surface.uvs.size() || i1 >= surface.uvs.size() || i2 >= surface.uvs.size())
      continue;
    const Vector3 p[3] = {surface.positions[i0], surface.positions[i1], surface.positions[i2]};
    const Vector2 t[3] = {surface.uvs[i0], surface.uvs[i1], surface.uvs[i2]};
    // Its direction follows the index order, which decides the side that can be painted; its
    // length is twice the triangle's area.
    const Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float nLength = glm::length(n);
    // Only the side that faces the paint: the look axis runs into the surface.
    if (nLength < 1e-12f || glm::dot(n, frame.forward) >= 0) continue;

    // The triangle in texel units, where texel (x, y) has its centre at (x + 0.5, y + 0.5).
    const Vector2 s0(t[0].x * width, t[0].y * height), s1(t[1].x * width, t[1].y * height),
        s2(t[2].x * width, t[2].y * height);
    const Vector2 e1 = s1 - s0, e2 = s2 - s0;
    // Signed: mirrored UVs make it negative. The weights divide by the same sign and come out
    // right either way, while the altitudes take the absolute value.
    const float den = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(den) < 1e-8f) continue;  // no UV area
    // Altitudes, to turn barycentric coordinates into texel distances from each edge.
    const float h0 = std::abs(den) / std::max(glm::length(s2 - s1), 1e-6f);
    const float h1 = std::abs(den) / std::max(glm::length(s2 - s0), 1e-6f);
    const float h2 = std::abs(den) / std::max(glm::length(e1), 1e-6f);

    const TexelBox box = FootprintBox(p, t, n / nLength, decal, frame, width, height);
    for (int y = box.y0; y <= box.y1; ++y) {
      for (int x = box.x0; x <= box.x1; ++x) {
        const Vector2 d = Vector2(x + 0.5f, y + 0.5f) - s0;
        float w1 = (d.x * e2.y - d.y * e2.x) / den, w2 = (e1.x * d.y - e1.y * d.x) / den, w0 = 1 - w1 - w2;
        // Weight times altitude is the distance from an edge in texels. With h1 = 10, w1 = -0.05
        // is half a texel outside and stays, while w1 = -0.2 is two texels outside and is skipped.
        if (w0 * h0 < -kSeamMargin || w1 * h1 < -kSeamMargin || w2 * h2 < -kSeamMargin) continue;
        // A texel of the seam margin takes the nearest surface point on the triangle.
        w0 = std::max(w0, 0.0f), w1 = std::max(w1, 0.0f), w2 = std::max(w2, 0.0f);
        // Clamping can push the sum above 1: weights 0.6, 0.45 and -0.05 become 0.6, 0.45 and 0,
        // so dividing by 1.05 brings the point back onto the triangle.
        const float sum = w0 + w1 + w2;
        const Vector3 world = (w0 * p[0] + w1 * p[1] + w2 * p[2]) / sum;

        const Vector3 offset = world - frame.point;
        if (std::abs(glm::dot(offset, frame.forward)) > halfDepth) continue;
        // The hit point maps to 0.5. On a decal 0.1 wide, an offset of 0.05 along right gives u =
        // 1, the edge; beyond it Sample returns alpha 0 and the texel is dropped below.
        const float u = glm::dot(offset, frame.right) / decal.size().x + 0.5f;
        const float v = glm::dot(offset, frame.up) / decal.size().y + 0.5f;
        Color c = decal.Sample(u, v);
        c.a *= strength;
        if (c.a <= 0) continue;
        // Only texels Blend accepts are counted, so one shared by two triangles counts once.
        // Reaching the limit ends the whole projection, not just this triangle.
        if (target.Blend(x, y, c, decal.blendMode(), limits.write) && ++written >= limits.maxTexels) return written;
      }
    }
  }
  return written;
}

}  // namespace engine
