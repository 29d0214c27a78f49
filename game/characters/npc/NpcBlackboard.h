#pragma once
// What a spawned NPC's behaviour graph reads from its blackboard. Graph files declare object
// variables by name and cannot point at objects of a scene, so the character's own parts are
// put into those variables when its graph is given:
//   "character"       the RagdollCharacterController
//   "targetCollector" the TargetCollector among the character's objects
//   "moveable", "rotateable" the character as something that moves and turns
//   "moveableRoot"    the character's root transform
// A variable a graph does not declare is skipped; one it declares that the character lacks stays
// empty, and the tasks reading it do nothing.
namespace engine {
class Blackboard;
class GameObject;
}  // namespace engine

namespace bonebox::npc {

void FillNpcBlackboard(engine::Blackboard& blackboard, engine::GameObject& characterRoot);

}  // namespace bonebox::npc
