#pragma once
// How an article page embeds a video player, and where its address sits.

#include <string>
#include <string_view>

namespace qz::video {

// One embedded player per match: from `enablecontextmenu` to the first
// `</p>` after it, across line breaks.
const std::string& EmbeddedVideoPattern();

// The player address of one match: the text after its first `src="` up to
// the next double quote that is followed by a blank. A `src` value followed
// directly by `>` runs on to the next such pair, and without one the address
// is empty; rows are listed with whatever this gives.
std::string CutVideoAddress(std::string_view match);

}  // namespace qz::video
