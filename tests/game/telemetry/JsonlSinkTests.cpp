#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/telemetry/backends/JsonlSink.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

std::vector<int> Numbers(const std::filesystem::path& file) {
  std::vector<int> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line).at("n").get<int>());
  return out;
}

// Each record {"n":k} with k of two digits is 9 bytes with its newline: three fit in 30 bytes.
TEST(JsonlSinkTest, AFullFileMovesAsideSoTheReportsStayWithinTwiceTheCap) {
  testing::TempContent dir;
  const auto file = dir.root() / "analytics" / "backend-a.jsonl";
  {
    JsonlSink sink(file, 30);
    for (int n = 10; n < 18; ++n) sink.Append({{"n", n}});
  }
  EXPECT_EQ(Numbers(file), (std::vector<int>{16, 17}));
  EXPECT_EQ(Numbers(dir.root() / "analytics" / "backend-a.jsonl.1"), (std::vector<int>{13, 14, 15}));
  EXPECT_LE(std::filesystem::file_size(file), 30u);

  // A later run goes on from the size already on disk.
  JsonlSink again(file, 30);
  again.Append({{"n", 18}});
  again.Append({{"n", 19}});
  EXPECT_EQ(Numbers(file), (std::vector<int>{19}));
  EXPECT_EQ(Numbers(again.rotatedFile()), (std::vector<int>{16, 17, 18}));
}

}  // namespace
}  // namespace bonebox
