#pragma once
// What the album tests share: the demo account's photos as its fixture file
// holds them, the bytes the service serves for a photo, accounts written for
// one test, and reading what a download left on disk.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace qz::test {

inline constexpr const char* kDemoQq = "10001";

struct DemoPhoto {
  std::string album;  // UTF-8
  std::string albumId;
  size_t index;      // 0-based within the album
  std::string name;  // UTF-8
  size_t bytes;
};
// The 7 photos of 10001 in queue order: 旅行 (5, two named 春游), 家人 (2);
// the third album, 空相册, is empty.
const std::vector<DemoPhoto>& DemoPhotos();

// The bytes the service serves for photo `index` of album `albumId`.
std::string ServedPhoto(const std::string& qq, const std::string& albumId, size_t index, size_t bytes);

// Writes `json` as one account file in `dir` and returns the simulator
// arguments that load it besides the fixture accounts.
std::vector<std::string> ExtraAccount(const TempDir& dir, const std::string& json);

// Whole content of a host file; `exists` tells whether it was there.
std::string ReadHostFile(const std::string& utf8Path, bool* exists = nullptr);

// One simulated service for a suite, loaded with the fixture accounts. Faults
// and the request log are cleared before each test, which gets a fresh
// application with the demo account's number typed.
class AlbumSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sim_ = std::make_unique<SimServer>(); }
  static void TearDownTestSuite() { sim_.reset(); }
  void SetUp() override;

  static inline std::unique_ptr<SimServer> sim_;
  std::unique_ptr<AppFixture> f_;
};

}  // namespace qz::test
