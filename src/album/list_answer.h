#pragma once
// Whether an answer to an album-list or photo-list request is such a list at
// all, so that a list with nothing in it is told apart from an answer that
// holds no list: nothing, random bytes, a page of some other kind, an answer
// cut off.

#include <string_view>

namespace qz::album {

// Both lists come as one XML element <data>…</data>: the code, the count and
// the records, or for a space or album that cannot be shown the code and a
// message, which is the service's own word and read as a list with nothing in
// it. An answer is a list when it holds no zero byte and the <data> element
// opens and closes in it.
bool IsAlbumServiceListAnswer(std::string_view answer);

}  // namespace qz::album
