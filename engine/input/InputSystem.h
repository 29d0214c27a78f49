#pragma once
// The devices and controls of one engine, and the dispatch of their events to actions.
//
// Events are queued (by tests, by the SDL translator, by on-screen controls) and dispatched on the
// main thread in the Input phase, before any frame callback, in the order they came. Each device
// event first updates its controls, then reaches every enabled action bound to any of them, in
// document order, once each. The actions that hear an event are those listening when it came: one
// a handler enables first hears the next event, one a handler disables (or destroys) hears
// nothing more of it. Screen positions are pixels with the origin at the bottom left, y up.
//
// It lives as a component on a hidden object that survives scene loads, created on first use by
// `Of` (enabling an action calls it), so it is torn down with its engine.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"
#include "engine/input/LegacyPadAxes.h"
#include "engine/math/Types.h"

union SDL_Event;

namespace engine {

class Engine;
class InputAction;

enum class TouchPhase { Began, Moved, Ended, Canceled };
enum class CursorLockMode { None, Locked, Confined };

class InputSystem final : public Component {
 public:
  static InputSystem& Of(Engine& engine);
  static InputSystem& Current();

  InputSystem();

  // ---- Devices and controls
  const std::vector<InputDevice>& devices() const { return _devices; }
  const std::vector<InputControl>& controls() const { return _controls; }
  const InputControl* control(int index) const;
  // The first device of `layout` (a physical one unless `isVirtual`), or -1.
  int FindDevice(std::string_view layout, bool isVirtual = false) const;
  // A control of a device by its name below the device ("leftStick/up"), or -1.
  int FindControl(int device, std::string_view name) const;
  // Every control of every device that `path` names; bindings resolve through this.
  std::vector<int> ResolvePath(std::string_view path) const;

  // On-screen controls: the control `path` names on the virtual device of its layout, which is
  // created on the first attach. -1 (logged) for a path no layout has.
  int AttachVirtualControl(std::string_view path);
  // Sets the attached control back to rest.
  void ReleaseVirtualControl(int control);

  // ---- Injected events, dispatched at the next Input phase
  void QueueControl(int control, const Vector2& value);
  // A control of the first physical device of its layout: "<Gamepad>/leftStick".
  void QueueControl(std::string_view path, const Vector2& value);
  void QueueKey(std::string_view key, bool down);
  // 0 left, 1 right, 2 middle.
  void QueueMouseButton(int button, bool down);
  void QueueMousePosition(const Vector2& pixels);
  void QueueMouseDelta(const Vector2& pixels);
  // In notches; each reads as 120.
  void QueueMouseScroll(const Vector2& notches);
  // A touch by its finger id; slots touch0..9 are handed out in finger-down order.
  void QueueTouch(int fingerId, TouchPhase phase, const Vector2& pixels);
  // Translates a raw SDL event (keys, mouse, touch, game controllers) into queued events.
  void HandleSdlEvent(const SDL_Event& event);
  // Reads an SDL game-controller mapping file when it exists; logs and goes on when it does not.
  void LoadControllerMappings(const std::string& path);
  // The window height used to flip SDL's top-left coordinates when no window can be asked.
  void SetScreenSize(const Vector2& pixels) { _screenSize = pixels; }

  // Asked at each press of the left mouse button, with the pointer's position: true when the UI
  // takes that press (it landed on one of its controls). Such a press and its release reach no
  // action. The UI's event system sets it; `owner` lets it clear only its own.
  using MousePressClaim = std::function<bool(const Vector2& pixels)>;
  void SetMousePressClaim(const void* owner, MousePressClaim claim);
  void ClearMousePressClaim(const void* owner);

  // Dispatches everything queued; the Input phase calls it.
  void DispatchQueued();

  // ---- Legacy polling (held, pressed this frame, released this frame)
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const;
  // "Horizontal", "Vertical" (smoothed toward the keys and left stick at 3 units a second),
  // "Mouse X", "Mouse Y" (delta * 0.1), "Mouse ScrollWheel" (0.1 a notch), the helicopter's pad
  // axes of LegacyPadAxes (not smoothed); 0 for an unknown name.
  float GetAxis(std::string_view name) const;
  // The same without smoothing: -1, 0 or 1 from keys, the stick as it is.
  float GetAxisRaw(std::string_view name) const;
  void SetCursorLockState(CursorLockMode mode);
  CursorLockMode cursorLockState() const { return _cursorLock; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class InputAction;

  struct Queued {
    enum Kind { Control, Touch } kind = Control;
    int control = -1;
    Vector2 value{0};
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
  };
  struct TouchSlot {
    bool active = false;
    int finger = -1;
    Vector2 start{0};
    Vector2 position{0};
    double startTime = 0;
  };

  int AddDevice(std::string_view layout, bool isVirtual);
  void Register(InputAction& action);
  void Unregister(InputAction& action);
  // One device event: the staged changes reach the controls, then the actions.
  void Stage(int control, const Vector2& value);
  void DispatchStaged();
  // Keeps a press the UI claims, and its release, from the actions.
  void HoldPressesForUi();
  void SetControl(int index, const Vector2& value);
  void DispatchTouch(const Queued& event);
  void ResetDeltas();
  void UpdateLegacyAxes(float dt);
  int KeyControl(std::string_view key) const;
  float Held(int axisControl) const;
  uint64_t frame() const;
  double now() const;

  std::vector<InputDevice> _devices;
  std::vector<InputControl> _controls;
  std::vector<InputAction*> _actions;  // sorted by creation order
  std::vector<InputAction*> _initialChecks;  // enabled since the last dispatch
  std::vector<Queued> _queue;
  std::vector<Queued> _dispatching;
  std::vector<std::pair<int, Vector2>> _staged;
  std::vector<int> _changed;
  std::vector<bool> _deltaTouched;
  std::vector<InputAction*> _snapshot;  // the actions hearing the event being dispatched
  uint64_t _serial = 0;
  bool _inDispatch = false;

  int _keyboard = -1, _mouse = -1, _gamepad = -1, _touchscreen = -1;
  TouchSlot _touches[kMaxTouches];
  int _touchControls[kMaxTouches + 1][6];  // [0] the primary touch, then touch0..9
  int _primaryFinger = -1;
  Vector2 _screenSize{0};
  float _horizontal = 0, _vertical = 0;
  // Controls the legacy axes read, looked up once: d, rightArrow, a, leftArrow, w, upArrow, s,
  // downArrow, then the left stick's x and y, the mouse delta and scroll.
  int _axisControls[12] = {};
  LegacyPadAxes _padAxes;
  CursorLockMode _cursorLock = CursorLockMode::None;
  uint64_t _phaseCallback = 0;
  int _leftButton = -1, _mousePosition = -1;
  const void* _claimOwner = nullptr;
  MousePressClaim _claim;
};

}  // namespace engine
