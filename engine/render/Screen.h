#pragma once
// The size in pixels of what cameras without a target texture draw into: the window's drawable
// size, or a fixed size when headless.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // Set by the window on creation and resize; tests and headless runs set it directly.
  static void SetSize(int width, int height);
};

}  // namespace engine
