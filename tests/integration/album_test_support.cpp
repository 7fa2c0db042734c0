/*
 * Supplies the album tests with the demo photo list, the expected bytes of a served photo, a
 * one-off account file with the simulator arguments that load it, and a whole-file reader; SetUp
 * gives each test a clean start on the suite's shared simulator.
 */
#include "album_test_support.h"

#include <fstream>
#include <iterator>

#include "media_bytes.h"
#include "media_paths.h"
#include "platform/host_path.h"

namespace qz::test {

const std::vector<DemoPhoto>& DemoPhotos() {
  // Built once on first call, so every caller shares the same list.
  static const std::vector<DemoPhoto> photos = {
      {"旅行", "a1001", 0, "春游", 20000}, {"旅行", "a1001", 1, "海边", 25000}, {"旅行", "a1001", 2, "日落", 18000},
      {"旅行", "a1001", 3, "山顶", 30000}, {"旅行", "a1001", 4, "春游", 21000}, {"家人", "a1002", 0, "全家福", 40000},
      {"家人", "a1002", 1, "生日", 35000},
  };
  return photos;
}

std::string ServedPhoto(const std::string& qq, const std::string& albumId, size_t index, size_t bytes) {
  return qzsim::media_bytes(qzsim::album_photo_path(qq, albumId, index), bytes);
}

std::vector<std::string> ExtraAccount(const TempDir& dir, const std::string& json) {
  const std::string file = dir.path() + "/account.json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(host::PathFromUtf8(file), std::ios::binary) << json;
  return {"--accounts", file};
}

std::string ReadHostFile(const std::string& utf8Path, bool* exists) {
  std::ifstream in(host::PathFromUtf8(utf8Path), std::ios::binary);
  // A missing file also yields an empty string; only this flag tells it from an empty file.
  if (exists) *exists = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AlbumSimTest::SetUp() {
  ASSERT_TRUE(sim_->running());
  // The simulator lives for the whole suite, so one test's faults and logged requests must not
  // reach the next.
  sim_->ClearFaults();
  sim_->ResetLog();
  f_ = std::make_unique<AppFixture>(*sim_);
  f_->view.SetQQ(kDemoQq);
}

}  // namespace qz::test
