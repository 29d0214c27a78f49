#pragma once
// Every key the game keeps in the stored preferences, with its type and the value it has before
// it is first written. Progress keys are formed from catalogue IDs: a task's ID with "value" or
// "state" appended, an unlock record's own ID (its paid steps) and a thing's ID (its last saved
// status, written for the record only: statuses are always derived from the paid steps).
//
// The store is plain text the player can edit. That is acceptable for an offline game: it is not
// a trust boundary and holds no secrets; every read tolerates any value.
#include <string>

namespace bonebox::prefs {

// Settings (int): written with these defaults when the settings are created.
inline constexpr const char* TargetFps = "ID_PREFS_TARGET_FPS";                  // default 60
inline constexpr const char* QualityLevel = "ID_QUALITY_LEVEL";                  // default 0
inline constexpr const char* ShowFps = "ID_SHOW_FPS";                            // default 0
inline constexpr const char* CameraSensitivity = "ID_PREFS_CAMERA_SENSITIVITY";  // default 20
inline constexpr const char* PlayerSantaSkin = "ID_PREFS_PLAYER_SANTA_SKIN";     // default 0
inline constexpr const char* AdvancedGore = "ID_ADVANCED_GORE";                  // default 0

// Progress (int).
inline constexpr const char* SelectedPlayerSkin = "ID_SELECTED_PLAYER_SKIN";  // read as 1 (SkinID::Player)
inline constexpr const char* FirstLaunch = "ID_FIRST_LAUNCH";                 // 0 until SetNotFirstLaunch

// Launch bookkeeping.
inline constexpr const char* FirstLaunchDate = "FirstLaunchDate";              // text, absent until the first menu entry
inline constexpr const char* FirstLaunchDateSended = "FirstLaunchDateSended";  // int, absent until sent

// Review and consent (int).
inline constexpr const char* ReviewSended = "ReviewSended";  // written as 0; 1 once a review prompt launched
inline constexpr const char* Gdpr = "gdpr";                  // 0; 1 once the consent panel was accepted
inline constexpr const char* Cmp = "cmp";                    // 0; 1 once the ads SDK's consent flow was shown

// A gameplay task's current value and state (GameplayTaskState), both 0 when absent.
inline std::string TaskValueKey(const std::string& taskID) { return taskID + "value"; }
inline std::string TaskStateKey(const std::string& taskID) { return taskID + "state"; }

}  // namespace bonebox::prefs
