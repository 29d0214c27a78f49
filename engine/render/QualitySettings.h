#pragma once
// Quality level 0..3 (VeryLow, Low, Medium, High), which decides shadows, multisampling and the
// particle budget; global shader keywords; the target frame rate and vertical sync.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
 public:
  static constexpr int kLevelCount = 4;

  static int GetQualityLevel();
  // Clamped to 0..3.
  static void SetQualityLevel(int level);
  static const char* LevelName(int level);

  static ShadowQuality shadows();
  static int shadowResolution();  // texels per side of the directional shadow map; 0 when off
  static int antiAliasing();      // MSAA samples: 0, 2 or 4
  // The most particles alive at once per system; systems ask for less or are capped here.
  static int particleBudget();

  // Frames per second the main loop aims at: -1 is the platform default, otherwise > 0.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // 0 turns vertical sync off; 1 waits for every refresh, 2 for every second.
  static int vSyncCount();
  static void SetVSyncCount(int count);

  static void SetGlobalShaderKeyword(std::string_view keyword, bool enabled);
  static bool IsGlobalShaderKeywordEnabled(std::string_view keyword);
  static const std::vector<std::string>& globalShaderKeywords();

  // Back to the defaults (High, no keywords, platform frame rate, vsync 1).
  static void Reset();
};

}  // namespace engine
