#include "album/photo_names.h"

#include <cctype>
#include <map>
#include <string>

#include "web/text_ops.h"

namespace qz::album {

namespace {

// The key under which the file system tells names apart: Windows ignores
// the case of letters, the other systems do not.
std::string FileKey(const std::string& gbkPath) {
#ifdef _WIN32
  std::string key = gbkPath;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
#else
  return gbkPath;
#endif
}

// path with " (n)" before its extension (photos always end in ".jpg").
std::string Numbered(const std::string& gbkPath, int n) {
  const size_t dot = gbkPath.rfind('.');
  const size_t cut = dot == std::string::npos || gbkPath.find('\\', dot) != std::string::npos ? gbkPath.size() : dot;
  return gbkPath.substr(0, cut) + " (" + text::numberToText(static_cast<long long>(n)) + ")" + gbkPath.substr(cut);
}

}  // namespace

void GiveEachPhotoItsOwnFile(std::vector<PhotoJob>& jobs, const RecordBook& records) {
  std::map<std::string, const std::string*> owners;  // file key -> the address written there
  const auto takenByAnother = [&](const std::string& path, const std::string& url) {
    const auto owner = owners.find(FileKey(path));
    if (owner != owners.end()) return *owner->second != url;
    BackupRecord* record = records.For(path);
    const std::optional<std::string> kind = record ? record->KindAt(path) : std::nullopt;
    return kind && *kind != item_kind::kPhoto;
  };
  for (PhotoJob& job : jobs) {
    if (takenByAnother(job.path, job.url)) {
      const std::string base = job.path;
      int n = 2;
      while (takenByAnother(Numbered(base, n), job.url)) ++n;
      job.path = Numbered(base, n);
    }
    owners.emplace(FileKey(job.path), &job.url);
  }
}

}  // namespace qz::album
