#include "engine/physics/SleepingDynamicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SleepingDynamicsWorld::UpdateDeactivation(btRigidBody& body, btScalar timeStep) {
  const int state = body.getActivationState();
  if (state == ISLAND_SLEEPING || state == DISABLE_DEACTIVATION) return;
  auto* proxy = static_cast<PhysicsProxy*>(body.getUserPointer());
  Rigidbody* owner = proxy ? proxy->body : nullptr;
  if (!owner) {
    body.updateDeactivation(timeStep);
    return;
  }
  const btVector3& v = body.getLinearVelocity();
  const btVector3& w = body.getAngularVelocity();
  // A body that was asleep or just joined starts its average from rest, as Bullet's count does.
  if (body.getDeactivationTime() == 0) owner->_sleepVelocity = owner->_sleepAngularVelocity = btVector3(0, 0, 0);
  const btScalar share = std::min(btScalar(1), timeStep / kAveragingTime);
  owner->_sleepVelocity += (v - owner->_sleepVelocity) * share;
  owner->_sleepAngularVelocity += (w - owner->_sleepAngularVelocity) * share;

  const btScalar linear = body.getLinearSleepingThreshold();
  const btScalar angular = body.getAngularSleepingThreshold();
  const bool fastLinear = v.length2() >= linear * linear;
  const bool fastAngular = w.length2() >= angular * angular;
  // A body that starts to move is fast two steps running the same way; a jolt is over in one, or
  // turns back at the next.
  const bool movingOn = (fastLinear && owner->_sleepPreviousVelocity.dot(v) > 0 &&
                         owner->_sleepPreviousVelocity.length2() >= linear * linear) ||
                        (fastAngular && owner->_sleepPreviousAngularVelocity.dot(w) > 0 &&
                         owner->_sleepPreviousAngularVelocity.length2() >= angular * angular);
  const bool spike = v.length2() >= kSpikeFactor * kSpikeFactor * linear * linear ||
                     w.length2() >= kSpikeFactor * kSpikeFactor * angular * angular;
  owner->_sleepPreviousVelocity = v;
  owner->_sleepPreviousAngularVelocity = w;
  const bool averageFast = owner->_sleepVelocity.length2() >= linear * linear ||
                           owner->_sleepAngularVelocity.length2() >= angular * angular;
  if (spike || movingOn || averageFast) {
    body.setDeactivationTime(0);
    body.setActivationState(0);
  } else if (fastLinear || fastAngular) {
    // Maybe a jolt, maybe the first step of a fall: the count waits, and the body may not fall
    // asleep at this step, whose end the next step's islands would act on.
    body.setDeactivationTime(std::min(body.getDeactivationTime(), gDeactivationTime * btScalar(0.99)));
    body.setActivationState(0);
  } else {
    // Never exactly 0 once counting, so the average is not restarted at the next step.
    body.setDeactivationTime(std::max(body.getDeactivationTime() + timeStep, btScalar(1e-6)));
  }
}

void SleepingDynamicsWorld::UseIslandManager(btSimulationIslandManager& manager) {
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &manager;
  m_ownsIslandManager = false;
}

void SleepingDynamicsWorld::updateActivationState(btScalar timeStep) {
  // As Bullet's own, but for the stillness test.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body) continue;
    UpdateDeactivation(*body, timeStep);
    if (body->wantsSleeping()) {
      if (body->isStaticOrKinematicObject()) {
        body->setActivationState(ISLAND_SLEEPING);
      } else {
        if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
        if (body->getActivationState() == ISLAND_SLEEPING) {
          body->setAngularVelocity(btVector3(0, 0, 0));
          body->setLinearVelocity(btVector3(0, 0, 0));
        }
      }
    } else if (body->getActivationState() != DISABLE_DEACTIVATION) {
      body->setActivationState(ACTIVE_TAG);
    }
  }
}

}  // namespace engine
