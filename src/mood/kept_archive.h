#pragma once
// The files a short-post or board download keeps below the download root and
// reads again on the next run.

#include <optional>
#include <string>

#include "shell/app_context.h"

namespace qz::mood {

// The text of a file an earlier run wrote (at most kMaxArchiveBytes): nothing when
// there is none. A link standing there is never read (it could lead out of
// the root). A file that is there but cannot be read as `readable` says is
// kept under the name "<path>.unreadable" before this run writes its own, so
// a run never makes a kept copy worse; `keptAside` tells so.
std::optional<std::string> ReadKeptFile(const std::string& gbkPath, bool (*readable)(const std::string&),
                                        bool& keptAside);

// The file of picture `index` (from 0) of post `tid`, relative to the posts'
// folder with '/' ("图片/<tid>_<n>.jpg", GBK). A tid that is no plain name
// (letters, digits, '-', '_') is made one and marked with a hash of itself,
// so two tids never share a file.
std::string MoodPictureFile(const std::string& tid, size_t index);
// The file of video `index` of post `tid` likewise ("视频/<tid>_<n>.mp4").
std::string MoodVideoFile(const std::string& tid, size_t index);

// `gbkFolder` joined with a relative file name of '/'s.
std::string BelowFolder(const std::string& gbkFolder, const std::string& relative);

}  // namespace qz::mood
