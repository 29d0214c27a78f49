#pragma once
// A running engine with helpers to build bodies and colliders in code and step whole physics steps.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;  // exactly one fixed step per frame

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Step(kDt);
  }

  GameObject* Box(const Vector3& position, const Vector3& size = Vector3(1), bool body = true) {
    GameObject* o = engine.CreateGameObject("Box");
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    if (body) o->AddComponent<Rigidbody>();
    return o;
  }

  GameObject* Sphere(const Vector3& position, float radius = 0.5f, bool body = true) {
    GameObject* o = engine.CreateGameObject("Sphere");
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    if (body) o->AddComponent<Rigidbody>();
    return o;
  }

  // A static 40 m floor whose top is at y = 0.
  GameObject* Floor() { return Box(Vector3(0, -0.5f, 0), Vector3(40, 1, 40), false); }

  Engine engine;
};

}  // namespace engine::test
