/*
 * Runs the HTTP file storage against an in-process workshop server: resolving addresses, reading
 * bytes, downloading to disk and refusing bad references. The fixture publishes one small object
 * and one larger than the server will serve, then starts the server. Each test builds a reference
 * from a bucket address and an object path, and waits on the shared queue for the task. Failures
 * are checked by their StorageErrorCode rather than by message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/HttpCloudFileStorage.h"
#include "engine/platform/Files.h"
#include "tests/engine/net/LoopbackWorkshop.h"

namespace engine::net {
namespace {

namespace fs = std::filesystem;
using engine::testing::Await;
using engine::testing::LoopbackWorkshop;

class HttpFileStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _server.File("workshop-main", "MapSaves/Pit/Pit.zip", "zip bytes");
    // One byte over the server's limit, and placed among the served files directly because seeding
    // has a cap of its own.
    _server.ServedFile("workshop-main", "MapSaves/Huge/Huge.zip", std::string(LoopbackWorkshop::kMaxServedBytes + 1, 'x'));
    _server.Start();
    fs::create_directories(_downloads);
  }
  void TearDown() override { fs::remove_all(_downloads); }

  StorageReference Object(const std::string& path) { return _storage.GetReference(_server.bucket("workshop-main"), path); }

  // Result() rethrows what the task failed with, and catching it is how the typed code is reached.
  // Any other exception, or none, falls through to the failure below; the code returned there just
  // satisfies the signature.
  template <class T>
  StorageErrorCode ErrorOf(const Task<T>& task) {
    EXPECT_TRUE(Await(_queue, task));
    EXPECT_TRUE(task.IsFaulted());
    try {
      task.Result();
    } catch (const StorageError& error) {
      return error.code();
    } catch (...) {
    }
    ADD_FAILURE() << "not a storage error: " << task.ErrorMessage();
    return StorageErrorCode::Unavailable;
  }

  MainThreadQueue _queue;
  LoopbackWorkshop _server;
  HttpCloudFileStorage _storage{_server.address(), _queue};
  // The random suffix keeps test runs that overlap out of each other's folder, which TearDown
  // deletes whole.
  fs::path _downloads = fs::temp_directory_path() / ("bonebox-downloads-" + std::to_string(std::random_device{}()));
};

TEST_F(HttpFileStorageTest, AnObjectResolvesToItsAddressAndAMissingOneDoesNot) {
  const Task<std::string> url = Object("MapSaves/Pit/Pit.zip").GetDownloadUrl();
  ASSERT_TRUE(Await(_queue, url));
  EXPECT_EQ(url.Result(), _server.bucket("workshop-main") + "/objects/MapSaves/Pit/Pit.zip");
  EXPECT_EQ(ErrorOf(Object("MapSaves/Gone/Gone.zip").GetDownloadUrl()), StorageErrorCode::ObjectNotFound);
}

TEST_F(HttpFileStorageTest, BytesComeWholeWithinTheCapAndAreRefusedPastIt) {
  const Task<std::vector<std::uint8_t>> bytes = Object("MapSaves/Pit/Pit.zip").GetBytes(100);
  ASSERT_TRUE(Await(_queue, bytes));
  EXPECT_EQ(std::string(bytes.Result().begin(), bytes.Result().end()), "zip bytes");
  // The object is 9 bytes long, so a cap of 4 refuses it whole instead of cutting it short.
  EXPECT_EQ(ErrorOf(Object("MapSaves/Pit/Pit.zip").GetBytes(4)), StorageErrorCode::SizeLimitExceeded);
  // Past what the server itself serves, whatever the game would take.
  EXPECT_EQ(ErrorOf(Object("MapSaves/Huge/Huge.zip").GetBytes(1 << 20)), StorageErrorCode::SizeLimitExceeded);
}

TEST_F(HttpFileStorageTest, ADownloadIsStreamedToItsFileAndAFailedOneLeavesNone) {
  const fs::path file = _downloads / "Pit.zip";
  const Task<std::uint64_t> done = Object("MapSaves/Pit/Pit.zip").DownloadToFile(100, file);
  ASSERT_TRUE(Await(_queue, done));
  EXPECT_EQ(done.Result(), 9u);
  EXPECT_EQ(files::ReadText(file).value(), "zip bytes");

  const fs::path refused = _downloads / "Refused.zip";
  EXPECT_EQ(ErrorOf(Object("MapSaves/Pit/Pit.zip").DownloadToFile(4, refused)), StorageErrorCode::SizeLimitExceeded);
  EXPECT_EQ(ErrorOf(Object("MapSaves/Gone/Gone.zip").DownloadToFile(100, refused)), StorageErrorCode::ObjectNotFound);
  // The folder must hold the one good download and nothing else, so neither a partial file nor a
  // temporary one may remain from the two failures.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(_downloads), {}), std::vector<fs::path>{file});
}

TEST_F(HttpFileStorageTest, AReferenceOutsideTheServersBucketsIsRefusedUnasked) {
  // The first two rows pair an existing object path with a bad location, the last two a valid
  // bucket with a path that climbs out of it or is absolute. Each must give InvalidReference and
  // not the ObjectNotFound of a well-formed reference to nothing.
  const std::vector<std::pair<std::string, std::string>> refused{
      {"http://elsewhere.example/v1/buckets/workshop-main", "MapSaves/Pit/Pit.zip"},
      {_server.bucket("workshop-main/.."), "MapSaves/Pit/Pit.zip"},
      {_server.bucket("workshop-main"), "../workshop-test/a.zip"},
      {_server.bucket("workshop-main"), "/etc/passwd"},
  };
  for (const auto& [location, path] : refused) {
    SCOPED_TRACE(location + " " + path);
    EXPECT_EQ(ErrorOf(_storage.GetReference(location, path).GetBytes(100)), StorageErrorCode::InvalidReference);
  }
}

}  // namespace
}  // namespace engine::net
