// 2D physics: falling and resting bodies, collision enter/stay/exit with the normal's sign,
// triggers, rays, and refused polygons.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/CollisionHandlers2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::test {
namespace {

// One handler call as one side of a contact saw it. Trigger callbacks fill in only `what`, so
// their normal stays zero and their contact count 0.
struct Record {
  std::string what;
  Vector2 normal{0};
  int contacts = 0;
};

// Appends a Record to `*out` on every 2D callback, so a test can check the order and number of
// events after stepping. The handlers use `out` unchecked: set it right after AddComponent, before
// a step can bring about a contact. Giving two objects separate vectors lets a test compare both
// views of one collision.
class Recorder : public Component, public ICollisionHandler2D, public ITriggerHandler2D {
 public:
  std::vector<Record>* out = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
  void OnTriggerEnter2D(Collider2D&) override { out->push_back({"trigger enter"}); }
  void OnTriggerStay2D(Collider2D&) override { out->push_back({"trigger stay"}); }
  void OnTriggerExit2D(Collider2D&) override { out->push_back({"trigger exit"}); }

 private:
  void Add(const char* what, const Collision2D& c) {
    // GetContact(0) is read only when a contact exists; a collision reported without contacts is
    // stored with a zero normal.
    out->push_back({what, c.contactCount() ? c.GetContact(0).normal : Vector2(0), c.contactCount()});
  }
};

class Physics2DTest : public ::testing::Test {
 protected:
  // Each step advances 0.02 s, so 25 steps are half a second and 100 are two seconds. The expected
  // positions and angles below are worked out from this.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
  GameObject* Ground() {
    GameObject* g = engine.CreateGameObject("Ground");
    // A box 1 high centred at y -0.5 has its top at y 0, so a ball of radius 0.5 comes to rest
    // with its centre at y 0.5.
    g->transform().SetPosition(Vector3(0, -0.5f, 0));
    g->AddComponent<BoxCollider2D>()->SetSize(Vector2(40, 1));
    return g;
  }
  // With `body` false the ball gets a collider but no Rigidbody2D, so gravity does not move it and
  // the ray test can rely on its exact position.
  GameObject* Ball(const Vector2& at, bool body = true) {
    GameObject* b = engine.CreateGameObject("Ball");
    b->transform().SetPosition(Vector3(at, 0));
    b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    if (body) b->AddComponent<Rigidbody2D>();
    return b;
  }
  std::vector<Record> ground, ball;  // before the engine: its teardown may still call handlers
  Engine engine;
};

TEST_F(Physics2DTest, ABodyFallsUnderGravityAndRestsOnTheGround) {
  Ground();
  GameObject* b = Ball({0, 3});
  Step(25);
  // After 0.5 s of free fall the ball is at 3 - 0.5 * 9.81 * 0.25 = 1.77, still clear of the
  // ground. The tolerance of 0.1 leaves room for the error of moving in 0.02 s steps.
  EXPECT_NEAR(b->transform().position().y, 3 - 0.5f * 9.81f * 0.25f, 0.1f);
  Step(100);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Physics2DTest, AngularVelocityIsInRadiansPerSecond) {
  GameObject* b = Ball({0, 3});
  auto* body = b->GetComponent<Rigidbody2D>();
  // Without gravity and drag the spin stays constant: pi rad/s for 0.5 s gives pi/2, read back as
  // 90 degrees. Had the setter taken degrees, the ball would have turned by less than 2.
  body->SetGravityScale(0);
  body->SetAngularDrag(0);
  body->SetAngularVelocity(3.14159265f);
  Step(25);  // half a second: a quarter turn
  EXPECT_NEAR(body->rotation(), 90, 1);
  EXPECT_NEAR(b->transform().eulerAngles().z, 90, 1);
}

TEST_F(Physics2DTest, CollisionsEnterStayAndExitWithTheNormalOutOfTheOther) {
  GameObject* g = Ground();
  g->AddComponent<Recorder>()->out = &ground;
  GameObject* b = Ball({0, 1.5f});
  b->AddComponent<Recorder>()->out = &ball;
  // The 1 unit drop takes about 0.45 s, or 23 steps; the rest of the 60 leave the ball lying
  // there, so the last record is a stay.
  Step(60);
  ASSERT_FALSE(ball.empty());
  EXPECT_EQ(ball.front().what, "enter");
  EXPECT_GT(ball.front().contacts, 0);
  EXPECT_NEAR(ball.front().normal.y, 1, 1e-3f);  // out of the ground, into the ball
  ASSERT_FALSE(ground.empty());
  EXPECT_EQ(ground.front().what, "enter");
  EXPECT_NEAR(ground.front().normal.y, -1, 1e-3f);
  EXPECT_EQ(ball.back().what, "stay");
  // A single enter shows that the contact did not break and form again while the ball settled.
  EXPECT_EQ(std::count_if(ball.begin(), ball.end(), [](const Record& r) { return r.what == "enter"; }), 1);
  // Old records go first, so that the last one can only come from the launch. At 10 units per
  // second, three steps lift the ball about 0.6, enough to end the contact.
  ball.clear();
  b->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(0, 10));
  Step(3);
  ASSERT_FALSE(ball.empty());
  EXPECT_EQ(ball.back().what, "exit");
}

TEST_F(Physics2DTest, TriggersReportWithoutPushing) {
  GameObject* zone = engine.CreateGameObject("Zone");
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->SetSize(Vector2(4, 1));
  box->SetIsTrigger(true);
  zone->AddComponent<Recorder>()->out = &ground;
  GameObject* b = Ball({0, 2});
  // Two seconds of free fall cover about 19.6 units, far past the zone. A solid box would have
  // held the ball at y 1 instead. The Recorder sits on the zone, so `ground` holds the zone's
  // events here.
  Step(100);
  EXPECT_LT(b->transform().position().y, -2);  // fell straight through
  ASSERT_GE(ground.size(), 2u);
  EXPECT_EQ(ground.front().what, "trigger enter");
  EXPECT_EQ(ground.back().what, "trigger exit");
  EXPECT_EQ(std::count_if(ground.begin(), ground.end(), [](const Record& r) { return r.what == "trigger stay"; }) > 0,
            true);
}

TEST_F(Physics2DTest, RaysHitTheNearestColliderOnTheMaskAndMissElsewhere) {
  Ball({0, 0}, false);
  GameObject* far = Ball({0, 5}, false);
  Step();
  // Both balls lie on this line, with lower edges at y -0.5 and 4.5. The nearer one must win: from
  // -3 to -0.5 is a distance of 2.5, and the normal points back at the ray's start.
  RaycastHit2D hit = Physics2D::Raycast(Vector2(0, -3), Vector2(0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, -3), Vector2(0, 1), 2));  // too short
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, -3), Vector2(0, -1)));  // the other way
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0, -3), Vector2(0, 0)));  // no direction
  far->SetLayer(5);
  // The mask has every bit set except bit 5. Coming down from y 10 the ray would meet the far ball
  // at 5.5 first; skipping it leads to the top of the other at 0.5. No Step runs after SetLayer,
  // so the new layer must count at once.
  hit = Physics2D::Raycast(Vector2(0, 10), Vector2(0, -1), 100, ~(1 << 5));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);  // the layer-5 ball was skipped
}

TEST_F(Physics2DTest, PolygonsWithoutAreaAreRefusedWithAMessage) {
  log::LogCapture capture;
  GameObject* o = engine.CreateGameObject("Flat");
  auto* polygon = o->AddComponent<PolygonCollider2D>();
  // Three points pass the count check but lie on one line, while the next call fails on the count
  // itself. Each refusal must log its own message exactly once.
  polygon->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  polygon->SetPoints({{0, 0}, {1, 0}});
  Step();
  EXPECT_FALSE(Physics2D::Raycast(Vector2(0.5f, 3), Vector2(0, -1)));
  EXPECT_EQ(capture.Count("enclose no area"), 1u);
  EXPECT_EQ(capture.Count("needs 3 to 8 points"), 1u);
  // The same component must accept good points after refusals, and the ray must find the shape
  // without another Step. At x 0.25 the ray meets the sloping edge at y 0.75.
  polygon->SetPoints({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_TRUE(Physics2D::Raycast(Vector2(0.25f, 3), Vector2(0, -1)));
}

}  // namespace
}  // namespace engine::test
