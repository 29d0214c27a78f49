// Makes the record kinds nameable in catalogue files ("$type": "bonebox.CharacterEntity"), and
// the sandbox-location marker in scene files.
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/CurrencyEntity.h"
#include "game/core/catalogue/EffectEntity.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/core/catalogue/Reward.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/catalogue/SandboxLocationEntity.h"
#include "game/core/catalogue/VotingBanner.h"

namespace bonebox {

// The quoted name is what files store and is separate from the C++ name, so a class can be renamed
// while its string stays, but a changed string no longer matches files already written with the
// old one. A derived kind has its own entry: MissionLocationEntity is listed beside
// LocationEntity, and its DeclareFields calls the base version first, so its records carry the
// base fields too. SandboxLocationEntity uses the component macro because it sits in scenes, not
// among the catalogue's assets.
ENGINE_REGISTER_ASSET(ResourceEntity, "bonebox.ResourceEntity")
ENGINE_REGISTER_ASSET(CharacterEntity, "bonebox.CharacterEntity")
ENGINE_REGISTER_ASSET(CharacterSkin, "bonebox.CharacterSkin")
ENGINE_REGISTER_ASSET(LocationEntity, "bonebox.LocationEntity")
ENGINE_REGISTER_ASSET(MissionLocationEntity, "bonebox.MissionLocationEntity")
ENGINE_REGISTER_ASSET(GameplayTask, "bonebox.GameplayTask")
ENGINE_REGISTER_ASSET(SalableEntity, "bonebox.SalableEntity")
ENGINE_REGISTER_ASSET(PhysicalConnectionParameters, "bonebox.PhysicalConnectionParameters")
ENGINE_REGISTER_ASSET(CurrencyEntity, "bonebox.CurrencyEntity")
ENGINE_REGISTER_ASSET(Reward, "bonebox.Reward")
ENGINE_REGISTER_ASSET(VotingBanner, "bonebox.VotingBanner")
ENGINE_REGISTER_ASSET(EffectEntity, "bonebox.EffectEntity")
ENGINE_REGISTER_COMPONENT(SandboxLocationEntity, "bonebox.SandboxLocationEntity")

}  // namespace bonebox
