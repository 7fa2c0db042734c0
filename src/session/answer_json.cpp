#include "session/answer_json.h"

#include "platform/gbk.h"
#include "session/json_scan.h"
#include "session/service_client.h"

namespace qz {

nlohmann::json ParseAnswerJson(std::string_view body, size_t maxBytes) {
  const std::string_view json = JsonOfAnswer(body);
  if (json.size() > maxBytes) return nlohmann::json::value_t::discarded;
  // Some answers of the interface are GBK: their texts are read as such. The
  // scans below run on UTF-8, where no byte of a multi-byte character can be
  // taken for a quote, a backslash or a bracket (a GBK trail byte can).
  std::string converted;
  std::string_view text = json;
  if (!gbk::isUtf8(json)) {
    converted = gbk::toUtf8(json);
    text = converted;
  }
  // The parser itself would take any depth, but the readers walk the value
  // (and write parts of it out) recursively.
  if (!NestingWithin(text, kMaxAnswerJsonDepth)) return nlohmann::json::value_t::discarded;
  std::string mended;
  if (MendLoneSurrogates(text, mended)) text = mended;
  return nlohmann::json::parse(text, nullptr, false);
}

std::string GbkText(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return gbk::fromUtf8(it->get_ref<const std::string&>());
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
  if (it->is_number_float()) return it->dump();
  return {};
}

long long WholeNumber(const nlohmann::json& object, std::string_view key, long long fallback) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_number_unsigned()) return static_cast<long long>(it->get<unsigned long long>());
  if (it->is_number_float()) return static_cast<long long>(it->get<double>());
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (s.empty() || s.size() > 18) return fallback;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return fallback;
    for (size_t k = i; k < s.size(); ++k)
      if (s[k] < '0' || s[k] > '9') return fallback;
    return std::stoll(s);
  }
  return fallback;
}

const nlohmann::json& Member(const nlohmann::json& value, std::initializer_list<std::string_view> path) {
  static const nlohmann::json kNull;
  const nlohmann::json* at = &value;
  for (std::string_view key : path) {
    if (!at->is_object()) return kNull;
    const auto it = at->find(key);
    if (it == at->end()) return kNull;
    at = &*it;
  }
  return *at;
}

}  // namespace qz
