// Compound ownership after reparenting: a collider belongs to the nearest body at or above it,
// and the bodies it leaves and joins have their centre of mass and inertia rebuilt.
#include <string>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

enum class Owner { Car, None, Trailer };

struct ReparentCase {
  const char* name;
  bool partStartsOnCar;  // else a static box beside the car
  Owner newParent;       // where the part is moved (None: to the root)
  float carCentreX;      // the car's centre of mass afterwards (unit boxes 2 m apart)
};

class CompoundOwnershipTest : public PhysicsFixture, public ::testing::WithParamInterface<ReparentCase> {
 protected:
  void SetUp() override {
    car = Box(Vector3(0, 5, 0));
    trailer = Box(Vector3(10, 5, 0));
    for (GameObject* o : {car, trailer}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
    part = Box(Vector3(2, 5, 0), Vector3(1), false);
    if (GetParam().partStartsOnCar) part->transform().SetParent(&car->transform());
    reference = Box(Vector3(0, 20, 0))->GetComponent<Rigidbody>();  // a car with nothing attached
    reference->SetUseGravity(false);
    Step();
  }
  Rigidbody* Body(Owner owner) const {
    if (owner == Owner::Car) return car->GetComponent<Rigidbody>();
    if (owner == Owner::Trailer) return trailer->GetComponent<Rigidbody>();
    return nullptr;
  }
  GameObject* car = nullptr;
  GameObject* trailer = nullptr;
  GameObject* part = nullptr;
  Rigidbody* reference = nullptr;
};

TEST_P(CompoundOwnershipTest, AReparentedColliderMovesToItsNewOwner) {
  const ReparentCase& c = GetParam();
  Rigidbody* newOwner = Body(c.newParent);
  part->transform().SetParent(newOwner ? &newOwner->transform() : nullptr);
  Step();
  auto* collider = part->GetComponent<BoxCollider>();
  EXPECT_EQ(collider->attachedRigidbody(), newOwner);
  Rigidbody* carBody = car->GetComponent<Rigidbody>();
  EXPECT_NEAR(carBody->centerOfMass().x, c.carCentreX, 1e-4f);
  if (c.carCentreX == 0) EXPECT_NEAR(carBody->inertiaTensor().y, reference->inertiaTensor().y, 1e-4f);
  else EXPECT_GT(carBody->inertiaTensor().y, 2 * reference->inertiaTensor().y);

  // Driving the car off carries the part only when the car owns it.
  const Vector3 partBefore = collider->bounds().center;
  carBody->SetVelocity(Vector3(0, 0, 5));
  Step(10);
  const bool carried = c.newParent == Owner::Car;
  EXPECT_NEAR(collider->bounds().center.z - partBefore.z, carried ? 1.0f : 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Moves, CompoundOwnershipTest,
                         ::testing::Values(ReparentCase{"PartToRoot", true, Owner::None, 0},
                                           ReparentCase{"PartToAnotherBody", true, Owner::Trailer, 0},
                                           ReparentCase{"StaticBoxUnderTheCar", false, Owner::Car, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
