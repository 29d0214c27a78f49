/*
 * Tests a typed key-value store kept in a JSON file. Setters change only memory and mark the store
 * dirty; Save writes the file and clears the mark, and a second Preferences object on the same
 * path then calls Load to prove what reached the disk. Files that cannot be used are renamed with
 * a numbered suffix, after which the store behaves as empty. Each test gets its own scratch
 * folder, so no state passes between them.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "ScratchFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The config folder is not created up front, so a test that saves without calling WriteFile also
// checks that Save makes the folder.
class PreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return _dir / "config" / "preferences.json"; }
  void WriteFile(const std::string& text) {
    ASSERT_TRUE(files::MakeDirs(File().parent_path()).ok());
    ASSERT_TRUE(files::WriteTextAtomic(File(), text).ok());
  }

  engine::testing::ScratchFolder _dir;
};

TEST_F(PreferencesTest, AnAbsentKeyIsNotZero) {
  Preferences prefs(File());
  prefs.Load();
  EXPECT_FALSE(prefs.HasKey("FirstLaunch"));
  EXPECT_EQ(prefs.GetInt("FirstLaunch", 7), 7);
  EXPECT_FALSE(prefs.HasKey("FirstLaunch")) << "reading must not create the key";
  EXPECT_FALSE(prefs.IsDirty());

  prefs.SetInt("FirstLaunch", 0);
  EXPECT_TRUE(prefs.HasKey("FirstLaunch"));
  EXPECT_EQ(prefs.GetInt("FirstLaunch", 7), 0);

  prefs.DeleteKey("FirstLaunch");
  EXPECT_FALSE(prefs.HasKey("FirstLaunch"));
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndLoad) {
  Preferences prefs(File());
  prefs.SetInt("Launches", -42);
  prefs.SetFloat("Volume", 0.1f);
  prefs.SetString("Name", "Zoë \"the\" {tester}");
  prefs.SetInt("Zero", 0);
  EXPECT_TRUE(prefs.IsDirty());
  ASSERT_TRUE(prefs.Save().ok());  // also creates the missing config folder
  EXPECT_FALSE(prefs.IsDirty());
  // The exact listing also proves that the atomic write left no temporary file beside the result.
  EXPECT_EQ(*files::ListFiles(File().parent_path()), std::vector<std::string>{"preferences.json"});

  Preferences loaded(File());
  loaded.Load();
  EXPECT_EQ(loaded.GetInt("Launches"), -42);
  // Exact equality is intended: the shortest decimal form of a float must read back as the same
  // float.
  EXPECT_EQ(loaded.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(loaded.GetString("Name"), "Zoë \"the\" {tester}");
  EXPECT_TRUE(loaded.HasKey("Zero"));
  EXPECT_FALSE(loaded.IsDirty());

  loaded.DeleteAll();
  ASSERT_TRUE(loaded.Save().ok());
  Preferences cleared(File());
  cleared.Load();
  EXPECT_FALSE(cleared.HasKey("Launches"));
}

TEST_F(PreferencesTest, FloatsAreWrittenInTheirShortestForm) {
  Preferences prefs(File());
  prefs.SetFloat("Volume", 0.1f);
  prefs.SetFloat("Sensitivity", -138.80762f);
  ASSERT_TRUE(prefs.Save().ok());
  const Result<std::string> text = files::ReadText(File());
  ASSERT_TRUE(text.ok()) << text.error();
  // Each value is wrapped in an object naming its type, which is how 3 and 3.0 stay distinct on
  // disk. Keys come out sorted: Sensitivity was set second but is written first.
  EXPECT_EQ(*text, "{\n  \"Sensitivity\": {\n    \"float\": -138.80762\n  },\n  \"Volume\": {\n    \"float\": 0.1\n  }\n}\n");
}

TEST_F(PreferencesTest, SettingTheSameValueAgainIsNotAChange) {
  Preferences prefs(File());
  prefs.SetInt("Level", 3);
  ASSERT_TRUE(prefs.Save().ok());
  prefs.SetInt("Level", 3);
  EXPECT_FALSE(prefs.IsDirty());
  prefs.SetFloat("Level", 3.0f);
  EXPECT_TRUE(prefs.IsDirty()) << "a change of type is a change";
}

TEST_F(PreferencesTest, NumbersConvertBetweenIntAndFloatButNotToStrings) {
  Preferences prefs(File());
  prefs.SetFloat("Real", -2.75f);
  prefs.SetFloat("Huge", 1e20f);
  prefs.SetInt("Whole", 5);
  prefs.SetString("Text", "12");

  // Conversion truncates toward zero, so -2.75 gives -2 where rounding down would give -3. Values
  // outside the int range clamp, so 1e20 gives the largest int.
  EXPECT_EQ(prefs.GetInt("Real"), -2);
  EXPECT_EQ(prefs.GetInt("Huge"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetFloat("Whole"), 5.0f);
  EXPECT_EQ(prefs.GetInt("Text", -1), -1);
  EXPECT_EQ(prefs.GetString("Whole", "none"), "none");
}

TEST_F(PreferencesTest, NonFiniteFloatsAreStoredAsZeroWithAWarning) {
  log::LogCapture capture;
  Preferences prefs(File());
  prefs.SetFloat("Sensitivity", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("Speed", std::numeric_limits<float>::infinity());
  EXPECT_EQ(capture.Count("non-finite"), 2u);
  ASSERT_TRUE(prefs.Save().ok());

  Preferences loaded(File());
  loaded.Load();
  // The default of 1 tells a stored zero from a missing key, which would return 1.
  EXPECT_EQ(loaded.GetFloat("Sensitivity", 1.0f), 0.0f);
  EXPECT_EQ(loaded.GetFloat("Speed", 1.0f), 0.0f);
  // JSON has no literal for NaN or infinity; had one been written, the load could have rejected
  // the whole file and lost the other keys.
  EXPECT_FALSE(capture.Contains("unusable"));
}

struct CorruptCase {
  const char* label;
  std::string text;
};

// GoogleTest finds this by argument lookup and prints the label instead of the text, which exceeds
// a mebibyte in one case.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.label; }

class CorruptPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferencesTest, IsMovedAsideAndTheStoreStartsEmpty) {
  WriteFile(GetParam().text);
  log::LogCapture capture;
  Preferences prefs(File());
  prefs.Load();

  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 9), 9);
  EXPECT_FALSE(files::Exists(File()));
  // The read limit is raised because the OverOneMebibyte text is one byte longer than
  // kMaxFileBytes.
  Result<std::string> aside = files::ReadText(File().string() + ".corrupt-1", 2 * Preferences::kMaxFileBytes);
  ASSERT_TRUE(aside.ok()) << aside.error();
  EXPECT_EQ(*aside, GetParam().text);
  EXPECT_EQ(capture.Count("moved it to"), 1u);
}

// Nested(2) gives "[[]]". At 100000 levels, a parser that recurses once per level risks running
// out of stack.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One bad value condemns the whole file. The numeric cases sit outside their types: 4294967296 is
// 2^32, which would wrap to 0 in 32 bits, and 1e300 is far above the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Preferences, CorruptPreferencesTest,
    ::testing::Values(CorruptCase{"NotJson", "not json at all"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", "{\"a\": {\"int\": 1}"}, CorruptCase{"Array", "[1, 2]"},
                      CorruptCase{"UntypedValue", "{\"a\": 5}"}, CorruptCase{"FractionalInt", "{\"a\": {\"int\": 1.5}}"},
                      CorruptCase{"IntBeyond32Bits", "{\"a\": {\"int\": 4294967296}}"},
                      CorruptCase{"FloatAsText", "{\"a\": {\"float\": \"x\"}}"},
                      CorruptCase{"FloatBeyondRange", "{\"a\": {\"float\": 1e300}}"},
                      CorruptCase{"TwoTypes", "{\"a\": {\"int\": 1, \"float\": 1}}"},
                      CorruptCase{"UnknownType", "{\"a\": {\"bool\": true}}"},
                      CorruptCase{"DeepNesting", "{\"a\": " + Nested(100000) + "}"},
                      CorruptCase{"OverOneMebibyte", std::string(Preferences::kMaxFileBytes + 1, ' ')}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.label); });

// The first load moves its file to .corrupt-1, so the second finds that name taken and must use
// .corrupt-2 rather than overwrite the earlier copy.
TEST_F(PreferencesTest, EachCorruptFileKeepsItsOwnCopy) {
  WriteFile("garbage one");
  Preferences(File()).Load();
  WriteFile("garbage two");
  Preferences(File()).Load();

  EXPECT_EQ(*files::ReadText(File().string() + ".corrupt-1"), "garbage one");
  EXPECT_EQ(*files::ReadText(File().string() + ".corrupt-2"), "garbage two");
}

}  // namespace
}  // namespace engine
