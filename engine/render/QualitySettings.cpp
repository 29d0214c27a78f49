/*
 * Keeps the process-wide quality state and answers queries from it. The setters bring numbers into
 * range before storing them, so the getters that index kLevels with the stored level need no check
 * of their own. Keywords are a plain list without duplicates, kept in the order they were enabled.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

#include "engine/platform/Log.h"

namespace engine {
namespace {

struct Level {
  const char* name;
  ShadowQuality shadows;
  int shadowResolution;
  int msaa;
  int particleBudget;
};

// The index is the quality level, so rows must stay in rising order. A missing row would still
// compile, zero-filled and with a null name.
constexpr std::array<Level, QualitySettings::kLevelCount> kLevels{{
    {"VeryLow", ShadowQuality::Disable, 0, 0, 500},
    {"Low", ShadowQuality::HardOnly, 512, 0, 1000},
    {"Medium", ShadowQuality::All, 1024, 2, 2500},
    {"High", ShadowQuality::All, 2048, 4, 5000},
}};

struct State {
  int level = QualitySettings::kLevelCount - 1;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  std::vector<std::string> keywords;
};

// Built on the first call, so static initialisers in other files can use it too.
State& S() {
  static State state;
  return state;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return S().level; }
void QualitySettings::SetQualityLevel(int level) { S().level = std::clamp(level, 0, kLevelCount - 1); }
const char* QualitySettings::LevelName(int level) { return kLevels[static_cast<size_t>(std::clamp(level, 0, kLevelCount - 1))].name; }
ShadowQuality QualitySettings::shadows() { return kLevels[static_cast<size_t>(S().level)].shadows; }
int QualitySettings::shadowResolution() { return kLevels[static_cast<size_t>(S().level)].shadowResolution; }
int QualitySettings::antiAliasing() { return kLevels[static_cast<size_t>(S().level)].msaa; }
int QualitySettings::particleBudget() { return kLevels[static_cast<size_t>(S().level)].particleBudget; }

int QualitySettings::targetFrameRate() { return S().targetFrameRate; }
void QualitySettings::SetTargetFrameRate(int fps) {
  // -1 passes silently as the platform default; 0 or -5 is logged and stored as -1.
  if (fps <= 0 && fps != -1) {
    log::Warningf("Target frame rate {} is not valid; using the platform default", fps);
    fps = -1;
  }
  S().targetFrameRate = fps;
}
int QualitySettings::vSyncCount() { return S().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { S().vSyncCount = std::clamp(count, 0, 4); }

void QualitySettings::SetGlobalShaderKeyword(std::string_view keyword, bool enabled) {
  auto& k = S().keywords;
  const auto it = std::find(k.begin(), k.end(), keyword);
  // Enabling twice keeps one entry, and disabling an absent keyword does nothing.
  if (enabled && it == k.end()) k.emplace_back(keyword);
  if (!enabled && it != k.end()) k.erase(it);
}
bool QualitySettings::IsGlobalShaderKeywordEnabled(std::string_view keyword) {
  const auto& k = S().keywords;
  return std::find(k.begin(), k.end(), keyword) != k.end();
}
const std::vector<std::string>& QualitySettings::globalShaderKeywords() { return S().keywords; }

void QualitySettings::Reset() { S() = State{}; }

}  // namespace engine
