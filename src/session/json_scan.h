#pragma once
// Linear scans of a JSON text done before the parser sees it: the nesting
// depth (a hostile answer nested thousands deep would make every reader that
// walks the value recurse out of its stack), and escapes of lone surrogates
// (which the parser refuses, losing the whole answer for one bad character).

#include <cstddef>
#include <string>
#include <string_view>

namespace qz {

// Whether the arrays and objects of `json` nest at most `maxDepth` deep.
// Brackets inside strings do not count; the text need not be valid JSON.
bool NestingWithin(std::string_view json, size_t maxDepth);

// Replaces each \u escape of a surrogate that is not part of a high-low pair
// by \ufffd, the replacement character; a pair is kept. Returns false (and
// leaves `mended` untouched) when the text holds none.
bool MendLoneSurrogates(std::string_view json, std::string& mended);

}  // namespace qz
