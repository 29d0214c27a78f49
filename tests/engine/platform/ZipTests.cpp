/*
 * Tests exporting a folder to a zip archive and importing one through a staging folder. Round
 * trips use ExportFolderToZip, then ExtractZipToStaging, and compare names and bytes. The refusal
 * tests build archives directly with libzip, because the exporter skips links and sub-folders and
 * so cannot produce them; where libzip itself will not write the wanted archive, the finished
 * file's bytes are patched. A refused import must give the expected reason and leave no staging
 * folder, even if some entries were already extracted.
 */
#include "engine/platform/Zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One entry of a hand-made archive; the attributes let a test forge links and folders.
struct ForgedEntry {
  std::string name;
  std::string content;
  // Two-value initialisers such as {"a", "x"} rely on this default to describe a plain file.
  zip_uint32_t unixMode = S_IFREG | 0644;
};

// A failed ASSERT returns from this helper only, and the calling test carries on. The entries have
// to stay alive until zip_close, since that is when libzip reads their content.
void WriteArchive(const fs::path& path, const std::vector<ForgedEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const ForgedEntry& entry : entries) {
    zip_int64_t index;
    // The trailing slash alone selects a folder entry; content is then ignored. A folder marked
    // only by its mode, as in DirectoryByMode, goes through the file branch.
    if (entry.name.ends_with('/')) {
      index = zip_dir_add(archive, entry.name.c_str(), 0);
    } else {
      // The final 0 means libzip borrows the buffer and does not free it, so the string keeps
      // ownership.
      zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
      index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    ASSERT_GE(index, 0) << zip_strerror(archive);
    // For Unix entries the mode sits in the upper 16 bits of the external attributes, hence the
    // shift. Its file type bits are what make an entry a link, a folder or a pipe.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ZipTest : public ::testing::Test {
 protected:
  fs::path Staging() const { return _dir / "staging"; }
  // Staging folders are the only thing an import may leave, and only when it succeeds.
  std::size_t StagingFolders() const { return files::Exists(Staging()) ? files::ListFolders(Staging())->size() : 0; }

  engine::testing::ScratchFolder _dir;
};

TEST_F(ZipTest, ExportedFolderComesBackThroughStaging) {
  fs::path slot = _dir / "slot";
  ASSERT_TRUE(files::MakeDirs(slot / "nested").ok());
  ASSERT_TRUE(files::WriteTextAtomic(slot / "save.json", "{\"level\": 3}").ok());
  // 70000 bytes exceed 64 KiB, so copying through a buffer of that size or smaller takes more than
  // one read.
  std::vector<std::uint8_t> binary(70000);
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 31);
  ASSERT_TRUE(files::WriteBytesAtomic(slot / "thumb.png", binary).ok());
  // Neither this nested file nor the link below may reach the archive: export takes only the plain
  // files directly in the folder.
  ASSERT_TRUE(files::WriteTextAtomic(slot / "nested" / "skipped.txt", "x").ok());
  fs::create_symlink("/etc/passwd", slot / "link");

  ASSERT_TRUE(ExportFolderToZip(slot, _dir / "slot.zip").ok());
  EXPECT_EQ(*files::ListFiles(_dir.Path()), Names{"slot.zip"}) << "no temp file is left";
  EXPECT_EQ(*ListZipEntries(_dir / "slot.zip"), (Names{"save.json", "thumb.png"}));

  Result<fs::path> first = ExtractZipToStaging(_dir / "slot.zip", Staging(), {});
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(first->parent_path(), Staging());
  EXPECT_EQ(*files::ListFiles(*first), (Names{"save.json", "thumb.png"}));
  EXPECT_EQ(*files::ReadText(*first / "save.json"), "{\"level\": 3}");
  EXPECT_EQ(*files::ReadBytes(*first / "thumb.png"), binary);

  Result<fs::path> second = ExtractZipToStaging(_dir / "slot.zip", Staging(), {});
  ASSERT_TRUE(second.ok()) << second.error();
  // The first import is still on disk here, so a fixed staging name would collide.
  EXPECT_NE(*first, *second) << "each import gets its own folder";
}

TEST_F(ZipTest, AnEmptyFolderMakesAnEmptyArchive) {
  ASSERT_TRUE(files::MakeDirs(_dir / "empty").ok());
  ASSERT_TRUE(ExportFolderToZip(_dir / "empty", _dir / "empty.zip").ok());
  EXPECT_EQ(ListZipEntries(_dir / "empty.zip")->size(), 0u);
  Result<fs::path> staged = ExtractZipToStaging(_dir / "empty.zip", Staging(), {});
  ASSERT_TRUE(staged.ok()) << staged.error();
  EXPECT_TRUE(files::ListFiles(*staged)->empty());
}

// Empty braces for limits select the defaults of ZipLimits, leaving the entry's name or type as
// the cause of refusal.
struct HostileCase {
  const char* label;
  std::vector<ForgedEntry> entries;
  ZipLimits limits;
  const char* reason;  // part of the error message
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.label; }

class HostileZipTest : public ZipTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileZipTest, IsRefusedAndLeavesNothingBehind) {
  const HostileCase& c = GetParam();
  WriteArchive(_dir / "evil.zip", c.entries);
  Result<fs::path> staged = ExtractZipToStaging(_dir / "evil.zip", Staging(), c.limits);
  ASSERT_FALSE(staged.ok());
  // Matching the reason proves that the intended rule refused the archive, not some other check
  // that happened to fail first.
  EXPECT_NE(staged.error().find(c.reason), std::string::npos) << staged.error();
  EXPECT_EQ(StagingFolders(), 0u);
  EXPECT_FALSE(files::Exists(_dir / "evil"));
  EXPECT_FALSE(files::Exists(_dir.Path().parent_path() / "evil"));
}

ZipLimits Limits(std::size_t entries, std::uint64_t total, std::uint64_t perEntry) { return {entries, total, perEntry}; }

// The good entry comes first so that a refusal also has to clean up what it already wrote.
const ForgedEntry kGood{"good.json", "{}"};

// Limits count kGood too. TooManyEntries holds 3 entries against 2. OversizeEntry is one byte
// over, 101 against 100. In OversizeTotal each entry fits its own limit of 100, but 2 + 60 + 60 =
// 122 passes the total of 100.
INSTANTIATE_TEST_SUITE_P(
    Archives, HostileZipTest,
    ::testing::Values(
        HostileCase{"DotDot", {kGood, {"../evil", "x"}}, {}, "leaves its folder"},
        HostileCase{"DotDotBackslash", {kGood, {"..\\evil", "x"}}, {}, "leaves its folder"},
        HostileCase{"Absolute", {kGood, {"/tmp/evil", "x"}}, {}, "absolute"},
        HostileCase{"Nested", {kGood, {"sub/evil", "x"}}, {}, "sub-folder"},
        HostileCase{"NestedBackslash", {kGood, {"sub\\evil", "x"}}, {}, "sub-folder"},
        HostileCase{"Directory", {kGood, {"folder/", "", S_IFDIR | 0755}}, {}, "is a folder"},
        HostileCase{"DirectoryByMode", {kGood, {"folder", "", S_IFDIR | 0755}}, {}, "is a folder"},
        HostileCase{"Symlink", {kGood, {"evil", "/etc/passwd", S_IFLNK | 0777}}, {}, "symbolic link"},
        HostileCase{"Fifo", {kGood, {"evil", "", S_IFIFO | 0644}}, {}, "not a plain file"},
        HostileCase{"DotName", {kGood, {".", "x"}}, {}, "invalid name"},
        HostileCase{"TooManyEntries", {kGood, {"b", "x"}, {"c", "x"}}, Limits(2, 1000, 1000), "more than the 2"},
        HostileCase{"OversizeEntry", {kGood, {"big", std::string(101, 'x')}}, Limits(8, 1000, 100), "larger than 100"},
        HostileCase{"OversizeTotal", {kGood, {"a", std::string(60, 'x')}, {"b", std::string(60, 'x')}},
                    Limits(8, 100, 100), "larger than 100 bytes in all"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

// Rewrites the size fields of one entry to claim `claimed` bytes, so that its data holds more
// bytes than its headers admit.
void LieAboutSize(const fs::path& path, const std::string& name, std::uint32_t claimed) {
  std::string bytes = ReadAll(path);
  // Signature, offset of the uncompressed size, offset of the name.
  auto patch = [&](const char* signature, std::size_t sizeAt, std::size_t nameAt) {
    for (std::size_t at = bytes.find(signature, 0, 4); at != std::string::npos; at = bytes.find(signature, at + 4, 4)) {
      // Compares only the first name.size() bytes, so a longer name with the same beginning would
      // be patched too. The copy uses the host's byte order, which matches the format's
      // little-endian fields on a little-endian machine.
      if (bytes.compare(at + nameAt, name.size(), name) == 0) std::memcpy(&bytes[at + sizeAt], &claimed, 4);
    }
  };
  // The format records the size in both headers, so both are changed and still agree with each
  // other; only the data contradicts them.
  patch("PK\x03\x04", 22, 30);  // local header
  patch("PK\x01\x02", 24, 46);  // central directory
  // The temporary stream closes at the end of this statement, so the file is complete before
  // anyone opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(ZipTest, BytesAreCountedAsWrittenNotAsTheHeaderClaims) {
  WriteArchive(_dir / "liar.zip", {kGood, {"bomb", std::string(5000, 'x')}});
  LieAboutSize(_dir / "liar.zip", "bomb", 10);

  // The claimed 10 bytes fit the limit of 100, so only counting the real output, 5000 bytes, can
  // trip it.
  Result<fs::path> capped = ExtractZipToStaging(_dir / "liar.zip", Staging(), Limits(8, 1000, 100));
  ASSERT_FALSE(capped.ok());
  EXPECT_NE(capped.error().find("'bomb' is larger than 100 bytes"), std::string::npos) << capped.error();

  // With the default limits the entry is no longer too large, and the refusal comes from its real
  // length differing from the claimed 10.
  Result<fs::path> mismatched = ExtractZipToStaging(_dir / "liar.zip", Staging(), {});
  ASSERT_FALSE(mismatched.ok());
  EXPECT_NE(mismatched.error().find("does not match"), std::string::npos) << mismatched.error();
  EXPECT_EQ(StagingFolders(), 0u);
}

TEST_F(ZipTest, DuplicateNamesAreRefused) {
  // libzip will not write two entries of one name, so the second name is patched in afterwards.
  WriteArchive(_dir / "twice.zip", {{"save.json", "{}"}, {"save.jsoX", "{\"evil\": 1}"}});
  std::string bytes = ReadAll(_dir / "twice.zip");
  // The name occurs in the local header and again in the central directory, and both must change.
  // Searching again from the same position is fine because the patched name no longer matches.
  for (std::size_t at = bytes.find("save.jsoX"); at != std::string::npos; at = bytes.find("save.jsoX", at)) {
    // Index 8 is the final X. Replacing one byte with one keeps every offset in the archive valid,
    // and the CRC covers the content, not the name.
    bytes[at + 8] = 'n';
  }
  std::ofstream(_dir / "twice.zip", std::ios::binary | std::ios::trunc) << bytes;

  Result<fs::path> staged = ExtractZipToStaging(_dir / "twice.zip", Staging(), {});
  ASSERT_FALSE(staged.ok());
  EXPECT_NE(staged.error().find("same name"), std::string::npos) << staged.error();
  EXPECT_EQ(StagingFolders(), 0u);
}

// Covers a file that is no archive and a path that does not exist; both must fail before a staging
// folder is left behind.
TEST_F(ZipTest, DamagedArchivesAreRefused) {
  ASSERT_TRUE(files::WriteTextAtomic(_dir / "garbage.zip", "this is not an archive").ok());
  EXPECT_FALSE(ListZipEntries(_dir / "garbage.zip").ok());
  EXPECT_FALSE(ExtractZipToStaging(_dir / "garbage.zip", Staging(), {}).ok());
  EXPECT_FALSE(ExtractZipToStaging(_dir / "absent.zip", Staging(), {}).ok());
  EXPECT_EQ(StagingFolders(), 0u);
}

}  // namespace
}  // namespace engine
