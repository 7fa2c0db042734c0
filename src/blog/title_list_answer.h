#pragma once
// Whether an answer to a title-list request is a title list at all, so that a
// list with no post in it (an account without posts, a page past the end) is
// told apart from an answer that holds no list: nothing, random bytes, a page
// of some other kind, a page cut off.

#include <string_view>

namespace qz::blog {

// The service sends the list as markup inside a script string: the list
// element of class "bloglist", its records, its closing "</ul>". With no post
// the element is there and empty. An answer is a title list when it holds no
// zero byte, opens that element and closes a list after it; anything else is
// a page that did not come, never an empty list.
bool IsTitleListAnswer(std::string_view answer);

}  // namespace qz::blog
