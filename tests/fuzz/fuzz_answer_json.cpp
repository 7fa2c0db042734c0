// An answer of the signed-in interface read as JSON: the bounds are checked
// and lone surrogates mended before the parser sees it, so no answer crashes
// it, and what the scans let through parses to a value no deeper than allowed.

#include <algorithm>

#include "fuzz_support.h"
#include "session/answer_json.h"
#include "session/json_scan.h"

using namespace qz;

namespace {

size_t Depth(const nlohmann::json& value, size_t limit) {
  if (limit == 0 || !value.is_structured()) return 0;
  size_t deepest = 0;
  for (const nlohmann::json& item : value) deepest = std::max(deepest, Depth(item, limit - 1));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const nlohmann::json value = ParseAnswerJson(answer);
  if (!value.is_discarded()) QZ_FUZZ_CHECK(Depth(value, kMaxAnswerJsonDepth + 1) <= kMaxAnswerJsonDepth);
  std::string mended;
  if (MendLoneSurrogates(answer, mended)) QZ_FUZZ_CHECK(mended.size() == answer.size());
  return 0;
}
