/*
 * Turns interaction records into log text, and other implementations of the interface into the
 * plain record. Logging goes through both: LogInteraction converts the data first, then prints
 * what ToString returns. The type names come from ThudraDebugger, whose two functions here serve
 * the same log output.
 */
#include "game/effects/core/InteractionData.h"

#include <fmt/format.h>

#include "engine/math/TextFormat.h"
#include "engine/platform/Log.h"
#include "game/effects/core/ThudraDebugger.h"

namespace bonebox {
namespace {

// An empty handle yields the word null, so a record without objects can still be printed.
std::string NameOf(const engine::Handle<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o ? o->name() : std::string("null");
}

}  // namespace

std::string InteractionData::ToString() const {
  // Absent optionals print as null, which keeps a missing priority apart from a priority of 0.
  return fmt::format("{0} >> {1} : {2} : Point - {3} : Velocity - {4} : Normal - {5} : Tag Mask - {6} : "
                     "Composition Value - {7} : Priority - {8}",
                     NameOf(ThisObject), NameOf(OtherObject), ThudraDebugger::InteractionTypeToString(InteractionType),
                     engine::math::FormatVector(Point), engine::math::FormatVector(Velocity), engine::math::FormatVector(Normal),
                     TagMask ? std::to_string(TagMask->Value()) : std::string("null"),
                     engine::math::FormatFloat(CompositionValue),
                     PriorityOverride ? std::to_string(*PriorityOverride) : std::string("null"));
}

InteractionData InteractionDataUtilities::ToInteractionData(const IInteractionData& data) {
  // A plain record is copied whole; only other implementations go through the nine getters below.
  if (const auto* plain = dynamic_cast<const InteractionData*>(&data)) return *plain;
  InteractionData out;
  out.InteractionType = data.GetInteractionType();
  out.Velocity = data.GetVelocity();
  out.Point = data.GetPoint();
  out.Normal = data.GetNormal();
  out.TagMask = data.GetTagMask();
  out.CompositionValue = data.GetCompositionValue();
  out.PriorityOverride = data.GetPriorityOverride();
  out.ThisObject = data.GetThisObject();
  out.OtherObject = data.GetOtherObject();
  return out;
}

std::string_view ThudraDebugger::InteractionTypeToString(int32_t interactionType) {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: return "Collision";
    case InteractionData::InteractionTypeSlide: return "Slide";
    case InteractionData::InteractionTypeRoll: return "Roll";
    case InteractionData::InteractionTypeSimple: return "Simple";
    // The type is a bare integer, so values outside 0 to 3, such as 7, end up here.
    default: return "Other";
  }
}

void ThudraDebugger::LogInteraction(const IInteractionData& data) {
  engine::log::Info("[THUDRA] " + InteractionDataUtilities::ToInteractionData(data).ToString());
}

}  // namespace bonebox
