#pragma once
// The characters around a point (anything that plays the character role of taking over or being
// taken over by a mind), nearest first: for tools and behaviours that look for people rather than
// for things to pick up.
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/ObjectCollector.h"

namespace bonebox {

class CharactersCollector : public ObjectCollector<IMindController> {};

}  // namespace bonebox
