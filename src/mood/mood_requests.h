#pragma once
// The path and query (for Host::UserProxy) of each request of the short posts
// and the board. `qq` is the space, `self` the signed-in number, `token` g_tk.
// Every answer is asked for as plain JSON in UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::mood {

std::string MoodListPath(std::string_view qq, long long pos, int num, uint32_t token);
// One post's whole text and comments pos … pos+num−1.
std::string MoodDetailPath(std::string_view qq, std::string_view tid, long long pos, int num, uint32_t token);
// Every picture of one post (the list shows at most 9).
std::string MoodPicturesPath(std::string_view qq, std::string_view tid, uint32_t token);
std::string BoardPath(std::string_view qq, std::string_view self, long long start, int num, uint32_t token);

}  // namespace qz::mood
