#pragma once
// Taking over another entity's mind and giving it back, shared by the controllers of characters
// and creatures.
//
// A controlled entity remembers its controlling mind by a plain pointer, which outlives that
// mind's entity when the entity is removed meanwhile; so the way back is found by looking the mind
// up among the live entities, never by reading through the remembered pointer.
namespace bonebox {

class IInteractable;
class IMindController;
class IMoveable;
class Player;

// The live entity whose mind is `mind`, or none.
IInteractable* FindEntityOfMind(const IMindController* mind);

// `controller` takes over `target`'s mind: it stops, the target records it as its controlling
// mind and the player is bound to the target. Refused (false) for a target without a mind or
// health, a dead one, or the controller's own entity.
bool TakeOverMind(Player& player, IInteractable& controllerEntity, IMindController& controller, IMoveable* controllerMoves,
                  IInteractable& target);

// Gives `controlled`'s mind back: it stops, forgets its controlling mind, and the player is bound
// back to that mind's entity. Nothing happens when nobody controls it; when the controlling
// entity is gone, the stale mind is forgotten and the player stays where it is.
void GiveMindBack(Player& player, IMindController& controlled, IMoveable* controlledMoves);

}  // namespace bonebox
