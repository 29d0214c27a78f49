#pragma once
// The player's input actions, built from the shipped input-actions document
// (content/Input/PlayerInputData.json): the map "Player" with its 27 actions. The document is
// checked as it loads: unknown action types, bindings of unknown actions, malformed or unknown
// control paths and a missing map or action refuse it with a message naming the file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/InputActionAsset.h"
#include "game/core/services/IPlayerInputData.h"
#include "game/core/services/PlayerActions.h"

namespace bonebox {

class PlayerInputData final : public IPlayerInputData {
 public:
  // The document's address below the content root.
  static constexpr const char* kDocumentPath = "Input/PlayerInputData.json";

  // Reads and checks the document; throws std::runtime_error naming `file` when it is refused.
  static std::unique_ptr<PlayerInputData> FromFile(const std::filesystem::path& file);
  // The same over text already read; `source` names it in errors.
  static std::unique_ptr<PlayerInputData> FromJson(std::string_view json, const std::string& source);

  void Enable() override { _asset->Enable(); }
  void Disable() override { _asset->Disable(); }
  engine::InputAction& TouchPress() override { return _actions.TouchPress(); }
  engine::Vector2 TouchPosition() const override;
  engine::Vector2 Drag() const override;
  const PlayerActions& Player() const override { return _actions; }

  const engine::InputActionAsset& asset() const { return *_asset; }
  int MouseAndKeyboardScheme() const { return _asset->FindControlSchemeIndex("Mouse And Keyboard"); }
  int MobileScheme() const { return _asset->FindControlSchemeIndex("Mobile"); }

 private:
  PlayerInputData(std::unique_ptr<engine::InputActionAsset> asset, const PlayerActions& actions)
      : _asset(std::move(asset)), _actions(actions) {}

  std::unique_ptr<engine::InputActionAsset> _asset;
  PlayerActions _actions;
};

}  // namespace bonebox
