#pragma once
// An input action: a named value fed by bindings, with started, performed and canceled
// notifications. Types:
//  - Value: the most actuated binding wins; started then performed when it leaves rest,
//    performed on each change, canceled back at rest.
//  - Button: started and performed when it crosses the press point (0.5), canceled on release.
//  - PassThrough: performed on every change of any bound control.
// A "Press" interaction replaces the type's rule (see InputInteraction).
//
// One device event reaches each subscriber once: a handler subscribed while that event is being
// dispatched (to this or any other action) first hears the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"
#include "engine/math/Types.h"

namespace engine {

class InputSystem;
class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction {
 public:
  struct CallbackContext {
    InputAction* action = nullptr;
    const InputControl* control = nullptr;  // the control that drove the change; may be null
    InputActionPhase phase = InputActionPhase::Waiting;
    double time = 0;       // real seconds since start-up
    double startTime = 0;  // when the current interaction started
    Vector2 value{0};

    template <class T>
    T ReadValue() const {
      static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2>, "float or Vector2");
      if constexpr (std::is_same_v<T, float>) return value.x;
      else return value;
    }
    bool ReadValueAsButton() const;
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
  };

  using Handler = std::function<void(const CallbackContext&)>;

  // Subscribers of one notification. They are pinned while a dispatch runs, so a handler may
  // unsubscribe itself (or others) safely.
  class Notification {
   public:
    SubscriptionToken Subscribe(Handler handler);
    void Unsubscribe(SubscriptionToken token);
    size_t SubscriberCount() const;

   private:
    friend class InputAction;
    struct Entry {
      uint64_t id;
      uint64_t firstSerial;  // the first device event this handler may hear
      bool alive = true;
      Handler handler;
    };
    void Raise(const CallbackContext& context, uint64_t serial);
    std::vector<std::shared_ptr<Entry>> _entries;
    int _raising = 0;
  };

  explicit InputAction(std::string name, InputActionType type = InputActionType::Value,
                       std::string expectedControlType = {});
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // Bindings built in code ("<Mouse>/scroll", "touch1/press").
  InputAction& AddBinding(std::string_view path, std::string_view interactions = {},
                          std::string_view processors = {}, std::string_view groups = {});
  // A composite head ("2DVector(mode=2)") then its parts, in order.
  InputAction& AddComposite(std::string_view composite, std::string_view interactions = {},
                            std::string_view processors = {});
  InputAction& AddPart(std::string_view part, std::string_view path, std::string_view groups = {});
  // A binding as read from a document; its texts are parsed here.
  void AddParsedBinding(InputBinding binding);

  void SetInteractions(std::string_view interactions);
  void SetProcessors(std::string_view processors);
  void SetInitialStateCheck(bool check) { _initialStateCheck = check; }

  // Enabling attaches the action to the current engine's input system.
  void Enable();
  // Cancels an action in progress, then stops listening.
  void Disable();
  bool enabled() const { return _enabled; }

  const std::string& name() const { return _name; }
  InputActionType type() const { return _type; }
  const std::string& expectedControlType() const { return _expectedControlType; }
  const std::string& interactionsText() const { return _interactionsText; }
  const std::string& processorsText() const { return _processorsText; }
  bool initialStateCheck() const { return _initialStateCheck; }
  const std::vector<InputBinding>& bindings() const { return _bindings; }
  InputActionPhase phase() const { return _phase; }
  InputActionMap* map() const { return _map; }

  template <class T>
  T ReadValue() const {
    CallbackContext c;
    c.value = _value;
    return c.ReadValue<T>();
  }
  // At or beyond the press point.
  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  bool WasPerformedThisFrame() const;
  const InputControl* activeControl() const;

  Notification started;
  Notification performed;
  Notification canceled;

 private:
  friend class InputSystem;
  friend class InputActionMap;

  // Called by the input system for a device event touching any of `changed`.
  bool UsesAny(const std::vector<int>& changed) const;
  void Process(const std::vector<int>& changed, uint64_t serial);
  void Resolve();
  Vector2 EvaluateBinding(size_t index, int& control) const;
  Vector2 EvaluateComposite(size_t head, int& control) const;
  void Fire(InputActionPhase phase, uint64_t serial);
  const InputControl* Control(int index) const;

  std::string _name;
  InputActionType _type;
  std::string _expectedControlType;
  std::string _interactionsText;
  std::string _processorsText;
  InputInteraction _interaction;
  std::vector<InputProcessor> _processors;
  bool _initialStateCheck = false;
  std::vector<InputBinding> _bindings;
  InputActionMap* _map = nullptr;
  uint64_t _order;  // creation order: actions fire in document order

  Handle<InputSystem> _system;
  bool _enabled = false;
  uint64_t _enables = 0;  // how many times it was enabled: a dispatch notices a disable and re-enable
  InputActionPhase _phase = InputActionPhase::Disabled;
  Vector2 _value{0};
  int _control = -1;
  bool _pressed = false;
  double _startTime = 0;
  uint64_t _pressedFrame = 0, _releasedFrame = 0, _performedFrame = 0;
};

}  // namespace engine
