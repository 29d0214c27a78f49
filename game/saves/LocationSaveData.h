#pragma once
// The records of one location save: what the player placed in a sandbox location, as written
// to and read from a save file. Plain data; the JSON member names are the field names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Types.h"

namespace bonebox {

// Declared for the prop records' array; never filled.
struct RigidbodyState {
  engine::Vector3 Position{0.0f};
  engine::Vector3 Rotation{0.0f};
};

struct InteractableObjectSaveData {
  std::string ResourceID;
  engine::Vector3 Position{0.0f};
  engine::Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 Scale{1.0f};
  bool Freezed = false;
  std::vector<RigidbodyState> RigidbodyStates;
};

struct CharacterSaveData : InteractableObjectSaveData {
  std::string GrabbedResourceID;
  int32_t GrabbedInteractableID = -1;
  bool isDead = false;
};

struct VehicleSaveData : InteractableObjectSaveData {
  std::string DriverResourceID;
};

// Same shape as a vehicle record; part of the save model, written and read by nothing.
struct CarSaveData : VehicleSaveData {};

struct PhysicalConnectionSaveData {
  int32_t FirstEntityID = 0;
  int32_t FirstEntityRigidbodyID = 0;
  engine::Vector3 FirstEntityLocalOffset{0.0f};
  int32_t SecondEntityID = 0;
  int32_t SecondEntityRigidbodyID = 0;
  engine::Vector3 SecondEntityLocalOffset{0.0f};
  std::string ConnectionParametersID;
};

struct LocationSaveData {
  int32_t SaveDataType = 1;
  bool IsAutosave = false;
  std::string LocationResourceID;
  std::string SaveName;
  std::vector<CharacterSaveData> CharacterSaveDatas;
  std::vector<InteractableObjectSaveData> InteractableObjectsSaveDatas;
  std::vector<bonebox::VehicleSaveData> VehicleSaveData;  // singular, as the files name it
  std::vector<PhysicalConnectionSaveData> PhysicalConnectionsSaveData;
};

// Compact JSON, members in the order above, floats with enough digits to read back exactly.
std::string ToJson(const LocationSaveData& data);
// Members are found by name; a missing member keeps its default. Any text that is not JSON, or a
// member of the wrong kind, is an error naming what was wrong.
engine::Result<LocationSaveData> ParseLocationSaveData(const std::string& text);

}  // namespace bonebox
