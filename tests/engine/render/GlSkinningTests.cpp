// Skinning on the GPU, checked in pixels: a strip of two bands, the lower on bone 0, the upper
// on bone 1, with the joint row shared half and half.
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

class GlSkinningTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    LookStraightAhead(1);
    auto* sun = engine.CreateGameObject("Sun");  // shining along +Z, straight at the strip's face
    sun->AddComponent<Light>();

    // Rows at y = 0, 0.5 and 1 of the renderer, two columns at x = -0.25 and 0.25.
    auto mesh = std::make_shared<Mesh>("Strip");
    std::vector<Vector3> vertices;
    for (int row = 0; row < 3; ++row)
      for (float x : {-0.25f, 0.25f}) vertices.emplace_back(x, 0.5f * static_cast<float>(row), 0);
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(6, Vector3(0, 0, -1)));
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    BoneWeight lower, joint, upper;
    joint.boneIndex = {0, 1, 0, 0};
    joint.weight = {0.5f, 0.5f, 0, 0};
    upper.boneIndex = {1, 0, 0, 0};
    mesh->SetBoneWeights({lower, lower, joint, joint, upper, upper});
    mesh->RecalculateBounds();

    auto* body = engine.CreateGameObject("Body");
    body->transform().SetPosition({0, -0.5f, 0});
    hip = &engine.CreateGameObject("Hip", &body->transform())->transform();
    knee = &engine.CreateGameObject("Knee", &body->transform())->transform();
    knee->SetLocalPosition({0, 0.5f, 0});
    const glm::mat4& meshToWorld = body->transform().localToWorldMatrix();
    mesh->SetBindposes({hip->worldToLocalMatrix() * meshToWorld, knee->worldToLocalMatrix() * meshToWorld});
    skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones({hip, knee});
    skin->SetSharedMaterial(&red);
    meshes.push_back(mesh);
  }

  static bool IsSky(const uint8_t* p) { return p[0] < 30 && p[2] > 220; }
  static bool IsLitRed(const uint8_t* p) { return p[0] > 220 && p[1] < 30 && p[2] < 30; }

  Material red{"lit", Color::red};
  Transform* hip = nullptr;
  Transform* knee = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(GlSkinningTest, ABoneBendsItsPartOfTheMesh) {
  const PixelImage straight = Shot(64, 64);
  EXPECT_TRUE(IsLitRed(PixelAt(straight, *camera, {0, 0.4f, 0})));

  knee->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1)));
  const PixelImage bent = Shot(64, 64);
  EXPECT_TRUE(IsSky(PixelAt(bent, *camera, {0, 0.4f, 0}))) << "the upper band has swung away";
  EXPECT_TRUE(IsLitRed(PixelAt(bent, *camera, {0, -0.3f, 0}))) << "the lower band stays";
  // Where the CPU puts the tip, the GPU drew it: the point between the tip and the joint.
  const Mesh* pose = skin->DrawMesh();
  const Vector3 tip = (pose->vertices()[4] + pose->vertices()[5]) * 0.5f;
  const Vector3 joint = (pose->vertices()[2] + pose->vertices()[3]) * 0.5f;
  EXPECT_TRUE(IsLitRed(PixelAt(bent, *camera, glm::mix(joint, tip, 0.6f))));
}

TEST_F(GlSkinningTest, ABoneScaledToZeroCollapsesItsPartAndTheRestStaysLit) {
  knee->SetLocalScale(Vector3(0));
  const PixelImage image = Shot(64, 64);
  EXPECT_TRUE(IsSky(PixelAt(image, *camera, {0, 0.3f, 0}))) << "the upper band is gone";
  // The joint row is half on the collapsed bone: its normals must still light the lower band.
  EXPECT_TRUE(IsLitRed(PixelAt(image, *camera, {0, -0.1f, 0})));
  EXPECT_TRUE(IsLitRed(PixelAt(image, *camera, {0, -0.4f, 0})));
}

}  // namespace
}  // namespace engine
