// What skinning costs the CPU per frame: 40 characters of 2,000 vertices on 20 bones. "Palette"
// is the drawing path (bone matrices only; the GPU moves the vertices); "CpuBake" skins every
// vertex on the CPU as painting does when it asks for the current pose.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

constexpr int kCharacters = 40;
constexpr int kBones = 20;
constexpr int kRowsPerBone = 50;  // 20 bones x 50 rows x 2 columns = 2,000 vertices

std::shared_ptr<Mesh> MakeLimbChain() {
  auto mesh = std::make_shared<Mesh>("Chain");
  std::vector<Vector3> vertices;
  std::vector<BoneWeight> weights;
  const int rows = kBones * kRowsPerBone;
  for (int row = 0; row < rows; ++row) {
    for (float x : {-0.1f, 0.1f}) {
      vertices.emplace_back(x, 0.01f * static_cast<float>(row), 0);
      BoneWeight w;
      const int bone = row / kRowsPerBone;
      w.boneIndex = {bone, std::min(bone + 1, kBones - 1), 0, 0};
      w.weight = {0.7f, 0.3f, 0, 0};
      weights.push_back(w);
    }
  }
  std::vector<uint32_t> indices;
  for (uint32_t row = 0; row + 1 < static_cast<uint32_t>(rows); ++row) {
    const uint32_t a = row * 2;
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::vector<Vector3>(mesh->vertexCount(), Vector3(0, 0, -1)));
  mesh->SetTriangles(std::move(indices));
  mesh->SetBoneWeights(std::move(weights));
  mesh->SetBindposes(std::vector<glm::mat4>(kBones, glm::mat4(1)));
  mesh->RecalculateBounds();
  return mesh;
}

std::vector<SkinnedMeshRenderer*> BuildCrowd(Engine& engine, const std::shared_ptr<Mesh>& mesh) {
  std::vector<SkinnedMeshRenderer*> crowd;
  for (int c = 0; c < kCharacters; ++c) {
    auto* body = engine.CreateGameObject("Character");
    body->transform().SetPosition({static_cast<float>(c), 0, 0});
    std::vector<Handle<Transform>> bones;
    Transform* parent = &body->transform();
    for (int b = 0; b < kBones; ++b) {
      Transform* bone = &engine.CreateGameObject("Bone", parent)->transform();
      bone->SetLocalPosition({0, 0.5f, 0});
      bones.emplace_back(bone);
      parent = bone;
    }
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    skin->SetBones(std::move(bones));
    crowd.push_back(skin);
  }
  return crowd;
}

// Per iteration, every skin of the crowd prepares its frame, then `use` takes what the path
// being measured reads.
template <class Use>
void RunCrowd(benchmark::State& state, Use use) {
  Engine engine;
  auto mesh = MakeLimbChain();
  auto crowd = BuildCrowd(engine, mesh);
  for (auto _ : state) {
    for (SkinnedMeshRenderer* skin : crowd) {
      skin->PrepareForDraw();
      use(*skin);
    }
  }
}

void BM_SkinningPalette(benchmark::State& state) {
  RunCrowd(state, [](SkinnedMeshRenderer& skin) { benchmark::DoNotOptimize(skin.bounds()); });
}
BENCHMARK(BM_SkinningPalette)->Unit(benchmark::kMicrosecond);

void BM_SkinningCpuBake(benchmark::State& state) {
  RunCrowd(state, [](SkinnedMeshRenderer& skin) { benchmark::DoNotOptimize(skin.DrawMesh()); });
}
BENCHMARK(BM_SkinningCpuBake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
