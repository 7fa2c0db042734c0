#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzsim {

// The service answers in GBK; accounts and the command line are UTF-8. Returns nothing
// when the text holds a character GBK cannot represent or is not valid UTF-8.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

}  // namespace qzsim
