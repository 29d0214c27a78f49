/*
 * Guarantees a graphic its RectTransform, adding one if missing, both on waking and whenever
 * asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

RectTransform& Graphic::rectTransform() const { return *gameObject().GetOrAddComponent<RectTransform>(); }

}  // namespace engine
