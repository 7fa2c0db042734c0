#pragma once
// Reading the JSON answers of the signed-in interface: the callback of a
// script answer stripped, GBK text taken as well as UTF-8, texts handed out
// as GBK (the program's own encoding).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// The bounds of an answer the parser is given: a larger or deeper one is
// read as an answer that is no JSON.
inline constexpr size_t kMaxAnswerJsonBytes = 16u << 20;
inline constexpr size_t kMaxAnswerJsonDepth = 512;

// The JSON value of an answer; a discarded value (is_discarded()) when the
// answer is no JSON, or is beyond the bounds above (`maxBytes` instead of
// the first: a file of the program's own may be larger than any answer). An
// escape of a lone surrogate reads as U+FFFD, so one bad character does not
// lose the answer.
nlohmann::json ParseAnswerJson(std::string_view body, size_t maxBytes = kMaxAnswerJsonBytes);

// The member `key` of `object` as GBK text: a string converted, a number
// written in decimal, anything else (absent included) empty.
std::string GbkText(const nlohmann::json& object, std::string_view key);

// The member `key` as a whole number; `fallback` when it is absent or no
// number (a string of digits counts).
long long WholeNumber(const nlohmann::json& object, std::string_view key, long long fallback = 0);

// The value at a path of members ("data", "list"); a null value when any step
// is missing.
const nlohmann::json& Member(const nlohmann::json& value, std::initializer_list<std::string_view> path);

}  // namespace qz
