#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qzsim {

// `bytes` as one gzip member.
std::string gzip(std::string_view bytes);

// A gzip member that decodes to `size` zero bytes; made once per size and kept.
const std::string &gzip_of_zeros(std::uint64_t size);

}  // namespace qzsim
