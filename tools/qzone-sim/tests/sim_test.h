#pragma once

#include "http_get.h"
#include "page_cuts.h"
#include "sim_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qzsim::testing {

// Tests against one server per suite, loaded with every fixture account. Faults and
// the request log are cleared before each test, so tests stay independent even when
// they share the server.
class SimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sim_ = std::make_unique<SimProcess>(); }
  // A clean exit also tells that the server met no sanitizer error while serving.
  static void TearDownTestSuite() {
    EXPECT_EQ(sim_->stop(), 0);
    sim_.reset();
  }
  void SetUp() override {
    ASSERT_EQ(get("/__sim/clear-faults").status, 200);
    ASSERT_EQ(get("/__sim/reset-log").status, 200);
  }

  static std::string url(const std::string &target) { return sim_->base_url() + target; }
  static HttpResult get(const std::string &target, const HttpOptions &options = {}) {
    return http_get(url(target), options);
  }
  static void add_fault(const std::string &rule) {
    ASSERT_EQ(get("/__sim/fault?rule=" + url_encode(rule)).status, 200) << rule;
  }

  static inline std::unique_ptr<SimProcess> sim_;
};

// The request paths the downloader sends.
std::string title_list_target(const std::string &qq, int from, int num = 15);
std::string article_target(const std::string &qq, const std::string &blog_id);
std::string comment_target(const std::string &qq, const std::string &blog_id, int from);
std::string album_list_target(const std::string &qq);
std::string photo_list_target(const std::string &qq, const std::string &album_id);
std::string portrait_target(const std::string &qq);

}  // namespace qzsim::testing
