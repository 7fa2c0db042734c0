/*
 * Reads and names the files a download keeps across runs. ReadKeptFile returns an earlier archive
 * only when it is a non-link file that the caller's test accepts, and copies a rejected one aside.
 * MoodPictureFile and MoodVideoFile name each post's media from its tid, and BelowFolder turns
 * such a name into a backslash path.
 */
#include "mood/kept_archive.h"

#include "mood/mood_archive.h"

#include <cstdint>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_files.h"

namespace qz::mood {

namespace {

bool PlainNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::optional<std::string> ReadKeptFile(const std::string& gbkPath, bool (*readable)(const std::string&),
                                        bool& keptAside) {
  keptAside = false;
  // A link counts as absent, so its target is neither read nor copied aside.
  if (files::IsLink(gbkPath) || !files::Exists(gbkPath)) return std::nullopt;
  std::string bytes;
  const host::ReadOutcome outcome = host::ReadRegularFile(files::HostPath(gbkPath), kMaxArchiveBytes, bytes);
  if (outcome == host::ReadOutcome::Done && readable(bytes)) return bytes;
  // Missing means the file went away after the checks, so nothing is set aside; any other read
  // failure, or text the test rejects, is copied to .unreadable.
  if (outcome != host::ReadOutcome::Missing && files::IsPlainFile(gbkPath))
    keptAside = files::CopyFile(gbkPath, gbkPath + ".unreadable");
  return std::nullopt;
}

namespace {

// `tid` as a plain name (see MoodPictureFile).
std::string PlainTid(const std::string& tid) {
  std::string name;
  // An empty tid or one over 64 bytes counts as not plain, so it gets the hash even when every
  // byte is allowed.
  bool plain = !tid.empty() && tid.size() <= 64;
  for (const char c : tid) {
    if (PlainNameByte(c)) {
      // Allowed bytes are kept up to 64 and others dropped: "ab/c" keeps "abc", then gains '~' and
      // 16 hex digits.
      if (name.size() < 64) name += c;
    } else {
      plain = false;
    }
  }
  if (!plain) {
    // FNV-1a over the whole tid: the plain part alone could be another's.
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : tid) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    name += '~';
    // Shifts from 60 down to 0 in steps of 4 print all sixteen nibbles of the hash, high first.
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 15];
  }
  return name;
}

}  // namespace

std::string MoodPictureFile(const std::string& tid, size_t index) {
  // index counts from 0 but names from 1: picture 0 of tid "x1" is 图片/x1_1.jpg.
  return G("图片") + "/" + PlainTid(tid) + "_" + std::to_string(index + 1) + ".jpg";
}

std::string MoodVideoFile(const std::string& tid, size_t index) {
  return G("视频") + "/" + PlainTid(tid) + "_" + std::to_string(index + 1) + ".mp4";
}

std::string BelowFolder(const std::string& gbkFolder, const std::string& relative) {
  std::string below = relative;
  for (char& c : below)
    if (c == '/') c = '\\';
  return gbkFolder + "\\" + below;
}

}  // namespace qz::mood
