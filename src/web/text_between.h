#pragma once
#include <string>
#include <string_view>

namespace qz {

// The text after the first occurrence of `left`, up to the first occurrence of
// `right` after it. Never reports: a missing right marker gives empty text.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

inline constexpr std::string_view kLeftNotFound =
    "\xce\xb4\xd5\xd2\xb5\xbd\xd7\xf3\xb1\xdf\xc4\xda\xc8\xdd";  // 未找到左边内容
inline constexpr std::string_view kRightNotFound =
    "\xce\xb4\xd5\xd2\xb5\xbd\xd3\xd2\xb1\xdf\xc4\xda\xc8\xdd";  // 未找到右边内容

// Both markers are searched from the start of `text`. A missing marker sets
// `found` to false and yields one of the two not-found texts as the result;
// callers that ignore `found` use that text as content.
std::string TextBetweenChecked(std::string_view text, std::string_view left, std::string_view right, bool& found);

}  // namespace qz
