#pragma once
// Names that would land on a file another item already has: the key under
// which the file system tells two names apart, and the " (2)", " (3)", …
// that a later item's name gets before its extension.

#include <functional>
#include <string>
#include <string_view>

namespace qz {

// The key under which the file system tells names apart: Windows ignores
// the case of letters, the other systems do not.
std::string FileNameKey(std::string_view gbkPath);

// " (n)".
std::string NumberedSuffix(int n);

// `gbkPath` with " (n)" before the extension of its last component (at its
// end when that has none).
std::string NumberedPath(std::string_view gbkPath, int n);

// `gbkPath` when `takenByAnother` says it is free, else the first of
// NumberedPath(gbkPath, 2), (…, 3), … that is.
std::string FirstFreeName(const std::string& gbkPath, const std::function<bool(const std::string&)>& takenByAnother);

}  // namespace qz
