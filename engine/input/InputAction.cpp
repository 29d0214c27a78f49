/*
 * Turns control changes into started, performed and canceled notifications, and answers per-frame
 * polls from the same state. Bindings are parsed as they are added and resolved to controls
 * through the input system. Process then picks a binding's value, updates the pressed state and
 * frame stamps, and fires phases according to the interaction or the action type. Handlers may
 * subscribe, unsubscribe or disable the action while it is being raised, so entries are erased
 * late and every further phase checks that the action is still listening.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputPath.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Numbers actions from 1 in the order they are constructed.
uint64_t NextActionOrder() {
  static uint64_t next = 0;
  return ++next;
}

// Disabling is not a device event: every subscriber hears its cancel.
constexpr uint64_t kOutsideDispatch = std::numeric_limits<uint64_t>::max();

}  // namespace

// The length makes this work for one-axis and two-axis values alike, whatever their sign.
bool InputAction::CallbackContext::ReadValueAsButton() const { return glm::length(value) >= 0.5f; }

// ---------------------------------------------------------------- notifications

SubscriptionToken InputAction::Notification::Subscribe(Handler handler) {
  // Without a running engine there is no event serial to start from, so the entry gets 0 and hears
  // every event.
  InputSystem* system = nullptr;
  if (Engine::TryCurrent()) system = &InputSystem::Current();
  auto entry = std::make_shared<Entry>();
  entry->id = detail::NextSubscriptionId();
  // A handler added while a device event is dispatched hears only the events after it.
  entry->firstSerial = system ? system->_serial + 1 : 0;
  entry->handler = std::move(handler);
  _entries.push_back(entry);
  return SubscriptionToken{entry->id};
}

void InputAction::Notification::Unsubscribe(SubscriptionToken token) {
  for (auto& e : _entries)
    if (e->id == token.id) e->alive = false;
  // A running Raise walks the list by index, so erasing waits for it to end; the cleared `alive`
  // flag already silences the entry.
  if (_raising == 0) std::erase_if(_entries, [](const auto& e) { return !e->alive; });
}

size_t InputAction::Notification::SubscriberCount() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->alive; }));
}

void InputAction::Notification::Raise(const CallbackContext& context, uint64_t serial) {
  // The count is fixed before the first call, so handlers appended by a handler are not reached in
  // this pass.
  const size_t count = _entries.size();
  ++_raising;
  for (size_t i = 0; i < count; ++i) {
    // Pinned: a handler that unsubscribes itself stays alive until it returns.
    std::shared_ptr<Entry> entry = _entries[i];
    // A handler subscribed while the system's serial is 7 has `firstSerial` 8, so a raise with
    // serial 7 passes it by.
    if (entry->alive && (serial == kOutsideDispatch || entry->firstSerial <= serial)) entry->handler(context);
  }
  --_raising;
  // A handler can cause a nested raise; only the outermost one may erase, or the outer loop's
  // indices would shift.
  if (_raising == 0) std::erase_if(_entries, [](const auto& e) { return !e->alive; });
}

// ---------------------------------------------------------------- building

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControlType)
    : _name(std::move(name)), _type(type), _expectedControlType(std::move(expectedControlType)),
      _order(NextActionOrder()) {}

InputAction::~InputAction() {
  if (InputSystem* system = _system.Get()) system->Unregister(*this);
}

void InputAction::AddParsedBinding(InputBinding binding) {
  binding.Parse();
  if (binding.isPartOfComposite) {
    int head = -1;
    // Searches backward, so a part joins the composite added most recently.
    for (int i = static_cast<int>(_bindings.size()) - 1; i >= 0 && head < 0; --i)
      if (_bindings[i].isComposite) head = i;
    if (head < 0) {
      log::Warningf("Composite part \"{}\" of action \"{}\" follows no composite; it was left out", binding.name, _name);
      return;
    }
    binding.head = head;
  }
  _bindings.push_back(std::move(binding));
  // An enabled action has already been resolved, so a late binding needs its controls looked up
  // now.
  if (_enabled) Resolve();
}

InputAction& InputAction::AddBinding(std::string_view path, std::string_view interactions,
                                     std::string_view processors, std::string_view groups) {
  InputBinding b;
  b.path = path;
  b.interactionsText = interactions;
  b.processorsText = processors;
  b.groups = groups;
  AddParsedBinding(std::move(b));
  return *this;
}

InputAction& InputAction::AddComposite(std::string_view composite, std::string_view interactions,
                                       std::string_view processors) {
  InputBinding b;
  b.path = composite;
  b.interactionsText = interactions;
  b.processorsText = processors;
  b.isComposite = true;
  AddParsedBinding(std::move(b));
  return *this;
}

InputAction& InputAction::AddPart(std::string_view part, std::string_view path, std::string_view groups) {
  InputBinding b;
  b.name = part;
  b.path = path;
  b.groups = groups;
  b.isPartOfComposite = true;
  AddParsedBinding(std::move(b));
  return *this;
}

void InputAction::SetInteractions(std::string_view interactions) {
  _interactionsText = interactions;
  _interaction = InputInteraction::Parse(_interactionsText);
}

void InputAction::SetProcessors(std::string_view processors) {
  _processorsText = processors;
  _processors = InputProcessor::ParseList(_processorsText);
}

// ---------------------------------------------------------------- enable

void InputAction::Enable() {
  if (_enabled) return;
  InputSystem& system = InputSystem::Current();
  _system = &system;
  _enabled = true;
  // Counting enables lets Process notice a handler that disabled the action and enabled it again.
  ++_enables;
  _phase = InputActionPhase::Waiting;
  system.Register(*this);
}

void InputAction::Disable() {
  if (!_enabled) return;
  if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) {
    // The value is zeroed before firing so that cancel handlers read a released control. The
    // action still counts as enabled while they run.
    _value = Vector2(0);
    Fire(InputActionPhase::Canceled, kOutsideDispatch);
  }
  _enabled = false;
  _phase = InputActionPhase::Disabled;
  _value = Vector2(0);
  _pressed = false;
  _control = -1;
  if (InputSystem* system = _system.Get()) system->Unregister(*this);
}

void InputAction::Resolve() {
  InputSystem* system = _system.Get();
  for (InputBinding& b : _bindings) {
    // Old indices are dropped first, so without a system the binding ends up with no controls. A
    // composite has none of its own; its parts carry them.
    b.controls.clear();
    if (system && !b.isComposite && !b.path.empty()) b.controls = system->ResolvePath(b.path);
  }
}

// ---------------------------------------------------------------- evaluation

const InputControl* InputAction::Control(int index) const {
  InputSystem* system = _system.Get();
  return system ? system->control(index) : nullptr;
}

bool InputAction::UsesAny(const std::vector<int>& changed) const {
  for (const InputBinding& b : _bindings)
    for (int c : b.controls)
      if (std::find(changed.begin(), changed.end(), c) != changed.end()) return true;
  return false;
}

Vector2 InputAction::EvaluateBinding(size_t index, int& control) const {
  const InputBinding& b = _bindings[index];
  if (b.isComposite) return ApplyProcessors(b.processors, EvaluateComposite(index, control));
  Vector2 best(0);
  // Starting below zero lets a control at rest win too, so `control` is set whenever one exists.
  // On a tie the earlier control stays.
  float bestMagnitude = -1;
  for (int c : b.controls) {
    const InputControl* ctl = Control(c);
    if (!ctl) continue;
    // A control held by the UI reads as released here, whatever its real value.
    const Vector2 v = ApplyProcessors(b.processors, ctl->heldByUi ? Vector2(0) : ctl->value);
    if (glm::length(v) > bestMagnitude) {
      bestMagnitude = glm::length(v);
      best = v;
      control = c;
    }
  }
  return best;
}

// Each part goes through EvaluateBinding, so its own processors run before the composite's, which
// the caller applies to the combined value.
Vector2 InputAction::EvaluateComposite(size_t head, int& control) const {
  const InputBinding& h = _bindings[head];
  float up = 0, down = 0, left = 0, right = 0, negative = 0, positive = 0;
  float strongest = 0;
  // The parts are the unbroken run after the head; the first binding that is not a part ends the
  // composite.
  for (size_t i = head + 1; i < _bindings.size() && _bindings[i].isPartOfComposite; ++i) {
    int partControl = -1;
    float v = glm::length(EvaluateBinding(i, partControl));
    // Digital modes read each part as pressed or not.
    if (h.composite == InputBinding::Composite::Vector2D && h.compositeMode != 2) v = v >= 0.5f ? 1.0f : 0.0f;
    // With every part at rest `control` keeps the caller's value, which is how a composite reports
    // that nothing drives it.
    if (v > strongest) {
      strongest = v;
      control = partControl;
    }
    using Part = InputBinding::Part;
    const Part part = _bindings[i].part;
    float* slot = part == Part::Up ? &up : part == Part::Down ? &down : part == Part::Left ? &left
                : part == Part::Right ? &right : part == Part::Negative ? &negative
                : part == Part::Positive ? &positive : nullptr;
    // Several parts may feed one direction, such as two keys for up; the strongest counts, not the
    // sum.
    if (slot) *slot = std::max(*slot, v);
  }
  if (h.composite == InputBinding::Composite::Axis1D) return Vector2(positive - negative, 0);
  if (h.composite != InputBinding::Composite::Vector2D) return Vector2(0);
  Vector2 v(right - left, up - down);
  // Up and right together give (1, 1), length about 1.41; mode 0 scales that to about (0.71,
  // 0.71), so diagonals are no stronger. The length test avoids dividing by zero.
  if (h.compositeMode == 0 && glm::length(v) > 1e-5f) v = glm::normalize(v);
  return v;
}

void InputAction::Fire(InputActionPhase phase, uint64_t serial) {
  _phase = phase;
  CallbackContext context;
  context.action = this;
  context.control = Control(_control);
  context.phase = phase;
  context.time = _system ? _system->now() : 0;
  context.startTime = _startTime;
  context.value = _value;
  Notification& n = phase == InputActionPhase::Started ? started : phase == InputActionPhase::Performed ? performed : canceled;
  n.Raise(context, serial);
  // Stamped after the handlers return, so a handler polling WasPerformedThisFrame does not yet see
  // this firing.
  if (phase == InputActionPhase::Performed) _performedFrame = _system ? _system->frame() : 0;
  // Canceled lasts only while its handlers run. If one of them disabled the action, the Disabled
  // phase must stay.
  if (phase == InputActionPhase::Canceled && _enabled) _phase = InputActionPhase::Waiting;
}

// Settles the value, pressed state and frame stamps before firing anything, so handlers that poll
// the action see the new state. `changed` matters only to pass-through actions; the other types
// compare all bindings.
void InputAction::Process(const std::vector<int>& changed, uint64_t serial) {
  // The winning binding: for pass-through the first one whose control changed, otherwise the
  // most actuated.
  Vector2 value(0);
  int control = -1;
  const InputInteraction* interaction = &_interaction;
  float bestMagnitude = -1;
  for (size_t i = 0; i < _bindings.size(); ++i) {
    const InputBinding& b = _bindings[i];
    if (b.isPartOfComposite) continue;
    int c = -1;
    const Vector2 v = EvaluateBinding(i, c);
    if (_type == InputActionType::PassThrough) {
      bool touched = false;
      // The scan covers a composite's parts as well, because the changed control belongs to a part
      // and not to the head.
      for (size_t j = i; j < _bindings.size() && !touched; ++j) {
        if (j != i && !_bindings[j].isPartOfComposite) break;
        for (int bc : _bindings[j].controls)
          touched |= std::find(changed.begin(), changed.end(), bc) != changed.end();
      }
      if (!touched) continue;
      value = v;
      control = c;
      break;
    }
    if (glm::length(v) > bestMagnitude) {
      bestMagnitude = glm::length(v);
      value = v;
      control = c;
      // A binding's own interaction replaces the action's; the two are not combined.
      if (b.interaction.kind != InputInteraction::Kind::None) interaction = &b.interaction;
      else interaction = &_interaction;
    }
  }
  value = ApplyProcessors(_processors, value);

  const Vector2 previous = _value;
  const bool wasPressed = _pressed;
  // With a Press interaction and a press point of 0.8, a trigger at 0.6 is not pressed; under the
  // default of 0.5 it is.
  const float pressPoint = interaction->kind == InputInteraction::Kind::Press ? interaction->pressPoint : 0.5f;
  const bool pressed = glm::length(value) >= pressPoint;
  _value = value;
  // A resting composite reports no control, so the last one is kept and the cancel can still name
  // it.
  if (control >= 0) _control = control;
  _pressed = pressed;
  const uint64_t frame = _system ? _system->frame() : 0;
  if (pressed && !wasPressed) {
    _pressedFrame = frame;
    _startTime = _system ? _system->now() : 0;
  }
  if (!pressed && wasPressed) _releasedFrame = frame;

  // Each Fire may run handlers that disable this action: stop as soon as it is, even when a
  // handler enables it again (it then waits for the next event).
  const uint64_t enables = _enables;
  // If `_enables` was 4 on entry and a handler disables and enables the action, it is 5 and the
  // remaining phases are dropped.
  auto listening = [&] { return _enabled && _enables == enables; };
  auto fire = [&](InputActionPhase phase) {
    if (listening()) Fire(phase, serial);
  };
  if (interaction->kind == InputInteraction::Kind::Press) {
    // Behavior 0 performs on press, 1 on release, and other values on both. Started fires on press
    // in each case.
    const int behavior = interaction->behavior;
    if (pressed && !wasPressed) {
      fire(InputActionPhase::Started);
      if (behavior != 1) fire(InputActionPhase::Performed);
    } else if (!pressed && wasPressed) {
      if (behavior != 0) fire(InputActionPhase::Performed);
      // Behavior 1 ends with Performed and sends no cancel, so the return to Waiting that Fire
      // does for a cancel is done by hand.
      if (behavior != 1) fire(InputActionPhase::Canceled);
      else if (listening()) _phase = InputActionPhase::Waiting;
    }
    return;
  }
  switch (_type) {
    case InputActionType::Value: {
      // Value actions ignore the press point: a stick going 0, 0.2, 0.6, 0 fires started and
      // performed, then performed, then canceled. An unchanged value fires nothing.
      const bool actuated = glm::length(value) > 0;
      const bool wasActuated = glm::length(previous) > 0;
      if (actuated && !wasActuated) {
        _startTime = _system ? _system->now() : 0;
        fire(InputActionPhase::Started);
        fire(InputActionPhase::Performed);
      } else if (actuated && value != previous) {
        fire(InputActionPhase::Performed);
      } else if (!actuated && wasActuated) {
        fire(InputActionPhase::Canceled);
      }
      break;
    }
    case InputActionType::Button:
      // Only crossing the press point counts, so a trigger moving from 0.6 to 0.9 fires nothing.
      if (pressed && !wasPressed) {
        fire(InputActionPhase::Started);
        fire(InputActionPhase::Performed);
      } else if (!pressed && wasPressed) {
        fire(InputActionPhase::Canceled);
      }
      break;
    case InputActionType::PassThrough:
      // Pass-through has no started or canceled of its own, so the phase stays Performed and a
      // later Disable sends a cancel.
      fire(InputActionPhase::Performed);
      break;
  }
}

// ---------------------------------------------------------------- polling

bool InputAction::IsPressed() const { return _enabled && _pressed; }

bool InputAction::WasPressedThisFrame() const {
  // Frame 0 stands for "never", so an action not yet pressed does not match during the engine's
  // frame 0.
  return _enabled && _system && _pressedFrame != 0 && _pressedFrame == _system->frame();
}

bool InputAction::WasReleasedThisFrame() const {
  return _enabled && _system && _releasedFrame != 0 && _releasedFrame == _system->frame();
}

bool InputAction::WasPerformedThisFrame() const {
  return _enabled && _system && _performedFrame != 0 && _performedFrame == _system->frame();
}

const InputControl* InputAction::activeControl() const { return Control(_control); }

}  // namespace engine
