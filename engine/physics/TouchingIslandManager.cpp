#include "engine/physics/TouchingIslandManager.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TouchingIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher*) {
  // As Bullet's own: every body that can move gets an island of its own first.
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  int index = 0;
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* object = objects[i];
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(btScalar(1));
  }
  initUnionFind(index);

  btOverlappingPairCache* pairs = world->getPairCache();
  btBroadphasePair* pair = pairs->getOverlappingPairArrayPtr();
  for (int i = 0, n = pairs->getNumOverlappingPairs(); i < n; ++i) {
    auto* a = static_cast<btCollisionObject*>(pair[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair[i].m_pProxy1->m_clientObject);
    if (!a || !b || !a->mergesSimulationIslands() || !b->mergesSimulationIslands()) continue;
    // The same test as the narrow phase's, so a pair joins exactly when it may collide. Two
    // sleeping bodies join as in Bullet: their island sleeps either way, and a lying crowd's
    // many pairs cost no test.
    if ((a->isActive() || b->isActive()) && (!_world.ObjectsMayTouch(*a, *b) || !_world.AnyChildPairMayTouch(*a, *b)))
      continue;
    getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  }
}

}  // namespace engine
