/*
 * Runs the file helpers against a real file system, with a new scratch folder for each fixture
 * test. Files are mostly set up through the atomic write, while std::filesystem makes the links
 * and plain folders that the helpers then have to refuse, skip or leave alone. Refusals are
 * expected as failed Status or Result values, in several tests with a message naming the culprit,
 * and the tests then check that nothing was changed on the way. The last tests cover temp files
 * left by dead processes and the two checks on names and paths.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FilesTest : public ::testing::Test {
 protected:
  // The folder must already exist, since an atomic write does not create it; tests call MakeDirs
  // first. A failed ASSERT here returns only from this helper: the test is marked failed but its
  // body runs on.
  void Write(const fs::path& path, const std::string& text) { ASSERT_TRUE(WriteTextAtomic(path, text).ok()); }

  engine::testing::ScratchFolder _dir;
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTempFile) {
  Write(_dir / "save.json", "first");
  Write(_dir / "save.json", "second, longer");

  Result<std::string> text = ReadText(_dir / "save.json");
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(*text, "second, longer");
  // Temp files are hidden names in the same folder; a listing shows every regular file.
  EXPECT_EQ(*ListFiles(_dir.Path()), Names{"save.json"});
}

// The empty listing at the end shows that the failed write neither created the missing folder's
// file elsewhere nor left a temp file in the parent.
TEST_F(FilesTest, AtomicWriteIntoAMissingFolderFailsNamingThePath) {
  Status status = WriteTextAtomic(_dir / "missing" / "save.json", "x");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find("missing/save.json"), std::string::npos) << status.error();
  EXPECT_EQ(ListFiles(_dir.Path())->size(), 0u);
}

TEST_F(FilesTest, TextIsWrittenWithoutAndReadPastAByteOrderMark) {
  Write(_dir / "plain.txt", "hello");
  // ReadBytes gives the raw content. ReadText would hide a mark at the front, so it could not
  // prove that none was written.
  EXPECT_EQ(*ReadBytes(_dir / "plain.txt"), (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));

  // The three bytes before "hello" are the UTF-8 byte order mark. A hex escape takes in every hex
  // digit that follows, so this literal works only because 'h' is not one; text starting with a to
  // f would need a split literal.
  Write(_dir / "marked.txt", "\xEF\xBB\xBFhello");
  EXPECT_EQ(*ReadText(_dir / "marked.txt"), "hello");
}

TEST_F(FilesTest, ReadingIsCappedAndRefusesLinksAndFolders) {
  Write(_dir / "big.txt", std::string(100, 'x'));
  // The cap is inclusive: 100 bytes pass a cap of 100 and fail one of 99. Text over the cap is an
  // error, not cut short.
  EXPECT_TRUE(ReadText(_dir / "big.txt", 100).ok());
  Result<std::string> capped = ReadText(_dir / "big.txt", 99);
  ASSERT_FALSE(capped.ok());
  EXPECT_NE(capped.error().find("larger than 99 bytes"), std::string::npos) << capped.error();

  fs::create_symlink(_dir / "big.txt", _dir / "link.txt");
  Result<std::string> linked = ReadText(_dir / "link.txt");
  ASSERT_FALSE(linked.ok());
  EXPECT_NE(linked.error().find("symbolic link"), std::string::npos) << linked.error();

  fs::create_directory(_dir / "folder");
  EXPECT_FALSE(ReadText(_dir / "folder").ok());
  EXPECT_FALSE(ReadText(_dir / "absent").ok());
}

TEST_F(FilesTest, ListingsAreSortedAndSkipLinks) {
  for (const char* name : {"b.json", "a.json", "C.json"}) Write(_dir / name, "{}");
  for (const char* name : {"slot2", "slot1"}) ASSERT_TRUE(MakeDirs(_dir / name).ok());
  fs::create_symlink(_dir / "a.json", _dir / "link.json");
  fs::create_directory_symlink(_dir / "slot1", _dir / "linkedSlot");

  // Names sort by byte value, so the capital 'C' (0x43) comes before 'a' (0x61). Neither link
  // shows up in either list, whether it leads to a file or a folder.
  EXPECT_EQ(*ListFiles(_dir.Path()), (Names{"C.json", "a.json", "b.json"}));
  EXPECT_EQ(*ListFolders(_dir.Path()), (Names{"slot1", "slot2"}));
  // A missing folder or a plain file is an error, so callers can tell it from an empty folder.
  EXPECT_FALSE(ListFiles(_dir / "absent").ok());
  EXPECT_FALSE(ListFiles(_dir / "a.json").ok());
}

TEST_F(FilesTest, MakeDirsCreatesEveryLevelAndRefusesAFileInTheWay) {
  EXPECT_TRUE(MakeDirs(_dir / "a" / "b" / "c").ok());
  // Repeating the call must succeed: folders that already exist are no error. Only something other
  // than a folder at the path is.
  EXPECT_TRUE(MakeDirs(_dir / "a" / "b" / "c").ok());
  EXPECT_TRUE(fs::is_directory(_dir / "a" / "b" / "c"));

  Write(_dir / "file", "x");
  EXPECT_FALSE(MakeDirs(_dir / "file").ok());
}

TEST_F(FilesTest, DeleteFolderRefusesSubFoldersAndLeavesEverything) {
  ASSERT_TRUE(MakeDirs(_dir / "slot" / "inner").ok());
  Write(_dir / "slot" / "save.json", "{}");

  // The refusal has to come before the first deletion, or save.json would be lost although the
  // call failed.
  Status refused = DeleteFolder(_dir / "slot");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("inner"), std::string::npos) << refused.error();
  EXPECT_TRUE(Exists(_dir / "slot" / "save.json"));

  // With the sub-folder gone only a file is left, and DeleteFolder removes it together with the
  // folder.
  fs::remove(_dir / "slot" / "inner");
  EXPECT_TRUE(DeleteFolder(_dir / "slot").ok());
  EXPECT_FALSE(Exists(_dir / "slot"));
}

TEST_F(FilesTest, DeletingALinkNeverTouchesItsTarget) {
  ASSERT_TRUE(MakeDirs(_dir / "real").ok());
  Write(_dir / "real" / "keep.json", "{}");
  fs::create_directory_symlink(_dir / "real", _dir / "linkedFolder");
  fs::create_symlink(_dir / "real" / "keep.json", _dir / "linkedFile");

  // DeleteFolder refuses a link outright, while DeleteFile removes the link itself and leaves what
  // it points to.
  EXPECT_FALSE(DeleteFolder(_dir / "linkedFolder").ok());
  EXPECT_TRUE(DeleteFile(_dir / "linkedFile").ok());
  EXPECT_FALSE(Exists(_dir / "linkedFile"));
  EXPECT_TRUE(Exists(_dir / "real" / "keep.json"));
  EXPECT_FALSE(DeleteFile(_dir / "real").ok());
  EXPECT_FALSE(DeleteFile(_dir / "absent").ok());
}

TEST_F(FilesTest, MoveFolderRefusesToReplaceAnything) {
  ASSERT_TRUE(MakeDirs(_dir / "from").ok());
  Write(_dir / "from" / "save.json", "{}");
  ASSERT_TRUE(MakeDirs(_dir / "taken").ok());

  // The target is an empty folder on purpose: POSIX rename replaces an empty directory without
  // complaint, so a refusal that relied on its error would miss this case.
  EXPECT_FALSE(MoveFolder(_dir / "from", _dir / "taken").ok());
  EXPECT_TRUE(MoveFolder(_dir / "from", _dir / "to").ok());
  EXPECT_TRUE(Exists(_dir / "to" / "save.json"));
  EXPECT_FALSE(Exists(_dir / "from"));
}

TEST_F(FilesTest, ExchangeFoldersSwapsTheNamesOrLeavesBothWhenTheSystemCannot) {
  ASSERT_TRUE(MakeDirs(_dir / "new").ok());
  Write(_dir / "new" / "save.json", "new");
  ASSERT_TRUE(MakeDirs(_dir / "old").ok());
  Write(_dir / "old" / "save.json", "old");

  Result<FolderExchange> exchanged = ExchangeFolders(_dir / "new", _dir / "old");
  ASSERT_TRUE(exchanged.ok()) << exchanged.error();
  // Success has two outcomes. Either the names were swapped and each path shows the other's text,
  // or the system could not do it and both folders must be as they were; a half-done exchange
  // fails one of the two checks.
  const bool swapped = *exchanged == FolderExchange::Exchanged;
  EXPECT_EQ(*ReadText(_dir / "old" / "save.json"), swapped ? "new" : "old");
  EXPECT_EQ(*ReadText(_dir / "new" / "save.json"), swapped ? "old" : "new");
}

TEST_F(FilesTest, ExchangeFoldersRefusesWhatIsNotTwoFolders) {
  ASSERT_TRUE(MakeDirs(_dir / "folder").ok());
  Write(_dir / "folder" / "save.json", "kept");
  Write(_dir / "file.txt", "x");
  fs::create_directory_symlink(_dir / "folder", _dir / "link");

  // The first argument is a good folder each time, so the message must name the second. The link
  // leads to that same folder and is still refused, and must remain a link.
  for (const char* other : {"absent", "file.txt", "link"}) {
    Result<FolderExchange> exchanged = ExchangeFolders(_dir / "folder", _dir / other);
    ASSERT_FALSE(exchanged.ok()) << other;
    EXPECT_NE(exchanged.error().find(other), std::string::npos) << exchanged.error();
    EXPECT_EQ(*ReadText(_dir / "folder" / "save.json"), "kept") << other;
  }
  EXPECT_TRUE(fs::is_symlink(_dir / "link"));
  EXPECT_EQ(*ReadText(_dir / "file.txt"), "x");
}

TEST_F(FilesTest, StaleTempFilesOfAtomicWritesAreRemoved) {
  // A process that has ended: its pid names no one until the system hands it out again.
  const pid_t child = ::fork();
  // _exit ends the child at once, without exit handlers or a flush of the output buffers it copied
  // from the test process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child stays in the process table and its pid still counts as
  // in use. Without this wait the files marked as dead could look alive.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());
  // A stale name is a leading dot, the file name, ".tmp-", the pid of an ended process, a dash and
  // a number. Three rows fit, at different depths, to show that sub-folders are searched. The
  // others each miss something: the pid is alive, the temp suffix is absent, the last number is
  // missing, the pid is not a number, or the dot is.
  const struct {
    fs::path path;
    bool removed;
  } cases[] = {
      {".preferences.json.tmp-" + dead + "-0", true},
      {fs::path("Cloud") / (".Cloud.tmp-" + dead + "-12"), true},
      {fs::path("Locations") / "My Save" / (".save.json.tmp-" + dead + "-3"), true},
      {".save.json.tmp-" + alive + "-1", false},  // a write of this process, still running
      {"preferences.json", false},
      {".preferences.json", false},
      {".notes.tmp-" + dead, false},
      {".notes.tmp-x-1", false},
      {"notes.json.tmp-" + dead + "-1", false},  // not hidden: not one of ours
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(MakeDirs((_dir / c.path).parent_path()).ok());
    std::ofstream(_dir / c.path) << "half";
  }
  // A link to a folder elsewhere is not walked into.
  engine::testing::ScratchFolder elsewhere;
  // This name fits the stale pattern in full, so only the refusal to follow the link can save the
  // file.
  const fs::path outside = elsewhere / (".save.json.tmp-" + dead + "-7");
  std::ofstream(outside) << "half";
  fs::create_directory_symlink(elsewhere.Path(), _dir / "link");

  // The result counts removed files: the three rows marked true. A missing folder gives 0, not an
  // error.
  EXPECT_EQ(RemoveStaleTempFiles(_dir.Path()), 3u);
  for (const auto& c : cases) EXPECT_EQ(Exists(_dir / c.path), !c.removed) << c.path;
  EXPECT_TRUE(Exists(outside));
  EXPECT_EQ(RemoveStaleTempFiles(_dir / "missing"), 0u);
}

TEST(FileNameTest, OnlySingleSafeComponentsAreValid) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The limit is 255 bytes, and only exactly "." and ".." are reserved, so "..hidden" passes.
  // Backslashes are refused although POSIX allows them in names. The explicit length 3 keeps the
  // null byte inside the string; the bare literal would end at "a" and pass as valid.
  const Case cases[] = {
      {"My Save", true},
      {"save.json", true},
      {"..hidden", true},
      {"Ünïcödé ✓", true},
      {std::string(255, 'a'), true},
      {std::string(256, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/abs", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidName(c.name), c.valid) << "name: " << c.name;
}

TEST_F(FilesTest, ContainmentFollowsDotDotAndLinksAsTheSystemWould) {
  fs::path root = _dir / "root";
  fs::path outside = _dir / "outside";
  ASSERT_TRUE(MakeDirs(root / "sub").ok());
  ASSERT_TRUE(MakeDirs(outside / "deep").ok());
  fs::create_directory_symlink(outside, root / "escape");
  fs::create_directory_symlink(outside / "deep", root / "deepEscape");
  fs::create_directory_symlink(root / "sub", root / "friendly");

  struct Case {
    fs::path path;
    bool inside;
  };
  // Paths need not exist to be judged, and the root does not count as inside itself. A link is
  // judged by its target: "friendly" leads to root/sub and stays inside, "escape" does not. For
  // deepEscape/../x the link leads to outside/deep, ".." climbs to outside, and the result is
  // outside/x; shortening the text alone would give root/x and wrongly pass.
  const Case cases[] = {
      {root / "save.json", true},
      {root / "sub" / "new" / "file", true},
      {root / "a" / ".." / "b", true},
      {root / "friendly" / "x", true},
      {root, false},
      {root / ".", false},
      {root / ".." / "outside" / "x", false},
      {root / "sub" / ".." / ".." / "x", false},
      {root / "escape" / "x", false},
      // ".." after a link climbs from where the link leads, not back into the root.
      {root / "deepEscape" / ".." / "x", false},
      {"/etc/passwd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInside(root, c.path), c.inside) << c.path;
}

}  // namespace
}  // namespace engine::files
