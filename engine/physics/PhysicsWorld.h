#pragma once
// The physics world of one Engine: a Bullet dynamics world, its bodies and colliders, the layer
// collision matrix and ignored pairs, and the contact and trigger events of each step.
//
// One world per Engine, created on first use (a collider or body joining, or a query) on a hidden
// "[Physics]" object kept across scene loads; it goes with that object when the engine shuts down.
// It hooks the frame's PhysicsPreStep, PhysicsSimulate and PhysicsPostStep phases.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btVector3;
class btIDebugDraw;

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class IPhysicsStepParticipant;
struct PhysicsProxy;

class PhysicsWorld : public Component {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the object's engine, created on first use.
  static PhysicsWorld& Of(const GameObject& object);
  static PhysicsWorld& Of(Engine& engine);
  // The current engine's world, or null when there is no engine.
  static PhysicsWorld* Current();

  btDiscreteDynamicsWorld& bullet() { return *_bullet; }
  const btDiscreteDynamicsWorld& bullet() const { return *_bullet; }

  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& g) { _gravity = g; }
  bool queriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

  // Layer collision matrix (all pairs collide by default).
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Per collider pair, until changed or until either collider is destroyed.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Collider wireframes (green solid, yellow trigger) and the last step's contact points (red).
  void DebugLines(std::vector<DebugLine>& out);

  // Membership, called by colliders, bodies, joints and wheels.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RebuildCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  // Mass, inertia, centre of mass or kinematic flag changed.
  void BodyPropertiesChanged(Rigidbody& b);
  // detectCollisions, kinematic switch: existing pairs are dropped and re-filtered.
  void RefilterPairs(btCollisionObject* object);
  // Dropping one object's pairs walks every pair the world holds. While a batch is open the
  // objects are only noted, and the pairs of all of them go in one walk when the outermost batch
  // closes: a puppet that stops ignoring its own limbs drops the pairs of 16 bodies, not of
  // 240 collider pairs one by one. Nothing may step the world inside a batch.
  class RefilterBatch {
   public:
    explicit RefilterBatch(PhysicsWorld& world);
    ~RefilterBatch();
    RefilterBatch(const RefilterBatch&) = delete;
    RefilterBatch& operator=(const RefilterBatch&) = delete;

   private:
    PhysicsWorld& _world;
  };
  void AddParticipant(IPhysicsStepParticipant& p);
  void RemoveParticipant(IPhysicsStepParticipant& p);

  // The collider a Bullet object (and compound child index) stands for, or null.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The one collider a Bullet object stands for, or null when it holds none or several; lets a
  // query drop an object before Bullet computes anything for it. `primitive` tells whether its
  // shape is a sphere, box or capsule, whose closest point is exact and cheap.
  static Collider* SoleColliderOf(const btCollisionObject* object, bool& primitive);
  // Whether two colliders may touch (layers, ignored pairs); used by the broadphase and queries.
  bool CollidersMayTouch(const Collider& a, const Collider& b) const;
  bool ObjectsMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
  // Whether any collider of one object may touch any of the other's (false when every pair of a
  // body's compound children is ignored or on layers that do not collide).
  bool AnyChildPairMayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
  // Whether a query with this mask and trigger choice reports the collider.
  bool QueryAccepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;

  // The world being stepped or queried (one engine runs at a time).
  static PhysicsWorld* Active() { return s_active; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct BulletParts;

  void PreStep();
  void Simulate();
  void PostStep();
  void Shutdown();

  // Puts the collider where it belongs now: a child of its nearest body's compound, or its own object.
  void Attach(Collider& c);
  void Detach(Collider& c);
  Rigidbody* OwnerBodyOf(const Collider& c) const;
  // Whether the collider sits on the object of the body it belongs to (its owner, without a search).
  bool OnOwnBodysObject(const Collider& c) const;
  // Bullet wakes nothing when what a sleeping body rests on goes, moves or changes shape. These
  // wake every sleeping body whose bounds overlap the box (or the collider's solid shape where it
  // is now), and then, in turn, the sleeping bodies resting on or against each woken one.
  void WakeBodiesAround(const btVector3& min, const btVector3& max);
  // The world box of a solid collider's shape as the world holds it now; false for triggers and
  // colliders without a shape.
  bool SolidBounds(const Collider& c, btVector3& min, btVector3& max) const;
  // Rebuilds the body's mass, centre of mass and inertia after its colliders changed.
  void RefreshBody(Rigidbody& b);
  void SyncBodyFromTransform(Rigidbody& b, float dt);
  void ApplyPendingAndDrag(Rigidbody& b, float dt);
  void WriteBack(Rigidbody& b);
  void SyncStandalone(Collider& c);
  void SyncCompoundChild(Collider& c);
  void RebuildWritebackOrder();
  // Puts each body's transform at its step pose, or, with `shown`, at the pose its interpolation
  // shows `fraction` of a step past the last one. Parents go first; transforms written by anyone
  // else since our last write are left alone (the next step takes them as teleports).
  void PlaceTransforms(bool shown, float fraction);
  void ShowInterpolatedPoses();
  void SetStaticActivation();
  // Adds or drops `other` in c's sorted list of ignored colliders.
  static void SetIgnored(Collider& c, Collider& other, bool ignore);
  // Drops the pairs of every object noted by the batches, in one walk over the pair cache.
  void FlushRefilters();

  static PhysicsWorld* s_active;

  std::unique_ptr<BulletParts> _parts;
  btDiscreteDynamicsWorld* _bullet = nullptr;
  Vector3 _gravity{0, -9.81f, 0};
  bool _queriesHitTriggers = true;
  std::array<uint32_t, 32> _layerCollides;

  std::vector<Collider*> _colliders;
  std::vector<Rigidbody*> _bodies;
  std::vector<Rigidbody*> _writebackOrder;  // parents before children
  bool _writebackDirty = true;
  bool _wakeStatics = false;  // pairs were dropped: static colliders stay awake for a step
  int _refilterBatches = 0;   // open RefilterBatch scopes
  // Proxies whose pairs the open batches will drop; only compared, never dereferenced, so one
  // removed from the world meanwhile (its pairs went with it) does no harm.
  std::vector<const void*> _refilterPending;
  std::vector<btRigidBody*> _woken;  // scratch of WakeBodiesAround
  std::vector<IPhysicsStepParticipant*> _participants;
  std::vector<uint64_t> _phaseCallbacks;
  ContactTracker _contacts;
};

}  // namespace engine
