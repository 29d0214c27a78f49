/*
 * Checks the built-in shapes and the rules for editing a mesh, all in memory without a GL context.
 * The parameterised tests run over six primitives and compare winding, normals and bounds. The
 * edit tests start from a square of two triangles and feed it bad, shrunken or oversized data.
 * Indices and per-vertex streams are checked against the current vertices, so the vertices are set
 * first.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// The size is the full extent of the bounds, not half of it. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct PrimitiveCase {
  PrimitiveType type;
  Vector3 size;
  const char* name;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Front faces wind clockwise as seen, so (v1 - v0) x (v2 - v0) must point the way the normals do.
TEST_P(PrimitiveTest, TrianglesFaceAlongTheirNormals) {
  auto mesh = Primitives::Create(GetParam().type);
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto tris = mesh->GetTriangles(0);
  ASSERT_GT(tris.size(), 0u);
  // The loop below indexes the normals with vertex indices, so a shorter array has to stop the
  // test here.
  ASSERT_EQ(n.size(), v.size());
  ASSERT_EQ(mesh->uv().size(), v.size());
  int degenerate = 0;
  for (size_t t = 0; t < tris.size(); t += 3) {
    const Vector3 face = glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]);
    // A collapsed triangle has a cross product of zero length, which points nowhere and would fail
    // the check below.
    if (glm::length(face) < 1e-7f) {
      ++degenerate;  // triangles collapsed at a pole
      continue;
    }
    // The sum is left unnormalised because only the sign of the dot product matters. On curved
    // shapes the corner normals differ from the face's own direction.
    const Vector3 normal = n[tris[t]] + n[tris[t + 1]] + n[tris[t + 2]];
    EXPECT_GT(glm::dot(face, normal), 0) << "triangle " << t / 3;
  }
  // At most a quarter may be collapsed, for example 3 of 12 triangles. Without this limit a mesh
  // made only of collapsed triangles would pass.
  EXPECT_LE(degenerate * 4, static_cast<int>(tris.size() / 3));
}

TEST_P(PrimitiveTest, BoundsHaveTheUsualSize) {
  auto mesh = Primitives::Create(GetParam().type);
  const Vector3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
  EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}, "Cube"},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}, "Sphere"},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}, "Capsule"},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}, "Cylinder"},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}, "Plane"},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}, "Quad"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The winding test compares triangles with their own normals, so a shape with both reversed would
// pass it. This one pins the actual directions.
TEST(PrimitiveFacing, PlaneFacesUpAndQuadFacesMinusZ) {
  EXPECT_EQ(Primitives::Plane()->normals()[0], Vector3(0, 1, 0));
  EXPECT_EQ(Primitives::Quad()->normals()[0], Vector3(0, 0, -1));
}

class MeshEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The square lies flat in XZ. For the first triangle (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so it
    // faces up.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 2, 1, 3}));
  }
  Mesh mesh{"Edited"};
};

TEST_F(MeshEditTest, BadIndicesAreRefusedAndLogged) {
  log::LogCapture capture;
  const uint64_t before = mesh.version();
  // Each call breaks one rule: an index past the vertices, a count that is not a multiple of
  // three, and one normal for four vertices. A refused call leaves both the old triangles and the
  // version as they were.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 7}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_FALSE(mesh.SetNormals({{0, 1, 0}}));
  EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
  EXPECT_EQ(mesh.version(), before);
  EXPECT_TRUE(capture.Contains("index 7 is past the 4 vertices"));
  EXPECT_TRUE(capture.Contains("not a whole number of triangles"));
}

TEST_F(MeshEditTest, RecalculationFollowsEditedVertices) {
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) EXPECT_NEAR(glm::distance(n, Vector3(0, 1, 0)), 0, 1e-6f);
  // This is a copy, so the edit reaches the mesh only through SetVertices.
  auto vertices = mesh.vertices();
  vertices[3].y = 2;
  mesh.SetVertices(vertices);
  mesh.RecalculateBounds();
  EXPECT_FLOAT_EQ(mesh.bounds().max().y, 2);
  EXPECT_EQ(mesh.normals().size(), 4u) << "streams of the same length are kept";
  mesh.RecalculateNormals();
  // Only the second triangle uses corner 3. Its edges (-1, 0, 1) and (0, 2, 1) give (-2, 1, -2),
  // of length 3, so the normal's y drops from 1 to about 0.33.
  EXPECT_LT(mesh.normals()[3].y, 1.0f) << "the raised corner tilts its normal";
}

TEST_F(MeshEditTest, DegenerateTrianglesGiveZeroNormalsNotNaN) {
  // Both triangles have at least two corners at the origin, so every corner's normal sums to zero.
  // Dividing that by its length would give NaN.
  mesh.SetVertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.normals()[0], Vector3(0));
  EXPECT_FALSE(std::isnan(mesh.normals()[3].x));
}

TEST_F(MeshEditTest, EveryChangeBumpsTheVersionAndClonesAreIndependent) {
  // The clone is taken before the colours are set, so colours showing up in it would mean the two
  // share data.
  auto copy = mesh.Clone();
  const uint64_t before = mesh.version();
  mesh.SetColors(std::vector<Color>(4, Color::red));
  EXPECT_GT(mesh.version(), before);
  EXPECT_TRUE(copy->colors().empty());
  EXPECT_EQ(copy->GetTriangles(0).size(), 6u);
  EXPECT_EQ(copy->name(), "Edited");
}

TEST_F(MeshEditTest, ShrinkingTheVerticesDropsDanglingSubmeshes) {
  log::LogCapture capture;
  // The second triangle uses index 3, which no longer exists. The whole submesh goes, including
  // the first triangle, whose indices are still in range.
  mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  EXPECT_TRUE(mesh.GetTriangles(0).empty());
  EXPECT_TRUE(capture.Contains("dropping a submesh"));
}

// Meshes built vertex by vertex (the gore kit's stumps, a few per character) arrive with the slack
// of their vectors' growth; a mesh keeps only what it holds, or a crowd carries that slack for life.
TEST_F(MeshEditTest, StreamsHandedOverWithSlackKeepOnlyTheirElements) {
  auto withSlack = []<class T>(size_t n, T value) {
    std::vector<T> v;
    // Assigning n elements does not shrink the reserved space, so four elements arrive with room
    // for at least 16. A setter that merely moved the vector in would keep that room.
    v.reserve(4 * n);
    v.assign(n, value);
    return v;
  };
  mesh.SetVertices(withSlack(4, Vector3(1)));
  ASSERT_TRUE(mesh.SetNormals(withSlack(4, Vector3(0, 1, 0))));
  ASSERT_TRUE(mesh.SetTangents(withSlack(4, Vector4(1, 0, 0, 1))));
  ASSERT_TRUE(mesh.SetUVs(withSlack(4, Vector2(0.5f))));
  ASSERT_TRUE(mesh.SetColors(withSlack(4, Color::red)));
  ASSERT_TRUE(mesh.SetBoneWeights(withSlack(4, BoneWeight{})));
  // Bind poses go by bone, not by vertex, so their count need not be 4.
  mesh.SetBindposes(withSlack(2, glm::mat4(1)));
  EXPECT_EQ(mesh.vertices().capacity(), 4u);
  EXPECT_EQ(mesh.normals().capacity(), 4u);
  EXPECT_EQ(mesh.tangents().capacity(), 4u);
  EXPECT_EQ(mesh.uv().capacity(), 4u);
  EXPECT_EQ(mesh.colors().capacity(), 4u);
  EXPECT_EQ(mesh.boneWeights().capacity(), 4u);
  EXPECT_EQ(mesh.bindposes().capacity(), 2u);
}

}  // namespace
}  // namespace engine
