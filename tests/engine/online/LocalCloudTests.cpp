/*
 * Runs the folder-backed document store and file storage against a scratch folder and checks
 * results both through their tasks and directly on disk. Tests plant files with WriteFile, make a
 * request, and let Answered() drain the shared queue so that the task completes. Documents live at
 * Documents/<collection>/<id>.json and stored objects at Storage/<location>/<path>, both under the
 * scratch folder. The last test covers the seeding step, which fills a cloud folder before any
 * store uses it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/online/LocalCloudDocumentStore.h"
#include "engine/online/LocalCloudFileStorage.h"
#include "engine/online/LocalCloudSeed.h"
#include "tests/engine/platform/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, since an ofstream does not. Binary mode keeps the byte
// count equal to the text's length, which the size-limit tests rely on, and the temporary stream
// closes the file before the function returns.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class LocalCloudTest : public ::testing::Test {
 protected:
  // The stand-ins answer at the next drain, never inside the call.
  template <class T>
  const Task<T>& Answered(const Task<T>& task) {
    // A task that is already complete here would mean the answer was given inside the call, so
    // this check has to come before the drain.
    EXPECT_FALSE(task.IsCompleted());
    _queue.Drain();
    EXPECT_TRUE(task.IsCompleted());
    // Returns the caller's own argument, often a temporary. Callers must copy the task, as "auto x
    // = Answered(...)" does, or use it within the same statement.
    return task;
  }

  // The order of these members matters: both stores are built from the folder and the queue, and
  // they are destroyed before them.
  testing::ScratchFolder _folder;
  MainThreadQueue _queue;
  LocalCloudDocumentStore _store{_folder / "Documents", _queue};
  LocalCloudFileStorage _storage{_folder / "Storage", _queue};
};

TEST_F(LocalCloudTest, ACollectionListsItsDocumentsByIdWithTheirFields) {
  // Written b before a, so the order checked below cannot come from the order of creation.
  WriteFile(_folder / "Documents/Manifest/b.json", R"({"reward": true})");
  WriteFile(_folder / "Documents/Manifest/a.json", R"({})");
  WriteFile(_folder / "Documents/Manifest/notes.txt", "not a document");
  auto snapshot = Answered(_store.GetCollection("Manifest"));
  ASSERT_TRUE(snapshot.IsCompletedSuccessfully()) << snapshot.ErrorMessage();
  const auto& documents = snapshot.Result().documents;
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_EQ(documents[0].Id(), "a");
  EXPECT_EQ(documents[1].Id(), "b");
  EXPECT_EQ(documents[1].GetBool("reward"), true);

  // A collection with no folder is an empty listing and not a failure.
  EXPECT_TRUE(Answered(_store.GetCollection("Nobody")).Result().documents.empty());
}

TEST_F(LocalCloudTest, ADamagedDocumentFailsTheRequestNamingIt) {
  WriteFile(_folder / "Documents/Counters/Camaro.json", "{ broken");
  auto snapshot = Answered(_store.GetCollection("Counters"));
  EXPECT_TRUE(snapshot.IsFaulted());
  EXPECT_NE(snapshot.ErrorMessage().find("Counters/Camaro"), std::string::npos);
}

TEST_F(LocalCloudTest, WritesReplaceTheWholeDocumentAndReadBack) {
  ASSERT_TRUE(Answered(_store.SetDocument("Counters", "Camaro", {{"Count", std::int64_t{1}}, {"x", true}})).IsCompletedSuccessfully());
  // The second write leaves out "x", and the read below must not find it: fields are replaced and
  // not merged.
  ASSERT_TRUE(Answered(_store.SetDocument("Counters", "Camaro", {{"Count", std::int64_t{2}}})).IsCompletedSuccessfully());
  auto read = Answered(_store.GetDocument("Counters", "Camaro"));
  ASSERT_TRUE(read.IsCompletedSuccessfully());
  EXPECT_EQ(read.Result().Fields(), (CloudFields{{"Count", std::int64_t{2}}}));
  // Reading a document that was never written succeeds with a snapshot that does not exist.
  EXPECT_FALSE(Answered(_store.GetDocument("Counters", "Aventador")).Result().Exists());
}

TEST_F(LocalCloudTest, NamesThatAreNotPlainFileNamesFailBeforeTouchingTheDisk) {
  // The explicit length 3 keeps the embedded null character; without it the string would end after
  // "a". Each name is tried both as a document ID and as a collection.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "../outside", "a/b", std::string("a\0b", 3)}) {
    EXPECT_TRUE(Answered(_store.GetDocument("Counters", name)).IsFaulted()) << name;
    EXPECT_TRUE(Answered(_store.SetDocument(name, "doc", {})).IsFaulted()) << name;
  }
  EXPECT_FALSE(fs::exists(_folder / "outside.json"));
  // Not even the root folder may appear, so the name check has to run before any folder is created
  // for the write.
  EXPECT_FALSE(fs::exists(_folder / "Documents"));
}

TEST_F(LocalCloudTest, ATransactionWritesWhatTheUpdateMakesOfTheCurrentDocument) {
  WriteFile(_folder / "Documents/Counters/Camaro.json", R"({"Count": 41})");
  // Gets the current document and returns either the fields to write or an error. With 41 stored
  // it returns 42; Aventador has no file, so it takes the error branch.
  auto increment = [](const DocumentSnapshot& current) -> Result<CloudFields> {
    if (!current.Exists()) return Error{"no counter"};
    return CloudFields{{"Count", *current.GetInt64("Count") + 1}};
  };
  auto written = Answered(_store.RunTransaction("Counters", "Camaro", increment));
  ASSERT_TRUE(written.IsCompletedSuccessfully()) << written.ErrorMessage();
  EXPECT_EQ(Answered(_store.GetDocument("Counters", "Camaro")).Result().GetInt32("Count"), 42);

  // An update that refuses ends the transaction with its reason and writes nothing.
  auto refused = Answered(_store.RunTransaction("Counters", "Aventador", increment));
  EXPECT_EQ(refused.ErrorMessage(), "no counter");
  EXPECT_FALSE(fs::exists(_folder / "Documents/Counters/Aventador.json"));
}

TEST_F(LocalCloudTest, StorageFetchesAnObjectWithProgressAndItsDownloadAddress) {
  WriteFile(_folder / "Storage/main/MapSaves/a/a.zip", "12345");
  const StorageReference reference = _storage.GetReference("local://main", "MapSaves/a/a.zip");
  EXPECT_EQ(reference.ToString(), "local://main/MapSaves/a/a.zip");
  std::vector<std::uint64_t> progress;
  // The limit of 5 equals the object's size and is still accepted; the 6-byte object in the
  // failure test below is not. The callback overwrites the vector, so only the last report is
  // compared.
  auto bytes = Answered(reference.GetBytes(5, [&](std::uint64_t received, std::uint64_t total) {
    progress = {received, total};
  }));
  ASSERT_TRUE(bytes.IsCompletedSuccessfully()) << bytes.ErrorMessage();
  EXPECT_EQ(std::string(bytes.Result().begin(), bytes.Result().end()), "12345");
  EXPECT_EQ(progress, (std::vector<std::uint64_t>{5, 5}));
  auto url = Answered(reference.GetDownloadUrl());
  EXPECT_EQ(url.Result(), "file://" + (_folder / "Storage/main/MapSaves/a/a.zip").string());
}

// Expects a faulted task. A task that succeeded, and so throws nothing, is recorded as a test
// failure, and the code returned after that only satisfies the return type.
StorageErrorCode CodeOf(const Task<std::vector<std::uint8_t>>& task) {
  try {
    task.Result();
  } catch (const StorageError& error) {
    return error.code();
  }
  ADD_FAILURE() << "not a storage error";
  return StorageErrorCode::Unavailable;
}

TEST_F(LocalCloudTest, StorageFailuresSayWhichKindTheyAre) {
  WriteFile(_folder / "Storage/main/big.zip", "123456");
  WriteFile(_folder / "secret.txt", "outside every location");
  struct Case {
    std::string location, path;
    StorageErrorCode code;
  };
  const std::vector<Case> cases{
      {"local://main", "missing.zip", StorageErrorCode::ObjectNotFound},
      {"local://main", "MapSaves", StorageErrorCode::ObjectNotFound},  // a folder is no object
      {"local://main", "big.zip", StorageErrorCode::SizeLimitExceeded},
      {"local://main", "../../secret.txt", StorageErrorCode::InvalidReference},
      {"local://main", "a//b", StorageErrorCode::InvalidReference},
      {"local://..", "secret.txt", StorageErrorCode::InvalidReference},
      {"https://elsewhere", "big.zip", StorageErrorCode::InvalidReference},
      {"", "big.zip", StorageErrorCode::InvalidReference},
  };
  fs::create_directories(_folder / "Storage/main/MapSaves");
  for (const Case& c : cases) {
    const Task<std::vector<std::uint8_t>> fetch = _storage.GetReference(c.location, c.path).GetBytes(5);
    // A bad reference may fail at once, without waiting for the queue, so Answered() with its
    // check for a pending task does not fit here.
    if (!fetch.IsCompleted()) _queue.Drain();
    ASSERT_TRUE(fetch.IsFaulted()) << c.location << " " << c.path;
    EXPECT_EQ(CodeOf(fetch), c.code) << c.location << " " << c.path;
  }
}

TEST_F(LocalCloudTest, TheSeedIsCopiedOnceAndLaterChangesAreKept) {
  WriteFile(_folder / "seed/Documents/Counters/Camaro.json", R"({"Count": 3})");
  // The parent folder "data" does not exist yet, so seeding has to create it as well.
  const fs::path root = _folder / "data/Cloud";
  ASSERT_TRUE(SeedLocalCloud(root, _folder / "seed"));
  EXPECT_TRUE(fs::exists(root / "Documents/Counters/Camaro.json"));
  WriteFile(root / "Documents/Counters/Camaro.json", R"({"Count": 4})");
  // Added to the seed after the first copy. Its absence from the cloud below shows that the second
  // call copied nothing, because the root was already there.
  WriteFile(_folder / "seed/Documents/Counters/Aventador.json", R"({"Count": 1})");
  ASSERT_TRUE(SeedLocalCloud(root, _folder / "seed"));
  EXPECT_FALSE(fs::exists(root / "Documents/Counters/Aventador.json"));
  // No staging copy is left beside the cloud folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(_folder / "data"), fs::directory_iterator()), 1);

  // Without a seed the cloud starts empty.
  ASSERT_TRUE(SeedLocalCloud(_folder / "other/Cloud", _folder / "no-seed"));
  // is_empty() throws for a path that does not exist, so this also proves that the folder was
  // created.
  EXPECT_TRUE(fs::is_empty(_folder / "other/Cloud"));
}

}  // namespace
}  // namespace engine
