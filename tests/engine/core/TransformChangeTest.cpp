// World poses and change versions stay right when writes mark only the part of a hierarchy that
// is not stale yet: writes and reads in any order, ancestors and unrelated objects, reparenting.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Local values kept beside the transforms, so the expected world pose is built from scratch.
struct Local {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec3 scale{1.0f};
  glm::mat4 Matrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuaternion(euler)) *
           glm::scale(glm::mat4(1.0f), scale);
  }
};

// A chain root -> 1 -> 2 -> 3 -> 4; each link also carries a passive child, so marking has
// siblings to visit.
struct Chain {
  explicit Chain(Engine& engine) {
    Transform* parent = nullptr;
    for (int i = 0; i < 5; ++i) {
      links.push_back(&engine.CreateGameObject("link", parent)->transform());
      engine.CreateGameObject("passive", links.back());
      parent = links.back();
    }
    locals.resize(links.size());
  }
  std::vector<Transform*> links;
  std::vector<Local> locals;
};

struct Op {
  int link;
  bool read;  // read the link's world pose instead of writing it
  Local value;
};

}  // namespace

TEST(TransformChanges, DeepChainPoseIsRightAfterWritesAndReadsInAnyOrder) {
  const Local a{{1, 0, 0}, {0, 90, 0}, {1, 1, 1}};
  const Local b{{0, 2, 0}, {30, 0, 0}, {2, 2, 2}};
  const Local c{{0, 0, 3}, {0, 0, 45}, {1, 0.5f, 1}};
  const std::vector<std::vector<Op>> cases = {
      {{0, false, a}, {1, false, b}, {2, false, c}, {3, false, a}, {4, false, b}},  // top down
      {{4, false, a}, {3, false, b}, {2, false, c}, {1, false, a}, {0, false, b}},  // bottom up
      // Reads leave part of the chain clean between writes, so marking meets clean and stale
      // links in turn.
      {{4, true, {}}, {0, false, a}, {2, true, {}}, {0, false, b}, {3, false, c}, {1, false, a}},
      {{2, true, {}}, {2, false, c}, {0, false, a}, {0, false, b}, {4, true, {}}, {1, false, c}},
      {{4, true, {}}, {3, false, a}, {4, true, {}}, {1, false, b}, {1, false, c}, {0, false, a}},
      // Links written while already stale mark nothing below them; a read in between cleans
      // only the links above the one read.
      {{0, false, a}, {3, false, b}, {1, true, {}}, {2, false, c}, {4, true, {}}, {1, false, b}, {3, false, c}},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    Engine engine;
    Chain chain(engine);
    for (const Op& op : cases[n]) {
      Transform& t = *chain.links[static_cast<size_t>(op.link)];
      if (op.read) {
        (void)t.position();
        continue;
      }
      t.SetLocalPositionAndRotation(op.value.position, EulerToQuaternion(op.value.euler));
      t.SetLocalScale(op.value.scale);
      chain.locals[static_cast<size_t>(op.link)] = op.value;
    }
    glm::mat4 expected(1.0f);
    glm::quat expectedRotation(1, 0, 0, 0);
    for (const Local& local : chain.locals) {
      expected = expected * local.Matrix();
      expectedRotation = expectedRotation * EulerToQuaternion(local.euler);
    }
    const Transform& leaf = *chain.links.back();
    ExpectNear(leaf.position(), glm::vec3(expected[3]));
    ExpectNear(leaf.forward(), expectedRotation * glm::vec3(0, 0, 1));
    ExpectNear(leaf.up(), expectedRotation * glm::vec3(0, 1, 0));
    ExpectNear(leaf.TransformPoint({1, 1, 1}), glm::vec3(expected * glm::vec4(1, 1, 1, 1)));
  }
}

TEST(TransformChanges, VersionFollowsOwnAndAncestorWritesOnly) {
  // root -> mid -> leaf -> below, with an uncle beside mid and an unrelated object elsewhere.
  enum Who { kRoot, kMid, kLeaf, kBelow, kUncle, kOther };
  struct Case {
    const char* name;
    Who written;
    bool changesLeaf;
  };
  const Case cases[] = {
      {"root", kRoot, true},     {"parent", kMid, true},     {"itself", kLeaf, true},
      {"child", kBelow, false},  {"uncle", kUncle, false},   {"unrelated", kOther, false},
  };
  for (const Case& c : cases) {
    for (bool leafReadFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (leafReadFirst ? ", leaf read first" : ""));
      Engine engine;
      Transform& root = engine.CreateGameObject("root")->transform();
      Transform& mid = engine.CreateGameObject("mid", &root)->transform();
      Transform& leaf = engine.CreateGameObject("leaf", &mid)->transform();
      Transform* const all[] = {&root,
                                &mid,
                                &leaf,
                                &engine.CreateGameObject("below", &leaf)->transform(),
                                &engine.CreateGameObject("uncle", &root)->transform(),
                                &engine.CreateGameObject("other")->transform()};
      // Two writes in a row: the second finds everything below already stale.
      for (int i = 1; i <= 2; ++i) {
        if (leafReadFirst) (void)leaf.position();
        const uint32_t before = leaf.changeVersion();
        all[c.written]->SetLocalPosition({0, static_cast<float>(i), 0});
        const uint32_t after = leaf.changeVersion();
        EXPECT_EQ(after != before, c.changesLeaf) << "write " << i;
        (void)leaf.position();  // refreshing the cached pose is no change
        EXPECT_EQ(leaf.changeVersion(), after) << "write " << i;
      }
    }
  }
}

TEST(TransformChanges, ReparentingMovesWhoseWritesCount) {
  for (bool worldPositionStays : {true, false}) {
    SCOPED_TRACE(worldPositionStays ? "world position stays" : "local values stay");
    Engine engine;
    Transform& oldParent = engine.CreateGameObject("old")->transform();
    Transform& newParent = engine.CreateGameObject("new")->transform();
    Transform& mover = engine.CreateGameObject("mover", &oldParent)->transform();
    Transform& rider = engine.CreateGameObject("rider", &mover)->transform();
    newParent.SetPosition({0, 0, 10});
    oldParent.SetPosition({5, 0, 0});
    mover.SetLocalPosition({1, 0, 0});
    rider.SetLocalPosition({0, 1, 0});
    ExpectNear(rider.position(), {6, 1, 0});
    // Written often, the old parent's stamp is newer than anything on the new side.
    for (int i = 0; i < 3; ++i) oldParent.SetLocalScale(glm::vec3(1.0f));

    const uint32_t beforeMove = rider.changeVersion();
    mover.SetParent(&newParent, worldPositionStays);
    EXPECT_NE(rider.changeVersion(), beforeMove);
    ExpectNear(rider.position(), worldPositionStays ? glm::vec3(6, 1, 0) : glm::vec3(1, 1, 10));

    const uint32_t afterMove = rider.changeVersion();
    oldParent.SetPosition({-50, 0, 0});
    EXPECT_EQ(rider.changeVersion(), afterMove);
    ExpectNear(rider.position(), worldPositionStays ? glm::vec3(6, 1, 0) : glm::vec3(1, 1, 10));

    newParent.SetPosition(newParent.position() + glm::vec3(0, 3, 0));
    EXPECT_NE(rider.changeVersion(), afterMove);
    ExpectNear(rider.position(), worldPositionStays ? glm::vec3(6, 4, 0) : glm::vec3(1, 4, 10));

    const uint32_t beforeDetach = rider.changeVersion();
    mover.SetParent(nullptr, true);
    EXPECT_NE(rider.changeVersion(), beforeDetach);
    const uint32_t detached = rider.changeVersion();
    newParent.SetPosition({100, 0, 0});
    EXPECT_EQ(rider.changeVersion(), detached);
    ExpectNear(rider.position(), worldPositionStays ? glm::vec3(6, 4, 0) : glm::vec3(1, 4, 10));
  }
}
