/*
 * Runs a loop between planner and animation: Update turns the agent's lead over the object into
 * animator parameters, OnAnimatorMove applies the resulting root motion, and the next Update hands
 * the new position back to the agent. `canMove` gates Update alone, so root motion is still
 * applied during a stop.
 */
#include "game/entities/props/NavmeshLocomotion.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void NavmeshLocomotion::Start() {
  anim = gameObject().GetComponent<engine::Animator>();
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
  // Otherwise the agent and the root motion would both move the object.
  if (engine::NavMeshAgent* planner = agent.Get()) planner->updatePosition = false;
}

void NavmeshLocomotion::Update() {
  engine::NavMeshAgent* planner = agent.Get();
  if (!canMove || !planner) return;
  engine::Transform& self = transform();
  const engine::Vector3 worldDelta = planner->nextPosition() - self.position();
  const engine::Vector2 localDelta(glm::dot(worldDelta, self.right()), glm::dot(worldDelta, self.forward()));
  const float dt = engine::Time::deltaTime();
  // The share of the difference closed this frame: 0.03 s gives 0.2. The cap at 1 keeps a frame
  // longer than 0.15 s from overshooting.
  const float smoothing = std::min(1.0f, dt / kSmoothingSeconds);
  smoothDeltaPosition += (localDelta - smoothDeltaPosition) * smoothing;
  // A zero or tiny time step keeps the last velocity instead of dividing by it.
  if (dt > 1e-5f) velocity = smoothDeltaPosition / dt;
  if (engine::Animator* animator = anim.Get()) {
    const bool walking = planner->enabled() && planner->remainingDistance() > planner->radius;
    animator->SetBool(moveBool, walking);
    const float speed = glm::length(planner->velocity());
    animator->SetFloat("InputMagnitude", speed);
    // The y component is the forward axis of `localDelta`. Below 0.1 it is forced to zero, so
    // leftover smoothing does not keep the walk going.
    animator->SetFloat(velzFloat, speed > 0.1f ? velocity.y : 0.0f);
  }
  // Must come after nextPosition() is read above, or the gap would always be zero. It stops the
  // agent running ahead of a slower animation.
  planner->SetNextPosition(self.position());
}

void NavmeshLocomotion::OnAnimatorMove(engine::Animator& animator) {
  engine::NavMeshAgent* planner = agent.Get();
  engine::Transform& self = transform();
  const engine::Vector3 root = self.position() + animator.deltaPosition();
  self.SetPosition(engine::Vector3(root.x, planner ? planner->nextPosition().y : root.y, root.z));
}

void NavmeshLocomotion::StopMoving() {
  // A second call restarts the pause; the earlier sequence must not live on to set `canMove` too
  // soon.
  StopSequence(_stopping);
  _stopping = StartSequence(Stopping());
}

engine::Sequence NavmeshLocomotion::Stopping() {
  engine::log::Info("DA");
  if (engine::Animator* animator = anim.Get()) animator->SetFloat("InputMagnitude", 0);
  canMove = false;
  co_await engine::WaitForSeconds(kStopSeconds);
  if (engine::NavMeshAgent* planner = agent.Get()) {
    planner->Stop();
    // Update did not sync the agent during the pause, so it is brought to where the object stands
    // now.
    planner->SetNextPosition(transform().position());
  }
  canMove = true;
}

ENGINE_REGISTER_COMPONENT(NavmeshLocomotion, "bonebox.NavmeshLocomotion")

}  // namespace bonebox
