/*
 * Looks up a character's parts under its root object and writes them into the blackboard variables
 * that the graph has declared.
 */
#include "game/characters/npc/NpcBlackboard.h"

#include "engine/behaviour/Blackboard.h"
#include "engine/core/GameObject.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/TargetCollector.h"

namespace bonebox::npc {
namespace {

// Both the name and the Object type must match; a variable of the same name but another type keeps
// its value.
void SetIfDeclared(engine::Blackboard& blackboard, const char* name, engine::Object* value) {
  const engine::BlackboardVariable* variable = blackboard.Get(name);
  if (variable && variable->type == engine::VariableType::Object) blackboard.SetObject(name, value);
}

}  // namespace

void FillNpcBlackboard(engine::Blackboard& blackboard, engine::GameObject& characterRoot) {
  auto* character = characterRoot.GetComponentInChildren<RagdollCharacterController>(true);
  SetIfDeclared(blackboard, "character", character);
  SetIfDeclared(blackboard, "moveable", character);
  // The first cast finds the turning role, the second gets back to the Object base that the
  // blackboard stores. Both give null for null, so a missing character simply writes null.
  SetIfDeclared(blackboard, "rotateable", dynamic_cast<engine::Object*>(dynamic_cast<IRotateable*>(character)));
  SetIfDeclared(blackboard, "targetCollector", characterRoot.GetComponentInChildren<TargetCollector>(true));
  SetIfDeclared(blackboard, "moveableRoot", &characterRoot.transform());
}

}  // namespace bonebox::npc
