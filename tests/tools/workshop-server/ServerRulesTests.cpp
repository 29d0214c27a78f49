/*
 * Checks the server's rules from the inside out: names and paths first, then votes and typed
 * fields, then the file store and the seeding that builds on them. The first tests call plain
 * functions on values in memory. The later ones share a fixture that gives each test a temporary
 * folder and a store with a tiny cap. The functions that return a reason for refusal yield an
 * empty optional on success, so EXPECT_FALSE on them means accepted and EXPECT_TRUE means refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tools/workshop-server/DocumentStorage.h"
#include "tools/workshop-server/FieldRules.h"
#include "tools/workshop-server/FileStore.h"
#include "tools/workshop-server/Names.h"
#include "tools/workshop-server/Seed.h"

namespace workshop {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

TEST(NamesTest, OnlyPlainNamesAndPathsPass) {
  for (const char* name : {"BallPit", "Map (2)", "crate-tower_1.zip", "a.b"}) EXPECT_TRUE(IsPlainName(name)) << name;
  // The accented letter is two UTF-8 bytes outside ASCII, and 101 letters are one more than
  // kMaxNameLength allows.
  for (const std::string& name : {std::string(), std::string(".hidden"), std::string(" lead"), std::string("a..b"),
                                 std::string("a/b"), std::string("a\\b"), std::string("caf\xc3\xa9"),
                                 std::string("line\nbreak"), std::string(101, 'a')})
    EXPECT_FALSE(IsPlainName(name)) << name;
  EXPECT_TRUE(IsPlainPath("MapSaves/Pit/Pit.zip"));
  // Doubled, leading and trailing slashes each leave an empty part, which is no plain name; the
  // last path has nine parts against a limit of eight.
  for (const char* path : {"../x", "a//b", "/a", "a/", "a/b/c/d/e/f/g/h/i"}) EXPECT_FALSE(IsPlainPath(path)) << path;
}

json Count(std::int64_t count) { return {{"Count", {{"integer", count}}}}; }

TEST(VoteRuleTest, OnlyOneMoreThanTheStoredCountIsAVote) {
  // Held in 64 bits, so that kTop + 1 below is a real larger number and not an overflow.
  constexpr std::int64_t kTop = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    json current;
    json next;
    bool vote;
  };
  // The stored count must be below kTop, so kTop - 1 takes the last vote and kTop takes none.
  // Going from -5 to -4 is one more, yet refused for the negative start, and 4.0 has the right
  // value under the wrong tag.
  const std::vector<Case> cases{
      {"one more", Count(3), Count(4), true},
      {"the first vote on a fresh counter", json::object(), Count(1), true},
      {"the last count that fits", Count(kTop - 1), Count(kTop), true},
      {"two more", Count(3), Count(5), false},
      {"the same", Count(3), Count(3), false},
      {"one less", Count(3), Count(2), false},
      {"past 32 bits", Count(kTop), Count(kTop + 1), false},
      {"over a negative count", Count(-5), Count(-4), false},
      {"as a fraction", Count(3), {{"Count", {{"double", 4.0}}}}, false},
      {"with another field", Count(3), {{"Count", {{"integer", 4}}}, {"Name", {{"string", "x"}}}}, false},
      {"without the count", Count(3), json::object(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(!CheckVote(c.current, c.next), c.vote) << c.what;
}

TEST(FieldRulesTest, FieldsAreTypedPlainAndSmall) {
  EXPECT_FALSE(CheckFields({{"reward", {{"boolean", true}}}, {"n", {{"integer", 3}}}, {"s", {{"string", "x"}}}}));
  // In order: not an object, a value without a type, text under an integer tag, two tags at once,
  // a space in the name, one byte too much text, and a type that does not exist.
  const std::vector<json> refused{
      json::array(),
      {{"Count", 3}},
      {{"Count", {{"integer", "3"}}}},
      {{"Count", {{"integer", 3}, {"double", 3.0}}}},
      {{"bad name", {{"boolean", true}}}},
      {{"s", {{"string", std::string(kMaxTextBytes + 1, 'x')}}}},
      {{"o", {{"object", json::object()}}}},
  };
  // The dump is cut because one case holds more than 4096 bytes of text.
  for (const json& fields : refused) EXPECT_TRUE(CheckFields(fields)) << fields.dump().substr(0, 80);
}

class ServerFolderTest : public ::testing::Test {
 protected:
  ServerFolderTest() { fs::create_directories(_root / "files"); }
  ~ServerFolderTest() override { fs::remove_all(_root); }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Must be declared before _files, whose initializer uses it. The random number keeps test
  // programs running side by side in separate folders.
  fs::path _root = fs::temp_directory_path() / ("bonebox-server-" + std::to_string(std::random_device{}()));
  // A cap of 8 bytes: "small" (5) fits and "more than eight" (15) does not. The store may be made
  // before its folder exists, as its constructor just keeps the path.
  FileStore _files{_root / "files", 8};
};

TEST_F(ServerFolderTest, FilesAreFoundOnlyInsideTheirBucketAndWithinTheCap) {
  Write(_root / "files" / "main" / "a.zip", "small");
  Write(_root / "files" / "main" / "big.zip", "more than eight");
  Write(_root / "secret.txt", "outside");
  // The link leads back to the root, so link/secret.txt has plain names and a real file behind it;
  // the link check alone turns it into Missing. The path with ".." fails earlier, on its names,
  // and is Invalid.
  fs::create_directory_symlink(_root, _root / "files" / "main" / "link");
  EXPECT_EQ(_files.Find("main", "a.zip").lookup, FileStore::Lookup::Found);
  EXPECT_EQ(_files.Find("main", "big.zip").lookup, FileStore::Lookup::TooLarge);
  EXPECT_EQ(_files.Find("main", "link/secret.txt").lookup, FileStore::Lookup::Missing);
  EXPECT_EQ(_files.Find("main", "../../secret.txt").lookup, FileStore::Lookup::Invalid);
  EXPECT_EQ(_files.Find("main", "gone.zip").lookup, FileStore::Lookup::Missing);
}

TEST_F(ServerFolderTest, ASeedAddsWhatIsMissingAndKeepsWhatIsStored) {
  auto documents = OpenStorage((_root / "db.sqlite").string(), "");
  Write(_root / "seed" / "Documents" / "Counters" / "Camaro.json", R"({"Count": 3})");
  ASSERT_FALSE(Seed(_root / "seed", *documents, _files));
  // Seeding stored the count 3 at version 1; this vote makes it 4 at version 2. The second seeding
  // must leave both as they are, although its file still says 3.
  ASSERT_TRUE(documents->UpdateIfVersion("Counters", "Camaro", Count(4).dump(), 1));
  ASSERT_FALSE(Seed(_root / "seed", *documents, _files));  // a restart
  const std::optional<StoredDocument> stored = documents->Get("Counters", "Camaro");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->version, 2);
  EXPECT_EQ(json::parse(stored->fields), Count(4));
  EXPECT_FALSE(documents->UpdateIfVersion("Counters", "Camaro", Count(5).dump(), 1));  // a stale version
}

TEST_F(ServerFolderTest, ASeedWithAnythingOffIsRefused) {
  auto documents = OpenStorage((_root / "db.sqlite").string(), "");
  struct Case {
    const char* what;
    fs::path file;
    std::string text;
  };
  const std::vector<Case> cases{
      {"a nested field", "Documents/MapSavesManifest/A.json", R"({"reward": {"deep": true}})"},
      {"not JSON", "Documents/MapSavesManifest/A.json", "reward"},
      {"an ID that is not plain", "Documents/MapSavesManifest/.A.json", "{}"},
      {"a file over the cap", "Storage/main/MapSaves/A/A.zip", "more than eight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a bad file left by the case before would get the seed refused and hide a case
    // that passes.
    fs::remove_all(_root / "seed");
    Write(_root / "seed" / c.file, c.text);
    EXPECT_TRUE(Seed(_root / "seed", *documents, _files));
  }
}

}  // namespace
}  // namespace workshop
