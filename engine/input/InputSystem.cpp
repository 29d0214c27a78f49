/*
 * Turns queued device input into control values and action calls once a frame. The Queue functions
 * only append events; the Input-phase callback runs DispatchQueued, which stages the values of
 * each event, commits them through SetControl and passes the changed indices to the enabled
 * actions that use them. Touches take an extra step that maps fingers to slots. Controls of all
 * devices share one array that only grows, so a control's index serves as its lasting id. The
 * polling getters read the state that dispatch left behind, so queued input is invisible to them
 * until then.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputPath.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Before every other Input-phase hook (the UI's pointer handling reads what this dispatched).
constexpr int kDispatchOrder = -1000;
// A touch is a tap only if it stays within both this time and the distance below.
constexpr float kTapSeconds = 0.2f;
constexpr float kTapPixels = 10.0f;
// Scroll is stored as notches times this value; GetAxisRaw divides it out again, so one notch
// reads as 0.1 there.
constexpr float kScrollPerNotch = 120.0f;
constexpr float kAxisSpeed = 3.0f;  // units a second the smoothed axes move

// AddDevice creates the children in this order and SetControl fills them by position, so the two
// must change together.
const char* const kVectorChildren[] = {"x", "y", "up", "down", "left", "right"};
// Indexed by TouchPart below, so both lists need the same order. The empty suffix names the touch
// control itself.
const char* const kTouchParts[] = {"", "/position", "/startPosition", "/delta", "/press", "/tap"};
enum TouchPart { kTouchSelf, kTouchPosition, kTouchStart, kTouchDelta, kTouchPress, kTouchTap };

}  // namespace

InputSystem& InputSystem::Of(Engine& engine) {
  // The handle goes null with the engine that owned the system, even if a later engine sits at
  // the same address.
  static Engine* s_engine = nullptr;
  static Handle<InputSystem> s_system;
  if (s_engine == &engine && s_system) return *s_system;
  GameObject* host = engine.CreateGameObject("[Input]");
  engine.DontDestroyOnLoad(host);
  s_engine = &engine;
  s_system = host->AddComponent<InputSystem>();
  return *s_system;
}

InputSystem& InputSystem::Current() { return Of(Engine::Current()); }

// The real devices must exist before the lookups that follow, which cache control indices so that
// dispatch and polling can skip the search by name.
InputSystem::InputSystem() {
  _keyboard = AddDevice("Keyboard", false);
  _mouse = AddDevice("Mouse", false);
  _gamepad = AddDevice("Gamepad", false);
  _touchscreen = AddDevice("Touchscreen", false);
  // Row 0 is the primary touch and row n is touch n-1, so row 3 holds "touch2". That is why the
  // loop runs to kMaxTouches inclusive.
  for (int slot = 0; slot <= kMaxTouches; ++slot) {
    const std::string prefix = slot == 0 ? "primaryTouch" : "touch" + std::to_string(slot - 1);
    for (int p = 0; p < 6; ++p) _touchControls[slot][p] = FindControl(_touchscreen, prefix + kTouchParts[p]);
  }
  // Two keys for each direction, in the order right, left, up, down. GetAxisRaw addresses them by
  // these positions, followed by the stick axes at 8 and 9 and the mouse at 10 and 11.
  const char* const keys[] = {"d", "rightArrow", "a", "leftArrow", "w", "upArrow", "s", "downArrow"};
  for (int i = 0; i < 8; ++i) _axisControls[i] = FindControl(_keyboard, keys[i]);
  _axisControls[8] = FindControl(_gamepad, "leftStick/x");
  _axisControls[9] = FindControl(_gamepad, "leftStick/y");
  _axisControls[10] = FindControl(_mouse, "delta");
  _axisControls[11] = FindControl(_mouse, "scroll");
  _padAxes.Resolve(*this, _gamepad);
  _leftButton = FindControl(_mouse, "leftButton");
  _mousePosition = FindControl(_mouse, "position");
}

// There is one claim at a time; a new one replaces the old, whoever owned it.
void InputSystem::SetMousePressClaim(const void* owner, MousePressClaim claim) {
  _claimOwner = owner;
  _claim = std::move(claim);
}

void InputSystem::ClearMousePressClaim(const void* owner) {
  // An owner that has already been replaced must not remove its successor's claim.
  if (_claimOwner != owner) return;
  _claimOwner = nullptr;
  _claim = nullptr;
}

// The callback captures `this`, so it has to be removed again in OnDisable before the system goes
// away.
void InputSystem::OnEnable() {
  _phaseCallback = Engine::Current().AddPhaseCallback(FramePhase::Input, [this] { DispatchQueued(); },
                                                      kDispatchOrder);
}

void InputSystem::OnDisable() {
  // There may be no current engine during shutdown; then only the stored id is reset.
  if (Engine* engine = Engine::TryCurrent()) engine->RemovePhaseCallback(_phaseCallback);
  _phaseCallback = 0;
}

// Returns 0 without an engine, a value the Down and Up getters treat as "not this frame".
uint64_t InputSystem::frame() const {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->time().frameCount : 0;
}

double InputSystem::now() const {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->time().realtimeSinceStartup : 0;
}

// ---------------------------------------------------------------- devices

int InputSystem::AddDevice(std::string_view layout, bool isVirtual) {
  const std::string_view canonical = CanonicalLayout(layout);
  // An unknown layout is refused before anything is stored, so a failed call leaves no half-made
  // device.
  if (canonical.empty()) return -1;
  const int device = static_cast<int>(_devices.size());
  _devices.push_back({std::string(canonical), isVirtual});
  for (const InputControlTemplate& t : ControlsOfLayout(canonical)) {
    InputControl c;
    c.device = device;
    c.name = ToLower(t.name);
    c.path = "/" + std::string(canonical) + "/" + t.name;
    c.kind = t.kind;
    c.isDelta = t.isDelta;
    const int parent = static_cast<int>(_controls.size());
    // The six children directly follow their parent, so child i is at firstChild + i. A stick at
    // index 40 has x at 41, y at 42 and right at 46.
    if (t.kind == InputControlKind::Vector2) c.firstChild = parent + 1;
    _controls.push_back(c);
    if (t.kind != InputControlKind::Vector2) continue;
    for (const char* child : kVectorChildren) {
      InputControl d;
      d.device = device;
      d.name = c.name + "/" + child;
      d.path = c.path + "/" + child;
      d.kind = (child[0] == 'x' || child[0] == 'y') && child[1] == 0 ? InputControlKind::Axis : InputControlKind::Button;
      d.parent = parent;
      _controls.push_back(d);
    }
  }
  // These flags run parallel to `_controls` and must grow with it.
  _deltaTouched.assign(_controls.size(), false);
  // Actions that registered earlier resolved their paths against the old controls; resolving again
  // lets them pick up the new device.
  for (InputAction* action : _actions)
    if (action) action->Resolve();
  return device;
}

// Gives null for any index out of range, including the -1 of a failed lookup, so the getters can
// pass lookups straight in. Hold on to the index rather than the pointer, since AddDevice appends
// to the array.
const InputControl* InputSystem::control(int index) const {
  return index >= 0 && index < static_cast<int>(_controls.size()) ? &_controls[index] : nullptr;
}

int InputSystem::FindDevice(std::string_view layout, bool isVirtual) const {
  for (size_t i = 0; i < _devices.size(); ++i)
    if (_devices[i].isVirtual == isVirtual && EqualsIgnoreCase(_devices[i].layout, layout)) return static_cast<int>(i);
  return -1;
}

int InputSystem::FindControl(int device, std::string_view name) const {
  for (size_t i = 0; i < _controls.size(); ++i)
    if (_controls[i].device == device && EqualsIgnoreCase(_controls[i].name, name)) return static_cast<int>(i);
  return -1;
}

// Collects every match rather than the first: "<Gamepad>/leftStick" yields the stick of the real
// gamepad and that of a virtual one if it exists. Without a layout, the control name matches on
// any device.
std::vector<int> InputSystem::ResolvePath(std::string_view path) const {
  std::vector<int> out;
  const InputPath parsed = ParseInputPath(path);
  if (!parsed.valid) return out;
  for (size_t i = 0; i < _controls.size(); ++i) {
    const InputControl& c = _controls[i];
    // Both sides are already lower case, so a plain comparison is enough.
    if (c.name != parsed.control) continue;
    if (!parsed.layout.empty() && !EqualsIgnoreCase(_devices[c.device].layout, parsed.layout)) continue;
    out.push_back(static_cast<int>(i));
  }
  return out;
}

// On-screen controls of the same layout share one virtual device, created when the first of them
// attaches. Returns -1 on failure, which QueueControl and ReleaseVirtualControl ignore.
int InputSystem::AttachVirtualControl(std::string_view path) {
  const InputPath parsed = ParseInputPath(path);
  if (!parsed.valid || CanonicalLayout(parsed.layout).empty()) {
    log::Warningf("On-screen control path \"{}\" names no device layout; it feeds nothing", path);
    return -1;
  }
  int device = FindDevice(parsed.layout, true);
  if (device < 0) device = AddDevice(parsed.layout, true);
  const int control = FindControl(device, parsed.control);
  if (control < 0) log::Warningf("On-screen control path \"{}\" names no control of its device", path);
  return control;
}

// Queues a zero instead of writing it, so actions hear the release in the next dispatch like any
// other event.
void InputSystem::ReleaseVirtualControl(int control) {
  if (control >= 0 && control < static_cast<int>(_controls.size())) QueueControl(control, Vector2(0));
}

// ---------------------------------------------------------------- queueing

void InputSystem::QueueControl(int control, const Vector2& value) {
  // Failed lookups arrive here as -1 and are dropped, which is why the mouse functions below do
  // not check theirs.
  if (control < 0 || control >= static_cast<int>(_controls.size())) return;
  Queued q;
  q.control = control;
  q.value = value;
  _queue.push_back(q);
}

// Unlike the index version, this one logs a control it cannot find. The path needs a layout,
// because an empty one matches no device.
void InputSystem::QueueControl(std::string_view path, const Vector2& value) {
  const InputPath parsed = ParseInputPath(path);
  const int device = FindDevice(parsed.layout);
  const int control = device >= 0 ? FindControl(device, parsed.control) : -1;
  if (control < 0) {
    log::Warningf("No control \"{}\" to send input to", path);
    return;
  }
  QueueControl(control, value);
}

int InputSystem::KeyControl(std::string_view key) const {
  // Digit keys are named "digit0" to "digit9", so "7" is looked up as "digit7".
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
    const char digit[] = {'d', 'i', 'g', 'i', 't', key[0], 0};
    return FindControl(_keyboard, digit);
  }
  return FindControl(_keyboard, key);
}

void InputSystem::QueueKey(std::string_view key, bool down) {
  const int control = KeyControl(key);
  if (control < 0) return;  // keys the game has no name for are not an error
  QueueControl(control, Vector2(down ? 1.0f : 0.0f, 0));
}

void InputSystem::QueueMouseButton(int button, bool down) {
  static const char* const names[] = {"leftButton", "rightButton", "middleButton", "backButton", "forwardButton"};
  if (button < 0 || button > 4) return;
  QueueControl(FindControl(_mouse, names[button]), Vector2(down ? 1.0f : 0.0f, 0));
}

void InputSystem::QueueMousePosition(const Vector2& pixels) { QueueControl(FindControl(_mouse, "position"), pixels); }
void InputSystem::QueueMouseDelta(const Vector2& pixels) { QueueControl(FindControl(_mouse, "delta"), pixels); }
void InputSystem::QueueMouseScroll(const Vector2& notches) {
  QueueControl(FindControl(_mouse, "scroll"), notches * kScrollPerNotch);
}

// Only the raw finger id is stored; DispatchTouch assigns the slot when the event is handled.
void InputSystem::QueueTouch(int fingerId, TouchPhase phase, const Vector2& pixels) {
  Queued q;
  q.kind = Queued::Touch;
  q.finger = fingerId;
  q.phase = phase;
  q.value = pixels;
  _queue.push_back(q);
}

// ---------------------------------------------------------------- dispatch

void InputSystem::Stage(int control, const Vector2& value) {
  if (control < 0) return;
  InputControl& c = _controls[control];
  // Motion adds up within a frame; the first motion of a frame replaces the last frame's.
  if (c.isDelta && !_devices[c.device].isVirtual) {
    // Mouse motions of 3 and then 4 in one frame dispatch as 3 and then 7. Devices marked virtual
    // skip this and simply store what they are sent.
    Vector2 sum = _deltaTouched[control] ? c.value + value : value;
    // A sum already staged for this event is newer than the control's value, so it takes
    // precedence.
    for (const auto& [staged, v] : _staged)
      if (staged == control) sum = v + value;
    _deltaTouched[control] = true;
    _staged.emplace_back(control, sum);
    return;
  }
  _staged.emplace_back(control, value);
}

// Writes one value, notes the change and the press or release frame, then recurses into the
// children of a vector.
void InputSystem::SetControl(int index, const Vector2& value) {
  InputControl& c = _controls[index];
  if (c.value != value) {
    const bool wasPressed = c.IsPressed();
    c.value = value;
    _changed.push_back(index);
    const bool pressed = c.IsPressed();
    // Both frames can be stamped in the same frame, so a quick press and release within it still
    // shows up in GetKeyDown and GetKeyUp.
    if (pressed && !wasPressed) c.pressedFrame = frame();
    if (!pressed && wasPressed) c.releasedFrame = frame();
  }
  if (c.firstChild < 0) return;
  // Directions hold magnitudes, never negatives: (-0.5, 0.25) sets x -0.5, y 0.25, up 0.25, down
  // 0, left 0.5, right 0.
  const Vector2 children[] = {{value.x, 0}, {value.y, 0}, {std::max(value.y, 0.0f), 0}, {std::max(-value.y, 0.0f), 0},
                              {std::max(-value.x, 0.0f), 0}, {std::max(value.x, 0.0f), 0}};
  // Runs even when the vector itself did not change, which brings back in line any child that was
  // set on its own.
  for (int i = 0; i < 6; ++i) SetControl(c.firstChild + i, children[i]);
}

// Commits everything staged as one event. All values are written before the first action runs, so
// handlers see a consistent state, such as a touch's position together with its press.
void InputSystem::DispatchStaged() {
  _changed.clear();
  for (const auto& [control, value] : _staged) SetControl(control, value);
  _staged.clear();
  // Must come before the empty check: if the held button was the only change, no action should run
  // at all.
  HoldPressesForUi();
  if (_changed.empty()) return;
  ++_serial;
  // The actions enabled when the event came are the ones that hear it. Handlers may enable,
  // disable or destroy actions, which changes `_actions` under the loop; Unregister clears the
  // snapshot's entry of an action that stops listening. The buffer is kept between events.
  _snapshot.assign(_actions.begin(), _actions.end());
  // `enabled` is tested at each step because an earlier handler of the same event may have
  // disabled this action.
  for (InputAction* action : _snapshot)
    if (action && action->enabled() && action->UsesAny(_changed)) action->Process(_changed, _serial);
  _snapshot.clear();
}

// Hides left-button changes from the actions when the claim takes the press. The claim is asked
// with the last committed mouse position, so a position event must be queued ahead of its press.
void InputSystem::HoldPressesForUi() {
  const auto at = std::find(_changed.begin(), _changed.end(), _leftButton);
  if (at == _changed.end()) return;
  InputControl& button = _controls[_leftButton];
  // Each press is judged where it lands; the mark stays through the release, which the actions
  // must not hear either: they never heard the press.
  if (button.IsPressed()) button.heldByUi = _claim && _claim(_controls[_mousePosition].value);
  // Only the notification is dropped. The button's value and frames stay up to date, and the mouse
  // button getters check the mark themselves.
  if (button.heldByUi) _changed.erase(at);
}

// Maps a finger to a slot and stages the controls of that slot, plus those of the primary touch
// and the screen when this finger is the primary one. Down, motion and release each dispatch as
// one event; a tap adds two more.
void InputSystem::DispatchTouch(const Queued& e) {
  // Slot -1 is the primary touch.
  auto part = [&](int slot, TouchPart p) { return _touchControls[slot + 1][p]; };
  auto stagePosition = [&](int slot, const Vector2& position, const Vector2& delta) {
    Stage(part(slot, kTouchSelf), position);
    Stage(part(slot, kTouchPosition), position);
    Stage(part(slot, kTouchDelta), delta);
  };
  const int screenPosition = FindControl(_touchscreen, "position");
  const int screenDelta = FindControl(_touchscreen, "delta");
  const int screenPress = FindControl(_touchscreen, "press");

  // Here -1 means that the finger has no slot yet, not the primary touch.
  int slot = -1;
  for (int i = 0; i < kMaxTouches; ++i)
    if (_touches[i].active && _touches[i].finger == e.finger) slot = i;

  if (e.phase == TouchPhase::Began) {
    if (slot >= 0) return;  // a repeated down of a finger already down
    for (int i = 0; i < kMaxTouches && slot < 0; ++i)
      if (!_touches[i].active) slot = i;
    if (slot < 0) return;  // more fingers than tracked touches: the extra ones are ignored
    // Checked before the slot is taken, or the new touch would count itself. Only a finger that
    // lands while no other is down becomes primary; if it lifts first, the remaining fingers do
    // not inherit the role.
    bool anyOther = false;
    for (const TouchSlot& t : _touches) anyOther |= t.active;
    // Start and current position begin equal; the start position and time are kept for the tap
    // test on release.
    _touches[slot] = {true, e.finger, e.value, e.value, now()};
    stagePosition(slot, e.value, Vector2(0));
    Stage(part(slot, kTouchStart), e.value);
    Stage(part(slot, kTouchPress), Vector2(1, 0));
    if (!anyOther) {
      _primaryFinger = e.finger;
      stagePosition(-1, e.value, Vector2(0));
      Stage(part(-1, kTouchStart), e.value);
      Stage(part(-1, kTouchPress), Vector2(1, 0));
      Stage(screenPosition, e.value);
      Stage(screenPress, Vector2(1, 0));
    }
    DispatchStaged();
    return;
  }
  if (slot < 0) return;  // motion or release of a finger we never saw go down
  TouchSlot& touch = _touches[slot];
  // The delta needs the old position, so it is taken before the next line overwrites it.
  const Vector2 delta = e.value - touch.position;
  touch.position = e.value;
  const bool primary = e.finger == _primaryFinger;
  stagePosition(slot, e.value, delta);
  if (primary) {
    stagePosition(-1, e.value, delta);
    Stage(screenPosition, e.value);
    Stage(screenDelta, delta);
  }
  if (e.phase == TouchPhase::Moved) {
    DispatchStaged();
    return;
  }
  // Any phase other than Began and Moved ends the touch. The final position is already staged, so
  // it arrives in the same event as the release.
  Stage(part(slot, kTouchPress), Vector2(0));
  if (primary) {
    Stage(part(-1, kTouchPress), Vector2(0));
    Stage(screenPress, Vector2(0));
  }
  DispatchStaged();
  // A release after 0.15 s and 6 pixels is a tap; 12 pixels is not. The distance is from start to
  // end, so a finger that wandered and came back still counts. Other ending phases never tap.
  const bool tap = e.phase == TouchPhase::Ended && now() - touch.startTime <= kTapSeconds &&
                   glm::length(e.value - touch.start) <= kTapPixels;
  // The slot is freed only after the release has gone out, and before the tap events.
  touch.active = false;
  if (primary) _primaryFinger = -1;
  if (!tap) return;
  // The tap control goes to 1 and back to 0 as two separate events, so actions see a full press
  // and release in the same frame.
  for (float v : {1.0f, 0.0f}) {
    Stage(part(slot, kTouchTap), Vector2(v, 0));
    if (primary) Stage(part(-1, kTouchTap), Vector2(v, 0));
    DispatchStaged();
  }
}

void InputSystem::DispatchQueued() {
  // A handler that asks for a dispatch while one runs gets none: what it queued waits for the
  // next Input phase, like every event queued by a handler.
  if (_inDispatch) return;
  // Restores the state for the next frame even when a handler throws out of the dispatch.
  struct DispatchScope {
    InputSystem& system;
    explicit DispatchScope(InputSystem& s) : system(s) { system._inDispatch = true; }
    ~DispatchScope() {
      system._inDispatch = false;
      system._dispatching.clear();
      system._staged.clear();
      system._snapshot.clear();
    }
  } scope(*this);
  // Has to precede any staging, since the cleared flags are what make the first motion of this
  // frame replace the last frame's sum.
  std::fill(_deltaTouched.begin(), _deltaTouched.end(), false);
  // Looped by index because a handler may enable an action, and Register then appends to this
  // list. Entries nulled by Unregister are skipped.
  for (size_t i = 0; i < _initialChecks.size(); ++i) {
    if (InputAction* action = _initialChecks[i]) {
      ++_serial;
      action->Process(_changed, _serial);
    }
  }
  _initialChecks.clear();
  // Events queued by handlers during this dispatch wait for the next frame.
  _dispatching.swap(_queue);
  for (const Queued& e : _dispatching) {
    if (e.kind == Queued::Touch) {
      DispatchTouch(e);
      continue;
    }
    Stage(e.control, e.value);
    DispatchStaged();
  }
  _dispatching.clear();
  // Motion that nothing moved this frame goes back to rest, as one event.
  for (size_t i = 0; i < _controls.size(); ++i) {
    const InputControl& c = _controls[i];
    // Virtual deltas are left alone and keep their value until their on-screen control sends
    // another. The zero is staged directly, so the reset is not flagged as motion.
    if (c.isDelta && !_devices[c.device].isVirtual && !_deltaTouched[i] && c.value != Vector2(0))
      _staged.emplace_back(static_cast<int>(i), Vector2(0));
  }
  DispatchStaged();
  Engine* engine = Engine::TryCurrent();
  // Runs after all events so the smoothing aims at this frame's final key and stick state.
  // Unscaled time keeps the axes moving at the same rate when game time is slowed or paused.
  UpdateLegacyAxes(engine ? engine->time().unscaledDeltaTime : 0);
}

// ---------------------------------------------------------------- actions

void InputSystem::Register(InputAction& action) {
  // Keeps the list sorted by `_order`. upper_bound places a new action after those with an equal
  // order, so ties are called in the order they registered.
  const auto at = std::upper_bound(_actions.begin(), _actions.end(), &action,
                                   [](const InputAction* a, const InputAction* b) { return a->_order < b->_order; });
  _actions.insert(at, &action);
  action.Resolve();
  // Only queued here; the check itself runs in DispatchQueued.
  if (action.initialStateCheck()) _initialChecks.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) {
  // Entries are nulled, not erased, so DispatchQueued can be partway through this list without
  // skipping one.
  std::replace(_initialChecks.begin(), _initialChecks.end(), &action, static_cast<InputAction*>(nullptr));
  auto it = std::find(_actions.begin(), _actions.end(), &action);
  if (it == _actions.end()) return;
  _actions.erase(it);
  // An action that stops listening during a dispatch hears nothing more of that event.
  std::replace(_snapshot.begin(), _snapshot.end(), &action, static_cast<InputAction*>(nullptr));
}

// ---------------------------------------------------------------- legacy polling

bool InputSystem::GetKey(std::string_view key) const {
  const InputControl* c = control(KeyControl(key));
  return c && c->IsPressed();
}

bool InputSystem::GetKeyDown(std::string_view key) const {
  const InputControl* c = control(KeyControl(key));
  // Frame 0 is excluded because frame() also returns 0 without an engine, which would match a
  // control whose stored frame is still 0.
  return c && c->pressedFrame == frame() && c->pressedFrame != 0;
}

bool InputSystem::GetKeyUp(std::string_view key) const {
  const InputControl* c = control(KeyControl(key));
  return c && c->releasedFrame == frame() && c->releasedFrame != 0;
}

namespace {
const char* MouseButtonName(int button) {
  static const char* const names[] = {"leftButton", "rightButton", "middleButton"};
  // Polling knows three buttons, fewer than QueueMouseButton accepts; for others the getters
  // return false.
  return button >= 0 && button <= 2 ? names[button] : nullptr;
}
}  // namespace

bool InputSystem::GetMouseButton(int button) const {
  const char* name = MouseButtonName(button);
  const InputControl* c = name ? control(FindControl(_mouse, name)) : nullptr;
  return c && c->IsPressed() && !c->heldByUi;
}

bool InputSystem::GetMouseButtonDown(int button) const {
  const char* name = MouseButtonName(button);
  const InputControl* c = name ? control(FindControl(_mouse, name)) : nullptr;
  return c && !c->heldByUi && c->pressedFrame == frame() && c->pressedFrame != 0;
}

bool InputSystem::GetMouseButtonUp(int button) const {
  const char* name = MouseButtonName(button);
  const InputControl* c = name ? control(FindControl(_mouse, name)) : nullptr;
  // The mark outlasts the release, so a press the UI took produces no button-up here either.
  return c && c->releasedFrame == frame() && c->releasedFrame != 0 && !c->heldByUi;
}

Vector2 InputSystem::mousePosition() const { return _controls[FindControl(_mouse, "position")].value; }

float InputSystem::Held(int axisControl) const {
  return _controls[_axisControls[axisControl]].IsPressed() ? 1.0f : 0.0f;
}

// Computes the axis from the current controls without smoothing. Opposite keys cancel out, and the
// clamp limits the sum of keys and stick: "d" held with the stick at 0.5 gives 1.5, returned as 1.
float InputSystem::GetAxisRaw(std::string_view name) const {
  // Axis controls keep their number in x, which is why the vertical stick axis is also read
  // through `.x` below.
  auto value = [&](int axisControl) { return _controls[_axisControls[axisControl]].value; };
  if (EqualsIgnoreCase(name, "Horizontal"))
    return std::clamp(std::max(Held(0), Held(1)) - std::max(Held(2), Held(3)) + value(8).x, -1.0f, 1.0f);
  if (EqualsIgnoreCase(name, "Vertical"))
    return std::clamp(std::max(Held(4), Held(5)) - std::max(Held(6), Held(7)) + value(9).x, -1.0f, 1.0f);
  if (EqualsIgnoreCase(name, "Mouse X")) return value(10).x * 0.1f;
  if (EqualsIgnoreCase(name, "Mouse Y")) return value(10).y * 0.1f;
  if (EqualsIgnoreCase(name, "Mouse ScrollWheel")) return value(11).y / kScrollPerNotch * 0.1f;
  float pad = 0;
  // Gamepad axis names are tried last; a name that matches nothing reads as 0.
  if (_padAxes.Read(*this, name, pad)) return pad;
  return 0;
}

// Only the two movement axes are smoothed; other names return the raw value.
float InputSystem::GetAxis(std::string_view name) const {
  if (EqualsIgnoreCase(name, "Horizontal")) return _horizontal;
  if (EqualsIgnoreCase(name, "Vertical")) return _vertical;
  return GetAxisRaw(name);
}

void InputSystem::UpdateLegacyAxes(float dt) {
  auto smooth = [&](float& current, float target) {
    // Reversing snaps through zero first, as players expect from digital keys.
    if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
    // At 0.02 s a frame the step is 0.06, so going from 0 to 1 takes 17 frames, about a third of a
    // second.
    const float step = kAxisSpeed * dt;
    // Landing exactly on the target within one step prevents the value from overshooting and
    // swinging around it.
    if (std::fabs(target - current) <= step) current = target;
    else current += target > current ? step : -step;
  };
  smooth(_horizontal, GetAxisRaw("Horizontal"));
  smooth(_vertical, GetAxisRaw("Vertical"));
}

void InputSystem::SetCursorLockState(CursorLockMode mode) {
  // Stored before the SDL check so that readers get the requested mode even without a video
  // system.
  _cursorLock = mode;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: the state is kept for readers
  // Both the relative mode and the window grab are set for each mode, so switching from Locked to
  // Confined turns the first off as it turns the second on. The grab is applied only when a window
  // has keyboard focus.
  SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  if (SDL_Window* window = SDL_GetKeyboardFocus())
    SDL_SetWindowGrab(window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
