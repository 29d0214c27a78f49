#pragma once
// A cut-down player input document: the shapes of binding the game uses (composites, a
// dead-zone processor, press interactions, several actions on one key, touch controls).
inline constexpr const char* kInputTestDocument = R"json({
  "name": "TestInput",
  "maps": [{
    "name": "Player", "id": "00000000-0000-0000-0000-000000000001",
    "actions": [
      {"name": "Move", "type": "Value", "id": "a1", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Look", "type": "Value", "id": "a2", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Jump", "type": "Button", "id": "a3", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Throw", "type": "Button", "id": "a4", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Drive", "type": "Button", "id": "a5", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Out", "type": "Button", "id": "a6", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Hit", "type": "Button", "id": "a7", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Lean", "type": "Value", "id": "a8", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Touch", "type": "PassThrough", "id": "a9", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "TouchPosition", "type": "Value", "id": "a10", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "TouchPress", "type": "Button", "id": "a11", "expectedControlType": "Button", "processors": "", "interactions": "Press(behavior=2)", "initialStateCheck": false},
      {"name": "Controll", "type": "Button", "id": "a12", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Zoom", "type": "Value", "id": "a13", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "WASD", "id": "b1", "path": "2DVector(mode=2)", "interactions": "Press", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "b2", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Mouse And Keyboard", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "b3", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Mouse And Keyboard", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "b4", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Mouse And Keyboard", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "b5", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Mouse And Keyboard", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "2D Vector", "id": "b6", "path": "2DVector(mode=2)", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "b7", "path": "<Gamepad>/leftStick/up", "interactions": "", "processors": "", "groups": "Mobile", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "b8", "path": "<Gamepad>/leftStick/down", "interactions": "", "processors": "", "groups": "Mobile", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "b9", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": "Mobile", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "b10", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": "Mobile", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "", "id": "b11", "path": "<Touchscreen>/touch9/delta", "interactions": "", "processors": "", "groups": "Mobile", "action": "Look", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b12", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "StickDeadzone(min=0.05)", "groups": "Mobile", "action": "Look", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b13", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b14", "path": "<Keyboard>/f", "interactions": "", "processors": "", "groups": "", "action": "Throw", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b15", "path": "<Keyboard>/f", "interactions": "", "processors": "", "groups": "", "action": "Drive", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b16", "path": "<Keyboard>/f", "interactions": "", "processors": "", "groups": "", "action": "Out", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b17", "path": "<Gamepad>/rightTrigger", "interactions": "", "processors": "", "groups": "", "action": "Hit", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b18", "path": "", "interactions": "", "processors": "", "groups": "", "action": "Lean", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b19", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "Touch", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b20", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b21", "path": "<Touchscreen>/primaryTouch/press", "interactions": "", "processors": "", "groups": "", "action": "TouchPress", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b22", "path": "<Touchscreen>/touch5/tap", "interactions": "", "processors": "", "groups": "", "action": "Controll", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b23", "path": "<Keyboard>/p", "interactions": "", "processors": "", "groups": "", "action": "Controll", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b24", "path": "<Mouse>/scroll", "interactions": "", "processors": "", "groups": "", "action": "Zoom", "isComposite": false, "isPartOfComposite": false}
    ]
  }],
  "controlSchemes": [
    {"name": "Mouse And Keyboard", "bindingGroup": "Mouse And Keyboard", "devices": [{"devicePath": "<VirtualMouse>", "isOptional": false, "isOR": false}, {"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}]},
    {"name": "Mobile", "bindingGroup": "Mobile", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}, {"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]}
  ]
})json";
