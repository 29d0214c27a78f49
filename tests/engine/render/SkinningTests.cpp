/*
 * Poses a four-vertex mesh with two bones and checks both forms of the result: the world-space
 * vertices from DrawMesh, and the bind-pose mesh with a bone palette that the recorded draw
 * carries. Tests move, scale or destroy a bone, step the engine, and then read. The body stands at
 * z = 5 with both bones at its origin, so a bone's local offset adds directly to the expected
 * positions. Where a bone can't be used, the vertices follow the renderer's own transform.
 */
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Two quads' worth of vertices: the first two follow bone 0, the last two bone 1.
class SkinningTest : public ::testing::Test, public test::HeadlessRender {
 protected:
  void SetUp() override {
    auto mesh = std::make_shared<Mesh>("Limb");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    // Only indices are set here. The default weights must put everything on the first slot, or
    // vertex 2 would not move the full 2 m with bone 1.
    BoneWeight upper, lower;
    upper.boneIndex = {0, 0, 0, 0};
    lower.boneIndex = {1, 0, 0, 0};
    mesh->SetBoneWeights({upper, upper, lower, lower});
    mesh->RecalculateBounds();

    auto* root = engine.CreateGameObject("Body");
    root->transform().SetPosition({0, 0, 5});
    bone0 = &engine.CreateGameObject("Upper", &root->transform())->transform();
    bone1 = &engine.CreateGameObject("Lower", &root->transform())->transform();
    // A bind pose takes a mesh vertex (in the renderer's space) into its bone's space at bind time.
    const glm::mat4& meshToWorld = root->transform().localToWorldMatrix();
    // Must be computed before a test moves a bone. The bones have no offset from the body here, so
    // both products come out as the identity.
    mesh->SetBindposes({bone0->worldToLocalMatrix() * meshToWorld, bone1->worldToLocalMatrix() * meshToWorld});
    skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones({bone0, bone1});
    skin->SetRootBone(bone0);
    skin->SetSharedMaterial(&material);
  }

  Material material{"lit"};
  Transform* bone0 = nullptr;
  Transform* bone1 = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinningTest, VerticesFollowTheirBonesInWorldSpace) {
  // Vertex 2 starts at (1, 0, 0); the bone adds 2 to y and the body 5 to z, giving (1, 2, 5).
  bone1->SetLocalPosition({0, 2, 0});
  engine.Step(0.02f);
  const Mesh* drawn = skin->DrawMesh();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->vertices()[0], Vector3(0, 0, 5));
  EXPECT_EQ(drawn->vertices()[2], Vector3(1, 2, 5));
  EXPECT_EQ(recorder->draws.size(), 1u);
  EXPECT_EQ(skin->sharedMesh()->vertices()[2], Vector3(1, 0, 0)) << "the shared mesh stays in bind pose";
}

TEST_F(SkinningTest, ABoneScaledToZeroCollapsesItsPartWithoutNaN) {
  bone1->SetLocalScale(Vector3(0));
  engine.Step(0.02f);
  const Mesh* drawn = skin->DrawMesh();
  // Vertices 2 and 3 differ only in bone space, so zero scale drops both onto the bone's position.
  // Such a matrix has no inverse and leaves normals without length, which is where a NaN could
  // come from.
  EXPECT_EQ(drawn->vertices()[2], drawn->vertices()[3]);
  for (const Vector3& n : drawn->normals()) {
    EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
  }
  EXPECT_NEAR(glm::distance(drawn->normals()[0], Vector3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(SkinningTest, TheGpuGetsTheBindPoseAndAPaletteWithTheRendererAsFallback) {
  bone1->SetLocalPosition({0, 2, 0});
  bone0->SetLocalScale(Vector3(0));
  engine.Step(0.02f);
  ASSERT_EQ(recorder->draws.size(), 1u);
  const RecordedDraw& draw = recorder->draws[0];
  EXPECT_EQ(draw.mesh, skin->sharedMesh().get());
  EXPECT_TRUE(draw.variant.Has(ShaderKeyword::Skinned));
  EXPECT_EQ(draw.model, glm::mat4(1)) << "the palette already leads to world space";
  // Two bones plus a last entry holding the renderer's own matrix, the fallback for vertices
  // without a usable bone.
  ASSERT_EQ(draw.bonePalette.size(), 3u);
  const Vector3 lower = draw.bonePalette[1] * glm::vec4(1, 0, 0, 1);
  EXPECT_EQ(lower, Vector3(1, 2, 5));
  EXPECT_EQ(Vector3(draw.bonePalette[0] * glm::vec4(0, 1, 0, 1)), Vector3(0, 0, 5)) << "collapsed onto the bone";
  EXPECT_EQ(draw.bonePalette[2], skin->transform().localToWorldMatrix());
}

// Covers an index past the end and a negative one. Bone 1 is raised by 2 m, so a vertex wrongly
// tied to it would show a different y.
TEST_F(SkinningTest, BoneIndicesPastThePaletteFollowTheRenderer) {
  BoneWeight stray;
  stray.boneIndex = {7, 0, 0, 0};
  BoneWeight negative;
  negative.boneIndex = {-1, 0, 0, 0};
  BoneWeight upper;
  skin->sharedMesh()->SetBoneWeights({upper, upper, stray, negative});
  bone1->SetLocalPosition({0, 2, 0});
  engine.Step(0.02f);
  EXPECT_EQ(skin->DrawMesh()->vertices()[2], Vector3(1, 0, 5));
  EXPECT_EQ(skin->DrawMesh()->vertices()[3], Vector3(1, 1, 5));
}

TEST_F(SkinningTest, BoundsFollowTheBonesSoAMovedLimbIsCulledOrKept) {
  engine.Step(0.02f);
  EXPECT_TRUE(skin->bounds().Contains(Vector3(1, 1, 5)));
  // Both bones far off to the side: nothing of the mesh is left in view.
  bone0->SetLocalPosition({500, 0, 0});
  // Vertex 3 lands at x = 1 + 500, the corner that the bounds must contain after the step.
  bone1->SetLocalPosition({500, 0, 0});
  engine.Step(0.02f);
  EXPECT_TRUE(recorder->draws.empty());
  EXPECT_TRUE(skin->bounds().Contains(Vector3(501, 1, 5)));
  // One bone back: the box spans both, so the mesh is drawn again.
  bone1->SetLocalPosition({0, 0, 0});
  // Bone 1's vertices are back at x = 1 while bone 0's stay at 500, so the box reaches into view.
  engine.Step(0.02f);
  EXPECT_EQ(recorder->draws.size(), 1u);
}

TEST_F(SkinningTest, ADestroyedBoneLeavesItsVerticesOnTheRenderer) {
  engine.Destroy(&bone1->gameObject());
  // Destruction takes effect at the end of a frame, so a second step is needed to pose the mesh
  // without the bone. The fixture's bone1 must not be used from here on.
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(skin->DrawMesh()->vertices()[2], Vector3(1, 0, 5));
}

}  // namespace
}  // namespace engine
